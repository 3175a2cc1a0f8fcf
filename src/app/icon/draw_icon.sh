#!/usr/bin/env bash
# Draws the program's icon, one picture per size, with ImageMagick:
# a teal tile (the menu's teal) with a round-stroked white "W" and an amber
# base line.
# Each size is drawn for itself, its strokes on whole pixels where it
# matters, so that the small ones stay legible instead of being a blur of
# the large one.
# Usage: draw_icon.sh OUTPUT_DIR   -> OUTPUT_DIR/wOrvanta-SIZE.png for 16 24 32 48 256
set -euo pipefail
OUT="$1"
mkdir -p "$OUT"
TEAL='#007a7a' EDGE='#004f4f' AMBER='#f2a900' WHITE='#ffffff'

# draw SIZE RADIUS STROKE "W points" "amber bar rectangle"
draw() {
  local size=$1 radius=$2 stroke=$3 points=$4 bar=$5 last=$(( $1 - 1 ))
  convert -size "${size}x${size}" xc:none \
    -fill "$TEAL" -stroke "$EDGE" -strokewidth 1 \
    -draw "roundrectangle 0.5,0.5 $last.5,$last.5 $radius,$radius" \
    -fill none -stroke "$WHITE" -strokewidth "$stroke" \
    -draw "fill none stroke-linejoin round stroke-linecap round polyline $points" \
    -stroke none -fill "$AMBER" -draw "rectangle $bar" \
    -define png:color-type=6 "PNG32:$OUT/wOrvanta-$size.png"
}

#     size radius stroke  the W: top-left, bottom, middle, bottom, top-right      the amber bar
draw   16   3     2      "3,3 5.5,11 8,6 10.5,11 13,3"                               "3,13 12,13"
draw   24   4     2.6    "4,5 8,16 12,8.5 16,16 20,5"                               "5,19 18,20"
draw   32   5     3.4    "5,6 10.5,21 16,11 21.5,21 27,6"                           "6,25 25,27"
draw   48   8     5      "8,9 16,32 24,16.5 32,32 40,9"                             "10,38 37,41"
draw  256  40    24      "44,52 86,168 128,88 170,168 212,52"                       "52,200 203,216"
