#!/usr/bin/env bash
# Times the import engine on a generated all-payments file against a plain
# cat of the file (the floor) and the naive Python alternative, and the
# engine's thread scaling in Google Benchmark.
# Usage: bench/engine_bench.sh [BUILD_DIR] [ROWS] [BASE_BUILD_DIR]
# Needs worvanta-gen, worvanta-csv, worvanta-engine-bench and
# worvanta-engine-gbench built in BUILD_DIR. With BASE_BUILD_DIR (an older
# build of worvanta-csv and worvanta-engine-bench) both are measured side by
# side in this one run, since other work on the machine moves wall times.
# WORVANTA_BENCH_NO_PYTHON=1 leaves the Python script out.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build-engine}"
ROWS="${2:-1000000}"
BASE="${3:-}"
OUT="$ROOT/bench/out"
FILE="$OUT/all-payments-$ROWS.csv"
mkdir -p "$OUT"
[ -f "$FILE" ] || "$BUILD/src/tools/worvanta-gen" all-payments "$ROWS" "$FILE" 1
BYTES=$(stat -c %s "$FILE")
cat "$FILE" > /dev/null  # page cache warm for every contender

load() { echo "load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"; }

# One process, as a user runs it: wall, user and system seconds, peak
# resident memory and minor page faults (each one a fresh page, or a fresh
# huge page where the buffer asked for them).
measure() {
  local name=$1; shift
  /usr/bin/time -f '%e %U %S %M %R' -o "$OUT/time.txt" "$@" > /dev/null
  read -r wall user sys kb faults < "$OUT/time.txt"
  awk -v n="$name" -v b="$BYTES" -v w="$wall" -v u="$user" -v s="$sys" -v kb="$kb" -v f="$faults" 'BEGIN {
    mb = b / 1e6
    printf "%-34s %6.2f s %7.0f MB/s  user %5.2f  sys %5.2f (%2.0f%% of wall)  peak %5.0f MB = %.2fx  faults %7d\n",
      n, w, mb / w, u, s, 100 * s / w, kb / 1024, kb * 1024 / b, f
  }'
}

echo "file: $ROWS rows, $(awk -v b="$BYTES" 'BEGIN{printf "%.1f", b/1e6}') MB; $(load)"
echo "== whole process, file in the page cache to payload text"
# One untimed run first: on a virtual machine the first process to touch
# memory freed a moment ago pays for it in system time, whichever it is.
"$BUILD/src/tools/worvanta-csv" all-payments "$FILE" > /dev/null
for round in 1 2 3; do
  measure "worvanta-csv (round $round)" "$BUILD/src/tools/worvanta-csv" all-payments "$FILE"
  [ -z "$BASE" ] || measure "base worvanta-csv (round $round)" "$BASE/src/tools/worvanta-csv" all-payments "$FILE"
done
measure "cat" cat "$FILE"
if [ -z "${WORVANTA_BENCH_NO_PYTHON:-}" ]; then
  measure "python csv + json.dumps" python3 "$ROOT/bench/naive_import.py" "$FILE"
fi
echo "== in-memory engine path (bytes in memory to payload text), 5 runs; $(load)"
"$BUILD/bench/worvanta-engine-bench" "$FILE" all-payments 5 2>/dev/null | grep -E 'seconds|mb_per_s'
if [ -n "$BASE" ]; then
  echo "-- base"
  "$BASE/bench/worvanta-engine-bench" "$FILE" all-payments 5 2>/dev/null | grep -E 'seconds|mb_per_s'
fi
echo "== by thread count and scanning way (Google Benchmark, 200,000 rows; CPU is all threads'); $(load)"
"$BUILD/bench/worvanta-engine-gbench" --rows=200000 --benchmark_min_time=1 2>/dev/null | grep -E 'real_time'
echo "$(load)"
