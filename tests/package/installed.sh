#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Installs the build into a private prefix and packs it as a Debian
# package, then starts the program from each installed path on an X server
# of its own: the window must come up, and SIGTERM must end it cleanly.
set -u
build=$1
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/xserver.sh"
work=$(mktemp -d)
cleanup() {
  stop_xserver
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

id=org.colourpalette.ColourPalette
cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install"
for f in bin/colorpalette share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
  [ -e "$work/prefix/$f" ] || fail "$f not installed"
done
# Every icon size the build drew is installed.
icons=$(cd "$build/data/icons" && find hicolor -name "$id.png" | sort)
[ -n "$icons" ] || fail "the build drew no icons"
for icon in $icons; do
  [ -s "$work/prefix/share/icons/$icon" ] || fail "$icon not installed"
done

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/package/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package built"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libpulse0 fonts-dejavu-core qt6-qpa-plugins libgit2-; do
  printf '%s' "$depends" | grep -q "$needed" || fail "package does not depend on $needed: $depends"
done
for f in usr/share/man/man1/colorpalette.1.gz usr/share/doc/colorpalette/copyright \
  usr/share/doc/colorpalette/changelog.gz usr/libexec/colorpalette/colorpalette-window.so \
  usr/libexec/colorpalette/colorpalette-git.so \
  usr/share/bash-completion/completions/colorpalette usr/share/zsh/vendor-completions/_colorpalette; do
  dpkg-deb -c "$deb" | grep -q " \./$f\$" || fail "the package has no $f"
done
dpkg-deb -f "$deb" Recommends | grep -q qt6-wayland || fail "package does not recommend qt6-wayland"
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"

# The package's description, its changelog and the metainfo say the same:
# one summary, and a release in the metainfo for each changelog entry, the
# newest the program's own version.
metainfo="$work/root/usr/share/metainfo/$id.metainfo.xml"
synopsis=$(dpkg-deb -f "$deb" Description | head -1)
summary=$(sed -n 's|.*<summary>\(.*\)</summary>.*|\1|p' "$metainfo")
[ -n "$synopsis" ] && [ "$synopsis" = "$summary" ] ||
  fail "the package says '$synopsis', the metainfo '$summary'"
dpkg-deb -f "$deb" Description | grep -q "contrast" || fail "the description says nothing of contrast"
gunzip -c "$work/root/usr/share/doc/colorpalette/changelog.gz" >"$work/changelog"
entries=$(dpkg-parsechangelog -l "$work/changelog" --all -S Version 2>&1 | tr '\n' ' ') ||
  fail "dpkg-parsechangelog: $entries"
entries=$(dpkg-parsechangelog -l "$work/changelog" --format rfc822 --all |
  sed -n 's/^Version: //p' | tr '\n' ' ')
releases=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | tr '\n' ' ')
[ -n "$entries" ] && [ "$entries" = "$releases" ] ||
  fail "the changelog has '$entries', the metainfo '$releases'"
newest=${entries%% *}
version=$(env -u DISPLAY "$work/root/usr/bin/colorpalette" --version)
[ "$version" = "colorpalette $newest" ] || fail "the newest release is $newest, the program $version"
echo "ok: the description, the changelog ($entries) and the metainfo agree"

# The installed programs find the scanner's git module beside them: a
# scan of a work tree passes over what git ignores.
mkdir -p "$work/tree"
git -C "$work/tree" -c init.defaultBranch=main init -q || fail "git init"
printf 'ignored.css\n' >"$work/tree/.gitignore"
printf 'a { color: #ff0000 }\n' | tee "$work/tree/ignored.css" >"$work/tree/kept.css"
for program in "$work/prefix/bin/colorpalette" "$work/root/usr/bin/colorpalette"; do
  out=$(cd "$work/tree" && env -u DISPLAY "$program" --scan . 2>&1) ||
    fail "$program --scan in a work tree: $out"
  [ "$out" = "kept.css:1:12: #ff0000 is clRed, exact" ] ||
    fail "$program --scan in a work tree printed: $out"
done
echo "ok: the installed programs read git's rules through their git module"

start_xserver || fail "Xvfb did not start"
export DISPLAY=":$DISPLAY_NUMBER" PULSE_SERVER=unix:/nonexistent QT_QPA_PLATFORM=xcb

# start_and_end NAME COMMAND...: the command runs the program itself (by
# exec), which must show its window and end cleanly on SIGTERM.
# start_and_show NAME COMMAND...: only its window is asked for.
start_and_end() {
  start_and_show "$@"
  kill -TERM "$pid"
  wait "$pid"
  local code=$?
  [ "$code" -eq 0 ] || fail "$1 exited with $code: $(cat "$work/stderr")"
  echo "ok: $1 showed its window and ended cleanly"
}
start_and_show() {
  local name=$1
  shift
  "$@" 2>"$work/stderr" &
  pid=$!
  wait_for_window Morvane || { kill "$pid"; fail "$name: no window: $(cat "$work/stderr")"; }
}
start_and_end "$work/prefix/bin/colorpalette" "$work/prefix/bin/colorpalette"
start_and_end "$work/root/usr/bin/colorpalette" "$work/root/usr/bin/colorpalette"

# Where /proc cannot be read the program goes by the installed paths
# compiled into it, which for the package's program must be the package's:
# its files laid over the system's /usr in a mount namespace of its own,
# /proc hidden there, it must still find its window. How it ends is not
# asked: a sanitizer build's leak check, which reads /proc at the end (and
# its options from /proc too), fails there whatever the program did.
if unshare -rm true 2>/dev/null; then
  start_and_show "the package's /usr/bin/colorpalette with /proc hidden" \
    unshare -rm bash -c 'mount -t overlay overlay -o "lowerdir=$1/usr:/usr" /usr &&
      mount -t tmpfs none /proc && exec /usr/bin/colorpalette' hidden_proc "$work/root"
  kill -TERM "$pid"
  wait "$pid"
  echo "ok: the package's /usr/bin/colorpalette with /proc hidden showed its window"
  out=$(cd "$work/tree" && ASAN_OPTIONS=detect_leaks=0 unshare -rm bash -c \
    'mount -t overlay overlay -o "lowerdir=$1/usr:/usr" /usr && mount -t tmpfs none /proc &&
      exec /usr/bin/colorpalette --scan .' hidden_proc "$work/root" 2>&1 | grep -v '^==')
  [ "$out" = "kept.css:1:12: #ff0000 is clRed, exact" ] ||
    fail "the package's /usr/bin/colorpalette --scan with /proc hidden printed: $out"
  echo "ok: the package's /usr/bin/colorpalette with /proc hidden found its git module"
else
  echo "skip: no private mount namespace here, the package's program with /proc hidden not run"
fi
echo "ok: package depends on: $depends"
