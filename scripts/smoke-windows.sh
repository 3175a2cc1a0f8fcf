#!/usr/bin/env bash
# Smoke test of the Windows package as a user gets it, under Wine on a
# virtual X display:
#   1. the installer installs silently (/S) into a fresh Wine prefix;
#   2. wOrvanta.exe starts from the installed folder on the real `windows`
#      platform, logs in to a demo server of its own, opens the cash-call
#      screen and imports a sample file through the file dialog, driven by
#      keystrokes as a user types them;
#   3. the server's statement log holds the statements and the payload that
#      the Linux program sends for the same file (its own run, driven the same
#      way), and the rows are stored;
#   4. the uninstaller removes the folder and the Start-menu entry.
# Usage: scripts/smoke-windows.sh SETUP_EXE LINUX_PROGRAM [SCREENSHOT]
#   SETUP_EXE      the installer; the package's directory server must be the
#                  demo default, 127.0.0.1:5432, where this script starts its own
#   LINUX_PROGRAM  the Linux build's wOrvanta, built with the same settings
#   SCREENSHOT     where to write a picture of the program under Wine (PNG)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SETUP="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
LINUX_PROGRAM="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
SCREENSHOT="${3:-}"
PORT=5432
SAMPLE="$ROOT/samples/cash-call-client.csv"
say() { printf '[smoke-windows %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
fail() { say "FAILED: $*"; exit 1; }

WORK="$(mktemp -d /var/tmp/worvanta-smoke.XXXXXX)"
chmod 755 "$WORK"
SERVER="$WORK/server"
# shellcheck source=scripts/wine-env.sh
. "$ROOT/scripts/wine-env.sh"
cleanup() {
  worvanta_wine_stop
  "$ROOT/scripts/pg-cluster.sh" stop "$SERVER" --remove >/dev/null 2>&1 || true
  if [ "${KEEP_SMOKE:-0}" = 1 ]; then say "kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

# --- the display, a small window manager (keyboard focus follows the
# active window as on a desktop) and the server
worvanta_xvfb
openbox >/dev/null 2>&1 &

if (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; then
  fail "port $PORT is taken; the package's directory server must be the smoke test's own"
fi
"$ROOT/scripts/pg-cluster.sh" start "$SERVER" "$PORT" >/dev/null
runuser -u postgres -- /usr/lib/postgresql/15/bin/psql -X -q -h "$SERVER" -p "$PORT" -U postgres -d postgres \
  -c "ALTER SYSTEM SET log_statement = 'all'" -c "SELECT pg_reload_conf()" >/dev/null
LOG="$SERVER/server.log"

shot() { import -display "$DISPLAY" -window root "$1" 2>/dev/null || true; }
# The window titled exactly $1, waited for up to $2 seconds.
window() {
  local deadline=$(( $(date +%s) + $2 )) id
  while [ "$(date +%s)" -lt "$deadline" ]; do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)" || true
    if [ -n "$id" ]; then sleep 0.5; echo "$id"; return 0; fi
    sleep 0.3
  done
  shot "$WORK/failed.png"
  fail "no window '$1' (screen: $WORK/failed.png; KEEP_SMOKE=1 keeps it)"
}
# Waits up to $2 seconds for the server log to hold the text $1 past byte
# $3, $4 times (default once).
wait_log() {
  local deadline=$(( $(date +%s) + $2 ))
  while [ "$(date +%s)" -lt "$deadline" ]; do
    [ "$(tail -c +"$3" "$LOG" | grep -cF -- "$1")" -ge "${4:-1}" ] && return 0
    sleep 0.5
  done
  shot "$WORK/failed.png"
  fail "the server never saw '$1' (screen: $WORK/failed.png; KEEP_SMOKE=1 keeps it)"
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.5; }
type_text() { xdotool type --delay 30 -- "$1"; }
# The statements the programs sent, with their parameters, without times,
# process numbers and the server's own lines.
statements_since() {
  tail -c +"$1" "$LOG" | sed -E 's/^[0-9-]+ [0-9:.]+ UTC \[[0-9]+\] (db=[^ ]* )?//' |
    grep -vE '^(LOG|FATAL):  (checkpoint|connection|disconnection|could not receive|received SIGHUP|parameter )' |
    grep -vE '^(LOG|FATAL):  (terminating|unexpected EOF)' || true
}

# Drives one program from its main window to the stored rows, as a user does:
# Login, the company, user and password, the cash-call screen, "Cauta",
# "Preluare fisier csv in VARNOK", the file's name typed into the file dialog.
drive_import() {
  local file="$1" start menu login screen
  start=$(( $(stat -c %s "$LOG") + 1 ))
  menu="$(window fMenuOrvanta 90)"
  click "$menu" 56 29                                # Login
  login="$(window frmLogin 30)"
  type_text "demo123"; xdotool key Tab Tab           # password, then the company
  type_text "Demo SRL"; xdotool key Tab
  type_text "admin"; xdotool key Return
  wait_log "from eu" 60 "$start"                     # the login's last statement
  sleep 2
  click "$menu" 92 76                                # Cash Call Client
  screen="$(window fCashCallClient 30)"
  click "$screen" 46 48                              # Cauta
  wait_log "from view_ccp_cash_call_client" 60 "$start"
  sleep 1
  click "$screen" 186 48                             # Preluare fisier csv in VARNOK
  sleep 2
  type_text "$file"; xdotool key Return
  wait_log "o_ins_ccp_cash_call_client" 120 "$start"
  wait_log "from view_ccp_cash_call_client" 120 "$start" 2   # the grid's refresh
  sleep 3
  echo "$start"
}

# --- 1. install
worvanta_wine_prefix "$WORK/prefix"
INSTALLED="$WINEPREFIX/drive_c/Program Files/wOrvanta"
say "installing $(basename "$SETUP") silently"
"$WINE" "$(winepath_of "$(dirname "$SETUP")")\\$(basename "$SETUP")" /S
"$WINE_DIR/wineserver" -w
[ -f "$INSTALLED/wOrvanta.exe" ] || fail "the installer put no wOrvanta.exe into Program Files"
[ -f "$INSTALLED/platforms/qwindows.dll" ] || fail "no platform plugin installed"
SHORTCUT="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/wOrvanta/wOrvanta.lnk"
[ -f "$SHORTCUT" ] || fail "no Start-menu shortcut"

# --- 2. the installed program under Wine, on the windows platform
say "starting the installed wOrvanta.exe"
(cd "$WORK" && "$WINE" "C:\\Program Files\\wOrvanta\\wOrvanta.exe" >"$WORK/wine-program.log" 2>&1 &)
windows_start="$(drive_import "$(winepath_of "$(dirname "$SAMPLE")")\\$(basename "$SAMPLE")")"
[ -n "$SCREENSHOT" ] && shot "$SCREENSHOT"
statements_since "$windows_start" >"$WORK/windows-statements.txt"
stored="$(runuser -u postgres -- /usr/lib/postgresql/15/bin/psql -X -At -h "$SERVER" -p "$PORT" -U postgres \
  -d varnok1 -c "SELECT count(*) FROM ccp_cash_call_client")"
[ "$stored" -eq 300 ] || fail "the server holds $stored rows after the import, not 300"
say "the program under Wine logged in, imported the sample and the server stored $stored rows"
"$WINE_DIR/wineserver" -k  # the program; the display stays for the Linux run
sleep 1

# --- 3. the Linux program, the same steps, the same file
say "the same steps with the Linux program"
mkdir -p "$WORK/xdg"
(cd "$WORK" && XDG_CONFIG_HOME="$WORK/xdg" "$LINUX_PROGRAM" >"$WORK/linux-program.log" 2>&1 &)
linux_start="$(drive_import "$SAMPLE")"
pkill -f "^$LINUX_PROGRAM" || true
statements_since "$linux_start" >"$WORK/linux-statements.txt"
grep -q "o_ins_ccp_cash_call_client" "$WORK/windows-statements.txt" || fail "no import statement logged"
if ! diff -u "$WORK/linux-statements.txt" "$WORK/windows-statements.txt" >"$WORK/statements.diff"; then
  head -c 4000 "$WORK/statements.diff" >&2
  fail "the program under Wine sent other statements or payload than the Linux program"
fi
say "statements and payload: $(grep -c '' "$WORK/windows-statements.txt") log lines, the same as the Linux program's"

# --- 4. uninstall
"$WINE" "C:\\Program Files\\wOrvanta\\Uninstall.exe" /S
"$WINE_DIR/wineserver" -w
[ ! -e "$INSTALLED" ] || fail "the uninstaller left $INSTALLED: $(ls "$INSTALLED")"
[ ! -e "$SHORTCUT" ] || fail "the uninstaller left the Start-menu shortcut"
say "passed: installed, imported, same statements as on Linux, uninstalled"
