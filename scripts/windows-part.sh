#!/usr/bin/env bash
# Which Windows part the test command (scripts/test.sh) runs, from
# WORVANTA_WINDOWS (auto, the default; full; quick) and the libraries'
# cache. Prints one line:
#   whole PREFIX  the libraries are cached: the whole program under Wine
#   build         WORVANTA_WINDOWS=full and no libraries: build them first
#   quick         the quick check of the layers without Qt and libpq
# Another value of WORVANTA_WINDOWS: a message and exit 2. A cache check that
# itself fails (windows-deps-cached.sh no longer follows windows-deps.sh)
# fails this too, rather than quietly leaving the Windows program untested.
# Run it after `scripts/install-deps.sh windows` (the key covers the compiler).
# Usage: scripts/windows-part.sh [--check]   (--check: only the value's check)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"

mode="${WORVANTA_WINDOWS:-auto}"
case "$mode" in
  auto | full | quick) ;;
  *) echo "WORVANTA_WINDOWS is auto (the default), full or quick, not '$mode'" >&2; exit 2 ;;
esac
[ "${1:-}" = --check ] && exit 0
if [ "$mode" = quick ]; then
  echo quick
  exit 0
fi
status=0
prefix="$("$ROOT/scripts/windows-deps-cached.sh")" || status=$?
if [ "$status" -eq 0 ]; then
  echo "whole $prefix"
elif [ "$status" -ne 1 ]; then
  exit "$status"
elif [ "$mode" = full ]; then
  echo build
else
  echo quick
fi
