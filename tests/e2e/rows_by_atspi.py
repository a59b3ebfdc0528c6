# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# The rows through the accessibility bus, as a screen reader reads them:
# the scroll box is a list named "Colours"; while it has the keyboard focus
# the current row is the one focused object, named by its meaning, and it
# follows the arrow keys, a typed search and a sort. Every key is followed
# by waiting for what it does to show on the bus, within a deadline long
# enough for a sanitized build on two busy cores.
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program = sys.argv[1]
failures = []


def check(what, ok, detail=""):
    print(("ok: " if ok else "FAIL: ") + what + (f" ({detail})" if detail and not ok else ""))
    if not ok:
        failures.append(what)


# How long any one effect may take to show: a first start of a sanitized
# build on two busy cores takes well over ten seconds.
DEADLINE = 60


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False)


# The objects that gained the focus, in turn, as the bus told them: listened
# for before the program starts, so that it knows from the first that
# someone listens.
focus_events = []


def focus_gained(event):
    if event.detail1:
        focus_events.append(event.source)


pyatspi.Registry.registerEventListener(focus_gained, "object:state-changed:focused")


def deliver_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(find, seconds=DEADLINE):
    """What find returns once it is true, asked again (and the bus's events
    taken in) until the deadline; its last answer if it never is."""
    deadline = time.monotonic() + seconds
    while True:
        deliver_events()
        found = find()
        if found or time.monotonic() >= deadline:
            return found
        time.sleep(0.02)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "colorpalette":
            return app
    return None


def find(node, wanted, depth=0, deepest=6):
    """The first object below node, depth first, that wanted accepts."""
    if node is None or depth > deepest:
        return None
    if wanted(node):
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), wanted, depth + 1, deepest)
        if found:
            return found
    return None


def colour_list(app):
    return find(app, lambda n: n.getRoleName() == "list" and n.name == "Colours", deepest=4)


def focused(node, depth=0, found=None):
    """Every object below node that says it has the focus."""
    found = [] if found is None else found
    if node is None or depth > 4:
        return found
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        found.append(node)
    if depth < 4:  # each question is a round trip to the program
        for i in range(node.childCount):
            focused(node.getChildAtIndex(i), depth + 1, found)
    return found


def focused_row(app, rows):
    """The name of the one focused object, if it is a row of the list."""
    objects = focused(app)
    names = [o.name for o in objects]
    if len(objects) != 1 or objects[0].getRoleName() != "list item":
        return None, names
    return objects[0].name, names


def press(*args):
    """An xdotool key command that moves the focus, then the wait until
    the bus has told that it moved."""
    told = len(focus_events)
    xdotool(*args)
    wait_for(lambda: len(focus_events) > told)


def last_focused_name():
    return focus_events[-1].name if focus_events else None


def row_name(identifier, r, g, b, value, decimal):
    return f"{identifier}, red {r}, green {g}, blue {b}, {value}, {decimal}"


def visible_window(name):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   PULSE_SERVER="unix:/nonexistent", QT_QPA_PLATFORM="xcb")
process = subprocess.Popen([program], env=environment)
try:
    app = wait_for(application)
    check("the program is on the accessibility bus", app is not None)
    rows = wait_for(lambda: (lambda l: l if l is not None and l.childCount == 140 else None)(
        colour_list(app))) if app else None
    check("the scroll box is a list named Colours with 140 items", rows is not None)
    if rows is None:
        sys.exit(1)
    first = rows.getChildAtIndex(0)
    check("each row item holds its five controls", first.childCount == 5,
          str(first.childCount))
    swatch = first.getChildAtIndex(1)
    check("the swatch is named by its identifier", swatch.name == "clAliceblue", swatch.name)
    value = first.getChildAtIndex(4)
    check("the value label keeps its hint",
          value.description == "Double click to copy the value to the clipboard",
          value.description)

    window = wait_for(lambda: visible_window("Morvane"))
    check("the window is mapped", window is not None)
    if window is None:
        sys.exit(1)
    # Tab until the rows have the focus, once the window has it.
    xdotool("windowactivate", "--sync", window)
    wait_for(lambda: focus_events)
    aliceblue = row_name("clAliceblue", 240, 248, 255, "$00f0f8ff", 15792383)
    for _ in range(8):
        if last_focused_name() == aliceblue:
            break
        press("key", "Tab")
    name, names = focused_row(app, rows)
    check("Tab reaches the rows: row 1 is the focused object", name == aliceblue, str(names))

    cases = [
        (["Down"], row_name("clAntiquewhite", 250, 235, 215, "$00faebd7", 16444375)),
        (["Down", "Up"], row_name("clAntiquewhite", 250, 235, 215, "$00faebd7", 16444375)),
        (["End"], row_name("clYellowGreen", 154, 205, 50, "$009acd32", 10145074)),
        (["Home"], aliceblue),
    ]
    for pressed, expected in cases:
        for k in pressed:
            press("key", k)
        name, names = wait_for(lambda: (lambda f: f if f[0] == expected else None)(
            focused_row(app, rows))) or focused_row(app, rows)
        check(f"after {' '.join(pressed)} the focused row is {expected.split(',')[0]}",
              name == expected, str(names))

    crimson = row_name("clCrimson", 220, 20, 60, "$00dc143c", 14423100)

    def focused_on(expected):
        return wait_for(lambda: (lambda f: f if f[0] == expected else None)(
            focused_row(app, rows))) or focused_row(app, rows)

    xdotool("type", "--delay", "50", "cri")
    name, names = focused_on(crimson)
    check("a typed search focuses clCrimson", name == crimson, str(names))

    # Sorted by the R button's own action, so the focus stays on the rows.
    buttons = [rows.parent.getChildAtIndex(i) for i in range(rows.parent.childCount)]
    red = next(b for b in buttons if b.getRoleName() == "push button" and b.name == "R")

    def key(name):
        parts = dict(p.strip().split(" ", 1) for p in name.split(",")[1:4])
        return int(parts["red"]), int(parts["green"]), int(parts["blue"])

    def keys():
        return [key(rows.getChildAtIndex(i).name) for i in range(rows.childCount)]

    red.queryAction().doAction(0)
    in_red_order = wait_for(lambda: (lambda k: k == sorted(k))(keys()))
    name, names = focused_on(crimson)
    check("after the R sort the focused row is still clCrimson", name == crimson, str(names))
    check("the items follow the rows into the red order", in_red_order)

    # F9 shows the details of the current row, clCrimson: its contrast
    # lines as a screen reader reads them; F9 again hides the pane.
    def details():
        return find(app, lambda n: n.name == "Details")

    def showing(node):
        return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)

    def pane_lines():
        pane = details()
        if not showing(pane):
            return []
        return [pane.getChildAtIndex(i).name for i in range(pane.childCount)]

    xdotool("key", "F9")
    lines = wait_for(lambda: (lambda l: l if "On white: 4.99:1, AA" in l else None)(
        pane_lines())) or pane_lines()
    check("F9 shows the details with clCrimson's contrast on white",
          "On white: 4.99:1, AA" in lines, str(lines))
    check("and on black", "On black: 4.21:1, AA large" in lines, str(lines))
    pane = details()
    # Each line is an item of the pane's list, read and spelt through the
    # text interface, every character inside the pane as it is on screen.
    check("the pane is a list", pane is not None and pane.getRoleName() == "list",
          pane.getRoleName() if pane else "")
    box = pane.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) if pane else None
    outside, spelt = [], 0
    for i in range(pane.childCount if pane else 0):
        item = pane.getChildAtIndex(i)
        text = item.queryText()
        if text.getText(0, -1) != item.name or text.characterCount != len(item.name):
            outside.append(f"{item.name!r} reads {text.getText(0, -1)!r}")
            continue
        # A line scrolled wholly or partly out of the pane's view is
        # brought in by the keyboard first; these are checked in place.
        ix, iy, iw, ih = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if iy < box.y or iy + ih > box.y + box.height:
            continue
        for c in range(text.characterCount):
            if item.name[c].isspace():
                continue
            spelt += 1
            x, y, w, h = text.getCharacterExtents(c, pyatspi.DESKTOP_COORDS)
            if w <= 0 or x < box.x or y < box.y or x + w > box.x + box.width \
                    or y + h > box.y + box.height:
                outside.append(f"{item.name!r} character {c} at {x},{y} {w}x{h}")
                break
    check("every line in view is read whole, each character inside the pane",
          pane is not None and pane.childCount >= 17 and spelt > 200 and not outside,
          f"{pane.childCount if pane else 0} lines, {spelt} characters, {outside[:3]}")
    # The pane follows the current row, and says so over the bus.
    xdotool("key", "Down")
    moved, _ = focused_row(app, rows)
    first = wait_for(lambda: (lambda n: n if n and n != "clCrimson" else None)(
        pane.getChildAtIndex(0).name if pane and pane.childCount else None))
    check("after Down the pane reads the new current row",
          moved is not None and first == moved.split(",")[0], f"{first} for {moved}")
    xdotool("key", "F9")
    check("F9 again hides the details", wait_for(lambda: not showing(details())))

    # Ctrl+F and "blue": the list holds the 20 rows left, and says so;
    # Escape brings back all 140. The letters are typed once the filter's
    # field has the keyboard, or they would search the rows.
    press("key", "ctrl+f")
    xdotool("type", "--delay", "50", "blue")
    wait_for(lambda: rows.childCount == 20 and rows.description == "20 of 140 colours")
    shown = [rows.getChildAtIndex(i).name.split(",")[0] for i in range(rows.childCount)]
    check("Ctrl+F blue leaves the 20 matching rows",
          len(shown) == 20 and all("blue" in s.lower() for s in shown), str(shown))
    check("and the list says 20 of 140 colours", rows.description == "20 of 140 colours",
          rows.description)
    xdotool("key", "Escape")
    wait_for(lambda: rows.childCount == 140)
    check("Escape brings back 140 rows", rows.childCount == 140, str(rows.childCount))

    press("key", "Tab")
    name, names = wait_for(lambda: (lambda f: f if f[0] is None and f[1] else None)(
        focused_row(app, rows))) or focused_row(app, rows)
    check("with the focus on a button no row is focused",
          name is None and not any(n.startswith("cl") for n in names), str(names))
finally:
    process.terminate()
    process.wait(10)

sys.exit(1 if failures else 0)
