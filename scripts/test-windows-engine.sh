#!/usr/bin/env bash
# Cross-builds for 64-bit Windows the layers without Qt and libpq (common,
# os, engine, the regional settings, worvanta-csv) and their tests with
# MinGW-w64, then runs the tests under Wine, headless, on a workstation with
# the Windows-1250 code page (Wine takes it from LC_ALL=ro_RO.UTF-8).
# Usage: scripts/test-windows-engine.sh [BUILD_DIR]   (default: build-windows-engine)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build-windows-engine}"
"$ROOT/scripts/install-deps.sh" windows

GEN=()
command -v ninja >/dev/null && GEN=(-G Ninja)
cmake -S "$ROOT" -B "$BUILD_DIR" "${GEN[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw64.cmake" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

WINE_DIR=/usr/lib/wine
export WINEPREFIX="$BUILD_DIR/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer prompts
export LC_ALL=ro_RO.UTF-8 LANG=ro_RO.UTF-8
unset DISPLAY WAYLAND_DISPLAY
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix $WINEPREFIX"
  "$WINE_DIR/wine64" wineboot --init >/dev/null 2>&1
  "$WINE_DIR/wineserver" -w  # until the set-up has written the prefix
fi
# The Wine server that the tests leave behind is stopped at the end.
trap '"$WINE_DIR/wineserver" -k 2>/dev/null || true' EXIT
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2
