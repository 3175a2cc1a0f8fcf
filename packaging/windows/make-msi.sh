#!/usr/bin/env bash
# Makes the MSI package of a package folder with wixl (msitools), from
# packaging/windows/wOrvanta.wxs and the folder's file list.
# Usage: make-msi.sh FOLDER VERSION ICON OUTPUT.msi [PUBLISHER]
# The version is the program's; a package of another version can be made from
# the same folder (the upgrade test does).
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
FOLDER="$(cd "$1" && pwd)"
VERSION="$2"
ICON="$(cd "$(dirname "$3")" && pwd)/$(basename "$3")"
OUTPUT="$4"
PUBLISHER="${5:-wOrvanta}"
[ -f "$FOLDER/wOrvanta.exe" ] || { echo "no wOrvanta.exe in $FOLDER" >&2; exit 1; }

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# wixl takes sources by paths relative to the .wxs: all of them in one place.
cp "$HERE/wOrvanta.wxs" "$ICON" "$WORK/"
ln -s "$FOLDER" "$WORK/files"
# Every file of the folder a component of its own, under INSTALLDIR; 64-bit
# components (Win64), for the 64-bit Program Files.
(cd "$WORK" && find -L files -type f | LC_ALL=C sort) |
  wixl-heat --var var.SourceDir -p files/ --component-group ProgramFiles --directory-ref INSTALLDIR --win64 \
    >"$WORK/files.wxs"
SIZE_KB="$(du -skL "$FOLDER" | cut -f1)"
OUTPUT="$(cd "$(dirname "$OUTPUT")" && pwd)/$(basename "$OUTPUT")"
(cd "$WORK" && wixl -a x64 -o "$OUTPUT" -D Version="$VERSION" -D SourceDir=files -D IconFile="$(basename "$ICON")" \
  -D Publisher="$PUBLISHER" -D SizeKb="$SIZE_KB" -D Win64=yes wOrvanta.wxs files.wxs)
