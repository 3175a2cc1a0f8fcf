#!/usr/bin/env bash
# Builds the Windows package of the program into dist/:
#   dist/wOrvanta/                      the self-contained folder: the executables, the
#                                       Qt, libpq, OpenSSL, libxlsxwriter and MinGW
#                                       runtime DLLs, platforms/ and styles/
#   dist/wOrvanta-VERSION-win64.zip     that folder zipped
#   dist/wOrvanta-VERSION-setup.exe     the installer (NSIS): Program Files, a Start-menu
#                                       shortcut, an uninstaller; /S installs silently
#   dist/wOrvanta-VERSION-win64.msi     the MSI: msiexec /i ... /qn installs silently,
#                                       a newer version replaces an older one
# Usage: scripts/package-windows.sh [BUILD_DIR] [cmake arguments...]
# The cmake arguments are the design-time settings (README, "Design-time
# configuration"): a firm's build passes its servers and passwords; the demo
# passwords are refused unless -DWORVANTA_DEMO_BUILD=ON says it is a demo.
# Signing (packaging/windows/sign.sh): WORVANTA_SIGN_PKCS12 (the firm's
# code-signing certificate), WORVANTA_SIGN_PASSWORD_FILE (a file holding its
# password), WORVANTA_SIGN_TIMESTAMP (a timestamp server's URL, optional);
# without them the package is unsigned and the output says so.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build-windows-package}"
shift || true
DIST="${WORVANTA_DIST_DIR:-$ROOT/dist}"
MINGW=x86_64-w64-mingw32
say() { printf '[package-windows] %s\n' "$*" >&2; }

"$ROOT/scripts/install-deps.sh" windows
# A prefix of one's own (the layout windows-deps.sh makes) may be given.
DEPS="${WORVANTA_WINDOWS_DEPS:-$("$ROOT/scripts/windows-deps.sh" | tail -n 1)}"

say "building the program in $BUILD_DIR"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw64.cmake" -DWORVANTA_WINDOWS_DEPS="$DEPS" \
  -DWORVANTA_BUILD_BENCH=OFF -DWORVANTA_BUILD_TESTS=OFF "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target wOrvanta worvanta-csv worvanta-gen

VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")"
FOLDER="$DIST/wOrvanta"
rm -rf "$FOLDER"
mkdir -p "$FOLDER/platforms" "$FOLDER/styles"
cp "$BUILD_DIR/src/app/wOrvanta.exe" "$BUILD_DIR/src/tools/worvanta-csv.exe" \
   "$BUILD_DIR/src/tools/worvanta-gen.exe" "$FOLDER/"
cp "$DEPS/plugins/platforms/qwindows.dll" "$FOLDER/platforms/"
cp "$DEPS/plugins/styles/qwindowsvistastyle.dll" "$FOLDER/styles/"

# Every DLL that an executable or plugin names and the prefix holds, and the
# DLLs those name in turn; the system's own DLLs are not shipped.
declare -A shipped=()
ship_dependencies() {
  local dll name
  while read -r dll; do
    name="${dll,,}"
    [ -n "${shipped[$name]:-}" ] && continue
    local found
    found="$(find "$DEPS/bin" -maxdepth 1 -iname "$dll" -print -quit)"
    [ -n "$found" ] || continue
    shipped[$name]=1
    cp "$found" "$FOLDER/"
    ship_dependencies "$found"
  done < <("$MINGW-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p')
}
for binary in "$FOLDER"/*.exe "$FOLDER"/platforms/*.dll "$FOLDER"/styles/*.dll; do
  ship_dependencies "$binary"
done
"$MINGW-strip" --strip-unneeded "$FOLDER"/*.exe "$FOLDER"/*.dll "$FOLDER"/*/*.dll
say "folder: $FOLDER ($(du -sh "$FOLDER" | cut -f1), ${#shipped[@]} DLLs beside the executables)"

# Signed when a certificate is given, then the zip, the NSIS installer and
# the MSI.
PUBLISHER="$(sed -n 's/^WORVANTA_PUBLISHER:STRING=//p' "$BUILD_DIR/CMakeCache.txt")"
"$ROOT/packaging/windows/make-installers.sh" "$FOLDER" "$VERSION" "$BUILD_DIR/icon/wOrvanta.ico" "$DIST" \
  "${PUBLISHER:-wOrvanta}"
