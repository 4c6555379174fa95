# Sourced by the scripts that run sanitized programs: the first report stops the program with a
# failure, and the one known third-party leak (inside libdbus, from SDL's video start-up) is
# suppressed by tools/sanitizers/lsan.supp. Exported, so that it reaches every program the tests
# start (the window program and the simulator of the end-to-end test included).
sanitizer_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$sanitizer_root/tools/sanitizers/lsan.supp:print_suppressions=0"
unset sanitizer_root
