#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/buffer_reuse.h"
#include "engine/large_buffer.h"
#include "engine/short_copy.h"

namespace worvanta::engine {

// The loaded sheet: cells at (row, column), absent or holding text.
// Texts live in large buffers, row after row; each cell costs one 8-byte
// entry (column, length) and only rows holding a cell are stored, so a large
// file costs no heap object per cell and blank lines cost nothing.
// A sheet read in parallel is made of parts, one per stretch of the file,
// joined in file order without copying their texts. A part's texts may lie
// in a buffer that the sheet shares between its parts: the file's own
// bytes, which the reader overwrites with the texts as it goes.
class Sheet {
    struct Part;

public:
    struct Cell {
        std::size_t column = 0;
        std::string_view text;
        bool plain = false;  // no character that a JSON string must escape
    };

    // Walks the cells of one stored row in column order.
    class RowCells {
    public:
        bool next(Cell& cell);

    private:
        friend class Sheet;
        RowCells(const Part& part, const char* text, std::size_t entry, std::size_t end)
            : part_(&part), text_(text), entry_(entry), end_(end) {}
        const Part* part_;
        const char* text_;
        std::size_t entry_;
        std::size_t end_;
    };

    // Last row holding a non-empty cell, plus one (0 when none).
    std::size_t rowCount() const { return rows_.empty() ? 0 : rows_.back().index + 1; }
    // Greatest column index holding a cell, plus one.
    std::size_t columnCount() const { return columnCount_; }
    // Empty view for an absent cell.
    std::string_view cell(std::size_t row, std::size_t column) const;
    bool hasCell(std::size_t row, std::size_t column) const;
    void clear();

    // Rows that hold at least one cell, in row order.
    std::size_t storedRowCount() const { return rows_.size(); }
    std::size_t storedRowIndex(std::size_t stored) const { return rows_[stored].index; }
    RowCells rowCells(std::size_t stored) const;
    // Bytes of all cell texts together.
    std::size_t textSize() const;

    // Building, in reading order: rows never go back and columns rise within
    // a row. Empty texts are not cells and are ignored. Throws
    // std::invalid_argument when the order is broken.
    void addCell(std::size_t row, std::size_t column, std::string_view text);
    void addCell(std::size_t row, std::size_t column, std::string_view text, bool plain);
    void reserveText(std::size_t bytes);
    void reserveCells(std::size_t cells);
    void reserveRows(std::size_t rows);
    // Takes over the rows of a sheet read from the text that follows, its row
    // indices moved down by rowOffset. Throws std::invalid_argument when its
    // first row would not come after this sheet's last row.
    void append(Sheet&& tail, std::size_t rowOffset);

    // Writing texts in place. From here on the building part's texts go into
    // `buffer` from `offset` on, each right after the one before; the caller
    // keeps the buffer alive, makes sure a text never lands on bytes it has
    // yet to read (inPlaceEnd() is where the next text goes), and hands the
    // buffer over with adoptSharedBuffer once every part is built.
    void writeTextsInPlace(char* buffer, std::size_t offset);
    bool writesInPlace() const { return !parts_.empty() && parts_.back().shared != kNotShared; }
    std::size_t inPlaceEnd() const { return parts_.back().shared + parts_.back().sharedSize; }
    // Goes on in memory of its own, with room for `more` bytes of text.
    void stopWritingInPlace(std::size_t more);
    void adoptSharedBuffer(std::string&& buffer);

private:
    static constexpr std::uint32_t kPlainBit = 0x80000000u;
    static constexpr std::uint32_t kLengthMask = 0x7FFFFFFFu;
    // Length marker of a text too long for 31 bits; the length is in longTexts.
    static constexpr std::uint32_t kLongText = 0x7FFFFFFFu;

    struct Entry {
        std::uint32_t column;
        std::uint32_t lengthAndPlain;
    };
    static constexpr std::size_t kNotShared = ~std::size_t{0};

    struct Part {
        std::string text;                 // its texts, unless they lie in the shared buffer
        std::size_t shared = kNotShared;  // else: where they begin there
        std::size_t sharedSize = 0;
        std::vector<Entry, HugePageAllocator<Entry>> entries;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> longTexts;  // (entry, length)

        std::size_t entryLength(std::size_t entry) const;
        std::size_t textSize() const { return shared == kNotShared ? text.size() : sharedSize; }
    };
    // Offsets are within the row's part.
    struct Row {
        std::uint64_t index;
        std::uint64_t firstEntry;
        std::uint64_t textOffset;
    };

    void addCellSlowly(std::size_t row, std::size_t column, std::string_view text, bool plain);
    [[noreturn]] static void throwOutOfOrder();
    std::size_t findStoredRow(std::size_t row) const;  // rows_.size() when absent
    std::size_t partOf(std::size_t stored) const;
    Part& buildingPart();

    // The file's bytes that texts lie in: kept for the next import once let go.
    KeptText shared_{ReusedText::FileBytes};
    char* writeBase_ = nullptr;  // the buffer written in place while building
    std::vector<Part> parts_;
    std::vector<std::size_t> partFirstRow_;  // stored row where each part begins
    std::vector<Row, HugePageAllocator<Row>> rows_;
    std::size_t columnCount_ = 0;
};

inline std::size_t Sheet::Part::entryLength(std::size_t entry) const {
    const std::uint32_t length = entries[entry].lengthAndPlain & kLengthMask;
    if (length != kLongText) return length;
    for (const auto& [index, longLength] : longTexts)
        if (index == entry) return static_cast<std::size_t>(longLength);
    return 0;
}

// The reader's path, once per cell: the usual case without a call.
inline void Sheet::addCell(std::size_t row, std::size_t column, std::string_view text, bool plain) {
    if (text.empty()) return;
    if (rows_.empty() || column >= kLengthMask || text.size() >= kLongText) {
        addCellSlowly(row, column, text, plain);
        return;
    }
    // The last row always lies in the last part: parts are only added by
    // append, and only with rows.
    Part& part = parts_.back();
    const std::uint64_t lastRow = rows_.back().index;
    if (row == lastRow) {
        if (column <= part.entries.back().column) throwOutOfOrder();
    } else if (row < lastRow) {
        throwOutOfOrder();
    } else {
        rows_.push_back({row, part.entries.size(), part.textSize()});
    }
    part.entries.push_back(
        {static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(text.size()) | (plain ? kPlainBit : 0u)});
    if (part.shared != kNotShared && writeBase_ == nullptr)
        stopWritingInPlace(text.size());  // building on after the reader is done
    if (part.shared == kNotShared) {
        part.text.append(text);
    } else {
        // The text may lie further on in the same buffer: a move.
        copyShort(writeBase_ + part.shared + part.sharedSize, text.data(), text.size());
        part.sharedSize += text.size();
    }
    if (column >= columnCount_) columnCount_ = column + 1;
}

inline bool Sheet::RowCells::next(Cell& cell) {
    if (entry_ == end_) return false;
    const Entry& entry = part_->entries[entry_];
    const std::size_t length = part_->entryLength(entry_);
    cell.column = entry.column;
    cell.text = std::string_view(text_, length);
    cell.plain = (entry.lengthAndPlain & kPlainBit) != 0;
    text_ += length;
    ++entry_;
    return true;
}

}  // namespace worvanta::engine
