#!/usr/bin/env bash
# Runs one Windows test program under Wine for CTest: the cross build's
# emulator (cmake/toolchain-mingw64.cmake). The program writes into a file
# that is shown as it grows, not into CTest's pipe: the programs Wine starts
# on the side (the prefix's services, the desktop's explorer.exe) inherit
# the output of the program that started them and live as long as the Wine
# server, and CTest would wait for a pipe they hold open until the run ends.
set -u
output="$(mktemp /tmp/worvanta-wine-test.XXXXXX)"
trap 'rm -f "$output"' EXIT
"${WORVANTA_WINE:-/usr/lib/wine/wine64}" "$@" >"$output" 2>&1 </dev/null &
program=$!
tail -n +1 -f --pid="$program" "$output" &
shown=$!
status=0
wait "$program" || status=$?
wait "$shown" 2>/dev/null || true
exit "$status"
