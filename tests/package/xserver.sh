# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Sourced by the package tests: an X server of their own on a free display.
# start_xserver [WIDTHxHEIGHT] (1280x1024 unless given) sets xserver_pid and
# DISPLAY_NUMBER; stop_xserver ends it.
xserver_pid=
DISPLAY_NUMBER=
# -noreset: once its last client has gone, Xvfb would start over, and a
# client connecting meanwhile (the next program, after an xdotool) is refused.
start_xserver() {
  exec 3< <(Xvfb -displayfd 1 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset 2>/dev/null & echo "pid $!")
  read -r _ xserver_pid <&3
  read -r DISPLAY_NUMBER <&3
  exec 3<&-
  [ -n "$DISPLAY_NUMBER" ]
}
stop_xserver() {
  [ -n "$xserver_pid" ] && kill "$xserver_pid" 2>/dev/null
  xserver_pid=
}

# wait_for_window NAME: true once a visible window of that name is mapped,
# within 30 s: a first start on a busy machine of two cores can take ten.
wait_for_window() {
  local deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    DISPLAY=":$DISPLAY_NUMBER" xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
