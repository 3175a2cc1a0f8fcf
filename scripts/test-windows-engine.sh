#!/usr/bin/env bash
# Cross-builds for 64-bit Windows the layers without Qt and libpq (common,
# os, engine, the regional settings, worvanta-csv) and their tests with
# MinGW-w64, then runs the tests under Wine, headless, on a workstation with
# the Windows-1250 code page (Wine takes it from LC_ALL=ro_RO.UTF-8).
# Usage: scripts/test-windows-engine.sh [BUILD_DIR]   (default: build-windows-engine)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build-windows-engine}"
mkdir -p "$BUILD_DIR" && BUILD_DIR="$(cd "$BUILD_DIR" && pwd)"  # Wine wants absolute paths
"$ROOT/scripts/install-deps.sh" windows

GEN=()
command -v ninja >/dev/null && GEN=(-G Ninja)
cmake -S "$ROOT" -B "$BUILD_DIR" "${GEN[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw64.cmake" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

# shellcheck source=scripts/wine-env.sh
. "$ROOT/scripts/wine-env.sh"
unset DISPLAY WAYLAND_DISPLAY  # these layers make no windows
worvanta_wine_prefix "$BUILD_DIR/wine-prefix"
# One Wine server for all the tests, stopped at the end.
trap worvanta_wine_stop EXIT
worvanta_wineserver_start
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2
