#pragma once
#include <QString>
#include <algorithm>
#include <string>
#include <string_view>

#include "common/ascii_case.h"

namespace worvanta::grid {

// Looks for one text in the texts the cells show (UTF-8), without regard to
// letter case: as a part of them, or as the whole. An ASCII needle is
// compared with the shown bytes (bytes beyond ASCII only match themselves);
// anything else goes through a QString with Qt's case folding.
class TextMatch {
public:
    explicit TextMatch(const QString& needle) : needle_(needle) {
        bytesPath_ = std::all_of(needle.begin(), needle.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (bytesPath_) {
            const QByteArray latin = needle.toLatin1();
            lowerNeedle_.assign(latin.constData(), static_cast<std::size_t>(latin.size()));
            for (char& c : lowerNeedle_) c = asciiLower(c);
        }
    }

    bool isIn(std::string_view shown) const {
        if (bytesPath_) {
            if (lowerNeedle_.empty()) return true;
            const auto found = std::search(shown.begin(), shown.end(), lowerNeedle_.begin(), lowerNeedle_.end(),
                                           [](char a, char b) { return asciiLower(a) == b; });
            return found != shown.end();
        }
        return toQString(shown).contains(needle_, Qt::CaseInsensitive);
    }

    bool isWhole(std::string_view shown) const {
        if (bytesPath_) {
            return shown.size() == lowerNeedle_.size() && std::equal(shown.begin(), shown.end(), lowerNeedle_.begin(),
                                                                     [](char a, char b) { return asciiLower(a) == b; });
        }
        return toQString(shown).compare(needle_, Qt::CaseInsensitive) == 0;
    }

private:
    static QString toQString(std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }

    QString needle_;
    bool bytesPath_ = false;
    std::string lowerNeedle_;
};

}  // namespace worvanta::grid
