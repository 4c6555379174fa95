# shellcheck shell=bash
# shellcheck disable=SC2034  # kept and status are for the sourcing script
# Sourced by the scripts that show a comparison with the simulator catching one wrong pixel: the
# surface pixel (3, 5), in the black corner above the title where the screen does not depend on
# the tick, made white in every comparison (TALVEX_E2E_WRONG_PIXEL, lib/frame_match.sh).
#
#   take_two_arguments "FIRST SECOND" ARGUMENT...
#                       the usage line (naming the two) and status 2 unless two arguments follow
#   run_with_wrong_pixel COMMAND...
#                       runs the comparison COMMAND, its work folders kept under kept (removed at
#                       the script's exit) and what it writes in kept/out; sets status to its own

take_two_arguments() {  # "FIRST SECOND" ARGUMENT...
  local usage=$1
  shift
  if [ $# -ne 2 ]; then
    echo "usage: $0 $usage" >&2
    exit 2
  fi
}

run_with_wrong_pixel() {  # COMMAND...
  kept=$(mktemp -d)  # the failing run keeps its work folder here
  trap 'rm -rf "$kept"' EXIT
  TMPDIR=$kept TALVEX_E2E_WRONG_PIXEL=3,5 "$@" >"$kept/out" 2>&1
  status=$?
}
