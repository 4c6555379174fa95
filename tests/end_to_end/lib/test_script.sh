# shellcheck shell=bash
# shellcheck disable=SC2154,SC2034  # root is the sourcing script's; talvex, sim, work, pid, failures its own
# Sourced first by every end-to-end script that runs the real program: the command line, the X
# tools, and the end of what the script started. The sourcing script sets root (the source tree).
#
#   take_programs TALVEX TALVEX_SIM | take_programs --sim-optional ...
#                       the usage line and status 2 without them; sets talvex and sim (absolute)
#   end_processes [--kill] PID...  ends each process still running (with SIGKILL for --kill) and
#                       waits for it; empty PIDs are passed over
#   remove_work         removes the scratch folder work, or keeps it when KEEP_WORK is set
#   start_work [--kill] makes the scratch folder work, empties pid and zeroes failures; at the
#                       script's exit, pid is ended (with SIGKILL for --kill), Xvfb stopped and
#                       work removed
#   fail MESSAGE...     reports a failed check on standard error and counts it in failures (a
#                       script that gives up at its first fault defines its own)
#   await_end WHAT      waits (at most 10 s: a guard against hanging, not a measure of speed)
#                       for the process pid to end, then sets status to its exit status and
#                       empties pid; fails (with WHAT) and returns 1 while it still runs

# shellcheck source=../../scripts/xvfb_display.sh
. "$root/scripts/xvfb_display.sh"

take_programs() {
  local optional=0
  if [ "${1:-}" = --sim-optional ]; then
    optional=1
    shift
  fi
  if [ $# -lt $((2 - optional)) ] || [ $# -gt 2 ]; then
    if [ "$optional" = 1 ]; then
      echo "usage: $0 TALVEX [TALVEX_SIM]" >&2
    else
      echo "usage: $0 TALVEX TALVEX_SIM" >&2
    fi
    exit 2
  fi
  talvex=$(readlink -f "$1")
  sim=${2:+$(readlink -f "$2")}
}

end_processes() {
  local signal=TERM process
  if [ "${1:-}" = --kill ]; then
    signal=KILL
    shift
  fi
  for process in "$@"; do
    if [ -n "$process" ] && kill -0 "$process" 2>/dev/null; then
      kill -s "$signal" "$process" 2>/dev/null
      wait "$process" 2>/dev/null
    fi
  done
}

remove_work() {
  if [ -n "${KEEP_WORK:-}" ]; then
    echo "work folder kept: $work"
  else
    rm -rf "$work"
  fi
}

# shellcheck disable=SC2120  # --kill is for the callers that need it
start_work() {
  work=$(mktemp -d)
  pid=
  failures=0
  if [ "${1:-}" = --kill ]; then
    trap 'end_processes --kill "$pid"; stop_xvfb; remove_work' EXIT
  else
    trap 'end_processes "$pid"; stop_xvfb; remove_work' EXIT
  fi
}

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

await_end() {  # WHAT
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "$1: the program was still running 10 seconds later"
    return 1
  fi
  wait "$pid"
  status=$?
  pid=
}
