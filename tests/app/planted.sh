#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Libraries and modules (the window's, the scanner's git module) planted
# where the program is started, or beside the path it is started by, run
# none of their code: no binary searches the current directory for
# libraries, and where the program cannot read its own path (/proc hidden
# in a mount namespace of its own) it loads no module relative to the
# current directory or to argv[0].
set -u
program=$1
shift
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A library whose code, once loaded, leaves a mark and ends the process.
cat >"$work/planted.c" <<'C'
#include <stdio.h>
#include <stdlib.h>
__attribute__((constructor)) static void planted(void)
{
    FILE *mark = fopen(getenv("PLANTED_MARK"), "w");
    if (mark)
        fclose(mark);
    _exit(99);
}
C
cc -shared -fPIC -o "$work/planted.so" "$work/planted.c" -nostartfiles 2>/dev/null ||
  cc -shared -fPIC -o "$work/planted.so" "$work/planted.c" || exit 1
export PLANTED_MARK="$work/mark"

# No empty or relative entry in any run path.
for binary in "$program" "$@"; do
  path=$(readelf -d "$binary" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')
  IFS=: read -r -a entries <<<"$path:"
  for entry in ${path:+"${entries[@]}"}; do
    case "$entry" in
      /* | '$ORIGIN'*) ;;
      *) echo "FAIL: $binary searches '$entry' (run path [$path])"; fail=1; break ;;
    esac
  done
  case "$path" in *::* | :* | *:) echo "FAIL: $binary has an empty run path entry"; fail=1 ;; esac
done

# Libraries the program and its window load, planted in the current
# directory.
mkdir -p "$work/here"
for library in libQt6Core.so.6 libQt6Gui.so.6 libxcb.so.1 libstdc++.so.6 libc.so.6 \
  libgit2.so.1.5 colorpalette-git.so libexec/colorpalette/colorpalette-git.so \
  ../libexec/colorpalette/colorpalette-git.so; do
  mkdir -p "$(dirname "$work/here/$library")"
  cp "$work/planted.so" "$work/here/$library"
done
out=$(cd "$work/here" && "$program" --version 2>&1)
code=$?
if [ -e "$PLANTED_MARK" ] || [ "$code" -ne 0 ]; then
  echo "FAIL: with libraries planted in the current directory, --version: $code $out"
  fail=1
fi
rm -f "$PLANTED_MARK"

# A scan of a git work tree there loads the git module beside the
# program, which reads git's rules: the ignored file is passed over.
git -C "$work/here" -c init.defaultBranch=main init -q || exit 1
printf 'ignored.css\n' >"$work/here/.gitignore"
printf 'a { color: #ff0000 }\n' >"$work/here/ignored.css"
printf 'a { color: #ff0000 }\n' >"$work/here/kept.css"
out=$(cd "$work/here" && "$program" --scan . 2>&1)
code=$?
if [ -e "$PLANTED_MARK" ] || [ "$code" -ne 0 ] || [ "$out" != "kept.css:1:12: #ff0000 is clRed, exact" ]; then
  echo "FAIL: a scan with libraries and modules planted in the current directory: $code $out"
  fail=1
fi
rm -f "$PLANTED_MARK"

# The window module planted where a relative path would find it, with
# /proc hidden so the program cannot read its own path.
if unshare -rm true 2>/dev/null; then
  mkdir -p "$work/tree/bin" "$work/tree/libexec/colorpalette"
  cp "$work/planted.so" "$work/tree/libexec/colorpalette/colorpalette-window.so"
  # The leak checker needs /proc, and the sanitizers' own lines ("==")
  # are no part of what the program says.
  out=$(cd "$work/tree/bin" && env -u DISPLAY -u WAYLAND_DISPLAY PLANTED_MARK="$PLANTED_MARK" \
    ASAN_OPTIONS=detect_leaks=0 \
    unshare -rm sh -c 'mount -t tmpfs none /proc && exec "$0"' "$program" 2>&1)
  code=$?
  out=$(printf '%s\n' "$out" | grep -v '^==')
  if [ -e "$PLANTED_MARK" ]; then
    echo "FAIL: the planted window module ran ($code: $out)"
    fail=1
  elif [ "$code" -ne 1 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ]; then
    echo "FAIL: without its own path the program should say why in one line, status 1: $code $out"
    fail=1
  fi

  # The git module, where a path relative to the current directory or to
  # argv[0] would find it, with /proc hidden: the program goes by the
  # installed path compiled in, which this build has not installed.
  cp "$work/planted.so" "$work/tree/libexec/colorpalette/colorpalette-git.so"
  mkdir -p "$work/argv0/bin" "$work/argv0/libexec/colorpalette"
  cp "$work/planted.so" "$work/argv0/libexec/colorpalette/colorpalette-git.so"
  git -C "$work/tree" -c init.defaultBranch=main init -q || exit 1
  printf 'a { color: #ff0000 }\n' >"$work/tree/bin/a.css"
  out=$(cd "$work/tree/bin" && PLANTED_MARK="$PLANTED_MARK" ASAN_OPTIONS=detect_leaks=0 \
    unshare -rm bash -c 'mount -t tmpfs none /proc && exec -a "$1" "$0" --scan .' \
    "$program" "$work/argv0/bin/colorpalette" 2>&1)
  code=$?
  # A sanitizer build reads its options from /proc too, so its leak check
  # runs there whatever they say, cannot read /proc and ends the program
  # with 1: then only the line is asked for.
  expected=2
  case "$out" in *"LeakSanitizer has encountered a fatal error"*) expected=1 ;; esac
  out=$(printf '%s\n' "$out" | grep -v '^==')
  if [ -e "$PLANTED_MARK" ]; then
    echo "FAIL: the planted git module ran ($code: $out)"
    fail=1
  elif [ "$code" -ne "$expected" ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ] ||
    ! printf '%s\n' "$out" | grep -q "^colorpalette: \.: cannot load git's ignore rules"; then
    echo "FAIL: without its own path a scan of a work tree should say why in one line, status 2: $code $out"
    fail=1
  fi
else
  echo "SKIP: no private mount namespace here; the module checks did not run"
fi

[ "$fail" -eq 0 ] && echo "ok: nothing planted ran"
exit "$fail"
