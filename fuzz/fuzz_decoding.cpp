// Fuzz target over the decoding of a file's bytes, UTF-16 above all: the
// first byte picks a byte-order mark (UTF-16 LE, UTF-16 BE, UTF-8, none) put
// before the rest. The text is either valid UTF-8 or refused with a message
// that names a row and a column.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/app_error.h"
#include "engine/text_decoding.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace worvanta::engine;
    if (size == 0) return 0;
    static const char* const kMarks[] = {"\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF", ""};
    std::string bytes = kMarks[data[0] % 4];
    bytes.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    DecodedText decoded;
    try {
        decodeToUtf8(bytes, decoded, static_cast<std::size_t>(1 + data[0] / 128));
    } catch (const worvanta::AppError& error) {
        const std::string message = error.message();
        // Only UTF-16 is refused: a byte-order mark put before the data or
        // one the data itself begins with.
        require(bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0);
        require(message.find("randul ") != std::string::npos && message.find("coloana ") != std::string::npos);
        return 0;
    }
    require(isValidUtf8(decoded.text));
    return 0;
}
