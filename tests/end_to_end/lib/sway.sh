# shellcheck shell=bash
# shellcheck disable=SC2154  # work is the sourcing script's
# Sourced by the end-to-end scripts that run the program on Wayland: a headless sway (software
# rendering, no input devices) as the ordinary user sway_user, since wlroots compositors refuse
# to run as root.
#
#   start_sway          starts sway with work/sway.config (written unless there is one), in a
#                       runtime folder of its own; sets sway_pid and sway_runtime, exports
#                       XDG_RUNTIME_DIR, WAYLAND_DISPLAY and SWAYSOCK; fails when sway does not
#                       come up (its log is work/sway.log)
#   stop_sway           ends sway and removes its runtime folder

sway_user=65534
sway_pid=
sway_runtime=

start_sway() {
  sway_runtime=$(mktemp -d)
  chown "$sway_user:$sway_user" "$sway_runtime"
  chmod 700 "$sway_runtime"
  [ -f "$work/sway.config" ] || cat >"$work/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 1280x1024
default_border none
default_floating_border none
CONFIG
  unset DISPLAY WAYLAND_DISPLAY
  export XDG_RUNTIME_DIR=$sway_runtime
  # Started straight from here, so that its process id is sway's own, which stop_sway ends.
  WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    setpriv --reuid="$sway_user" --regid="$sway_user" --clear-groups sway -c "$work/sway.config" \
    >"$work/sway.log" 2>&1 &
  sway_pid=$!
  local socket=
  for _ in $(seq 1 100); do
    socket=$(find "$sway_runtime" -maxdepth 1 -name 'wayland-*' -type s | head -n 1)
    SWAYSOCK=$(find "$sway_runtime" -maxdepth 1 -name 'sway-ipc.*' -type s | head -n 1)
    [ -n "$socket" ] && [ -n "$SWAYSOCK" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$socket" ] && [ -n "$SWAYSOCK" ] || return 1
  export WAYLAND_DISPLAY=${socket##*/} SWAYSOCK
}

stop_sway() {
  end_processes "$sway_pid"
  sway_pid=
  [ -n "$sway_runtime" ] && rm -rf "$sway_runtime"
  sway_runtime=
}
