#!/usr/bin/env bash
# Runs a command on a virtual display of its own with a real window manager (openbox), so
# the window gets the frame and placement a desktop gives it.
set -euo pipefail
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 30 -u "$displayfd" number
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config"
export WINDOW_MANAGER_DISPLAY="$DISPLAY"  # DISPLAY itself may not last the command's start-up
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
# The manager owns the screen's selection once it runs.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
"$@"
