#!/usr/bin/env bash
# scripts/windows-part.sh chooses the Windows part of the test command: every
# value of WORVANTA_WINDOWS against an empty cache and a complete prefix. The
# scripts run as copies in a folder of their own whose install step fails, so
# nothing is ever installed or built.
set -euo pipefail
# shellcheck source=tests/scripts/script_copies.sh
. "$(dirname "$0")/script_copies.sh"
script_copies windows-part.sh windows-deps.sh windows-deps-cached.sh
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# expect CACHE VALUE STATUS OUTPUT: the value (unset when "-") with the cache
# empty or complete gives that exit status and that line.
expect() {
  local cache="$1" value="$2" want_status="$3" want="$4" got status=0
  if [ "$value" = - ]; then
    got="$(env -u WORVANTA_WINDOWS "$SCRIPTS/windows-part.sh" 2>"$WORK/err")" || status=$?
  else
    got="$(WORVANTA_WINDOWS="$value" "$SCRIPTS/windows-part.sh" 2>"$WORK/err")" || status=$?
  fi
  if [ "$status" != "$want_status" ] || [ "$got" != "$want" ]; then
    fail "cache $cache, WORVANTA_WINDOWS=$value: exit $status '$got' (wanted $want_status '$want'); $(cat "$WORK/err")"
  fi
}

prefix="$("$SCRIPTS/windows-deps-cached.sh" --path)"
for cache in empty complete; do
  if [ "$cache" = complete ]; then
    mkdir -p "$prefix" && touch "$prefix/.complete"
    whole="whole $prefix"
  fi
  expect "$cache" - 0 "${whole:-quick}"
  expect "$cache" auto 0 "${whole:-quick}"
  expect "$cache" full 0 "${whole:-build}"
  expect "$cache" quick 0 quick
  expect "$cache" "" 0 "${whole:-quick}"  # set but empty: the default
  expect "$cache" Full 2 ""
done
grep -q "not 'Full'" <(WORVANTA_WINDOWS=Full "$SCRIPTS/windows-part.sh" --check 2>&1) ||
  fail "a mistyped value is not named in the message"

# The cache check no longer able to compute the key fails the choice.
sed -i 's/^key=/keyed=/' "$SCRIPTS/windows-deps.sh"
expect drifted auto 2 ""
[ "$failures" -eq 0 ] || exit 1
echo "every choice as expected"
