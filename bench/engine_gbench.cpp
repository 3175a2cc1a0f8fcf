// The engine's in-memory work on a generated all-payments file, by thread
// count and by scanning way: reading into the sheet, writing the payload,
// and both. Rates are of the file's bytes, in wall time, since the point of
// the threads is the wall time.
//   worvanta-engine-gbench [--rows=N] [benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/buffer_reuse.h"
#include "engine/engine_options.h"
#include "engine/import_engine.h"
#include "tools/sample_file.h"

namespace {

using namespace worvanta::engine;

std::uint64_t sampleRows = 200000;

const std::string& sampleFile() {
    static const std::string bytes = [] {
        std::FILE* file = std::tmpfile();
        if (file == nullptr || !worvanta::tools::writeSampleFile(*layoutByName("all-payments"), sampleRows, 1, file))
            std::abort();
        std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
        std::rewind(file);
        if (std::fread(text.data(), 1, text.size(), file) != text.size()) std::abort();
        std::fclose(file);
        return text;
    }();
    return bytes;
}

EngineOptions optionsOf(const benchmark::State& state) {
    EngineOptions options;
    options.threads = static_cast<std::size_t>(state.range(0));
    options.scan = static_cast<ScanWay>(state.range(1));
    return options;
}

void label(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sampleFile().size()));
    state.SetLabel(std::to_string(state.range(0)) + " thread(s), " + scanWayName(static_cast<ScanWay>(state.range(1))));
}

// The file's bytes as the program holds them once read, made outside the
// timing; the engine takes them over as the program hands them. Like the
// program, the read goes into the memory that the previous import's sheet
// gave back, unless the run is of imports in fresh memory.
std::string freshCopy(benchmark::State& state, bool freshMemory = false) {
    state.PauseTiming();
    if (freshMemory) freeReusedTexts();
    std::string bytes = takeReusedText(ReusedText::FileBytes, sampleFile().size() + 1);
    bytes.assign(sampleFile());
    state.ResumeTiming();
    return bytes;
}

void readIntoSheet(benchmark::State& state) {
    const EngineOptions options = optionsOf(state);
    const RegionalSettings settings = RegionalSettings::romanian();
    for (auto _ : state) benchmark::DoNotOptimize(loadCsv(freshCopy(state), settings, options).storedRowCount());
    label(state);
}

void writePayload(benchmark::State& state) {
    const EngineOptions options = optionsOf(state);
    const Sheet sheet = loadCsv(std::string(sampleFile()), RegionalSettings::romanian(), options);
    for (auto _ : state) {
        std::string payload = buildPayload(sheet, *layoutByName("all-payments"), options);
        benchmark::DoNotOptimize(payload.size());
        keepForReuse(ReusedText::Payload, std::move(payload));  // as the program does once it is sent
    }
    label(state);
}

// Imports one after another as the program makes them: the payload's
// memory is kept once sent, the sheet's when the next import starts.
void importsInARow(benchmark::State& state, bool freshMemory) {
    const EngineOptions options = optionsOf(state);
    const RegionalSettings settings = RegionalSettings::romanian();
    const CsvLayout& layout = *layoutByName("all-payments");
    for (auto _ : state) {
        const Sheet sheet = loadCsv(freshCopy(state, freshMemory), settings, options);
        if (checkHeader(sheet, layout)) state.SkipWithError("header differs");
        std::string payload = buildPayload(sheet, layout, options);
        benchmark::DoNotOptimize(payload.size());
        keepForReuse(ReusedText::Payload, std::move(payload));
    }
    label(state);
}

void wholeEnginePath(benchmark::State& state) { importsInARow(state, false); }

// The first import of a session: every buffer from fresh memory.
void wholeEnginePathFreshMemory(benchmark::State& state) { importsInARow(state, true); }

void threadsAndWays(benchmark::internal::Benchmark* bench) {
    const std::int64_t cores = static_cast<std::int64_t>(engineThreadCount());
    for (const ScanWay way : availableScanWays()) bench->Args({1, static_cast<std::int64_t>(way)});
    const ScanWay fastest = fastestScanWay();
    for (std::int64_t threads = 2; threads <= cores; threads *= 2)
        bench->Args({threads, static_cast<std::int64_t>(fastest)});
    bench->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(readIntoSheet)->Apply(threadsAndWays);
BENCHMARK(writePayload)->Apply(threadsAndWays);
BENCHMARK(wholeEnginePath)->Apply(threadsAndWays);
BENCHMARK(wholeEnginePathFreshMemory)->Apply(threadsAndWays);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) == 0) sampleRows = std::strtoull(argv[i] + 7, nullptr, 10);
    benchmark::Initialize(&argc, argv);
    sampleFile();  // generated before any timing starts
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
