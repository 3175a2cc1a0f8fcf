#!/usr/bin/env bash
# The program for 64-bit Windows: builds the libraries it links there from
# Debian's sources (scripts/windows-deps.sh, cached), cross-builds the whole
# project with MinGW-w64, runs every test executable under Wine (each started
# once for all its cases; widget tests on Qt's offscreen platform; database
# tests against the same throwaway servers as on Linux), then packages the
# program (scripts/package-windows.sh) and runs the installed package's smoke
# test (scripts/smoke-windows.sh).
# Usage: scripts/test-windows-program.sh [BUILD_DIR] [LINUX_PROGRAM]
#   BUILD_DIR      default build-windows-program
#   LINUX_PROGRAM  the Linux build's wOrvanta, the smoke test's reference
#                  (default build/src/app/wOrvanta; without it the smoke test
#                  is not run)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build-windows-program}"
LINUX_PROGRAM="${2:-$ROOT/build/src/app/wOrvanta}"
DEPS="$("$ROOT/scripts/windows-deps.sh" | tail -n 1)"

# The demo build with its tests; the package is made from the same build.
"$ROOT/scripts/package-windows.sh" "$BUILD_DIR" -DWORVANTA_DEMO_BUILD=ON -DWORVANTA_BUILD_TESTS=ON
cmake --build "$BUILD_DIR" -j"$(nproc)"

# shellcheck source=scripts/wine-env.sh
. "$ROOT/scripts/wine-env.sh"
worvanta_wine_prefix "$BUILD_DIR/wine-prefix"
export WINEPATH="$(winepath_of "$DEPS/bin")"
export QT_PLUGIN_PATH="$(winepath_of "$DEPS/plugins")"
export QT_QPA_PLATFORM=offscreen
unset WAYLAND_DISPLAY
# The Wine server that the tests leave behind is stopped at the end.
trap 'worvanta_wine_stop' EXIT
worvanta_xvfb

# The cases that cannot mean anything under Wine skip themselves with their
# reason (README, "Building on Windows").
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2
worvanta_wine_stop
trap - EXIT

if [ -x "$LINUX_PROGRAM" ]; then
  "$ROOT/scripts/smoke-windows.sh" "$(ls "$ROOT"/dist/wOrvanta-*-setup.exe)" "$LINUX_PROGRAM" \
    "$BUILD_DIR/windows-wine.png"
else
  echo "No Linux program at $LINUX_PROGRAM: the smoke test of the package is not run." >&2
fi
