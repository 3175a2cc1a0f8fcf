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
# A screenshot of the program under Wine is written to docs/windows-wine.png.
# Usage: scripts/smoke-windows.sh SETUP_EXE PORT [LINUX_PROGRAM]
#   PORT           the directory server port compiled into the package
#   LINUX_PROGRAM  the Linux build's wOrvanta for the reference run
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SETUP="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
PORT="$2"
LINUX_PROGRAM="${3:-}"
say() { printf '[smoke-windows %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
fail() { say "FAILED: $*"; exit 1; }

WORK="$(mktemp -d /var/tmp/worvanta-smoke.XXXXXX)"
chmod 755 "$WORK"
SERVER="$WORK/server"
# shellcheck source=scripts/wine-env.sh
. "$ROOT/scripts/wine-env.sh"
cleanup() {
  worvanta_wine_stop
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  "$ROOT/scripts/pg-cluster.sh" stop "$SERVER" --remove >/dev/null 2>&1 || true
  if [ "${KEEP_SMOKE:-0}" = 1 ]; then say "kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

# --- the display and the server
for display in $(seq 91 120); do
  [ -e "/tmp/.X$display-lock" ] || break
done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

if (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; then
  fail "port $PORT is taken; the package's directory server must be the smoke test's own"
fi
"$ROOT/scripts/pg-cluster.sh" start "$SERVER" "$PORT" >/dev/null
psql_super() { "$ROOT/scripts/pg-cluster.sh" psql "$SERVER" "$@"; }
LOG="$SERVER/server.log"

shot() { import -display "$DISPLAY" -window root "$1" 2>/dev/null || true; }
# Waits up to $2 seconds for the server log to hold the text $1 after byte $3.
wait_log() {
  local deadline=$(( $(date +%s) + $2 ))
  while [ "$(date +%s)" -lt "$deadline" ]; do
    tail -c +"$3" "$LOG" | grep -qF -- "$1" && return 0
    sleep 0.5
  done
  shot "$WORK/failed.png"
  fail "the server never saw '$1' (screen: $WORK/failed.png, KEEP_SMOKE=1 keeps it)"
}
keys() { xdotool key --delay 80 "$@"; }
type_text() { xdotool type --delay 40 -- "$1"; }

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
