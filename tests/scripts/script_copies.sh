# shellcheck shell=bash
# Sourced by the tests of the test command's scripts: copies of the scripts
# named, in a folder of their own ($SCRIPTS) whose install step fails, with
# an empty libraries' cache ($WORVANTA_WINDOWS_CACHE), all removed at the
# end; so nothing is ever installed or built.
# script_copies SCRIPT...   (names under scripts/)
script_copies() {
  ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
  WORK="$(mktemp -d)"
  trap 'rm -rf "$WORK"' EXIT
  SCRIPTS="$WORK/root/scripts"
  mkdir -p "$SCRIPTS" "$WORK/cache"
  local name
  for name in "$@"; do cp "$ROOT/scripts/$name" "$SCRIPTS/"; done
  printf '#!/bin/sh\necho "a script wanted to install or build" >&2\nexit 1\n' >"$SCRIPTS/install-deps.sh"
  chmod +x "$SCRIPTS/"*.sh
  export WORVANTA_WINDOWS_CACHE="$WORK/cache"
}
