#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# The manual page renders without a single warning, names every option
# that --help prints and every exit status, and each example, as man shows
# it, is a shell line that runs and prints what the page says it prints.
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

# The page as a reader sees it, wide enough that no line is broken.
rendered=$(MANWIDTH=250 man -l "$page" 2>/dev/null)
[ -n "$rendered" ] || { echo "FAIL: man does not render $page"; exit 1; }
section() { printf '%s\n' "$rendered" | awk -v name="$1" '/^[A-Z]/ { on = ($0 == name); next } on'; }

# Every status the program ends with, and each command that finds nothing.
statuses=$(section "EXIT STATUS")
for named in "       0 " "       1 " "       2 " --filter --min-contrast --confusable; do
  if printf '%s\n' "$statuses" | grep -qF -- "$named"; then
    echo "ok: EXIT STATUS names '$(printf %s "$named" | sed 's/^ *//;s/ *$//')'"
  else
    echo "FAIL: EXIT STATUS does not name '$named'"; fail=1
  fi
done

# What the page shows as output: the lines of its no-fill blocks.
shown_output=$(sed -n '/^\.SH EXAMPLES/,/^\.SH /p' "$page" |
  sed -n '/^\.nf/,/^\.fi/{/^\.[nf][fi]$/d;p}' | sed 's/\\-/-/g')
examples=$(section EXAMPLES | sed -n 's/^       \(colorpalette .*\)$/\1/p')
written=$(sed -n '/^\.SH EXAMPLES/,/^\.SH /p' "$page" | grep -c '^\.B colorpalette ')
given=$(printf '%s\n' "$examples" | grep -c .)
if [ "$given" -ne "$written" ] || [ "$given" -eq 0 ]; then
  echo "FAIL: the page writes $written examples, man shows $given"; fail=1
fi
bindir=$(cd "$(dirname "$program")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
while IFS= read -r example; do
  if ! bash -n -c "$example" 2>/dev/null; then
    echo "FAIL: the example '$example' is no shell line"; fail=1; continue
  fi
  out=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY PATH="$bindir:$PATH" \
    bash -c "$example" 2>"$work/err")
  status=$?
  if [ "$status" -ne 0 ] || [ -s "$work/err" ]; then
    echo "FAIL: the example '$example' ends with $status: $(head -c 300 "$work/err")"; fail=1
    continue
  fi
  # The lines the page shows right after this example that are output.
  expected=$(section EXAMPLES | awk -v ex="       $example" '
    $0 == ex { on = 1; next }
    on && /^       [^ ]/ { exit }
    on && NF { sub(/^ +/, ""); print }' | grep -xF -f <(printf '%s\n' "$shown_output") || true)
  missing=0
  while IFS= read -r line; do
    [ -z "$line" ] && continue
    printf '%s\n' "$out" | grep -qxF -- "$line" || { missing=1; echo "FAIL: '$example' does not print '$line'"; }
  done <<<"$expected"
  if [ "$missing" -eq 0 ]; then
    echo "ok: the example '$example' runs$([ -n "$expected" ] && echo " and prints what the page shows")"
  else
    fail=1
  fi
done <<<"$examples"
exit $fail
