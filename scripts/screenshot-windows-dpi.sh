#!/usr/bin/env bash
# Pictures of the Windows program under Wine at 100 %, 150 % and 200 %
# scaling (the display's DPI set to 96, 144 and 192 through Wine's
# LogPixels), for checking that every window is laid out as at 96 DPI,
# scaled: the menu with the login form, a screen with its grid, the progress
# window of an import. Writes docs/windows-dpi-{100,150,200}-{login,screen,progress}.png.
# Usage: scripts/screenshot-windows-dpi.sh FOLDER [OUT_DIR]
#   FOLDER   the package folder (dist/wOrvanta) of a demo build: its directory
#            server must be 127.0.0.1:5432, where this script starts its own
#   OUT_DIR  default docs
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
FOLDER="$(cd "$1" && pwd)"
OUT="${2:-$ROOT/docs}"
mkdir -p "$OUT" && OUT="$(cd "$OUT" && pwd)"
PORT=5432
say() { printf '[screenshot-windows-dpi %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
fail() { say "FAILED: $*"; exit 1; }

WORK="$(mktemp -d /var/tmp/worvanta-dpi.XXXXXX)"
chmod 755 "$WORK"
SERVER="$WORK/server"
# shellcheck source=scripts/wine-env.sh
. "$ROOT/scripts/wine-env.sh"
XVFB_PID=""
cleanup() {
  "$WINE_DIR/wineserver" -k 2>/dev/null || true
  [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
  "$ROOT/scripts/pg-cluster.sh" stop "$SERVER" --remove >/dev/null 2>&1 || true
  if [ "${KEEP_DPI:-0}" = 1 ]; then say "kept $WORK"; else rm -rf "$WORK"; fi
}
trap cleanup EXIT

# A screen large enough for the 200 % windows, and a window manager.
for display in $(seq 151 200); do [ -e "/tmp/.X$display-lock" ] || break; done
Xvfb ":$display" -screen 0 2800x1800x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &

if (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; then
  fail "port $PORT is taken; the demo build's directory server must be this script's own"
fi
"$ROOT/scripts/pg-cluster.sh" start "$SERVER" "$PORT" >/dev/null
runuser -u postgres -- /usr/lib/postgresql/15/bin/psql -X -q -h "$SERVER" -p "$PORT" -U postgres -d postgres \
  -c "ALTER SYSTEM SET log_statement = 'all'" -c "SELECT pg_reload_conf()" >/dev/null
LOG="$SERVER/server.log"

worvanta_wine_prefix "$WORK/prefix"
# A file large enough for the progress window to be seen.
BIG="$WORK/cash-call-large.csv"
"$WINE" "$(winepath_of "$FOLDER")\\worvanta-gen.exe" cash-call-client 150000 "$(winepath_of "$WORK")\\$(basename "$BIG")" \
  >/dev/null 2>&1 || fail "worvanta-gen.exe made no file"
"$WINE_DIR/wineserver" -w

windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
window() {  # window NAME SECONDS [COUNT]: the last of COUNT windows of that name
  local deadline=$(( $(date +%s) + $2 )) ids
  while [ "$(date +%s)" -lt "$deadline" ]; do
    ids="$(windows_named "$1")"
    if [ "$(grep -c . <<<"$ids")" -ge "${3:-1}" ]; then sleep 0.7; tail -n 1 <<<"$ids"; return 0; fi
    sleep 0.3
  done
  import -display "$DISPLAY" -window root "$WORK/failed.png" 2>/dev/null || true
  fail "no window '$1' (KEEP_DPI=1 keeps $WORK/failed.png)"
}
wait_log() {
  local deadline=$(( $(date +%s) + $2 ))
  while [ "$(date +%s)" -lt "$deadline" ]; do
    [ "$(tail -c +"$3" "$LOG" | grep -cF -- "$1")" -ge "${4:-1}" ] && return 0
    sleep 0.5
  done
  fail "the server never saw '$1'"
}
# The whole screen, trimmed to the windows on it.
shot() { import -display "$DISPLAY" -window root "$WORK/root.png" && convert "$WORK/root.png" -trim +repage "$1"; }

for dpi in 96 144 192; do
  scale=$(( dpi * 100 / 96 ))
  at() { echo $(( $1 * dpi / 96 )); }   # a design coordinate on this screen
  click() { xdotool mousemove --window "$1" "$(at "$2")" "$(at "$3")" click 1; sleep 0.7; }
  say "$scale % ($dpi DPI)"
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  "$WINE" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels \
    /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  "$WINE_DIR/wineserver" -k; "$WINE_DIR/wineserver" -w 2>/dev/null || true
  start=$(( $(stat -c %s "$LOG") + 1 ))
  (cd "$WORK" && "$WINE" "$(winepath_of "$FOLDER")\\wOrvanta.exe" >"$WORK/program-$dpi.log" 2>&1 &)
  menu="$(window fMenuOrvanta 120)"
  click "$menu" 56 29                                   # Login
  window frmLogin 30 >/dev/null
  shot "$OUT/windows-dpi-$scale-login.png"
  xdotool type --delay 30 "demo123"; xdotool key Tab Tab
  xdotool type --delay 30 "Demo SRL"; xdotool key Tab
  xdotool type --delay 30 "admin"; xdotool key Return
  wait_log "from eu" 60 "$start"
  sleep 2
  click "$menu" 92 76                                   # Cash Call Client
  screen="$(window fCashCallClient 30)"
  click "$screen" 46 48                                 # Cauta
  wait_log "from view_ccp_cash_call_client" 60 "$start"
  sleep 3
  shot "$OUT/windows-dpi-$scale-screen.png"
  click "$screen" 186 48                                # Preluare fisier csv in VARNOK
  sleep 2
  xdotool type --delay 20 "$(winepath_of "$WORK")\\$(basename "$BIG")"; xdotool key Return
  window fCashCallClient 120 2 >/dev/null              # the progress window, titled like its screen
  sleep 1.5
  shot "$OUT/windows-dpi-$scale-progress.png"
  "$WINE_DIR/wineserver" -k
  sleep 1
done
say "wrote $OUT/windows-dpi-{100,150,200}-{login,screen,progress}.png"
