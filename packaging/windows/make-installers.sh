#!/usr/bin/env bash
# From a package folder (scripts/package-windows.sh makes it), the packages a
# firm deploys, into DIST:
#   wOrvanta-VERSION-win64.zip    the folder zipped
#   wOrvanta-VERSION-setup.exe    the NSIS installer (/S: silent), its
#                                 uninstaller inside it
#   wOrvanta-VERSION-win64.msi    the MSI (msiexec /i ... /qn), major upgrades
# With the firm's certificate (WORVANTA_SIGN_PKCS12 and
# WORVANTA_SIGN_PASSWORD_FILE, optionally WORVANTA_SIGN_TIMESTAMP; see
# sign.sh) every executable and DLL of the folder is signed first, then the
# installer, its uninstaller and the MSI; without it all stays unsigned and
# the output says so.
# Usage: make-installers.sh FOLDER VERSION ICON DIST [PUBLISHER]
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
FOLDER="$(cd "$1" && pwd)"
VERSION="$2"
ICON="$(cd "$(dirname "$3")" && pwd)/$(basename "$3")"
mkdir -p "$4"
DIST="$(cd "$4" && pwd)"
PUBLISHER="${5:-wOrvanta}"
say() { printf '[package-windows] %s\n' "$*" >&2; }

SIGN=""
if [ -n "${WORVANTA_SIGN_PKCS12:-}" ]; then
  [ -r "$WORVANTA_SIGN_PKCS12" ] || { say "no certificate at $WORVANTA_SIGN_PKCS12"; exit 1; }
  [ -r "${WORVANTA_SIGN_PASSWORD_FILE:-}" ] || { say "no password file (WORVANTA_SIGN_PASSWORD_FILE)"; exit 1; }
  if [ -n "$(find "$WORVANTA_SIGN_PASSWORD_FILE" -perm /044 2>/dev/null)" ]; then
    say "warning: $WORVANTA_SIGN_PASSWORD_FILE is readable by other users (chmod 600 it)"
  fi
  SIGN="$HERE/sign.sh"
  # makensis runs the signing in a folder of its own.
  WORVANTA_SIGN_PKCS12="$(readlink -f "$WORVANTA_SIGN_PKCS12")"
  WORVANTA_SIGN_PASSWORD_FILE="$(readlink -f "$WORVANTA_SIGN_PASSWORD_FILE")"
  export WORVANTA_SIGN_PKCS12 WORVANTA_SIGN_PASSWORD_FILE
  # Every PE file: the executables and also the DLLs that this build compiled
  # from sources (Qt, libpq, OpenSSL, libxlsxwriter, the MinGW runtime), which
  # carry no signature of their makers; application-control policies
  # (AppLocker, WDAC) check the DLLs a program loads as well.
  mapfile -t binaries < <(find "$FOLDER" -type f \( -iname '*.exe' -o -iname '*.dll' \) | LC_ALL=C sort)
  "$SIGN" "${binaries[@]}"
  say "signed ${#binaries[@]} executables and DLLs with $(basename "$WORVANTA_SIGN_PKCS12")${WORVANTA_SIGN_TIMESTAMP:+, timestamped by $WORVANTA_SIGN_TIMESTAMP}"
else
  say "unsigned: no certificate given (WORVANTA_SIGN_PKCS12, WORVANTA_SIGN_PASSWORD_FILE)"
fi

ZIP="$DIST/wOrvanta-$VERSION-win64.zip"
rm -f "$ZIP"
(cd "$(dirname "$FOLDER")" && zip -qr "$ZIP" "$(basename "$FOLDER")")
say "zip: $ZIP"

# The uninstaller removes exactly the files it installed, then the folders
# when they are empty: a folder the user chose may hold files of their own.
REMOVALS="$(mktemp)"
trap 'rm -f "$REMOVALS"' EXIT
{
  (cd "$FOLDER" && find . -type f | LC_ALL=C sort) | while read -r f; do
    f="${f#./}"; printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
  done
  (cd "$FOLDER" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | while read -r d; do
    d="${d#./}"; printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
} > "$REMOVALS"
# The installer's own version resource takes four numbers.
IFS=. read -r major minor patch _ <<<"$VERSION"
SETUP="$DIST/wOrvanta-$VERSION-setup.exe"
rm -f "$SETUP"
makensis -V2 -DVERSION="$VERSION" -DVERSION4="${major:-0}.${minor:-0}.${patch:-0}.0" -DSOURCE_DIR="$FOLDER" \
  -DOUTFILE="$SETUP" -DREMOVALS="$REMOVALS" -DICON="$ICON" -DPUBLISHER="$PUBLISHER" \
  -DSIZE_KB="$(du -sk "$FOLDER" | cut -f1)" ${SIGN:+-DSIGN="$SIGN"} "$HERE/installer.nsi"
say "installer: $SETUP${SIGN:+ (signed, its uninstaller too)}"

MSI="$DIST/wOrvanta-$VERSION-win64.msi"
rm -f "$MSI"
"$HERE/make-msi.sh" "$FOLDER" "$VERSION" "$ICON" "$MSI" "$PUBLISHER"
[ -z "$SIGN" ] || "$SIGN" "$MSI"
say "MSI: $MSI${SIGN:+ (signed)}"
