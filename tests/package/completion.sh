#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# The bash completion, called the way bash calls it: COMP_WORDS and
# COMP_CWORD set for a command line typed so far, the function named by
# `complete`, and COMPREPLY read back.
set -u
program=$1 script=$2
fail=0
# shellcheck source=/dev/null
. "$script"
function_name=$(complete -p colorpalette | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[ -n "$function_name" ] || { echo "FAIL: no completion function for colorpalette"; exit 1; }
# check EXPECTED WORD...: the last word is the one being completed.
check() {
  local expected=$1
  shift
  COMP_WORDS=("$program" "$@")
  COMP_CWORD=$(($# ))
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function_name" colorpalette "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got="${COMPREPLY[*]}"
  if [ "$got" = "$expected" ]; then
    echo "ok: '$*' completes to '$got'"
  else
    echo "FAIL: '$*' completes to '$got', not '$expected'"
    fail=1
  fi
}
check "--nearest" --ne
check "--format --filter" --f
check "name red green blue" --order ""
check "green" --order g
check "text csv json gpl css" --list --format ""
check "protan deutan tritan" --confusable ""
check "deutan" --simulate red --vision d
check "clCrimson" --nearest clCri
check "clDeepPink clDeepSkyBlue" --contrast clDee
check "clWhite clWhitmoke" --contrast red --on clWhi
check "" --count ""
exit "$fail"
