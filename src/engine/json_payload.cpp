#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/buffer_reuse.h"
#include "engine/engine_options.h"
#include "engine/import_engine.h"
#include "engine/json_escape.h"
#include "engine/large_buffer.h"
#include "engine/short_copy.h"

namespace worvanta::engine {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The escape of one byte below U+0020 or of '"' and '\\'; empty when none.
std::string_view shortEscape(char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\f':
            return "\\f";
        case '\r':
            return "\\r";
        default:
            return {};
    }
}

std::size_t escapedSize(std::string_view text) {
    std::size_t size = text.size();
    for (const char c : text) {
        if (!needsJsonEscape(c)) continue;
        size += shortEscape(c).empty() ? 5u : 1u;
    }
    return size;
}

// Writes the text escaped from `out` on; returns the end. Everything beyond
// ASCII and the solidus is written as it stands.
char* writeEscaped(std::string_view text, char* out) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!needsJsonEscape(c)) continue;
        std::memcpy(out, text.data() + runStart, i - runStart);
        out += i - runStart;
        const std::string_view escape = shortEscape(c);
        if (!escape.empty()) {
            std::memcpy(out, escape.data(), escape.size());
            out += escape.size();
        } else {
            const auto byte = static_cast<unsigned char>(c);
            const char unicode[] = {'\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
            std::memcpy(out, unicode, sizeof unicode);
            out += sizeof unicode;
        }
        runStart = i + 1;
    }
    std::memcpy(out, text.data() + runStart, text.size() - runStart);
    return out + (text.size() - runStart);
}

void appendEscaped(std::string_view text, std::string& out) {
    std::string escaped(escapedSize(text), '\0');
    writeEscaped(text, escaped.data());
    out += escaped;
}

struct ObjectShape {
    // Text before each member's value: `{"id":"` for the first, `","settleDate":"` after.
    std::vector<std::string> before;
    std::string close;        // `"}`
    std::string emptyObject;  // every member the empty string
};

ObjectShape shapeOf(const CsvLayout& layout) {
    ObjectShape shape;
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        std::string text = i == 0 ? "{\"" : "\",\"";
        appendEscaped(layout.columns[i].member, text);
        text += "\":\"";
        shape.before.push_back(std::move(text));
    }
    shape.close = layout.columns.empty() ? "{}" : "\"}";
    for (const std::string& text : shape.before) shape.emptyObject += text;
    shape.emptyObject += shape.close;
    return shape;
}

// Calls visit(firstObject, cells) for the data rows that stored rows
// [first, last) bring: each stored row at or after row 1, preceded by the
// rows without cells between it and the stored row before it (cells nullptr:
// they still become objects). The payload's objects are rows 1 ..
// rowCount-1, so ranges of stored rows split them into consecutive runs, and
// row 1 is always the first object.
template <class Visit>
void forEachDataRow(const Sheet& sheet, std::size_t first, std::size_t last, Visit visit) {
    std::size_t nextRow = first == 0 ? 1 : std::max<std::size_t>(sheet.storedRowIndex(first - 1) + 1, 1);
    for (std::size_t stored = first; stored < last; ++stored) {
        const std::size_t row = sheet.storedRowIndex(stored);
        if (row == 0) continue;
        for (; nextRow < row; ++nextRow) visit(nextRow == 1, nullptr);
        Sheet::RowCells cells = sheet.rowCells(stored);
        visit(row == 1, &cells);
        nextRow = row + 1;
    }
}

// Writes the objects of a run of stored rows; sizes them first.
class PayloadRun {
public:
    PayloadRun(const Sheet& sheet, const ObjectShape& shape, std::size_t memberCount, std::size_t first,
               std::size_t last)
        : sheet_(sheet), shape_(shape), memberCount_(memberCount), first_(first), last_(last) {}

    std::size_t size() const {
        std::size_t size = 0;
        forEachDataRow(sheet_, first_, last_, [&](bool firstObject, Sheet::RowCells* cells) {
            size += shape_.emptyObject.size() + (firstObject ? 0 : 1);
            if (cells == nullptr) return;
            Sheet::Cell cell;
            while (cells->next(cell) && cell.column < memberCount_)
                size += cell.plain ? cell.text.size() : escapedSize(cell.text);
        });
        return size;
    }

    char* write(char* out) const {
        forEachDataRow(sheet_, first_, last_, [&](bool firstObject, Sheet::RowCells* cells) {
            if (!firstObject) *out++ = ',';
            if (cells == nullptr) {
                out = put(out, shape_.emptyObject);
                return;
            }
            Sheet::Cell cell;
            bool haveCell = cells->next(cell);
            for (std::size_t member = 0; member < memberCount_; ++member) {
                out = put(out, shape_.before[member]);
                if (haveCell && cell.column == member) {
                    out = cell.plain ? put(out, cell.text) : writeEscaped(cell.text, out);
                    haveCell = cells->next(cell);
                }
            }
            out = put(out, shape_.close);
        });
        return out;
    }

private:
    static char* put(char* out, std::string_view text) {
        copyShort(out, text.data(), text.size());
        return out + text.size();
    }

    const Sheet& sheet_;
    const ObjectShape& shape_;
    std::size_t memberCount_;
    std::size_t first_;
    std::size_t last_;
};

// About this many bytes of cell text per run before a second thread pays.
constexpr std::size_t kMinRunText = std::size_t{1} << 19;

}  // namespace

std::string buildPayload(const Sheet& sheet, const CsvLayout& layout, const EngineOptions& options) {
    const ObjectShape shape = shapeOf(layout);
    const std::size_t memberCount = layout.columns.size();
    const std::size_t stored = sheet.storedRowCount();
    const std::size_t runCount = pieceCount(sheet.textSize(), options.threads, kMinRunText);

    std::vector<PayloadRun> runs;
    for (std::size_t i = 0; i < runCount; ++i)
        runs.emplace_back(sheet, shape, memberCount, stored * i / runCount, stored * (i + 1) / runCount);

    // Each run sized exactly, so the text is allocated once and every run
    // writes straight into its own stretch of it.
    std::vector<std::size_t> offsets(runCount + 1);
    runInParallel(runCount, options.threads, [&](std::size_t i) { offsets[i + 1] = runs[i].size(); });
    offsets[0] = 1;
    for (std::size_t i = 0; i < runCount; ++i) offsets[i + 1] += offsets[i];

    // The runs write every byte, so the text is never zero-filled first: a
    // pass over hundreds of megabytes on one thread.
    std::string payload = takeReusedText(ReusedText::Payload, offsets[runCount] + 1);
    populateLargeBuffer(payload.data(), payload.capacity(), std::min(runCount, options.threads));
    // An exception must not leave the overwriting: it is carried out of it.
    std::exception_ptr failure;
    payload.resize_and_overwrite(offsets[runCount] + 1, [&](char* text, std::size_t size) noexcept {
        try {
            text[0] = '[';
            text[size - 1] = ']';
            std::vector<char*> written(runCount);
            runInParallel(runCount, options.threads,
                          [&](std::size_t i) { written[i] = runs[i].write(text + offsets[i]); });
            for (std::size_t i = 0; i < runCount; ++i)
                if (written[i] != text + offsets[i + 1])
                    throw std::logic_error("payload run wrote other than its size");
            return size;
        } catch (...) {
            failure = std::current_exception();
            return std::size_t{0};
        }
    });
    if (failure) std::rethrow_exception(failure);
    return payload;
}

std::string buildPayload(const Sheet& sheet, const CsvLayout& layout) {
    return buildPayload(sheet, layout, EngineOptions::fastest());
}

}  // namespace worvanta::engine
