# Sourced by scripts that run TALVEX on a virtual X display of their own.
# start_xvfb [SCREEN [OPTION...]]: starts Xvfb on a free display number (SCREEN defaults to
# 1280x1024x24, the options are the server's own), waits until it listens, exports DISPLAY and
# sets XVFB_PID; stop_xvfb ends it.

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
  local screen=${1:-1280x1024x24} answer number
  shift $(($# > 0 ? 1 : 0))
  # The server picks a free display itself and writes its number once it listens: two tests
  # starting at once can never both take, or talk to, the same display.
  answer=$(mktemp "${TMPDIR:-/tmp}/talvex-xvfb.XXXXXX") || return 1
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$answer" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 600); do  # a minute at most, for a heavily loaded machine
    if [ "$(wc -l <"$answer")" -ge 1 ]; then
      number=$(head -n 1 "$answer")
      rm -f "$answer"
      export DISPLAY=":${number}"
      xdpyinfo >/dev/null 2>&1 && return 0
      break
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$answer"
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
  echo "could not start Xvfb" >&2
  return 1
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  fi
}
