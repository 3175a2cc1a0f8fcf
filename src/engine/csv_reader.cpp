#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "engine/buffer_reuse.h"
#include "engine/engine_options.h"
#include "engine/import_engine.h"
#include "engine/json_escape.h"
#include "engine/large_buffer.h"
#include "engine/text_decoding.h"
#include "engine/value_typing.h"

namespace worvanta::engine {

namespace {

// Byte classes of the field scanner.
enum : unsigned char {
    kOrdinary = 0,
    kNeedsEscape = 1,  // a JSON string must escape it: controls and the reverse solidus
    kEndsField = 2,    // comma, carriage return, line feed (outside quotes)
    kQuote = 3,
    kMarker = 4,  // '=' or the first byte of the currency symbol: typing must look closer
};

constexpr unsigned char byte(char c) { return static_cast<unsigned char>(c); }

struct ByteClasses {
    unsigned char outside[256] = {};
    unsigned char inside[256] = {};  // within a quoted section

    constexpr ByteClasses() {
        for (int c = 0; c < 0x20; ++c) {
            outside[c] = kNeedsEscape;
            inside[c] = kNeedsEscape;
        }
        outside[byte('\\')] = inside[byte('\\')] = kNeedsEscape;
        outside[byte(',')] = outside[byte('\r')] = outside[byte('\n')] = kEndsField;
        outside[byte('"')] = inside[byte('"')] = kQuote;
    }
};

constexpr ByteClasses kClasses;

enum class Terminator { Comma, LineEnd, EndOfText };

// Replaces each pair of double quotes by one.
void collapseQuotePairs(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') ++i;
    }
}

class CsvSplitter {
public:
    // With writeBase, the text lies in that buffer and the sheet writes its
    // texts there in place, behind the reading.
    CsvSplitter(std::string_view text, const RegionalSettings& settings, Sheet& sheet, ScanWay way,
                const char* writeBase = nullptr)
        : text_(text), typer_(settings), sheet_(sheet), finder_(text, stopBytes(settings), way), writeBase_(writeBase) {
        std::copy(std::begin(kClasses.outside), std::end(kClasses.outside), std::begin(outside_));
        outside_[byte('=')] = kMarker;
        currencyTracked_ = hasCurrencyMarker(settings);
        if (currencyTracked_) {
            currencyFirst_ = settings.currencySymbol[0];
            outside_[byte(currencyFirst_)] = kMarker;
        }
    }

    // Reads the whole text; returns the row index after its last line end,
    // which is where the text that follows it would begin.
    std::size_t run() {
        const char* at = text_.data();
        const char* const end = at + text_.size();
        std::size_t row = 0;
        std::size_t column = 0;
        for (;;) {
            const char* const fieldStart = at;
            Flags flags;
            Terminator terminator = Terminator::EndOfText;
            // Only stop bytes can end a field or change what it is: the
            // finder skips every other byte.
            while ((at = finder_.next(at)) != end) {
                const unsigned char kind = outside_[static_cast<unsigned char>(*at)];
                if (kind == kMarker) {
                    flags.sawEquals |= *at == '=';
                    flags.sawCurrency |= *at == currencyFirst_;
                    ++at;
                } else if (kind == kNeedsEscape) {
                    flags.needsEscape = true;
                    ++at;
                } else if (kind == kEndsField) {
                    terminator = *at == ',' ? Terminator::Comma : Terminator::LineEnd;
                    break;
                } else if (kind == kQuote) {
                    at = skipQuotedSection(at + 1, end, flags);
                } else {
                    ++at;  // a stop byte that means nothing outside quotes
                }
            }
            addField(row, column, std::string_view(fieldStart, static_cast<std::size_t>(at - fieldStart)), terminator,
                     flags);
            if (terminator == Terminator::EndOfText) return row;
            if (terminator == Terminator::Comma) {
                ++at;
                while (at != end && (*at == ' ' || *at == '\t')) ++at;
                ++column;
            } else {
                if (*at == '\r' && at + 1 != end && at[1] == '\n') ++at;
                ++at;
                ++row;
                column = 0;
            }
        }
    }

private:
    struct Flags {
        bool needsEscape = false;
        bool sawEquals = false;
        bool sawCurrency = false;  // the currency symbol's first byte
        std::size_t quotes = 0;
    };

    static bool hasCurrencyMarker(const RegionalSettings& settings) {
        const std::string& symbol = settings.currencySymbol;
        return !symbol.empty() && kClasses.outside[byte(symbol[0])] == kOrdinary && symbol[0] != ' ';
    }

    static StopBytes stopBytes(const RegionalSettings& settings) {
        StopBytes stops;
        stops.extra[0] = byte('=');
        if (hasCurrencyMarker(settings)) stops.extra[1] = byte(settings.currencySymbol[0]);
        return stops;
    }

    // From just after an opening quote to just after the quote that closes
    // the section (doubled quotes stay inside), or to the end of the text.
    const char* skipQuotedSection(const char* at, const char* end, Flags& flags) {
        ++flags.quotes;
        while ((at = finder_.next(at)) != end) {
            const unsigned char kind = kClasses.inside[static_cast<unsigned char>(*at)];
            ++at;
            if (kind == kNeedsEscape) {
                flags.needsEscape = true;
            } else if (kind == kQuote) {
                if (at == end || *at != '"') {
                    ++flags.quotes;
                    return at;
                }
                flags.quotes += 2;
                ++at;
            }
        }
        return at;
    }

    static std::string_view trimEnd(std::string_view raw) {
        while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
        return raw;
    }

    void addField(std::size_t row, std::size_t column, std::string_view raw, Terminator terminator,
                  const Flags& flags) {
        if (raw.empty()) return;
        if (flags.quotes == 0) {
            const std::string_view field = terminator == Terminator::Comma ? trimEnd(raw) : raw;
            if (field.empty()) return;
            const std::string_view text =
                typer_.cellText(field, scratch_, {flags.sawEquals, flags.sawCurrency || !currencyTracked_, false});
            const bool plain = text.data() == field.data() ? !flags.needsEscape : isJsonPlain(text);
            store(row, column, text, plain, raw);
            return;
        }
        const bool enclosed = raw.size() >= 2 && raw.front() == '"' && raw.back() == '"';
        if (enclosed && flags.quotes == 2) {
            // The usual quoted field: its only quotes are the enclosing pair.
            store(row, column, raw.substr(1, raw.size() - 2), !flags.needsEscape, raw);
            return;
        }
        std::string_view text;
        if (enclosed)
            text = raw.substr(1, raw.size() - 2);
        else
            text = terminator == Terminator::Comma ? trimEnd(raw) : raw;
        if (text.find("\"\"") != std::string_view::npos) {
            collapseQuotePairs(text, scratch_);
            text = scratch_;
        }
        // A field holding a quote is text whether or not it was quoted.
        const bool plain = !flags.needsEscape && text.find('"') == std::string_view::npos;
        store(row, column, text, plain, raw);
    }

    // Texts written in place go behind the reading: a text that would reach
    // beyond the field just read (a typed value written out longer than the
    // slack so far) sends the rest of the part to memory of its own.
    void store(std::size_t row, std::size_t column, std::string_view text, bool plain, std::string_view raw) {
        if (writeBase_ != nullptr) {
            const auto readSoFar = static_cast<std::size_t>(raw.data() + raw.size() - writeBase_);
            if (sheet_.inPlaceEnd() + text.size() > readSoFar) {
                const char* const end = text_.data() + text_.size();
                sheet_.stopWritingInPlace(static_cast<std::size_t>(end - (raw.data() + raw.size())) + text.size());
                writeBase_ = nullptr;
            }
        }
        sheet_.addCell(row, column, text, plain);
    }

    std::string_view text_;
    unsigned char outside_[256];
    // A symbol whose first byte the scan cannot mark (none, or a blank) is
    // looked for in every field.
    bool currencyTracked_ = false;
    char currencyFirst_ = '\0';
    ValueTyper typer_;
    Sheet& sheet_;
    StopByteFinder finder_;
    const char* writeBase_;
    std::string scratch_;
};

// Cells take about 12 bytes of text each in clearing files and their rows
// far more than 64: enough entries and rows for most files at once, so the
// sheet is sized once. Reserved pages that are never written cost nothing.
void reserveCells(Sheet& sheet, std::size_t textBytes) {
    sheet.reserveCells(textBytes / 12 + 16);
    sheet.reserveRows(textBytes / 64 + 16);
}

// Reads one stretch into its own sheet; returns the rows it read. With
// writeBase (the buffer the whole text lies in), its texts are written in
// place and the pages it no longer needs are given back.
std::size_t readPart(std::string_view part, const RegionalSettings& settings, ScanWay way, Sheet& sheet,
                     char* writeBase) {
    reserveCells(sheet, part.size());
    if (writeBase == nullptr) {
        // The texts never take more than the input unless typing lengthens values.
        sheet.reserveText(part.size());
        return CsvSplitter(part, settings, sheet, way).run();
    }
    const auto offset = static_cast<std::size_t>(part.data() - writeBase);
    sheet.writeTextsInPlace(writeBase, offset);
    const std::size_t rows = CsvSplitter(part, settings, sheet, way, writeBase).run();
    if (sheet.writesInPlace()) releaseUnusedPages(writeBase + sheet.inPlaceEnd(), writeBase + offset + part.size());
    return rows;
}

Sheet splitIntoSheet(std::string_view text, const RegionalSettings& settings, const EngineOptions& options,
                     char* writeBase) {
    const std::size_t partCount = pieceCount(text.size(), options.threads, options.minPartBytes);
    if (partCount == 1) {
        Sheet sheet;
        readPart(text, settings, options.scan, sheet, writeBase);
        return sheet;
    }
    // Each stretch starts a row, so it reads as a file of its own whose row
    // indices are moved down by the line ends before it.
    const std::vector<std::size_t> ends = cutAtRowStarts(text, partCount, options.threads);
    std::vector<Sheet> parts(partCount);
    std::vector<std::size_t> rowsRead(partCount);
    runInParallel(partCount, options.threads, [&](std::size_t i) {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        rowsRead[i] = readPart(text.substr(begin, ends[i] - begin), settings, options.scan, parts[i], writeBase);
    });
    // Counted before the first part is moved out: the join then copies each
    // part's rows once.
    std::size_t storedRows = 0;
    for (const Sheet& part : parts) storedRows += part.storedRowCount();
    Sheet sheet = std::move(parts[0]);
    sheet.reserveRows(storedRows);
    std::size_t rowOffset = rowsRead[0];
    for (std::size_t i = 1; i < partCount; ++i) {
        sheet.append(std::move(parts[i]), rowOffset);
        rowOffset += rowsRead[i];
    }
    return sheet;
}

}  // namespace

Sheet loadCsv(std::string_view bytes, const RegionalSettings& settings, const EngineOptions& options) {
    DecodedText decoded;
    decodeToUtf8(bytes, decoded, options.threads);
    return splitIntoSheet(decoded.text, settings, options, nullptr);
}

Sheet loadCsv(std::string&& bytes, const RegionalSettings& settings, const EngineOptions& options) {
    // The texts are written over the text they come from, so that reading
    // takes no fresh memory for them: the file's own bytes, or the decoded
    // copy (and then the file's bytes are kept for the next import).
    std::string buffer = std::move(bytes);
    DecodedText decoded;
    decodeToUtf8(buffer, decoded, options.threads);
    std::size_t offset = 0;
    const std::size_t size = decoded.text.size();
    const auto at = reinterpret_cast<std::uintptr_t>(decoded.text.data());
    const auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
    if (at >= start && at <= start + buffer.size()) {
        offset = static_cast<std::size_t>(decoded.text.data() - buffer.data());
    } else {
        offset = static_cast<std::size_t>(decoded.text.data() - decoded.converted.data());
        keepForReuse(ReusedText::FileBytes, std::exchange(buffer, std::move(decoded.converted)));
    }
    decoded = DecodedText();
    Sheet sheet = splitIntoSheet(std::string_view(buffer.data() + offset, size), settings, options, buffer.data());
    sheet.adoptSharedBuffer(std::move(buffer));
    return sheet;
}

Sheet loadCsv(std::string_view bytes, const RegionalSettings& settings) {
    return loadCsv(bytes, settings, EngineOptions::fastest());
}

Sheet loadCsv(std::string&& bytes, const RegionalSettings& settings) {
    return loadCsv(std::move(bytes), settings, EngineOptions::fastest());
}

}  // namespace worvanta::engine
