#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# Ctrl+V and the middle click on Wayland, on a headless sway with keys
# typed by wtype and clicks made by virtualpointer.py: a pasted colour
# finds its constant; a colour with 2000 blanks and text behind it is
# refused, from the clipboard and from the primary selection; 64 MiB
# pasted and an owner that never answers, in the rows and in the filter
# field, leave the window answering at once, its memory as it was.
# Ctrl+C's copy, read back by wl-paste, tells what the window did. Skipped
# where sway, wtype, wl-clipboard or Qt's Wayland platform is not
# installed; the silent owners are skipped where the program was built to
# read the clipboard through Qt alone (third argument 0).
set -u
program=$1
owner_program=$2
own_pace=${3:-1}
primary_program=$4
for tool in sway swaymsg wtype wl-copy wl-paste; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }

runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$runtime"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
wait_for() { # CONDITION... : up to 10 s
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}

cat >"$runtime/sway.conf" <<'CONF'
xwayland disable
output HEADLESS-1 resolution 1280x1024
for_window [app_id="silentowner|primaryreader"] floating enable, move position 900 700
CONF
# sway refuses to run as root; in a user namespace of its own it is not.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(unshare --user --map-user=1000 --map-group=1000)
env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
  "${as_user[@]}" sway -c "$runtime/sway.conf" >"$runtime/sway.log" 2>&1 &
pids+=($!)
socket_up() { compgen -G "$runtime/wayland-*[0-9]" >/dev/null && compgen -G "$runtime/sway-ipc.*" >/dev/null; }
wait_for socket_up || fail "sway did not start: $(tail -3 "$runtime/sway.log")"
export XDG_RUNTIME_DIR=$runtime
WAYLAND_DISPLAY=$(basename "$(compgen -G "$runtime/wayland-*[0-9]" | head -1)")
SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*" | head -1)
export WAYLAND_DISPLAY SWAYSOCK
unset DISPLAY
# One keyboard for the whole test: each wtype adds its own for a moment
# only, too short for a client to be told the seat has a keyboard at all.
wtype -s 3600000 &
pids+=($!)
# And a pointer, which a headless sway has none of, for middle clicks.
mkfifo "$runtime/pointer"
python3 "$(dirname "$0")/virtualpointer.py" <"$runtime/pointer" >"$runtime/pointer.out" 2>&1 &
pids+=($!)
exec 3>"$runtime/pointer"
wait_for grep -q ready "$runtime/pointer.out" || fail "no pointer: $(cat "$runtime/pointer.out")"

focused_app() { swaymsg -t get_tree | python3 -c '
import json, sys
def focused(node):
    if node.get("focused"):
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = focused(child)
        if found:
            return found
node = focused(json.load(sys.stdin))
sys.exit(0 if node and node.get("app_id") == sys.argv[1] else 1)' "$1"; }
clicks_done() { grep -cx 'done' "$runtime/pointer.out"; }
clicks_past() { [ "$(clicks_done)" -gt "$1" ]; }
middle_click_filter() { # in the filter field, where the window places it
  local x y before
  read -r x y < <(swaymsg -t get_tree | python3 -c '
import json, sys
def find(node):
    if node.get("app_id") == sys.argv[1]:
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
node = find(json.load(sys.stdin))
print(node["rect"]["x"] + node["window_rect"]["x"], node["rect"]["y"] + node["window_rect"]["y"])' "$app")
  before=$(clicks_done)
  echo "click $((x + 452)) $((y + 23)) 274" >&3
  wait_for clicks_past "$before" || fail "the pointer did not click: $(cat "$runtime/pointer.out")"
}
resident_kib() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
key() { wtype "$@"; sleep 0.2; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
copies() { # EXPECTED [SECONDS [FROM]]: Ctrl+C on the current row puts
  # EXPECTED on the clipboard within SECONDS (3) of FROM (now_ms, the key by
  # default); asked again while the clipboard still holds what was there
  # before, or its owner does not answer.
  local deadline=$((${3:-$(now_ms)} + ${2:-3} * 1000))
  key -M ctrl c -m ctrl
  while :; do
    [ "$(timeout 0.5 wl-paste --no-newline 2>/dev/null)" = "$1" ] && return 0
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

app=org.colourpalette.ColourPalette
QT_QPA_PLATFORM=wayland PULSE_SERVER=unix:/nonexistent \
  "$program" 2>"$runtime/stderr" &
pid=$!
pids+=($pid)
wait_for focused_app "$app" || fail "the window never had the keyboard: $(cat "$runtime/stderr")"
# The rows take the focus, on the first row. Until the start-up timer has
# shown them, Shift+Tab goes to another control, and from there each
# Shift+Tab goes one control back: pressed until Ctrl+C copies the row.
entered=
for _ in $(seq 12); do
  key -M shift -k Tab -m shift
  copies '$00f0f8ff' 2 && { entered=1; break; }
done
[ -n "$entered" ] || fail "Ctrl+C on the first row did not copy it"

printf '#dc143d' | wl-copy
key -M ctrl v -m ctrl
copies '$00dc143c' || fail "a pasted colour did not find clCrimson"
echo "ok: a pasted colour finds its constant"

key -k Home
before=$(resident_kib "$pid")
head -c $((64 << 20)) /dev/zero | tr '\0' 7 | wl-copy
key -M ctrl v -m ctrl
sleep 1
copies '$00f0f8ff' || fail "the window did not answer after 64 MiB were pasted"
after=$(resident_kib "$pid")
[ $((after - before)) -lt $((20 << 10)) ] ||
  fail "64 MiB pasted took $((after - before)) KiB more"
echo "ok: 64 MiB pasted, the window answers with $((after - before)) KiB more"

red_then_more() { printf '#ff0000'; head -c 2000 /dev/zero | tr '\0' ' '; printf 'and then some text'; }
key -k Home
red_then_more | wl-copy
key -M ctrl v -m ctrl
copies '$00f0f8ff' || fail "a colour with 2000 blanks and text behind it was read as a colour"
echo "ok: a colour with 2000 blanks and text behind it is refused"
# And in the filter field: what it holds afterwards, selected and copied,
# is what was typed before.
red_then_more | wl-copy
key -M ctrl f -m ctrl
key x
key -M ctrl v -m ctrl
key -M ctrl a -m ctrl
copies x || fail "the filter field took a colour with 2000 blanks and text behind it"
key -k Escape
echo "ok: the filter field refuses it too"

# The primary selection, read as a middle click in a text field reads it,
# by the clipboard reader of a program of the test's own, at each key: it
# tells how long its event loop went without turning meanwhile.
QT_QPA_PLATFORM=wayland "$primary_program" >"$runtime/primary.out" 2>"$runtime/primary.err" &
pids+=($!)
wait_for grep -q focused "$runtime/primary.out" || fail "the reader never had the keyboard"
primary_reads() { grep -c ' after ' "$runtime/primary.out"; }
reads_past() { [ "$(primary_reads)" -gt "$1" ]; }
read_primary() { # prints what the reader said of one read
  local before
  before=$(primary_reads)
  wtype r
  wait_for reads_past "$before" || fail "the reader did not read: $(cat "$runtime/primary.err")"
  grep ' after ' "$runtime/primary.out" | tail -1
}
printf '#dc143d' | wl-copy --primary
said=$(read_primary)
case $said in "text #dc143d after"*) ;; *) fail "the primary selection read as: $said" ;; esac
red_then_more | wl-copy --primary
said=$(read_primary)
case $said in "too long after"*) ;; *) fail "2000 blanks in the primary selection read as: $said" ;; esac
echo "ok: the primary selection is read, and refused with 2000 blanks"
swaymsg "[app_id=\"$app\"] focus" >/dev/null
wait_for focused_app "$app" || fail "the window did not take the keyboard back"
# And a middle click in the filter field itself: what the field holds
# afterwards, selected and copied, tells what was pasted.
# The keys come from wtype and the click from another client, so on a
# busy machine the compositor may take the click before the key ahead of
# it: the field is set to "x" and clicked anew until what it holds says
# the click came after the key, a few times at most.
# The primary selection is offered after "x" is typed, since selecting
# the field's text makes the window its owner.
zz() { printf 'zz'; }
middle_click_pastes() { # EXPECTED SELECTION: the field's text once "x", the
  # primary selection SELECTION prints, and the click are in
  local _
  for _ in 1 2 3; do
    key -M ctrl a -m ctrl
    key x
    "$2" | wl-copy --primary
    middle_click_filter
    key -M ctrl a -m ctrl
    copies "$1" && return 0
  done
  return 1
}
key -M ctrl f -m ctrl
middle_click_pastes xzz zz || fail "a middle click in the filter field did not paste the primary selection"
middle_click_pastes x red_then_more ||
  fail "a middle click in the filter field took 2000 blanks from the primary selection"
key -k Escape
echo "ok: a middle click in the filter field pastes the primary selection, and refuses 2000 blanks"

if [ "$own_pace" != 1 ]; then
  echo "skip: an owner that never answers holds Qt's own reading of the clipboard"
  exit 0
fi
QT_QPA_PLATFORM=wayland "$owner_program" >"$runtime/owner.out" 2>"$runtime/owner.err" &
pids+=($!)
wait_for grep -q focused "$runtime/owner.out" || fail "the owner never had the keyboard"
key -k o
wait_for grep -q owned "$runtime/owner.out" || fail "the owner did not take the clipboard: $(cat "$runtime/owner.err")"
swaymsg "[app_id=\"$app\"] focus" >/dev/null
wait_for focused_app "$app" || fail "the window did not take the keyboard back"
sleep 0.5
before=$(resident_kib "$pid")
# Qt's own reading holds the window a second from the first (the others
# it answers from what it kept of that one), so Ctrl+C's copy could not
# come within a second of it. Keys typed in quick succession by separate
# wtype processes can lose their Ctrl, hence the pauses.
first=$(now_ms)
for _ in 1 2 3; do wtype -M ctrl v -m ctrl; sleep 0.1; done
copies '$00f0f8ff' 1 "$first" ||
  fail "the window did not answer while the clipboard's owner was silent"
after=$(resident_kib "$pid")
[ $((after - before)) -lt $((20 << 10)) ] || fail "a silent owner took $((after - before)) KiB more"
kill -0 "$pid" || fail "the program ended: $(cat "$runtime/stderr")"
echo "ok: three Ctrl+V from an owner that never answers, and the window answers at once"

# The filter field's paste is read the same way.
key -M ctrl f -m ctrl
first=$(now_ms)
wtype -M ctrl v -m ctrl
sleep 0.1
key -k Escape # back to the rows
copies '$00f0f8ff' 1 "$first" ||
  fail "the filter field held the window while the clipboard's owner was silent"
kill -0 "$pid" || fail "the program ended: $(cat "$runtime/stderr")"
echo "ok: Ctrl+V in the filter field from an owner that never answers, and the window answers at once"

# An owner of the primary selection that never answers: the read gives up
# within about a second, the event loop turning all the while. The filter
# field has the window's focus first: showing it selects what it holds,
# which makes the window the primary selection's owner until the silent
# owner takes it.
key -M ctrl f -m ctrl
key x
QT_QPA_PLATFORM=wayland "$owner_program" --primary >"$runtime/primary-owner.out" 2>"$runtime/primary-owner.err" &
pids+=($!)
wait_for grep -q focused "$runtime/primary-owner.out" || fail "the primary selection's owner never had the keyboard"
key -k o
wait_for grep -q owned "$runtime/primary-owner.out" ||
  fail "the owner did not take the primary selection: $(cat "$runtime/primary-owner.err")"
swaymsg '[app_id="primaryreader"] focus' >/dev/null
wait_for focused_app primaryreader || fail "the reader did not take the keyboard back"
sleep 0.5
said=$(read_primary)
case $said in "no answer after"*) ;; *) fail "a silent primary selection read as: $said" ;; esac
waited=$(echo "$said" | sed -E 's/.* after ([0-9]+) ms.*/\1/')
held=$(echo "$said" | sed -E 's/.* at most ([0-9]+) ms.*/\1/')
[ "$waited" -lt 2000 ] || fail "a silent primary selection was waited on $waited ms"
[ "$held" -lt 500 ] || fail "a silent primary selection held the event loop $held ms"
echo "ok: a primary selection's owner that never answers: no answer after $waited ms, the loop held at most $held ms"

# And a middle click in the filter field, the same owner silent.
swaymsg "[app_id=\"$app\"] focus" >/dev/null
wait_for focused_app "$app" || fail "the window did not take the keyboard back"
sleep 0.5
first=$(now_ms)
middle_click_filter
key -k Escape # back to the rows
copies '$00f0f8ff' 1 "$first" ||
  fail "a middle click in the filter field held the window while the primary selection's owner was silent"
kill -0 "$pid" || fail "the program ended: $(cat "$runtime/stderr")"
echo "ok: a middle click in the filter field from an owner that never answers, and the window answers at once"
