#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Installs the Debian package on a clean Debian 12 made for the purpose
# (debootstrap, from the mirror this machine's apt uses), so only the
# package's declared dependencies come with it, then starts the program
# from its installed path on an X server of our own and ends it, once as
# usual and once with /proc hidden.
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

# A scan of a git work tree (made here: the clean system has no git) loads
# the git module and the libgit2 the package depends on: what git ignores
# is passed over.
mkdir -p "$root/tmp/tree"
git -C "$root/tmp/tree" -c init.defaultBranch=main init -q || fail "git init"
printf 'ignored.css\n' >"$root/tmp/tree/.gitignore"
printf 'a { color: #ff0000 }\n' | tee "$root/tmp/tree/ignored.css" >"$root/tmp/tree/kept.css"
out=$(chroot "$root" sh -c 'cd /tmp/tree && exec /usr/bin/colorpalette --scan .' 2>&1)
[ "$out" = "kept.css:1:12: #ff0000 is clRed, exact" ] ||
  fail "/usr/bin/colorpalette --scan in a work tree on the clean system printed: $out"
echo "ok: /usr/bin/colorpalette --scan read git's rules on the clean system"

start_xserver || fail "Xvfb did not start"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" || fail "mount the X socket"

# start_and_end NAME COMMAND...: the command ends by exec'ing the installed
# program in the clean system, which must show its window and end cleanly.
start_and_end() {
  local name=$1
  shift
  "$@" >"$work/run.log" 2>&1 &
  pid=$! # each step execs the next, so this is the program itself
  wait_for_window Morvane || fail "$name showed no window: $(cat "$work/run.log")"
  kill -TERM "$pid"
  wait "$pid"
  local code=$?
  pid=
  [ "$code" -eq 0 ] || fail "$name exited with $code: $(cat "$work/run.log")"
  echo "ok: $name on the clean system showed its window and ended cleanly"
}
program=(env DISPLAY=":$DISPLAY_NUMBER" QT_QPA_PLATFORM=xcb PULSE_SERVER=unix:/nonexistent
  /usr/bin/colorpalette)
start_and_end /usr/bin/colorpalette chroot "$root" "${program[@]}"
# Where /proc cannot be read the program goes by the installed paths
# compiled into it, which must be where the package put it: /proc hidden
# under a tmpfs in a mount namespace of its own.
start_and_end "/usr/bin/colorpalette with /proc hidden" \
  unshare -m sh -c 'mount -t tmpfs none "$1/proc" && shift && exec "$@"' hidden_proc "$root" \
  chroot "$root" "${program[@]}"
