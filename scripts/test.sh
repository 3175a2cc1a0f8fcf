#!/usr/bin/env bash
# Installs what is needed, builds the project twice (plain, with the program's
# own code held to the strict warnings as errors, and with the address and
# undefined-behaviour sanitizers) and runs every test in both, the
# workstation-dependent ones also under Romanian and US settings; then the
# program for Windows, its tests under Wine, its package and the package's
# smoke test (scripts/test-windows.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
say() { printf '[test %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/install-deps.sh" windows

# The Windows libraries build from Debian's sources (once per machine, then
# cached) in the background at the lowest priority, on the time the Linux
# suites leave the processors idle. Its own process group, to stop it with
# everything it started when a Linux suite fails.
DEPS_LOG="$ROOT/windows-deps.log"
set -m
nice -n 19 "$ROOT/scripts/windows-deps.sh" >"$DEPS_LOG" 2>&1 &
deps_job=$!
set +m
trap 'kill -- -"$deps_job" 2>/dev/null || true' EXIT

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

say "waiting for the Windows libraries ($DEPS_LOG)"
if ! wait "$deps_job"; then
  tail -n 60 "$DEPS_LOG" >&2
  say "the Windows libraries did not build"
  exit 1
fi
trap - EXIT
tail -n 3 "$DEPS_LOG"
"$ROOT/scripts/test-windows.sh" "$ROOT/build-windows" "$ROOT/build/src/app/wOrvanta"
say "all tests passed"
