/*
 * Stores and reads the cells of a sheet. Stored rows, sorted by row index, point into parts: each
 * part holds cell entries and either its own text or a stretch of a shared buffer at an offset.
 * While a sheet is built, texts may be written straight into a caller's buffer through writeBase_.
 * adoptSharedBuffer then moves that buffer into shared_, where reads find it. append moves another
 * sheet's parts after this one's rows.
 */
#include "engine/sheet.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "common/app_error.h"
#include "engine/buffer_reuse.h"
#include "engine/json_escape.h"
#include "engine/large_buffer.h"

namespace worvanta::engine {

std::size_t Sheet::findStoredRow(std::size_t row) const {
    // rows_ rises by index, so a binary search finds the row: for indices 2, 5, 9, row 5 gives 1
    // and row 6 gives 3, the absent mark.
    const auto found = std::lower_bound(rows_.begin(), rows_.end(), row,
                                        [](const Row& stored, std::size_t wanted) { return stored.index < wanted; });
    if (found == rows_.end() || found->index != row) return rows_.size();
    return static_cast<std::size_t>(found - rows_.begin());
}

std::size_t Sheet::partOf(std::size_t stored) const {
    if (partFirstRow_.size() == 1) return 0;
    // Finds the last part whose first stored row is at most stored: with partFirstRow_ 0, 100,
    // 250, stored row 100 lands in part 1.
    const auto after = std::upper_bound(partFirstRow_.begin(), partFirstRow_.end(), stored);
    return static_cast<std::size_t>(after - partFirstRow_.begin()) - 1;
}

Sheet::RowCells Sheet::rowCells(std::size_t stored) const {
    const std::size_t part = partOf(stored);
    const Row& row = rows_[stored];
    // Entry and text positions count from the start of their part, so the row's entries end at the
    // next row's firstEntry only when both rows share a part.
    const bool lastOfPart =
        stored + 1 == rows_.size() || (part + 1 < partFirstRow_.size() && stored + 1 == partFirstRow_[part + 1]);
    const std::size_t end = lastOfPart ? parts_[part].entries.size() : rows_[stored + 1].firstEntry;
    const Part& holder = parts_[part];
    const char* text = holder.shared == kNotShared ? holder.text.data() : shared_.text.data() + holder.shared;
    return RowCells(holder, text + row.textOffset, row.firstEntry, end);
}

std::string_view Sheet::cell(std::size_t row, std::size_t column) const {
    const std::size_t stored = findStoredRow(row);
    if (stored == rows_.size()) return {};
    RowCells cells = rowCells(stored);
    Cell found;
    // Columns rise within a row, so the scan stops once it passes the wanted column.
    while (cells.next(found)) {
        if (found.column == column) return found.text;
        if (found.column > column) break;
    }
    return {};
}

// A cell whose text is empty counts as absent.
bool Sheet::hasCell(std::size_t row, std::size_t column) const { return !cell(row, column).empty(); }

std::size_t Sheet::textSize() const {
    std::size_t size = 0;
    for (const Part& part : parts_) size += part.textSize();
    return size;
}

void Sheet::clear() {
    // Give the memory back: a cleared sheet may stay alive for a long time.
    shared_.release();
    writeBase_ = nullptr;
    // Swapping with empty containers frees their capacity, which clear() would keep.
    std::vector<Part>().swap(parts_);
    std::vector<std::size_t>().swap(partFirstRow_);
    decltype(rows_)().swap(rows_);
    columnCount_ = 0;
}

Sheet::Part& Sheet::buildingPart() {
    if (parts_.empty()) {
        parts_.emplace_back();
        // The first part starts at the current stored row count.
        partFirstRow_.push_back(rows_.size());
    }
    return parts_.back();
}

namespace {

// Grows a large buffer into fresh memory that is advised before anything
// is moved into it: pages written before the advice stay small pages.
template <class Buffer>
void reserveAdvised(Buffer& buffer, std::size_t count) {
    if (count <= buffer.capacity()) return;
    Buffer grown;
    grown.reserve(count);
    adviseLargeBuffer(grown.data(), grown.capacity() * sizeof(*grown.data()));
    grown.insert(grown.end(), buffer.begin(), buffer.end());
    // The old storage is freed when grown leaves scope.
    buffer.swap(grown);
}

}  // namespace

void Sheet::reserveText(std::size_t bytes) { reserveAdvised(buildingPart().text, bytes); }

void Sheet::reserveCells(std::size_t cells) { reserveAdvised(buildingPart().entries, cells); }

void Sheet::reserveRows(std::size_t rows) { reserveAdvised(rows_, rows); }

void Sheet::addCell(std::size_t row, std::size_t column, std::string_view text) {
    addCell(row, column, text, isJsonPlain(text));
}

void Sheet::throwOutOfOrder() { throw std::invalid_argument("Sheet cells must be added in reading order"); }

void Sheet::addCellSlowly(std::size_t row, std::size_t column, std::string_view text, bool plain) {
    // Columns are stored in 32 bits and the all-ones value is refused.
    if (column >= kPlainBit * std::size_t{2} - 1) throw AppError("Fisierul are prea multe coloane pe un rand");
    Part& part = buildingPart();
    if (!rows_.empty()) {
        const Row& last = rows_.back();
        if (row < last.index || (row == last.index && column <= part.entries.back().column)) throwOutOfOrder();
    }
    // A new row records where its entries and text start inside the building part.
    if (rows_.empty() || rows_.back().index != row) rows_.push_back({row, part.entries.size(), part.textSize()});
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    if (text.size() >= kLongText) {
        part.longTexts.emplace_back(part.entries.size(), text.size());
        // Lengths of kLongText or more keep only the marker in the entry; the real length goes to
        // longTexts.
        length = kLongText;
    }
    part.entries.push_back({static_cast<std::uint32_t>(column), length | (plain ? kPlainBit : 0u)});
    // Once the shared buffer has been adopted, writing goes on into the part's own copy.
    if (part.shared != kNotShared && writeBase_ == nullptr) stopWritingInPlace(text.size());
    if (part.shared == kNotShared) {
        part.text.append(text);
    } else {
        // memmove, as the source text may overlap the destination within the same buffer.
        std::memmove(writeBase_ + part.shared + part.sharedSize, text.data(), text.size());
        part.sharedSize += text.size();
    }
    columnCount_ = std::max(columnCount_, column + 1);
}

void Sheet::writeTextsInPlace(char* buffer, std::size_t offset) {
    Part& part = buildingPart();
    // Texts already owned by the part could not be moved into the buffer.
    if (part.textSize() != 0) throw std::invalid_argument("A part writes in place from its first text on");
    std::string().swap(part.text);
    writeBase_ = buffer;
    part.shared = offset;
    part.sharedSize = 0;
}

void Sheet::stopWritingInPlace(std::size_t more) {
    Part& part = buildingPart();
    if (part.shared == kNotShared) return;
    std::string own;
    own.reserve(part.sharedSize + more);
    adviseLargeBuffer(own.data(), own.capacity());
    // While writing, texts lie at writeBase_; after adoption, in shared_.text.
    const char* const base = writeBase_ != nullptr ? writeBase_ : shared_.text.data();
    own.assign(base + part.shared, part.sharedSize);
    part.text = std::move(own);
    part.shared = kNotShared;
    part.sharedSize = 0;
}

void Sheet::adoptSharedBuffer(std::string&& buffer) {
    // From here on, texts are read from the adopted buffer, not through the write base.
    writeBase_ = nullptr;
    // Only a part that still points into the buffer needs it kept.
    for (const Part& part : parts_)
        if (part.shared != kNotShared) {
            shared_.text = std::move(buffer);
            return;
        }
    keepForReuse(ReusedText::FileBytes, std::move(buffer));  // no text lies in it
}

void Sheet::append(Sheet&& tail, std::size_t rowOffset) {
    if (tail.rows_.empty()) return;
    if (!rows_.empty() && tail.rows_.front().index + rowOffset <= rows_.back().index)
        throw std::invalid_argument("Sheet parts must be appended in reading order");
    if (rows_.empty()) {
        // Nothing of this sheet is kept but its stretch of empty rows.
        clear();
    }
    const std::size_t firstStored = rows_.size();
    for (std::size_t part = 0; part < tail.parts_.size(); ++part) {
        // Part-relative firstEntry and textOffset stay valid, so only first stored rows shift:
        // with 300 rows here and tail parts starting at 0 and 120, they become 300 and 420.
        parts_.push_back(std::move(tail.parts_[part]));
        partFirstRow_.push_back(firstStored + tail.partFirstRow_[part]);
    }
    if (rows_.capacity() < rows_.size() + tail.rows_.size())
        reserveRows(std::max(rows_.size() + tail.rows_.size(), 2 * rows_.capacity()));
    for (const Row& row : tail.rows_) rows_.push_back({row.index + rowOffset, row.firstEntry, row.textOffset});
    columnCount_ = std::max(columnCount_, tail.columnCount_);
    // In-place writing goes on into the tail's buffer.
    if (tail.writeBase_ != nullptr) writeBase_ = tail.writeBase_;
    tail.clear();
}

}  // namespace worvanta::engine
