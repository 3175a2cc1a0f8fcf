#!/usr/bin/env bash
# Smoke test of the Linux program as a user drives it, on a virtual X
# display: it logs in to a demo server of its own, opens the cash-call
# screen, presses "Cauta", imports a sample file through the file dialog,
# closes the closing message and ends with Alt+F4; all by the keyboard
# (scripts/smoke-steps.sh). The server must then hold the 300 rows.
# Usage: scripts/smoke-linux.sh PROGRAM [SCREENSHOT]
#   PROGRAM     the Linux demo build's wOrvanta (its directory server is
#               127.0.0.1:5432, where this script starts its own)
#   SCREENSHOT  where to write a picture of the screen after the import (PNG)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SMOKE_NAME=smoke-linux
# shellcheck source=scripts/wine-env.sh
. "$ROOT/scripts/wine-env.sh"
# shellcheck source=scripts/smoke-steps.sh
. "$ROOT/scripts/smoke-steps.sh"
own_network "$0" "$@"
PROGRAM="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
SCREENSHOT="${2:-}"
[ -x "$PROGRAM" ] || { say "no program at $PROGRAM"; exit 1; }

smoke_work_folder smoke
smoke_display_and_server

step "starting $PROGRAM"
mkdir -p "$WORK/xdg"
PROGRAM_LOG="$WORK/program.log"
cd "$WORK"
XDG_CONFIG_HOME="$WORK/xdg" "$PROGRAM" >"$PROGRAM_LOG" 2>&1 &
PROGRAM_PID=$!
drive_import "$SAMPLE" "$SCREENSHOT"
step "the server's rows"
statements_since "$DRIVE_START" >"$WORK/statements.txt"
grep -q "o_ins_ccp_cash_call_client" "$WORK/statements.txt" || fail "no import statement logged"
stored="$(stored_rows)"
[ "$stored" -eq 300 ] || fail "the server holds $stored rows after the import, not 300"
say "passed: logged in, imported the sample ($stored rows stored, $(grep -c '' "$WORK/statements.txt") log lines), ended by Alt+F4"
