#!/usr/bin/env bash
# Started where no display can be reached, the program says so in one line
# on standard error and exits non-zero, instead of Qt's abort.
set -u
program=$1
fail=0
check() {
  local what=$1 expected=$2
  shift 2
  local err code
  err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>&1 >/dev/null)
  code=$?
  if [ "$code" -eq 0 ]; then
    echo "FAIL: $what: exit code 0"; fail=1
  elif [ "$(printf '%s\n' "$err" | grep -c .)" -ne 1 ]; then
    echo "FAIL: $what: expected one line, got:"; printf '%s\n' "$err"; fail=1
  elif ! printf '%s' "$err" | grep -q "$expected"; then
    echo "FAIL: $what: '$err' does not say '$expected'"; fail=1
  else
    echo "ok: $what: exit $code: $err"
  fi
}
check "DISPLAY unset" "DISPLAY is not set" -u DISPLAY
check "no server on the display" "cannot open display" DISPLAY=:31999
exit $fail
