#!/usr/bin/env bash
# The README's test command. Installs what is needed, builds the project
# twice (plain, with the program's own code held to the strict warnings as
# errors, and with the address and undefined-behaviour sanitizers) and runs
# every test in both, the workstation-dependent ones also under Romanian and
# US settings; then the Windows part:
#   - when the libraries of scripts/windows-deps.sh are in its cache (or
#     WORVANTA_WINDOWS=full, which builds them first when they are not): the
#     whole program cross-built with every test executable run under Wine,
#     the package and its tests, the smoke test of the installed package
#     (scripts/test-windows.sh);
#   - otherwise (or WORVANTA_WINDOWS=quick): the quick check of the layers
#     without Qt and libpq (scripts/test-windows-engine.sh), and the smoke
#     test of the Linux program; the last line then says that the Windows
#     program was not tested and how to build its libraries.
# Each phase is timed; the table ends the output.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
say() { printf '[test %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
# shellcheck source=scripts/phases.sh
. "$ROOT/scripts/phases.sh"

"$ROOT/scripts/windows-part.sh" --check  # a mistyped WORVANTA_WINDOWS stops it before anything runs
phases_begin
DEPS_PID=""
finish() {
  # A libraries' build started here that is still running when a Linux
  # suite failed: it and its compilers (its own process group) end too.
  if [ -n "$DEPS_PID" ] && kill -0 "$DEPS_PID" 2>/dev/null; then
    say "stopping the Windows libraries' build that this run started"
    kill -- "-$DEPS_PID" 2>/dev/null || true
  fi
  phases_report
}
trap finish EXIT

install() {
  "$ROOT/scripts/install-deps.sh"
  # The Windows tools first: the libraries' cache key covers the compiler.
  "$ROOT/scripts/install-deps.sh" windows
}
phase "install" install

# Where the kernel groups processes by session (autogroup), a nice value
# counts only inside its group, and the session that setsid makes would get
# as much of the processors as this one: its group gets the nice value.
lowest_priority_group() {
  local group="/proc/$1/autogroup" _
  [ -w "$group" ] || return 0
  for _ in $(seq 50); do  # once setsid has made the new session
    if [ "$(cut -d' ' -f1 "$group" 2>/dev/null)" != "$(cut -d' ' -f1 /proc/$$/autogroup)" ]; then
      echo 19 >"$group" 2>/dev/null || true
      return 0
    fi
    sleep 0.1
  done
}

# Which Windows part runs; with WORVANTA_WINDOWS=full and no libraries, they
# are built beside the Linux suites at the lowest priority.
WINDOWS_DEPS=""
WINDOWS_PART="$("$ROOT/scripts/windows-part.sh")"
case "$WINDOWS_PART" in
  "whole "*) WINDOWS_DEPS="${WINDOWS_PART#whole }" ;;
  build)
    mkdir -p "$ROOT/build"
    say "building the Windows libraries beside the Linux suites (log: build/windows-deps.log)"
    setsid nice -n 19 "$ROOT/scripts/windows-deps.sh" >"$ROOT/build/windows-deps.log" 2>&1 &
    DEPS_PID=$!
    lowest_priority_group "$DEPS_PID"
    ;;
esac

# Each test executable started once for all its cases (tests/CMakeLists.txt):
# a failure still names its case in the output; a build of one's own keeps a
# test per case for ctest -R.
PER_EXECUTABLE=(-DWORVANTA_TESTS_PER_EXECUTABLE=ON)
linux_plain() {
  "$ROOT/scripts/build.sh" "$ROOT/build" -DWORVANTA_DEMO_BUILD=ON -DWORVANTA_STRICT_WARNINGS=ON \
    "${PER_EXECUTABLE[@]}"
}
phase "Linux: plain build" linux_plain
phase "Linux: plain tests" ctest --test-dir "$ROOT/build" --output-on-failure -j2
# The suites whose results could depend on the workstation, again under
# other regional settings (the locales come from install-deps.sh).
regional() {
  local workstation
  for workstation in ro_RO.UTF-8 en_US.UTF-8; do
    say "workstation tests under $workstation"
    LANG="$workstation" LC_ALL="$workstation" \
      ctest --test-dir "$ROOT/build" -L workstation --output-on-failure -j2
  done
}
phase "Linux: workstation tests, ro_RO and en_US" regional

linux_sanitized() {
  "$ROOT/scripts/build.sh" "$ROOT/build-asan" -DWORVANTA_DEMO_BUILD=ON -DWORVANTA_SANITIZE=ON \
    -DWORVANTA_BUILD_BENCH=OFF "${PER_EXECUTABLE[@]}"
}
phase "Linux: sanitizer build" linux_sanitized
sanitized_tests() {
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$ROOT/build-asan" --output-on-failure -j2
}
phase "Linux: sanitizer tests" sanitized_tests

if [ -n "$DEPS_PID" ]; then
  say "waiting for the Windows libraries"
  started=$SECONDS
  deps_status=0
  wait "$DEPS_PID" || deps_status=$?
  DEPS_PID=""
  phase_record "Windows: libraries (the rest of their build)" $(( SECONDS - started )) "$deps_status"
  if [ "$deps_status" -ne 0 ]; then
    tail -n 40 "$ROOT/build/windows-deps.log" >&2
    say "the Windows libraries did not build (build/windows-deps.log)"
    exit 1
  fi
  WINDOWS_DEPS="$(tail -n 1 "$ROOT/build/windows-deps.log")"
fi

if [ -n "$WINDOWS_DEPS" ]; then
  # The whole Windows part; its phases join this table.
  WORVANTA_WINDOWS_DEPS="$WINDOWS_DEPS" \
    "$ROOT/scripts/test-windows.sh" "$ROOT/build-windows" "$ROOT/build/src/app/wOrvanta"
  say "all tests passed, the Windows program's under Wine among them"
else
  phase "Windows: quick check (layers without Qt and libpq)" \
    "$ROOT/scripts/test-windows-engine.sh" "$ROOT/build-windows-engine"
  phase "Linux: smoke test of the program" "$ROOT/scripts/smoke-linux.sh" "$ROOT/build/src/app/wOrvanta"
  say "all tests passed"
  say "The Windows program was not tested on this machine (its libraries are not built);" \
      "build them once with: bash scripts/windows-deps.sh"
fi
