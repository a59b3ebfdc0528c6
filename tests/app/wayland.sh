#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Where a Wayland session is all there is, the program runs on Qt's Wayland
# platform: started under a headless weston, it stays up until SIGTERM ends
# it cleanly. Skipped where weston or Qt's Wayland platform is not installed.
set -u
program=$1
command -v weston >/dev/null || { echo "weston is not installed"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

socket=colorpalette-test
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so \
  --socket="$socket" --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  sleep 0.1
done
[ -S "$runtime/$socket" ] || fail "weston did not start: $(tail -3 "$runtime/weston.log")"

env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
  PULSE_SERVER=unix:/nonexistent "$program" 2>"$runtime/stderr" &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program ended by itself: $(cat "$runtime/stderr")"
grep -q libqwayland "/proc/$pid/maps" || fail "the program is not on the Wayland platform"
kill -TERM "$pid"
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || fail "exit status $code: $(cat "$runtime/stderr")"
echo "ok: on weston's headless Wayland display, up until SIGTERM ended it with status 0"
