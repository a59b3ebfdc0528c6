#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Qt plugins planted in the current directory run none of their code when
# the program cannot read its own path (/proc hidden) and was started by a
# bare name that is not on PATH: Qt would take the current directory for
# the program's folder and look there for a platform theme, styles and
# image formats. The program runs as installed, from the paths compiled
# into it, laid over the real ones in a mount namespace of its own; the
# window must come up, no planted plugin may load, and Qt must not even
# look in the current directory.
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
upper=$work/upper
mkdir -p "$upper$(dirname "$installed_program")" "$upper$(dirname "$installed_module")" \
  "$work/overlay-work"
cp "$program" "$upper$installed_program"
cp "$module" "$upper$installed_module"
if [ "$base" != / ]; then
  upper_base=$upper$base
else
  upper_base=$upper
fi

# The current directory, with a plugin in each folder Qt would search.
here=$work/here
mkdir -p "$here/platformthemes" "$here/styles" "$here/imageformats"
cp "$theme" "$here/platformthemes/"
cp "$style" "$here/styles/"
cp "$image" "$here/imageformats/"
export PLANTED_MARK=$work/mark

start_xserver || { echo "FAIL: cannot start Xvfb"; exit 1; }

# The theme and the style are asked for by name; the image format answers
# for the bitmaps the window reads. Qt's plugin log names every folder it
# searches.
DISPLAY=":$DISPLAY_NUMBER" QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=colorpalette-planted \
  QT_DEBUG_PLUGINS=1 PULSE_SERVER=unix:/nonexistent ASAN_OPTIONS=detect_leaks=0 \
  unshare -rm bash -c '
    base=$1 upper_base=$2 overlay_work=$3 here=$4 installed=$5
    shift 5
    mount -t overlay overlay -o "lowerdir=$base,upperdir=$upper_base,workdir=$overlay_work" "$base" &&
      mount -t tmpfs none /proc && cd "$here" &&
      exec -a colorpalette-notinpath "$installed" "$@"' \
  plugin_paths "$base" "$upper_base" "$work/overlay-work" "$here" "$installed_program" \
  -style colorpalette-planted >"$work/out" 2>&1 &
pid=$!

fail=0
up=0
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  if DISPLAY=":$DISPLAY_NUMBER" xdotool search --onlyvisible --name Morvane >/dev/null 2>&1; then
    up=1
    break
  fi
  sleep 0.1
done
if [ -e "$PLANTED_MARK" ]; then
  echo "FAIL: planted plugins ran: $(tr '\n' ' ' <"$PLANTED_MARK")"
  fail=1
elif [ "$up" -ne 1 ]; then
  echo "FAIL: the window did not come up; the program said:"
  grep -v 'qt.core.plugin\|^ \|^[{}]' "$work/out" | head -20
  fail=1
fi
searched=$(sed -n 's/.*checking directory path "\(.*\)".*/\1/p' "$work/out" | sort -u)
if printf '%s\n' "$searched" | grep -qxF -e "$here" -e "$here/platformthemes" -e "$here/styles" \
  -e "$here/imageformats" -e "$here/platforms"; then
  echo "FAIL: Qt searched the current directory for plugins:"
  printf '%s\n' "$searched" | grep -F "$here"
  fail=1
fi
[ "$fail" -eq 0 ] && echo "ok: the window came up; no plugin from the current directory"
exit "$fail"
