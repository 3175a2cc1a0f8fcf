# Sourced by the Windows scripts: a Wine prefix of their own, headless set-up.
# Debian's wine64 keeps its programs in /usr/lib/wine, not on the PATH.
WINE_DIR=/usr/lib/wine
WINE="$WINE_DIR/wine64"
export WINEDEBUG=-all
# No Mono or Gecko installer prompts; no menu entries on the host for the
# shortcuts that installers make in the prefix (winemenubuilder would write
# them into the user's ~/.local/share/applications and leave them there).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine takes the workstation's regional settings and ANSI code page (1250)
# from the C library's locale.
export LC_ALL=ro_RO.UTF-8 LANG=ro_RO.UTF-8

# worvanta_wine_prefix DIR: uses (and on first use creates) the prefix DIR,
# with Wine's own fonts in its Fonts folder, so Qt finds real faces.
worvanta_wine_prefix() {
  export WINEPREFIX="$1"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX"
    DISPLAY='' "$WINE" wineboot --init >/dev/null 2>&1
    "$WINE_DIR/wineserver" -w  # until the set-up has written the prefix
  fi
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  if compgen -G "/usr/share/wine/fonts/*.ttf" >/dev/null; then
    cp -n /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null || true
  fi
}

# winepath_of PATH...: the Windows form (drive Z:) of Linux paths, joined by ';'.
winepath_of() {
  local out="" p
  for p in "$@"; do
    p="Z:$(cd "$p" && pwd)"
    out="${out:+$out;}${p//\//\\}"
  done
  printf '%s' "$out"
}

# worvanta_xvfb: a virtual X display of its own for Wine, which creates
# windows (Qt's event loop has a hidden one) even for the offscreen platform.
worvanta_xvfb() {
  local display
  for display in $(seq 91 150); do
    [ -e "/tmp/.X$display-lock" ] || break
  done
  Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  WORVANTA_XVFB_PID=$!
  export DISPLAY=":$display"
  local _
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

# worvanta_wineserver_start: one Wine server for the prefix, kept alive
# until worvanta_wine_stop, so programs that start one after another (or
# side by side) never meet a server that is just shutting down.
worvanta_wineserver_start() {
  "$WINE_DIR/wineserver" -f -p >/dev/null 2>&1 &
  WORVANTA_WINESERVER_PID=$!
  # Its socket: a folder named by the prefix's device and inode (in hex)
  # under /tmp/.wine-UID, or a private /tmp/wine-XXXXXX in Debian's Wine.
  local server _ socket
  server="server-$(stat -c %D "$WINEPREFIX")-$(printf %x "$(stat -c %i "$WINEPREFIX")")"
  for _ in $(seq 300); do
    for socket in "/tmp/.wine-$(id -u)/$server/socket" /tmp/wine-*/"$server/socket"; do
      if [ -S "$socket" ]; then
        # The first program starts the prefix's services, which live as long
        # as the server and keep the first program's output open: started
        # here with output nobody waits for, not by the first test (whose
        # output ctest would wait for to the end).
        "$WINE" cmd /c exit </dev/null >/dev/null 2>&1
        return 0
      fi
    done
    kill -0 "$WORVANTA_WINESERVER_PID" 2>/dev/null || { echo "the Wine server did not start" >&2; return 1; }
    sleep 0.1
  done
  echo "the Wine server made no socket ($server) in 30 s" >&2
  return 1
}

# worvanta_wine_stop: ends the Wine server of this script's own prefix (and
# with it the prefix's programs still running) and the virtual display;
# waits until the server is gone.
worvanta_wine_stop() {
  if [ -n "${WORVANTA_WINESERVER_PID:-}" ]; then
    kill -INT "$WORVANTA_WINESERVER_PID" 2>/dev/null || true  # the server ends its programs
    wait "$WORVANTA_WINESERVER_PID" 2>/dev/null || true
    WORVANTA_WINESERVER_PID=""
  elif [ -n "${WINEPREFIX:-}" ]; then
    "$WINE_DIR/wineserver" -k 2>/dev/null || true
  fi
  [ -z "${WINEPREFIX:-}" ] || "$WINE_DIR/wineserver" -w 2>/dev/null || true
  if [ -n "${WORVANTA_XVFB_PID:-}" ]; then
    kill "$WORVANTA_XVFB_PID" 2>/dev/null || true
    wait "$WORVANTA_XVFB_PID" 2>/dev/null || true
    WORVANTA_XVFB_PID=""
  fi
}
