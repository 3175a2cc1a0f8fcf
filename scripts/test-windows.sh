#!/usr/bin/env bash
# The program for 64-bit Windows, tested under Wine (the test command,
# scripts/test.sh, runs this when the libraries are cached):
#   1. the libraries it links there, from Debian's sources
#      (scripts/windows-deps.sh, cached outside the checkout);
#   2. the whole project cross-built with MinGW-w64, the package made from
#      that build (scripts/package-windows.sh: dist/);
#   3. every test executable under Wine, each started once for all its cases,
#      widget tests on Qt's offscreen platform, database tests against the
#      same throwaway servers as on Linux (TCP on loopback, with SSL), with
#      one Wine server kept for the whole run;
#   4. the packages' own tests (scripts/test-windows-package.sh);
#   5. the smoke test of the installed package (scripts/smoke-windows.sh)
#      beside the Linux program, the reference for its statements.
# Usage: scripts/test-windows.sh [BUILD_DIR] [LINUX_PROGRAM]
#   BUILD_DIR      default build-windows
#   LINUX_PROGRAM  the Linux demo build's wOrvanta (default build/src/app/wOrvanta);
#                  without it the smoke test is not run
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build-windows}"
mkdir -p "$BUILD_DIR" && BUILD_DIR="$(cd "$BUILD_DIR" && pwd)"  # Wine wants absolute paths
LINUX_PROGRAM="${2:-$ROOT/build/src/app/wOrvanta}"
say() { printf '[test-windows %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
# shellcheck source=scripts/phases.sh
. "$ROOT/scripts/phases.sh"
phases_begin
trap phases_report EXIT

# The tools first: the libraries' cache key covers the compiler's version.
"$ROOT/scripts/install-deps.sh" windows
# A prefix of one's own (the layout windows-deps.sh makes) may be given.
if [ -z "${WORVANTA_WINDOWS_DEPS:-}" ]; then
  WORVANTA_WINDOWS_DEPS="$("$ROOT/scripts/windows-deps.sh" | tail -n 1)"
fi
export WORVANTA_WINDOWS_DEPS
DIST="${WORVANTA_DIST_DIR:-$ROOT/dist}"

# The demo build with its tests; the package is made from the same build.
phase "Windows: cross build of the program, package" \
  "$ROOT/scripts/package-windows.sh" "$BUILD_DIR" -DWORVANTA_DEMO_BUILD=ON -DWORVANTA_BUILD_TESTS=ON
phase "Windows: cross build of the tests" cmake --build "$BUILD_DIR" -j"$(nproc)"

wine_tests() {
  # shellcheck source=scripts/wine-env.sh
  . "$ROOT/scripts/wine-env.sh"
  worvanta_wine_prefix "$BUILD_DIR/wine-prefix"
  WINEPATH="$(winepath_of "$WORVANTA_WINDOWS_DEPS/bin")"
  export WINEPATH
  # Wine passes no QT_ variable of the host to its programs; WINEQT_ ones
  # reach them without the prefix.
  # The offscreen platform finds no fonts of its own on Windows: Wine's faces
  # (copied into the prefix's Fonts folder) stand in for the system's.
  export WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR='C:\windows\Fonts'
  unset WAYLAND_DISPLAY
  trap worvanta_wine_stop EXIT
  worvanta_xvfb  # Wine makes windows even for the offscreen platform
  worvanta_wineserver_start
  # The cases that cannot mean anything under Wine skip themselves with their
  # reason (README, "Building on Windows").
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j2
}
phase "Windows: tests under Wine" wine_tests
phase "Windows: the packages' tests" \
  "$ROOT/scripts/test-windows-package.sh" "$DIST" "$BUILD_DIR"  # MSI, signatures, resources

if [ -x "$LINUX_PROGRAM" ]; then
  phase "Windows: smoke test of the installed package" \
    "$ROOT/scripts/smoke-windows.sh" "$(ls "$DIST"/wOrvanta-*-setup.exe)" "$LINUX_PROGRAM" \
    "$BUILD_DIR/windows-wine.png"
else
  say "no Linux program at $LINUX_PROGRAM: the smoke test of the package is not run"
fi
