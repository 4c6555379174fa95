# Sourced by scripts that run TALVEX on a virtual X display of their own.
# start_xvfb [SCREEN]: starts Xvfb on a free display number (SCREEN defaults to 1280x1024x24),
# waits until it answers, exports DISPLAY and sets XVFB_PID; stop_xvfb ends it.

# require_tools TOOL...: exits with 77 (the test is skipped) when one of the tools is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIPPED: $tool is not installed (scripts/install-deps.sh test installs it)"
      exit 77
    fi
  done
}

start_xvfb() {
  local screen=${1:-1280x1024x24} number
  for number in $(seq 91 190); do
    [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] && continue
    Xvfb ":${number}" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
    XVFB_PID=$!
    local tries
    for tries in $(seq 1 50); do
      if xdpyinfo -display ":${number}" >/dev/null 2>&1; then
        export DISPLAY=":${number}"
        return 0
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break  # lost the race for this number: try the next
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  done
  echo "could not start Xvfb on any display from :91 to :190" >&2
  return 1
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  fi
}
