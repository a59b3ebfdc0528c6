#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# The manual page renders without a single warning, and names every option
# that --help prints.
set -u
program=$1 page=$2
fail=0
warnings=$(groff -ww -z -man "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "FAIL: groff warns about $page:"; echo "$warnings"; fail=1
else
  echo "ok: $page renders without warnings"
fi
options=$(env -u DISPLAY "$program" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u)
[ -n "$options" ] || { echo "FAIL: --help printed no options"; exit 1; }
for option in $options; do
  # In roff, each dash of an option is written \-.
  escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
  if grep -q -- "$escaped" "$page"; then
    echo "ok: the manual page names $option"
  else
    echo "FAIL: the manual page does not name $option"; fail=1
  fi
done
exit $fail
