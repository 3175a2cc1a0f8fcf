/*
 * Stores each streamed row as one block inside chunks of at least 16 MB. A block starts with a
 * header of one 32-bit end offset per column, measured from the row's start, followed by the
 * cells' bytes back to back. The top bit of an offset marks a null cell. A cell's text spans from
 * the previous column's end (or the header's end, for column 0) to its own end.
 */
#include "pg/row_store.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstring>

#include "pg/db_error.h"

namespace worvanta::pg {

RowStore::RowStore(int columnCount) : columns_(columnCount) {}

char* RowStore::reserve(std::size_t bytes) {
    if (chunks_.empty() || chunkSize_ - chunkUsed_ < bytes) {
        // A row larger than a chunk gets a chunk of its own size, and the unused tail of the
        // previous chunk is left behind.
        chunkSize_ = std::max(kChunkBytes, bytes);
        chunks_.push_back(std::make_unique<char[]>(chunkSize_));
        chunkUsed_ = 0;
    }
    char* place = chunks_.back().get() + chunkUsed_;
    chunkUsed_ += bytes;
    return place;
}

void RowStore::appendRow(const pg_result* result) {
    const std::size_t header = sizeof(std::uint32_t) * static_cast<std::size_t>(columns_);
    std::size_t bytes = header;
    for (int column = 0; column < columns_; ++column) bytes += static_cast<std::size_t>(PQgetlength(result, 0, column));
    // Offsets must stay below the null bit, so a row's header plus its text must total less than 2
    // GB.
    if (bytes >= kNullBit) throw DbError("Un rand al rezultatului depaseste 2 GB");
    char* row = reserve(bytes);
    std::uint32_t end = static_cast<std::uint32_t>(header);
    for (int column = 0; column < columns_; ++column) {
        const auto length = static_cast<std::uint32_t>(PQgetlength(result, 0, column));
        std::memcpy(row + end, PQgetvalue(result, 0, column), length);
        end += length;
        // With two columns holding 'ab' and then a null, the header is 8 bytes, the first mark is
        // 10, and the second is 10 with the top bit set, so the null cell spans nothing.
        const std::uint32_t mark = PQgetisnull(result, 0, column) != 0 ? (end | kNullBit) : end;
        std::memcpy(row + sizeof(std::uint32_t) * static_cast<std::size_t>(column), &mark, sizeof mark);
    }
    rows_.push_back(row);
}

std::uint32_t RowStore::endOf(const char* row, int column) const {
    std::uint32_t mark = 0;
    // The offset is read through memcpy because a row begins wherever the previous row ended,
    // which may not be aligned for a direct uint32 read.
    std::memcpy(&mark, row + sizeof(std::uint32_t) * static_cast<std::size_t>(column), sizeof mark);
    return mark;
}

std::string_view RowStore::value(int row, int column) const {
    const char* start = rows_[static_cast<std::size_t>(row)];
    const std::uint32_t begin =
        column == 0 ? static_cast<std::uint32_t>(sizeof(std::uint32_t) * static_cast<std::size_t>(columns_))
                    : (endOf(start, column - 1) & ~kNullBit);
    const std::uint32_t end = endOf(start, column) & ~kNullBit;
    return {start + begin, end - begin};
}

bool RowStore::isNull(int row, int column) const {
    return (endOf(rows_[static_cast<std::size_t>(row)], column) & kNullBit) != 0;
}

}  // namespace worvanta::pg
