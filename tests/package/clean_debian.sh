#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Installs the Debian package on a clean Debian 12 made for the purpose
# (debootstrap, from the mirror this machine's apt uses), so only the
# package's declared dependencies come with it, then starts the program
# from its installed path on an X server of our own and ends it.
# Needs root, for debootstrap, chroot and mounts.
set -u
build=$1
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/xserver.sh"
work=$(mktemp -d)
root="$work/root"
pid=
cleanup() {
  [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  if [ -d "$root/proc" ]; then
    umount "$root/tmp/.X11-unix" 2>/dev/null
    umount "$root/proc" 2>/dev/null
  fi
  stop_xserver
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null)
[ -n "$mirror" ] || mirror=$(awk '/^deb / { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || fail "no Debian mirror in this machine's apt sources"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/package/*.deb | head -1)

debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  fail "debootstrap: $(tail -3 "$work/debootstrap.log")"
mount -t proc proc "$root/proc" || fail "mount proc"
cp "$deb" "$root/tmp/" || fail "copy package"
chroot "$root" sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq /tmp/$(basename "$deb")" >"$work/install.log" 2>&1 ||
  fail "apt-get install: $(tail -5 "$work/install.log")"
echo "ok: $(basename "$deb") installed on a clean Debian 12 with its dependencies"

start_xserver || fail "Xvfb did not start"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" || fail "mount the X socket"

chroot "$root" env DISPLAY=":$DISPLAY_NUMBER" QT_QPA_PLATFORM=xcb PULSE_SERVER=unix:/nonexistent \
  /usr/bin/colorpalette >"$work/run.log" 2>&1 &
pid=$! # chroot and env exec the program, so this is the program itself
wait_for_window Morvane || fail "the installed program showed no window: $(cat "$work/run.log")"
kill -TERM "$pid"
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || fail "the installed program exited with $code"
echo "ok: /usr/bin/colorpalette on the clean system showed its window and ended cleanly"
