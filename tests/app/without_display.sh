#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Started where no display can be reached, the program says so in one line
# on standard error, naming the display, and exits with status 1, instead
# of Qt's abort.
set -u
program=$1
fail=0
# check WHAT EXPECTED [ENV...] [-- ARGUMENT...]
check() {
  local what=$1 expected=$2
  shift 2
  local environment=() arguments=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do environment+=("$1"); shift; done
  [ $# -gt 0 ] && shift && arguments=("$@")
  local err code
  err=$(cd /tmp && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY "${environment[@]}" \
    "$program" "${arguments[@]}" 2>&1 >/dev/null)
  code=$?
  if [ "$code" -ne 1 ]; then
    echo "FAIL: $what: exit status $code, not 1: $err"; fail=1
  elif [ "$(printf '%s\n' "$err" | grep -c .)" -ne 1 ]; then
    echo "FAIL: $what: expected one line, got:"; printf '%s\n' "$err"; fail=1
  elif ! printf '%s' "$err" | grep -qF "$expected"; then
    echo "FAIL: $what: '$err' does not say '$expected'"; fail=1
  else
    echo "ok: $what: exit $code: $err"
  fi
}
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
check "DISPLAY unset" "DISPLAY is not set"
check "no server on the display" 'cannot open display ":31999"' DISPLAY=:31999
check "no server on the display the command line names" 'cannot open display ":31998"' \
  -- -display :31998
check "the X platform asked for, DISPLAY unset" "DISPLAY is not set" QT_QPA_PLATFORM=xcb
check "a stale Wayland display, DISPLAY unset" "wayland-stale" \
  WAYLAND_DISPLAY=wayland-stale XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=wayland
# With Qt's Wayland platform installed, as the tests have it, Qt would try
# the Wayland display first.
check "a stale Wayland display left to Qt, DISPLAY unset" "wayland-stale" \
  WAYLAND_DISPLAY=wayland-stale XDG_RUNTIME_DIR="$runtime"
# A platform Qt cannot start: its fatal message on one line, each control
# character of what the environment said made visible, and status 1, not
# Qt's abort.
esc=$(printf '\033')
for platform in garbage "gar${esc}[31mbage"; do
  err=$(cd /tmp && env -u WAYLAND_DISPLAY -u DISPLAY QT_QPA_PLATFORM="$platform" \
    "$program" 2>&1 >/dev/null)
  code=$?
  shown=${platform//$esc/\\e}
  if [ "$code" -ne 1 ]; then
    echo "FAIL: QT_QPA_PLATFORM=$shown: exit status $code, not 1"; fail=1
  elif printf '%s' "$err" | grep -q "$esc"; then
    echo "FAIL: QT_QPA_PLATFORM=$shown: an escape character reached the terminal"; fail=1
  elif ! printf '%s' "$err" | grep -qF "\"$shown\""; then
    echo "FAIL: QT_QPA_PLATFORM=$shown: the message does not name it: $err"; fail=1
  else
    echo "ok: QT_QPA_PLATFORM=$shown: exit 1, shown as \"$shown\""
  fi
done
exit $fail
