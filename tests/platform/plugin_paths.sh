#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Qt plugins planted in the current directory run none of their code when
# the program cannot read its own path (/proc hidden) and was started by a
# bare name that is not on PATH: Qt would take the current directory for
# the program's folder and look there for a platform theme, styles and
# image formats. The window's module is installed where the program looks
# for it, laid over the real folders in a mount namespace of its own, once
# with the program installed beside it and once without; the window must
# come up, no planted plugin may load, and Qt must not even look in the
# current directory.
#   plugin_paths.sh PROGRAM WINDOW_MODULE INSTALLED_PROGRAM INSTALLED_MODULE
#                   THEME_PLUGIN STYLE_PLUGIN IMAGE_PLUGIN
set -u
program=$1 module=$2 installed_program=$3 installed_module=$4
theme=$5 style=$6 image=$7
here_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../package/xserver.sh
. "$here_dir/../package/xserver.sh"

if ! unshare -rm true 2>/dev/null; then
  echo "SKIP: no private mount namespace here"
  exit 77
fi

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT

# The installed layout as a layer over the deepest folder that holds both
# installed paths and exists already; everything else stays as it is.
base=$(dirname "$installed_program")
while [ "${installed_module#"$base"/}" = "$installed_module" ]; do base=$(dirname "$base"); done
while [ ! -d "$base" ]; do base=$(dirname "$base"); done

# The current directory, with a plugin in each folder Qt would search.
here=$work/here
mkdir -p "$here/platformthemes" "$here/styles" "$here/imageformats"
cp "$theme" "$here/platformthemes/"
cp "$style" "$here/styles/"
cp "$image" "$here/imageformats/"
export PLANTED_MARK=$work/mark

start_xserver || { echo "FAIL: cannot start Xvfb"; exit 1; }

fail=0
# run_case NAME WITH_PROGRAM: the module installed, and the program too
# (yes) or started from the build (no), so that its installed path is not
# there to stand for its own.
run_case() {
  local name=$1 with_program=$2 started=$program upper=$work/$1/upper _ up=0
  mkdir -p "$upper$(dirname "$installed_module")" "$work/$1/overlay-work"
  cp "$module" "$upper$installed_module"
  if [ "$with_program" = yes ]; then
    mkdir -p "$upper$(dirname "$installed_program")"
    cp "$program" "$upper$installed_program"
    started=$installed_program
  fi
  local upper_base=$upper$base
  [ "$base" = / ] && upper_base=$upper
  rm -f "$PLANTED_MARK"
  # The theme and the style are asked for by name; the image format
  # answers for the bitmaps the window reads. Qt's plugin log names every
  # folder it searches.
  DISPLAY=":$DISPLAY_NUMBER" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=colorpalette-planted \
    QT_DEBUG_PLUGINS=1 PULSE_SERVER=unix:/nonexistent ASAN_OPTIONS=detect_leaks=0 \
    unshare -rm bash -c '
      base=$1 upper_base=$2 overlay_work=$3 here=$4 started=$5
      shift 5
      mount -t overlay overlay -o "lowerdir=$base,upperdir=$upper_base,workdir=$overlay_work" "$base" &&
        mount -t tmpfs none /proc && cd "$here" &&
        exec -a colorpalette-notinpath "$started" "$@"' \
    plugin_paths "$base" "$upper_base" "$work/$1/overlay-work" "$here" "$started" \
    -style colorpalette-planted >"$work/$1/out" 2>&1 &
  pid=$!
  # As long as a first start under a sanitizer on two busy cores takes.
  local deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$pid" 2>/dev/null || break
    if DISPLAY=":$DISPLAY_NUMBER" xdotool search --onlyvisible --name Morvane >/dev/null 2>&1; then
      up=1
      break
    fi
    sleep 0.1
  done
  if [ -e "$PLANTED_MARK" ]; then
    echo "FAIL ($name): planted plugins ran: $(tr '\n' ' ' <"$PLANTED_MARK")"
    fail=1
  elif [ "$up" -ne 1 ]; then
    echo "FAIL ($name): the window did not come up; the program said:"
    grep -v 'qt.core.plugin\|^ \|^[{}]' "$work/$1/out" | head -20
    fail=1
  fi
  local searched
  searched=$(sed -n 's/.*checking directory path "\(.*\)".*/\1/p' "$work/$1/out" | sort -u)
  if printf '%s\n' "$searched" | grep -q -e "^$here\$" -e "^$here/"; then
    echo "FAIL ($name): Qt searched the current directory for plugins:"
    printf '%s\n' "$searched" | grep -e "^$here\$" -e "^$here/"
    fail=1
  fi
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  # The window is gone before the next case looks for one.
  deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    DISPLAY=":$DISPLAY_NUMBER" xdotool search --onlyvisible --name Morvane >/dev/null 2>&1 || break
    sleep 0.1
  done
}

run_case installed yes
run_case module-only no
[ "$fail" -eq 0 ] && echo "ok: the window came up; no plugin from the current directory"
exit "$fail"
