#!/usr/bin/env bash
# The user-interface thread during a large import: runs one import of the
# generated all-payments file through the screen's own code
# (worvanta-screen-bench, offscreen, with the progress window) against a
# throwaway local server, and prints how long the event loop was kept from
# serving a 5 ms timer at most, during the import and during a second
# "Cauta" (aim: under 100 ms), with the import's own times.
#
#   bash bench/ui_stall_bench.sh [BUILD_DIR] [ROWS]      (default 1000000)
#
# The CSV file is made once into bench/out/ (not committed) and reused.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build}"
ROWS="${2:-1000000}"
PORT="${WORVANTA_STALL_PG_PORT:-56110}"
CLUSTER="${WORVANTA_STALL_PG_DIR:-/tmp/worvanta-stall-bench}"
OUT="$ROOT/bench/out"
DB=bench_db
mkdir -p "$OUT"

for tool in src/tools/worvanta-gen bench/worvanta-screen-bench; do
  [ -x "$BUILD_DIR/$tool" ] || cmake --build "$BUILD_DIR" -j2 --target "$(basename "$tool")" >/dev/null
done
CSV="$OUT/all-payments-$ROWS.csv"
[ -f "$CSV" ] || "$BUILD_DIR/src/tools/worvanta-gen" all-payments "$ROWS" "$CSV" 1

"$ROOT/scripts/pg-cluster.sh" start "$CLUSTER" "$PORT" --no-ssl --fresh --company "$DB" >/dev/null
trap '"$ROOT/scripts/pg-cluster.sh" stop "$CLUSTER" --remove' EXIT

echo "== $ROWS rows; CSV $(du -m "$CSV" | cut -f1) MiB; $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/worvanta-screen-bench" "$PORT" "$DB" varnok-demo "$CSV" \
  2> >(grep -v XDG_RUNTIME_DIR >&2)
