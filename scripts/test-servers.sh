#!/usr/bin/env bash
# The three throwaway PostgreSQL servers of one build folder's tests.
#
#   test-servers.sh start BUILD_DIR
#   test-servers.sh stop BUILD_DIR
#
# start  makes a new folder BUILD_DIR/test-servers/run.XXXXXX (mktemp) and
#        starts in it, each on a free port chosen now:
#          main    SSL,    directory varnok_mob + the company databases
#          second  SSL,    another company database (beta_db); its certificate,
#                          for 127.0.0.1 alone, is signed by a test CA made
#                          in the run folder (ca/ca.crt)
#          nossl   no SSL, a company database (nossl_db)
#        The directory rows of main point at the ports of the other two.
#        When all three run, it writes BUILD_DIR/test-servers/servers, which
#        the tests read:
#          base=<the run folder>      (cluster folders base/main, base/second, base/nossl)
#          main_port=<port>
#          second_port=<port>
#          nossl_port=<port>
#          ca_file=<the test CA's certificate>
#          superuser_password_file=<the password of the superuser postgres
#                          on all three, over TCP on 127.0.0.1>
#        Servers of an earlier run of the same build folder that were never
#        stopped are stopped first. Other build folders are never touched, so
#        any number of build folders can test at the same time.
# stop   stops the servers named in that file and deletes the run folder.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
CLUSTER="$ROOT/scripts/pg-cluster.sh"

die() { echo "test-servers: $*" >&2; exit 1; }

[ $# -eq 2 ] || die "usage: test-servers.sh start|stop BUILD_DIR"
command="$1"
build_dir="$(cd "$2" && pwd)" || die "no build folder $2"
state_dir="$build_dir/test-servers"
servers_file="$state_dir/servers"

# Stops the run recorded in the servers file, if any, and deletes it.
stop_recorded_run() {
  [ -f "$servers_file" ] || return 0
  local base
  base="$(sed -n 's/^base=//p' "$servers_file")"
  rm -f "$servers_file"
  case "$base" in "$state_dir"/run.*) ;; *) die "unexpected run folder '$base' in $servers_file" ;; esac
  local label
  for label in main second nossl; do
    [ -d "$base/$label" ] && "$CLUSTER" stop "$base/$label" --remove
  done
  rm -rf "$base"
}

# Stops every cluster left in a run folder and deletes it (a start that failed).
discard_run() {
  local base="$1" label
  for label in main second nossl; do
    [ -d "$base/$label" ] && "$CLUSTER" stop "$base/$label" --remove || true
  done
  rm -rf "$base"
}

start() {
  mkdir -p "$state_dir"
  stop_recorded_run
  local base
  base="$(mktemp -d "$state_dir/run.XXXXXX")"
  # The server runs as another user when started by root: it must reach its folder.
  chmod 711 "$base"
  trap 'discard_run "$base"' ERR

  local companies=() db
  for db in varnok1 acme_db app_off_db app_none_db app_caps_db eu_empty_db mdy_db role_guard_db; do companies+=(--company "$db"); done

  "$CLUSTER" ca "$base/ca"
  local password_file="$base/superuser.password"
  (umask 077; openssl rand -hex 24 >"$password_file")
  local superuser=(--superuser-password-file "$password_file")
  "$CLUSTER" start "$base/second" auto "${superuser[@]}" --company beta_db --ca "$base/ca" >"$base/second.out" 2>&1 &
  local second_job=$!
  "$CLUSTER" start "$base/nossl" auto "${superuser[@]}" --no-ssl --company nossl_db >"$base/nossl.out" 2>&1 &
  local nossl_job=$!
  local failed=no
  wait "$second_job" || failed=yes
  wait "$nossl_job" || failed=yes
  if [ "$failed" = yes ]; then
    cat "$base/second.out" "$base/nossl.out" >&2
    false
  fi
  local second_port nossl_port main_port
  second_port="$(cat "$base/second/port")"
  nossl_port="$(cat "$base/nossl/port")"
  "$CLUSTER" start "$base/main" auto "${superuser[@]}" --directory "${companies[@]}" \
    --var second_port="$second_port" --var nossl_port="$nossl_port"
  main_port="$(cat "$base/main/port")"
  cat "$base/second.out" "$base/nossl.out"
  trap - ERR

  printf 'base=%s\nmain_port=%s\nsecond_port=%s\nnossl_port=%s\nca_file=%s\nsuperuser_password_file=%s\n' \
    "$base" "$main_port" "$second_port" "$nossl_port" "$base/ca/ca.crt" "$password_file" >"$servers_file.new"
  mv "$servers_file.new" "$servers_file"
}

case "$command" in
  start) start ;;
  stop) stop_recorded_run ;;
  *) die "usage: test-servers.sh start|stop BUILD_DIR" ;;
esac
