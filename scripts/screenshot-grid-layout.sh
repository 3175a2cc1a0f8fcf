#!/usr/bin/env bash
# The README's picture of a frozen, reordered grid layout, taken from the
# program as a user sees it, on a virtual X display with a small window
# manager: the layout file of the demo user (Demo SRL, admin) is written
# first, then the program logs in to a demo server of its own, opens "Cash
# Call Client", presses "Cauta", imports the sample file, goes to the last
# column with End and pictures the screen's window (scripts/smoke-steps.sh
# drives it by the keyboard).
# Usage: scripts/screenshot-grid-layout.sh PROGRAM [PICTURE]
#   PROGRAM  the Linux demo build's wOrvanta
#   PICTURE  default docs/grid-frozen-layout.png
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SMOKE_NAME=screenshot-grid-layout
# shellcheck source=scripts/wine-env.sh
. "$ROOT/scripts/wine-env.sh"
# shellcheck source=scripts/smoke-steps.sh
. "$ROOT/scripts/smoke-steps.sh"
own_network "$0" "$@"
PROGRAM="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
PICTURE="${2:-$ROOT/docs/grid-frozen-layout.png}"
[ -x "$PROGRAM" ] || { say "no program at $PROGRAM"; exit 1; }

smoke_work_folder picture
smoke_display_and_server

step "the demo user's layout: member and account first and frozen, the amounts next, sorted by the call"
LAYOUT_DIR="$WORK/xdg/wOrvanta/aspect/Demo%20SRL@admin"
mkdir -p "$LAYOUT_DIR"
cat >"$LAYOUT_DIR/fCashCallClient.json" <<'JSON'
{"format": 1, "frozen": 2, "sort": {"name": "cash_call_amount", "descending": true}, "columns": [
  {"name": "member_id"}, {"name": "collateral_account"}, {"name": "cash_call_amount"},
  {"name": "margin_requirement"}, {"name": "collateral_balance"}, {"name": "cash_excess_amount"},
  {"name": "status"}, {"name": "transaction_time"}, {"name": "transaction_type"},
  {"name": "external_collateral_account"}, {"name": "default_fund_id"}, {"name": "market"},
  {"name": "id", "hidden": true}, {"name": "conts_db", "hidden": true}, {"name": "conta_db", "hidden": true},
  {"name": "conts_cr", "hidden": true}, {"name": "conta_cr", "hidden": true},
  {"name": "data_nota_c"}, {"name": "data_ins_log"}]}
JSON

step "starting $PROGRAM"
PROGRAM_LOG="$WORK/program.log"
cd "$WORK"
XDG_CONFIG_HOME="$WORK/xdg" "$PROGRAM" >"$PROGRAM_LOG" 2>&1 &
PROGRAM_PID=$!
start=$(( $(stat -c %s "$LOG") + 1 ))
window_active fMenuOrvanta 300
step "Login"
keys space
window_active frmLogin
type_text "demo123"
keys Tab Tab
type_text "Demo SRL"
keys Tab
type_text "admin"
keys Return
wait_log "from eu" 60 "$start"
wait_for 30 "login form closed" no_visible_window frmLogin
step "the menu at the display's left, Cash Call Client, Cauta, the sample imported"
window_active fMenuOrvanta
xdotool search --onlyvisible --name '^fMenuOrvanta$' windowmove 0 0
sleep 0.5
keys space
window_active fCashCallClient
keys space
wait_log "from view_ccp_cash_call_client" 60 "$start"
window_active fCashCallClient
keys Tab space
wait_for 60 "file dialog" active_is_not fCashCallClient
sleep 0.5
type_text "$SAMPLE"
keys Return
wait_log "o_ins_ccp_cash_call_client" 180 "$start"
wait_log "from view_ccp_cash_call_client" 180 "$start" 2
window_active worvanta 60
keys Return
wait_for 30 "closing message closed" no_visible_window worvanta
step "the grid (Tab from the import button): five rows selected from the amounts on, scrolling sideways"
window_active fCashCallClient
keys Tab
sleep 0.5
keys Down Down Right Right Right shift+Down shift+Down shift+Down shift+Down
keys shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right
SCREEN_WINDOW="$(xdotool search --onlyvisible --name '^fCashCallClient$' | head -n 1)"
sleep 1
mkdir -p "$(dirname "$PICTURE")"
import -display "$DISPLAY" -window "$SCREEN_WINDOW" "$PICTURE"
say "wrote $PICTURE"
activate_window fMenuOrvanta
keys alt+F4
pid="$PROGRAM_PID"
PROGRAM_PID=""
wait "$pid" || true
