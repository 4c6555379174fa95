# Sourced by the end-to-end scripts that run the real program: its folder, its moments, its end.
#
# The sourcing script sets root (the source tree), work (a scratch folder) and launch_epoch
# (date +%s.%N at the launch, before sleep_until).

# Keeps the work folder for a look and gives up.
keep_work_and_fail() {
  local keep
  keep=$(mktemp -d "${TMPDIR:-/tmp}/talvex-e2e-failure.XXXXXX")
  cp -r "$work"/. "$keep"/
  echo "FAILED: $*" >&2
  echo "the work folder (screenshots, the simulator's runs) is kept in $keep" >&2
  exit 1
}

# A folder to run the program in, with the texts its pager shows.
prepare_folder() {  # FOLDER
  mkdir -p "$1"
  local text
  for text in pork.txt 'S&L.txt'; do
    [ -f "$root/data/$text" ] && cp "$root/data/$text" "$1/"
  done
  return 0
}

# Sleeps until the given number of seconds after launch_epoch.
sleep_until() {  # SECONDS-AFTER-LAUNCH
  local now
  now=$(date +%s.%N)
  sleep "$(awk -v t="$1" -v l="$launch_epoch" -v n="$now" 'BEGIN {d = l + t - n; print (d > 0 ? d : 0)}')"
}

# Waits (at most 10 s) for the program that was sent Q to end; fails unless it ended with 0.
expect_ended_by_q() {  # PID LOG
  local status
  for _ in $(seq 1 100); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && fail "the program was still running 10 seconds after Q"
  wait "$1"
  status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status after Q: $(cat "$2")"
  echo "Q ended the program with exit status 0"
}
