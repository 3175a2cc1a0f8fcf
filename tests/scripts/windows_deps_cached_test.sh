#!/usr/bin/env bash
# scripts/windows-deps-cached.sh names the very prefix that
# scripts/windows-deps.sh reuses, and only once it is complete. Both run as
# copies in a folder of their own whose install step fails, so that a
# disagreement shows as a failure and never starts a build.
set -euo pipefail
# shellcheck source=tests/scripts/script_copies.sh
. "$(dirname "$0")/script_copies.sh"
script_copies windows-deps.sh windows-deps-cached.sh
fail() { echo "FAILED: $*" >&2; exit 1; }

if found="$("$SCRIPTS/windows-deps-cached.sh")"; then fail "an empty cache reported '$found'"; fi
prefix="$("$SCRIPTS/windows-deps-cached.sh" --path)"
case "$prefix" in "$WORK/cache/prefix-"?*) ;; *) fail "the prefix '$prefix' is not in the cache" ;; esac
mkdir -p "$prefix/bin"
if found="$("$SCRIPTS/windows-deps-cached.sh")"; then fail "a prefix not marked complete reported as '$found'"; fi
touch "$prefix/.complete"
found="$("$SCRIPTS/windows-deps-cached.sh")" || fail "the complete prefix was not reported"
reused="$("$SCRIPTS/windows-deps.sh" 2>"$WORK/deps.err" | tail -n 1)" ||
  fail "windows-deps.sh did not reuse $prefix: $(cat "$WORK/deps.err")"
[ "$found" = "$reused" ] || fail "windows-deps-cached.sh names '$found', windows-deps.sh reuses '$reused'"
echo "both name $found"
