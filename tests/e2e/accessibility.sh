#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# The rows as a screen reader finds them, through the accessibility bus:
# a session bus and the AT-SPI bus of their own, on an X server of their
# own with a window manager; the checks are in rows_by_atspi.py.
# Skipped where the AT-SPI client library for Python is not installed.
#   accessibility.sh PROGRAM [--screen WIDTHxHEIGHT] [--scale FACTOR] [--pane-only]
set -u
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed"; exit 77; }
screen=1280x1024
arguments=("${@:2}")
for ((i = 0; i < ${#arguments[@]}; ++i)); do
  case "${arguments[i]}" in
    --screen)
      screen=${arguments[i + 1]:-}
      [[ "$screen" =~ ^[0-9]+x[0-9]+$ ]] || { echo "FAIL: --screen takes WIDTHxHEIGHT"; exit 2; }
      ;;
    --screen=*) echo "FAIL: --screen takes its size as the next word"; exit 2 ;;
  esac
done
exec dbus-run-session -- bash -c '
  set -u
  program=$1 here=$2 screen=$3
  shift 3
  . "$here/../package/xserver.sh"
  home=$(mktemp -d) wm= bus=
  cleanup() { kill ${wm:-} ${bus:-} 2>/dev/null; stop_xserver; rm -rf "$home"; }
  trap cleanup EXIT
  # Nothing the program or the buses keep reaches the user'"'"'s own folders.
  mkdir -m 700 "$home/run"
  export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
  start_xserver "$screen" || { echo "FAIL: Xvfb did not start"; exit 1; }
  export DISPLAY=":$DISPLAY_NUMBER"
  # openbox runs its start-up command once it manages windows; a window
  # mapped before that may stay unmapped.
  openbox --sm-disable --startup "touch $home/ready" >/dev/null 2>&1 & wm=$!
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & bus=$!
  # Until the accessibility bus is there, within a deadline for busy cores.
  deadline=$((SECONDS + 60))
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "FAIL: the accessibility bus did not start"; exit 1; }
    sleep 0.05
  done
  until [ -e "$home/ready" ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "FAIL: openbox did not start"; exit 1; }
    sleep 0.05
  done
  # Inside the test'"'"'s own limit, so that the servers are always stopped.
  timeout -k 5 100 /usr/bin/python3 "$here/rows_by_atspi.py" "$program" "$@"
' accessibility "$program" "$here" "$screen" "${arguments[@]}"
