#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

struct pg_result;

namespace worvanta::pg {

// The rows of a streamed result, copied compactly: each row is one block in
// a large chunk, its cells' end offsets first, then their bytes. A million
// rows of two dozen columns take their text plus four bytes a cell, where
// the client library's own result would take sixteen bytes a cell more and
// one allocation per row.
class RowStore {
public:
    explicit RowStore(int columnCount);

    // Copies row 0 of a result (a single-row result of a streamed statement).
    void appendRow(const pg_result* result);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return columns_; }
    std::string_view value(int row, int column) const;
    bool isNull(int row, int column) const;

private:
    char* reserve(std::size_t bytes);
    std::uint32_t endOf(const char* row, int column) const;

    static constexpr std::uint32_t kNullBit = 0x80000000u;
    static constexpr std::size_t kChunkBytes = std::size_t{16} * 1024 * 1024;

    int columns_;
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t chunkUsed_ = 0;
    std::size_t chunkSize_ = 0;
    std::vector<const char*> rows_;
};

}  // namespace worvanta::pg
