# Sourced by the smoke tests (smoke-linux.sh, smoke-windows.sh): a display,
# a demo server and the steps a user takes, driven by the keyboard alone.
# Windows are found by their titles, keys go to the active window; nothing
# depends on where a button sits. A step that fails ends the test at once
# with a picture of the screen, the titles of the windows on it and the end
# of the program's output; the work folder is then kept.
# The caller sets ROOT and SMOKE_NAME and sources scripts/wine-env.sh first.

PORT=5432
SAMPLE="$ROOT/samples/cash-call-client.csv"
STEP="start"
PROGRAM_PID=""
PROGRAM_LOG=""
OPENBOX_PID=""
SMOKE_FAILED=0

say() { printf '[%s %s] %s\n' "$SMOKE_NAME" "$(date +%H:%M:%S)" "$*" >&2; }
step() { STEP="$*"; say "$STEP"; }

# The titles of the visible windows, one line.
titles_on_screen() {
  local id titles=""
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    titles="${titles:+$titles, }'$(xdotool getwindowname "$id" 2>/dev/null)'"
  done
  printf '%s' "${titles:-none}"
}

fail() {
  SMOKE_FAILED=1
  local picture="$WORK/failed.png"
  import -display "$DISPLAY" -window root "$picture" 2>/dev/null || picture="(none: no picture could be taken)"
  say "FAILED at '$STEP': $*"
  say "  windows on screen: $(titles_on_screen)"
  say "  screen: $picture"
  if [ -n "$PROGRAM_LOG" ] && [ -s "$PROGRAM_LOG" ]; then
    say "  program's output ($PROGRAM_LOG), its end:"
    tail -n 15 "$PROGRAM_LOG" >&2
  fi
  exit 1
}

# The smoke test gets a network of its own (when it may make one), so the
# demo's fixed server port is always free and no other program is reached.
own_network() {
  if [ -z "${WORVANTA_SMOKE_NETWORK:-}" ] && [ "$(id -u)" -eq 0 ] && unshare --net true 2>/dev/null; then
    exec unshare --net env WORVANTA_SMOKE_NETWORK=1 bash "$@"
  fi
  if [ -n "${WORVANTA_SMOKE_NETWORK:-}" ]; then ip link set lo up; fi
}

# Stops what this test started, each by its process id, and the server by
# its folder.
smoke_cleanup() {
  [ -z "$PROGRAM_PID" ] || kill "$PROGRAM_PID" 2>/dev/null || true
  worvanta_wine_stop
  [ -z "$OPENBOX_PID" ] || kill "$OPENBOX_PID" 2>/dev/null || true
  "$ROOT/scripts/pg-cluster.sh" stop "$WORK/server" --remove >/dev/null 2>&1 || true
  if [ "$SMOKE_FAILED" = 1 ] || [ "${KEEP_SMOKE:-0}" = 1 ]; then say "kept $WORK"; else rm -rf "$WORK"; fi
}

# smoke_work_folder NAME: the run's work folder, /var/tmp/worvanta-NAME.XXXXXX
# (readable by the server's user), and smoke_cleanup at the end.
smoke_work_folder() {
  WORK="$(mktemp -d "/var/tmp/worvanta-$1.XXXXXX")"
  chmod 755 "$WORK"
  trap smoke_cleanup EXIT
}

# A virtual display with a small window manager (keyboard focus follows the
# active window as on a desktop; Alt+F4 closes it), and the demo server with
# every statement logged.
smoke_display_and_server() {
  worvanta_xvfb
  openbox >/dev/null 2>&1 &
  OPENBOX_PID=$!
  if (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; then
    fail "port $PORT is taken; the program's directory server must be the smoke test's own"
  fi
  "$ROOT/scripts/pg-cluster.sh" start "$WORK/server" "$PORT" >/dev/null
  runuser -u postgres -- /usr/lib/postgresql/15/bin/psql -X -q -h "$WORK/server" -p "$PORT" -U postgres \
    -d postgres -c "ALTER SYSTEM SET log_statement = 'all'" -c "SELECT pg_reload_conf()" >/dev/null
  LOG="$WORK/server/server.log"
}

# wait_for SECONDS WHAT COMMAND...: until COMMAND succeeds; fails the step
# after SECONDS, or at once when the program has ended.
wait_for() {
  local seconds="$1" what="$2" deadline=$(( $(date +%s) + $1 ))
  shift 2
  while ! "$@"; do
    if [ -n "$PROGRAM_PID" ] && ! kill -0 "$PROGRAM_PID" 2>/dev/null; then
      local code=0
      wait "$PROGRAM_PID" || code=$?
      PROGRAM_PID=""
      fail "the program ended (exit code $code) while waiting for $what"
    fi
    [ "$(date +%s)" -lt "$deadline" ] || fail "no $what within $seconds s"
    sleep 0.3
  done
}
visible_window() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
no_visible_window() { ! visible_window "$1"; }
active_title() { xdotool getactivewindow getwindowname 2>/dev/null; }
active_is() { [ "$(active_title)" = "$1" ]; }
# Some window other than the one titled $1 is active (Wine's file dialog has
# no title).
active_is_not() { local title; title="$(active_title)" && [ "$title" != "$1" ]; }

# The window titled exactly $1 shown, and the active one: keys go to it.
window_active() {
  wait_for "${2:-60}" "window '$1'" visible_window "$1"
  wait_for 30 "window '$1' active" active_is "$1"
  sleep 0.3  # its widgets take the focus as it is activated
}
# The window titled exactly $1 brought to the front, as a user picks it
# from the task bar; then keys go to it.
activate_window() {
  wait_for 60 "window '$1'" visible_window "$1"
  xdotool search --onlyvisible --name "^$1\$" windowactivate 2>/dev/null || true
  window_active "$1"
}
keys() { xdotool key --delay 80 "$@"; }
type_text() { xdotool type --delay 30 -- "$1"; }

# Waits up to $2 seconds for the server log to hold the text $1 past byte
# $3, $4 times (default once).
log_holds() { [ "$(tail -c +"$2" "$LOG" | grep -cF -- "$1")" -ge "$3" ]; }
wait_log() { wait_for "$2" "statement '$1' at the server" log_holds "$1" "$3" "${4:-1}"; }

# The statements the programs sent, with their parameters, without times,
# process numbers and the server's own lines (the connections' lines, which
# the company server's audit settings log with the client's port, among
# them).
statements_since() {
  tail -c +"$1" "$LOG" | sed -E 's/^[0-9-]+ [0-9:.]+ UTC \[[0-9]+\] (db=[^ ]* )?//' |
    grep -vE '^(user=[^ ]* )?(LOG|FATAL):  (checkpoint|connection|disconnection|could not receive|received SIGHUP|parameter |terminating|unexpected EOF)' ||
    true
}

# drive_import FILE [SCREENSHOT]: from the program's main window to the
# stored rows and the program's end, as a user does it with the keyboard;
# sets DRIVE_START to the server log's offset where the program's statements
# begin. PROGRAM_PID must be the running program's, a child of this shell.
# (Not run in a subshell: it waits for the program and its failure must end
# the test.)
drive_import() {
  local file="$1" screenshot="${2:-}" start
  start=$(( $(stat -c %s "$LOG") + 1 ))
  DRIVE_START="$start"
  step "the main window"
  # A first start under Wine makes the prefix's desktop and fonts: slow on a busy machine.
  window_active fMenuOrvanta 300
  step "Login (Space on the focused button)"
  keys space
  step "the login form: password, then company and user, Return"
  window_active frmLogin
  type_text "demo123"
  keys Tab Tab                      # from the password past the Login button
  type_text "Demo SRL"
  keys Tab
  type_text "admin"
  keys Return                       # the form's default button
  wait_log "from eu" 60 "$start"    # the login's last statement
  wait_for 30 "login form closed" no_visible_window frmLogin
  step "Cash Call Client (the first screen button has the focus after the login)"
  window_active fMenuOrvanta
  keys space
  window_active fCashCallClient
  step "Cauta (first in the screen's keyboard order)"
  keys space
  wait_log "from view_ccp_cash_call_client" 60 "$start"
  window_active fCashCallClient     # the progress window is gone
  step "Preluare fisier csv in VARNOK (Tab, Space)"
  keys Tab space
  wait_for 60 "file dialog" active_is_not fCashCallClient
  step "the file's name typed into the file dialog ('$(active_title)')"
  sleep 0.5
  type_text "$file"
  keys Return
  wait_log "o_ins_ccp_cash_call_client" 180 "$start"
  wait_log "from view_ccp_cash_call_client" 180 "$start" 2   # the grid's refresh
  step "the import's closing message, closed with Return"
  window_active worvanta 60
  [ -z "$screenshot" ] || import -display "$DISPLAY" -window root "$screenshot" 2>/dev/null || true
  keys Return
  wait_for 30 "closing message closed" no_visible_window worvanta
  step "the main window closed with Alt+F4 ends the program"
  activate_window fMenuOrvanta
  keys alt+F4
  local pid="$PROGRAM_PID"
  PROGRAM_PID=""  # its end is expected now
  local deadline=$(( $(date +%s) + 60 ))
  while kill -0 "$pid" 2>/dev/null; do
    [ "$(date +%s)" -lt "$deadline" ] || { PROGRAM_PID="$pid"; fail "the program still runs 60 s after Alt+F4"; }
    sleep 0.3
  done
  local code=0
  wait "$pid" || code=$?
  [ "$code" -eq 0 ] || fail "the program ended with exit code $code"
}

stored_rows() {
  runuser -u postgres -- /usr/lib/postgresql/15/bin/psql -X -At -h "$WORK/server" -p "$PORT" -U postgres \
    -d varnok1 -c "SELECT count(*) FROM ccp_cash_call_client"
}
