// worvanta-gen LAYOUT ROWS OUT [SEED]: writes a realistic clearing file, for
// the benchmark and the demo's sample files.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/csv_layout.h"
#include "tools/sample_file.h"

namespace {

// The whole argument as a decimal count, read the same under every locale.
bool readCount(const char* text, unsigned long long& value) {
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end && stop != text;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace worvanta;
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "Utilizare: worvanta-gen FORMAT RANDURI FISIER [SAMANTA]\n");
        return 2;
    }
    const engine::CsvLayout* layout = engine::layoutByName(argv[1]);
    if (layout == nullptr) {
        std::fprintf(stderr, "Format necunoscut: \"%s\"\n", argv[1]);
        return 2;
    }
    unsigned long long rows = 0;
    if (!readCount(argv[2], rows)) {
        std::fprintf(stderr, "Numar de randuri gresit: \"%s\"\n", argv[2]);
        return 2;
    }
    unsigned long long seed = 1;
    if (argc == 5 && !readCount(argv[4], seed)) {
        std::fprintf(stderr, "Samanta gresita: \"%s\"\n", argv[4]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[3], "wb");
    if (out == nullptr) {
        std::perror(argv[3]);
        return 2;
    }
    const bool written = tools::writeSampleFile(*layout, rows, seed, out);
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[3]);
        return 2;
    }
    return 0;
}
