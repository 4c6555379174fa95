# shellcheck shell=bash
# Sourced by the scripts a user runs to build (start.sh, package.sh, build-web.sh): each step's
# output goes to one log, shown only when a step fails, so that a build that works says one line.
#
#   begin_log LOG             starts LOG afresh (its folder made)
#   quietly WHAT COMMAND...   runs COMMAND with its output added to the log; when it fails, shows
#                             the whole log on standard error, says WHAT could not be done and
#                             where the log is, and exits 1

begin_log() {  # LOG
  quiet_log=$1
  mkdir -p "$(dirname "$quiet_log")"
  : >"$quiet_log"
}

quietly() {  # WHAT COMMAND...
  local what=$1
  shift
  if ! "$@" >>"$quiet_log" 2>&1; then
    cat "$quiet_log" >&2
    echo "$what (the output above is in $quiet_log)." >&2
    exit 1
  fi
}
