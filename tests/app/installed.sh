#!/usr/bin/env bash
# Installs the build into a private prefix and packs it as a Debian
# package, then starts the program from each installed path on an X server
# of its own: the window must come up, and SIGTERM must end it cleanly.
set -u
build=$1
work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

id=org.colourpalette.ColourPalette
cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install"
for f in bin/colorpalette share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
  [ -e "$work/prefix/$f" ] || fail "$f not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  [ -s "$work/prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}px icon"
done

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(tail -5 "$work/cpack.log")"
deb=$(ls "$work"/package/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "no package built"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libpulse0 fonts-dejavu-core qt6-qpa-plugins; do
  printf '%s' "$depends" | grep -q "$needed" || fail "package does not depend on $needed: $depends"
done
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"

# An X server on a free display number.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ xvfb_pid <&3
read -r display <&3
[ -n "$display" ] || fail "Xvfb did not start"
export DISPLAY=":$display" PULSE_SERVER=unix:/nonexistent QT_QPA_PLATFORM=xcb

start_and_end() {
  local program=$1
  "$program" 2>"$work/stderr" &
  local pid=$!
  local found=
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name Morvane 2>/dev/null | head -1)
    [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || { kill "$pid"; fail "$program: no window"; }
  kill -TERM "$pid"
  wait "$pid"
  local code=$?
  [ "$code" -eq 0 ] || fail "$program exited with $code: $(cat "$work/stderr")"
  echo "ok: $program showed its window and ended cleanly"
}
start_and_end "$work/prefix/bin/colorpalette"
start_and_end "$work/root/usr/bin/colorpalette"
echo "ok: package depends on: $depends"
