# Sourced by the test scripts: each phase timed, the times gathered in the
# file WORVANTA_PHASE_LOG (made by the outermost script) and shown as a
# table at the end, also after a failure.
# phase NAME COMMAND...: runs COMMAND as the phase NAME, in a subshell with
# -e in force (a condition would turn it off inside); its status is the
# phase's.
phase() {
  local name="$1" started=$SECONDS status=0
  shift
  printf '[phase %s] %s\n' "$(date +%H:%M:%S)" "$name" >&2
  set +e
  ( set -e; "$@" )
  status=$?
  set -e
  phase_record "$name" $(( SECONDS - started )) "$status"
  return "$status"
}

# phase_record NAME SECONDS STATUS: a phase timed by its caller.
phase_record() {
  [ -n "${WORVANTA_PHASE_LOG:-}" ] || return 0
  printf '%s\t%d\t%s\n' "$1" "$2" "$([ "$3" -eq 0 ] && echo ok || echo FAILED)" >>"$WORVANTA_PHASE_LOG"
}

# phases_begin: the outermost script's own log of phases.
phases_begin() {
  if [ -z "${WORVANTA_PHASE_LOG:-}" ]; then
    WORVANTA_PHASE_LOG="$(mktemp /tmp/worvanta-phases.XXXXXX)"
    export WORVANTA_PHASE_LOG
    WORVANTA_PHASES_OWNER=$$
    PHASES_STARTED=$SECONDS
  fi
}

# phases_report: the table, minutes:seconds, with the load of the machine;
# only from the script that began the log.
phases_report() {
  [ "${WORVANTA_PHASES_OWNER:-}" = "$$" ] || return 0
  {
    echo "Phases (load average now: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores):"
    awk -F'\t' '{ printf "  %-44s %3d:%02d  %s\n", $1, $2 / 60, $2 % 60, $3 }' "$WORVANTA_PHASE_LOG"
    printf '  %-44s %3d:%02d\n' "whole command" $(( (SECONDS - PHASES_STARTED) / 60 )) $(( (SECONDS - PHASES_STARTED) % 60 ))
  } >&2
  rm -f "$WORVANTA_PHASE_LOG"
}
