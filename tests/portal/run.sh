#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Runs the portal picker's test on a headless weston and a private session
# bus holding fake_portal.py. Skipped where weston, Qt's Wayland platform or
# Python's D-Bus binding is missing.
set -u
test_program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
command -v weston >/dev/null || { echo "weston is not installed"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "qt6-wayland is not installed"; exit 77; }
/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null || { echo "python3-dbus is not installed"; exit 77; }
exec dbus-run-session -- bash -c '
  set -u
  test_program=$1 here=$2
  runtime=$(mktemp -d); chmod 700 "$runtime"
  cleanup() { kill $portal $weston 2>/dev/null; wait 2>/dev/null; rm -rf "$runtime"; }
  trap cleanup EXIT
  env -u DISPLAY XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so \
    --socket=picker-test --idle-time=0 >"$runtime/weston.log" 2>&1 & weston=$!
  /usr/bin/python3 "$here/fake_portal.py" 0.8627451,0.0784314,0.2392157 >"$runtime/portal.log" 2>&1 & portal=$!
  for _ in $(seq 100); do
    [ -S "$runtime/picker-test" ] && grep -q ready "$runtime/portal.log" && break
    sleep 0.1
  done
  env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=picker-test QT_QPA_PLATFORM=wayland \
    "$test_program"
' portal "$test_program" "$here"
