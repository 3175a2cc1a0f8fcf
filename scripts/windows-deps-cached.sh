#!/usr/bin/env bash
# Prints the prefix of the Windows libraries when scripts/windows-deps.sh
# would reuse it at once (built and complete in its cache); otherwise prints
# nothing and exits 1. Builds, installs and fetches nothing.
# The key is computed by windows-deps.sh's own lines (the cache folder, the
# versions, the key, the prefix), taken from it and run with $0 naming it,
# so the two agree whatever those lines say; if they can no longer be found
# this script says so and exits 2 rather than guess.
# The key covers the MinGW-w64 compiler's version: run it after
# `scripts/install-deps.sh windows`, as windows-deps.sh's callers do.
# Usage: scripts/windows-deps-cached.sh [--path]
#   --path  prints the prefix's path whether or not it is there
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DEPS_SCRIPT="$ROOT/scripts/windows-deps.sh"

lines="$(sed -n -e '/^CACHE=/p' -e '/^[A-Z]*_VERSION=/p' -e '/^MINGW=/p' -e '/^key=/,/^PREFIX=/p' "$DEPS_SCRIPT")"
if ! grep -q '^key=' <<<"$lines" || ! grep -q '^PREFIX=' <<<"$lines"; then
  echo "windows-deps-cached: the key of $DEPS_SCRIPT is no longer computed by its 'key=' and 'PREFIX=' lines;" \
       "this script must follow it" >&2
  exit 2
fi
prefix="$(bash -c "set -euo pipefail
$lines
printf '%s\n' \"\$PREFIX\"" "$DEPS_SCRIPT")"
case "$prefix" in
  */prefix-?*) ;;
  *) echo "windows-deps-cached: the key's lines of $DEPS_SCRIPT gave no prefix ('$prefix')" >&2; exit 2 ;;
esac
if [ "${1:-}" = --path ] || [ -f "$prefix/.complete" ]; then
  printf '%s\n' "$prefix"
  exit 0
fi
exit 1
