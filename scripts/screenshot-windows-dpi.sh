#!/usr/bin/env bash
# Pictures of the Windows program under Wine at 100 %, 150 % and 200 %
# scaling (the display's DPI set to 96, 144 and 192 through Wine's
# LogPixels), for checking that every window is laid out as at 96 DPI,
# scaled: every caption fits, nothing overlaps or is cut, no serif face.
# Each window is pictured alone, with its frame:
#   docs/windows-dpi-{100,150,200}-menu.png      the main window after the login, its screen buttons
#   docs/windows-dpi-{100,150,200}-login.png     the login form
#   docs/windows-dpi-{100,150,200}-screen.png    the cash-call screen, its grid filled
#   docs/windows-dpi-{100,150,200}-progress.png  the progress window of a 150,000-row import
# The program is driven by the keyboard as the smoke tests drive it
# (scripts/smoke-steps.sh): windows found by their titles, never by where a
# button sits, so the same steps hold at every scale.
# Usage: scripts/screenshot-windows-dpi.sh FOLDER [OUT_DIR]
#   FOLDER   the package folder (dist/wOrvanta) of a demo build: its directory
#            server must be 127.0.0.1:5432, where this script starts its own
#            (in a network of its own when run as root)
#   OUT_DIR  default docs
# DPIS="96 192" takes only those; PROGRAM_WINEDEBUG=+font (for one) traces
# the program's font choices into the work folder's program-DPI.log
# (KEEP_SMOKE=1 keeps it).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SMOKE_NAME=screenshot-windows-dpi
# shellcheck source=scripts/wine-env.sh
. "$ROOT/scripts/wine-env.sh"
# shellcheck source=scripts/smoke-steps.sh
. "$ROOT/scripts/smoke-steps.sh"
own_network "$0" "$@"
FOLDER="$(cd "$1" && pwd)"
OUT="${2:-$ROOT/docs}"
mkdir -p "$OUT" && OUT="$(cd "$OUT" && pwd)"
[ -f "$FOLDER/wOrvanta.exe" ] || { echo "no wOrvanta.exe in $FOLDER" >&2; exit 1; }

smoke_work_folder dpi

# A screen large enough for the 200 % windows, a window manager (frames,
# focus), the demo server with every statement logged.
for display in $(seq 151 200); do [ -e "/tmp/.X$display-lock" ] || break; done
Xvfb ":$display" -screen 0 2800x1800x24 -nolisten tcp >/dev/null 2>&1 &
WORVANTA_XVFB_PID=$!  # worvanta_wine_stop ends it
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
OPENBOX_PID=$!
if (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; then
  fail "port $PORT is taken; the demo build's directory server must be this script's own"
fi
"$ROOT/scripts/pg-cluster.sh" start "$WORK/server" "$PORT" >/dev/null
runuser -u postgres -- /usr/lib/postgresql/15/bin/psql -X -q -h "$WORK/server" -p "$PORT" -U postgres \
  -d postgres -c "ALTER SYSTEM SET log_statement = 'all'" -c "SELECT pg_reload_conf()" >/dev/null
LOG="$WORK/server/server.log"

worvanta_wine_prefix "$WORK/prefix"
# Text smoothed as on a Windows 10 or 11 desktop, where ClearType is on by
# default (a new Wine prefix smooths none).
desktop='HKCU\Control Panel\Desktop'
"$WINE" reg add "$desktop" /v FontSmoothing /t REG_SZ /d 2 /f >/dev/null 2>&1
"$WINE" reg add "$desktop" /v FontSmoothingType /t REG_DWORD /d 2 /f >/dev/null 2>&1
"$WINE" reg add "$desktop" /v FontSmoothingGamma /t REG_DWORD /d 1400 /f >/dev/null 2>&1
"$WINE" reg add "$desktop" /v FontSmoothingOrientation /t REG_DWORD /d 1 /f >/dev/null 2>&1
step "a file large enough for the progress window to be seen"
BIG="$WORK/cash-call-large.csv"
"$WINE" "$(winepath_of "$FOLDER")\\worvanta-gen.exe" cash-call-client 150000 "$(winepath_of "$WORK")\\$(basename "$BIG")" \
  >/dev/null 2>&1 || fail "worvanta-gen.exe made no file"
"$WINE_DIR/wineserver" -w

# picture NAME: the active window with its frame.
picture() {
  local id frame
  id="$(xdotool getactivewindow)"
  # openbox reparents the client into its frame: the frame is the top-level
  # window under the root that holds it.
  frame="$(xwininfo -id "$id" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
  [ "$(xwininfo -id "$frame" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')" = \
    "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')" ] || frame="$id"
  sleep 0.5  # the last paint
  import -display "$DISPLAY" -window "$frame" "$1" || fail "no picture of the active window"
  say "  $(basename "$1"): $(identify -format '%wx%h' "$1")"
}

# file_dialog_shown: a window other than the screen is active (Wine's file
# dialog has no title).
file_dialog_shown() {
  local id
  id="$(xdotool getactivewindow 2>/dev/null)" && [ -n "$id" ] && [ "$id" != "$screen_id" ]
}
# choose_file FILE: the file's name typed into the file dialog.
choose_file() {
  wait_for 60 "file dialog" file_dialog_shown
  sleep 0.5
  type_text "$1"
  keys Return
}
progress_shown() { active_is fCashCallClient && [ "$(xdotool getactivewindow)" != "$screen_id" ]; }

for dpi in ${DPIS:-96 144 192}; do
  scale=$(( dpi * 100 / 96 ))
  step "$scale % ($dpi DPI)"
  "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  "$WINE" reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels \
    /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  "$WINE_DIR/wineserver" -w  # read again by the next program's server
  start=$(( $(stat -c %s "$LOG") + 1 ))
  PROGRAM_LOG="$WORK/program-$dpi.log"
  (cd "$WORK" && WINEDEBUG="${PROGRAM_WINEDEBUG:-$WINEDEBUG}" exec "$WINE" "$(winepath_of "$FOLDER")\\wOrvanta.exe" >"$PROGRAM_LOG" 2>&1) &
  PROGRAM_PID=$!
  window_active fMenuOrvanta 300
  step "$scale %: the login form"
  keys space
  window_active frmLogin
  picture "$OUT/windows-dpi-$scale-login.png"
  type_text "demo123"
  keys Tab Tab
  type_text "Demo SRL"
  keys Tab
  type_text "admin"
  keys Return
  wait_log "from eu" 60 "$start"
  wait_for 30 "login form closed" no_visible_window frmLogin
  step "$scale %: the menu with its screen buttons"
  window_active fMenuOrvanta
  picture "$OUT/windows-dpi-$scale-menu.png"
  step "$scale %: Cash Call Client, Cauta"
  keys space
  window_active fCashCallClient
  screen_id="$(xdotool getactivewindow)"
  keys space
  wait_log "from view_ccp_cash_call_client" 60 "$start"
  window_active fCashCallClient
  if [ "$dpi" = 96 ]; then
    step "$scale %: the sample imported, so that the grid has rows"
    keys Tab space
    choose_file "$(winepath_of "$ROOT/samples")\\cash-call-client.csv"
    wait_log "o_ins_ccp_cash_call_client" 180 "$start"
    wait_log "from view_ccp_cash_call_client" 180 "$start" 2   # the grid's refresh
    window_active worvanta 60                                 # the closing message
    keys Return
    wait_for 30 "closing message closed" no_visible_window worvanta
    window_active fCashCallClient
  fi
  sleep 1
  picture "$OUT/windows-dpi-$scale-screen.png"
  step "$scale %: the import's progress window"
  # The focus is on Cauta, or after the sample's import back on the button
  # that started it.
  if [ "$dpi" = 96 ]; then keys space; else keys Tab space; fi
  choose_file "$(winepath_of "$WORK")\\$(basename "$BIG")"
  wait_for 120 "progress window" progress_shown
  sleep 2
  picture "$OUT/windows-dpi-$scale-progress.png"
  # The import is cut short with the program: its transaction is not kept.
  kill "$PROGRAM_PID" 2>/dev/null || true
  PROGRAM_PID=""
  "$WINE_DIR/wineserver" -k
  "$WINE_DIR/wineserver" -w
done
say "wrote $OUT/windows-dpi-{100,150,200}-{menu,login,screen,progress}.png"
