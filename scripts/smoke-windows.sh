#!/usr/bin/env bash
# Smoke test of the Windows package as a user gets it, under Wine on a
# virtual X display:
#   1. the installer installs silently (/S) into a fresh Wine prefix;
#   2. wOrvanta.exe starts from the installed folder on the real `windows`
#      platform, logs in to a demo server of its own, opens the cash-call
#      screen, imports a sample file through the file dialog and ends with
#      Alt+F4: all by the keyboard, windows found by their titles
#      (scripts/smoke-steps.sh);
#   3. the server's statement log holds the statements and the payload that
#      the Linux program sends for the same file (its own run, driven the same
#      way), and the rows are stored;
#   4. the uninstaller removes the folder and the Start-menu entry.
# A failed step ends it at once with a picture of the screen beside the
# message; it ends only the processes it started, by their process ids.
# Usage: scripts/smoke-windows.sh SETUP_EXE LINUX_PROGRAM [SCREENSHOT]
#   SETUP_EXE      the installer; the package's directory server must be the
#                  demo default, 127.0.0.1:5432, where this script starts its own
#   LINUX_PROGRAM  the Linux build's wOrvanta, built with the same settings
#   SCREENSHOT     where to write a picture of the program under Wine (PNG)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SMOKE_NAME=smoke-windows
# shellcheck source=scripts/wine-env.sh
. "$ROOT/scripts/wine-env.sh"
# shellcheck source=scripts/smoke-steps.sh
. "$ROOT/scripts/smoke-steps.sh"
own_network "$0" "$@"
SETUP="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
LINUX_PROGRAM="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
SCREENSHOT="${3:-}"

smoke_work_folder smoke
smoke_display_and_server

# --- 1. install
worvanta_wine_prefix "$WORK/prefix"
INSTALLED="$WINEPREFIX/drive_c/Program Files/wOrvanta"
step "installing $(basename "$SETUP") silently"
"$WINE" "$(winepath_of "$(dirname "$SETUP")")\\$(basename "$SETUP")" /S
"$WINE_DIR/wineserver" -w  # the installer's own processes too
[ -f "$INSTALLED/wOrvanta.exe" ] || fail "the installer put no wOrvanta.exe into Program Files"
[ -f "$INSTALLED/platforms/qwindows.dll" ] || fail "no platform plugin installed"
SHORTCUT="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/wOrvanta/wOrvanta.lnk"
[ -f "$SHORTCUT" ] || fail "no Start-menu shortcut"

# --- 2. the installed program under Wine, on the windows platform
step "starting the installed wOrvanta.exe"
PROGRAM_LOG="$WORK/wine-program.log"
cd "$WORK"
"$WINE" "C:\\Program Files\\wOrvanta\\wOrvanta.exe" >"$PROGRAM_LOG" 2>&1 &
PROGRAM_PID=$!
drive_import "$(winepath_of "$(dirname "$SAMPLE")")\\$(basename "$SAMPLE")" "$SCREENSHOT"
windows_start="$DRIVE_START"
statements_since "$windows_start" >"$WORK/windows-statements.txt"
stored="$(stored_rows)"
[ "$stored" -eq 300 ] || fail "the server holds $stored rows after the import, not 300"
say "the program under Wine logged in, imported the sample and the server stored $stored rows"

# --- 3. the Linux program, the same steps, the same file
step "the same steps with the Linux program"
mkdir -p "$WORK/xdg"
PROGRAM_LOG="$WORK/linux-program.log"
XDG_CONFIG_HOME="$WORK/xdg" "$LINUX_PROGRAM" >"$PROGRAM_LOG" 2>&1 &
PROGRAM_PID=$!
drive_import "$SAMPLE"
statements_since "$DRIVE_START" >"$WORK/linux-statements.txt"
grep -q "o_ins_ccp_cash_call_client" "$WORK/windows-statements.txt" || fail "no import statement logged"
if ! diff -u "$WORK/linux-statements.txt" "$WORK/windows-statements.txt" >"$WORK/statements.diff"; then
  head -c 4000 "$WORK/statements.diff" >&2
  fail "the program under Wine sent other statements or payload than the Linux program"
fi
say "statements and payload: $(grep -c '' "$WORK/windows-statements.txt") log lines, the same as the Linux program's"

# --- 4. uninstall
step "uninstalling silently"
"$WINE" "C:\\Program Files\\wOrvanta\\Uninstall.exe" /S
"$WINE_DIR/wineserver" -w  # the uninstaller runs again from a copy of itself
[ ! -e "$INSTALLED" ] || fail "the uninstaller left $INSTALLED: $(ls "$INSTALLED")"
[ ! -e "$SHORTCUT" ] || fail "the uninstaller left the Start-menu shortcut"
say "passed: installed, imported, same statements as on Linux, ended by Alt+F4, uninstalled"
