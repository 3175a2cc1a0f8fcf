#pragma once
#include <string>
#include <vector>

#include "engine/engine_options.h"

namespace worvanta::engine::testing {

struct EnginePath {
    std::string name;
    EngineOptions options;
};

// Every way the engine can read and write: each scanning way on one thread,
// and on 2, 3 and 7 threads with parts as small as one byte, so that even a
// tiny input is cut into parts.
inline std::vector<EnginePath> everyEnginePath() {
    std::vector<EnginePath> paths;
    for (const ScanWay way : availableScanWays())
        paths.push_back({std::string(scanWayName(way)) + " on 1 thread", {1, way, 1}});
    for (const std::size_t threads : {2, 3, 7})
        for (const ScanWay way : availableScanWays())
            paths.push_back(
                {std::string(scanWayName(way)) + " on " + std::to_string(threads) + " threads", {threads, way, 1}});
    return paths;
}

}  // namespace worvanta::engine::testing
