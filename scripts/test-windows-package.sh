#!/usr/bin/env bash
# Tests the Windows packages as a firm's IT department deploys them:
#   1. the executables' resources read back: version (the project's), icon,
#      manifest (tests/windows/check_resources.py);
#   2. the packages made again from the same folder: unsigned at a lower
#      version (0.9.0; the output must say it is unsigned), and signed at the
#      program's version with a throwaway code-signing CA and certificate
#      made here; every executable, DLL, installer, uninstaller and MSI
#      verified against that CA, and against another CA not; the MSI's tables
#      (tests/windows/package_signing_test.sh);
#   3. under Wine, in a fresh prefix: the 0.9.0 MSI installed silently
#      (msiexec /i /qn), then upgraded in place by the signed one; the
#      installed program started from it shows its main window; the older MSI
#      refused with its message; msiexec /x /qn removes every file it
#      installed, the shortcut and the Programs and Features entry, and keeps
#      the user's login cache in the roaming application data;
#   4. the signed NSIS installer installs silently, its installed uninstaller
#      carries the signature and removes the folder.
# Usage: scripts/test-windows-package.sh [DIST] [BUILD_DIR]
#   DIST       default dist (the folder wOrvanta/ inside it is the package's)
#   BUILD_DIR  the build the package came from (default build-windows-package),
#              for the project's version and the icon
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DIST="$(cd "${1:-$ROOT/dist}" && pwd)"
BUILD_DIR="$(cd "${2:-$ROOT/build-windows-package}" && pwd)"
FOLDER="$DIST/wOrvanta"
ICON="$BUILD_DIR/icon/wOrvanta.ico"
VERSION="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")"
OLD_VERSION=0.9.0  # the one package_signing_test.sh makes
say() { printf '[test-windows-package %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
fail() { say "FAILED: $*"; exit 1; }
[ -f "$FOLDER/wOrvanta.exe" ] || fail "no package folder at $FOLDER (scripts/package-windows.sh makes it)"
[ -n "$VERSION" ] || fail "no project version in $BUILD_DIR/CMakeCache.txt"

WORK="$(mktemp -d /var/tmp/worvanta-package-test.XXXXXX)"
chmod 755 "$WORK"
# shellcheck source=scripts/wine-env.sh
. "$ROOT/scripts/wine-env.sh"
cleanup() {
  worvanta_wine_stop
  if [ "${KEEP_PACKAGE_TEST:-0}" = 1 ]; then say "kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

# --- 1. resources
python3 "$ROOT/tests/windows/check_resources.py" --version "$VERSION" \
  "$FOLDER/wOrvanta.exe" "$FOLDER/worvanta-csv.exe" "$FOLDER/worvanta-gen.exe" >&2 ||
  fail "the executables' resources"

# --- 2. packages, unsigned and signed, their signatures and the MSI's tables
"$ROOT/tests/windows/package_signing_test.sh" "$FOLDER" "$VERSION" "$ICON" "$WORK" || fail "the packages"
CA="$WORK/ca"
OLD_MSI="$WORK/old/wOrvanta-$OLD_VERSION-win64.msi"
NEW_MSI="$WORK/new/wOrvanta-$VERSION-win64.msi"
NEW_SETUP="$WORK/new/wOrvanta-$VERSION-setup.exe"
# The signed executables keep their resources.
python3 "$ROOT/tests/windows/check_resources.py" --version "$VERSION" "$WORK/signed"/*.exe >/dev/null ||
  fail "signing changed the executables' resources"
verify() {  # verify FILE CA
  osslsigncode verify -CAfile "$2" -in "$1" >"$WORK/verify.log" 2>&1
}

# --- 3. the MSI under Wine
worvanta_xvfb
worvanta_wine_prefix "$WORK/prefix"
INSTALLED="$WINEPREFIX/drive_c/Program Files/wOrvanta"
ROAMING="$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -path '*/AppData/Roaming' | grep -v /Public/ | head -n 1)"
[ -n "$ROAMING" ] || fail "no roaming application data folder in the Wine prefix"
# Windows puts a per-machine package's shortcut into the common Start menu;
# Wine 8's msiexec into the user's even with ALLUSERS=1.
shortcut() {
  local folder
  for folder in "$WINEPREFIX/drive_c/ProgramData" "$ROAMING"; do
    [ -f "$folder/Microsoft/Windows/Start Menu/Programs/wOrvanta/wOrvanta.lnk" ] && echo "$folder" && return 0
  done
  return 1
}
# Once, in a test command's run, msiexec left no log at all just after the
# program had been ended: it had not read the package (Wine's output was not
# kept then). Such a run is made once more, saying so with Wine's output; a
# package that msiexec read and refused is never tried again.
msiexec() {  # msiexec ACTION FILE LOG -> msiexec's exit code; Wine's output in LOG.out
  local code _
  for _ in 1 2; do
    code=0
    rm -f "$WORK/$3"
    "$WINE" msiexec "$1" "$(winepath_of "$(dirname "$2")")\\$(basename "$2")" /qn /l*v "$(winepath_of "$WORK")\\$3" \
      >"$WORK/$3.out" 2>&1 || code=$?
    "$WINE_DIR/wineserver" -w
    [ -s "$WORK/$3" ] && break
    say "msiexec $1 $(basename "$2") left no log (exit $code, Wine said: $(tail -n 3 "$WORK/$3.out" | tr '\n' ' '))"
  done
  return "$code"
}
# The Programs and Features entries of wOrvanta: "version publisher" each.
entries() {
  "$WINE" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/ {key=$0; name=""; version=""; publisher=""}
         /DisplayName/ {name=$NF} /DisplayVersion/ {version=$NF} /Publisher/ {publisher=$NF}
         /^$/ && name=="wOrvanta" {print version, publisher; name=""}
         END {if (name=="wOrvanta") print version, publisher}'
}
installed_files() { (cd "$INSTALLED" && find . -type f | LC_ALL=C sort); }
# Registry keys of ours: the MSI's own (the shortcut's key path) and any
# "Programs and Features" entry, whatever its key's name.
registry_left() {
  "$WINE" reg query 'HKLM\Software\wOrvanta' >/dev/null 2>&1 && echo 'HKLM\Software\wOrvanta'
  [ -z "$(entries)" ] || echo "an uninstall entry"
}
expected_files="$(cd "$FOLDER" && find . -type f | LC_ALL=C sort)"

say "installing $(basename "$OLD_MSI") silently"
msiexec /i "$OLD_MSI" old-install.log || fail "msiexec /i of $OLD_VERSION failed (log: KEEP_PACKAGE_TEST=1)"
[ "$(installed_files)" = "$expected_files" ] || fail "the MSI did not install the package's files"
shortcut >/dev/null || fail "no Start-menu shortcut"
# What the uninstall must remove is there to be found.
[ "$(registry_left | grep -c .)" = 2 ] || fail "the MSI wrote not the registry keys looked for after the uninstall"
[ "$(entries)" = "$OLD_VERSION wOrvanta" ] || fail "Programs and Features shows '$(entries)', not $OLD_VERSION"

say "upgrading to $(basename "$NEW_MSI") silently"
msiexec /i "$NEW_MSI" upgrade.log || fail "the upgrade to $VERSION failed"
[ "$(entries)" = "$VERSION wOrvanta" ] ||
  fail "after the upgrade Programs and Features shows '$(entries)', not one entry of $VERSION"
cmp -s "$INSTALLED/wOrvanta.exe" "$WORK/signed/wOrvanta.exe" || fail "the upgrade left the old wOrvanta.exe"
[ "$(installed_files)" = "$expected_files" ] || fail "the upgrade left other files than the package's"

say "starting the installed program"
cd "$WORK"
"$WINE" "C:\\Program Files\\wOrvanta\\wOrvanta.exe" >"$WORK/program.log" 2>&1 &
program=$!
# A first start in a new prefix makes its desktop and fonts: slow on a busy
# machine, so the wait is long; a program that ends stops it at once.
deadline=$(( $(date +%s) + 300 ))
until xdotool search --onlyvisible --name '^fMenuOrvanta$' >/dev/null 2>&1; do
  kill -0 "$program" 2>/dev/null || fail "the installed program ended without a main window: $(tail -n 5 "$WORK/program.log")"
  [ "$(date +%s)" -lt "$deadline" ] || fail "the installed program showed no main window in 300 s"
  sleep 0.5
done
[ -n "${PACKAGE_SCREENSHOT:-}" ] && import -display "$DISPLAY" -window root "$PACKAGE_SCREENSHOT" 2>/dev/null
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
"$WINE_DIR/wineserver" -w  # the prefix's services end after the program

say "the older MSI must not replace the newer"
# The message is the launch condition's (checked in step 2); Windows shows it
# (or logs it with /qn), Wine's log has only the detected newer product.
msiexec /i "$OLD_MSI" downgrade.log && fail "the $OLD_VERSION MSI installed over $VERSION"
grep -aq "WIX_DOWNGRADE_DETECTED = {" "$WORK/downgrade.log" ||
  fail "the refused downgrade did not see the newer version: $(tail -n 5 "$WORK/downgrade.log.out")"
[ "$(entries)" = "$VERSION wOrvanta" ] || fail "after the refused downgrade: '$(entries)'"
cmp -s "$INSTALLED/wOrvanta.exe" "$WORK/signed/wOrvanta.exe" || fail "the refused downgrade changed the files"

say "uninstalling silently"
printf '{"company":"Demo SRL","username":"admin"}' >"$ROAMING/VarnokTobrel.json"
msiexec /x "$NEW_MSI" uninstall.log || fail "msiexec /x failed"
[ ! -e "$INSTALLED" ] || fail "the uninstall left $(cd "$INSTALLED" && find . | head -n 5)"
! shortcut >/dev/null || fail "the uninstall left the Start-menu shortcut"
find "$WINEPREFIX/drive_c" -ipath '*Start Menu/Programs/wOrvanta' | grep -q . && fail "the uninstall left the Start-menu folder"
[ -z "$(entries)" ] || fail "the uninstall left the Programs and Features entry"
[ -z "$(registry_left)" ] || fail "the uninstall left in the registry: $(registry_left)"
[ -f "$ROAMING/VarnokTobrel.json" ] || fail "the uninstall removed the user's login cache"
say "MSI: installed $OLD_VERSION, upgraded to $VERSION in place, program started, downgrade refused, uninstalled"

# --- 4. the signed NSIS installer and its uninstaller
"$WINE" "$(winepath_of "$(dirname "$NEW_SETUP")")\\$(basename "$NEW_SETUP")" /S
"$WINE_DIR/wineserver" -w
verify "$INSTALLED/Uninstall.exe" "$CA/ca.pem" || { cat "$WORK/verify.log" >&2; fail "the uninstaller is not signed"; }
"$WINE" "C:\\Program Files\\wOrvanta\\Uninstall.exe" /S
"$WINE_DIR/wineserver" -w
sleep 2
[ ! -e "$INSTALLED" ] || fail "the NSIS uninstaller left $INSTALLED"
find "$WINEPREFIX/drive_c" -ipath '*Start Menu/Programs/wOrvanta' | grep -q . && fail "the NSIS uninstaller left the Start-menu folder"
[ -z "$(registry_left)" ] || fail "the NSIS uninstaller left in the registry: $(registry_left)"
[ -f "$ROAMING/VarnokTobrel.json" ] || fail "the NSIS uninstaller removed the user's login cache"
say "passed: resources, signatures, MSI install/upgrade/downgrade/uninstall, signed NSIS uninstaller"
