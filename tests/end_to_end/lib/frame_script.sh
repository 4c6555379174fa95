# shellcheck shell=bash
# shellcheck disable=SC2154  # root is the sourcing script's
# Sourced first, with the script's arguments, by the end-to-end scripts that hold the real
# program's picture against the simulator's: the command line (TALVEX TALVEX_SIM), the real
# program's pieces (test_script.sh, real_program.sh) and the frame search (frame_match.sh). Such
# a script gives up at its first fault, keeping the work folder for a look. The sourcing script
# sets root (the source tree).

# shellcheck source=lib/test_script.sh
. "$root/tests/end_to_end/lib/test_script.sh"
take_programs "$@"
# shellcheck source=lib/real_program.sh
. "$root/tests/end_to_end/lib/real_program.sh"
# shellcheck source=lib/frame_match.sh
. "$root/tests/end_to_end/lib/frame_match.sh"

fail() { keep_work_and_fail "$@"; }
