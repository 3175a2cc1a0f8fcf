#!/usr/bin/env bash
# Installs what is needed, builds the project twice (plain, with the program's
# own code held to the strict warnings as errors, and with the address and
# undefined-behaviour sanitizers) and runs every test in both, the
# workstation-dependent ones also under Romanian and US settings; then the
# quick Windows check (scripts/test-windows-engine.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
say() { printf '[test %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
"$ROOT/scripts/install-deps.sh"

"$ROOT/scripts/build.sh" "$ROOT/build" -DWORVANTA_DEMO_BUILD=ON -DWORVANTA_STRICT_WARNINGS=ON
ctest --test-dir "$ROOT/build" --output-on-failure -j2
# The suites whose results could depend on the workstation, again under
# other regional settings (the locales come from install-deps.sh).
for workstation in ro_RO.UTF-8 en_US.UTF-8; do
  say "workstation tests under $workstation"
  LANG="$workstation" LC_ALL="$workstation" \
    ctest --test-dir "$ROOT/build" -L workstation --output-on-failure -j2
done

"$ROOT/scripts/build.sh" "$ROOT/build-asan" -DWORVANTA_DEMO_BUILD=ON -DWORVANTA_SANITIZE=ON -DWORVANTA_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$ROOT/build-asan" --output-on-failure -j2

# The layers without Qt and libpq, cross-built for Windows and run under
# Wine. The whole program for Windows, its package and its smoke test
# (scripts/test-windows.sh) are not run here yet: their first run on a fresh
# machine (the libraries built from source) would bring this command close
# to CI's time limit (README, "Building on Windows").
"$ROOT/scripts/test-windows-engine.sh" "$ROOT/build-windows-engine"
say "all tests passed"
