# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
# The rows through the accessibility bus, as a screen reader reads them:
# the scroll box is a list named "Colours"; while it has the keyboard focus
# the current row is the one focused object, named by its meaning, and it
# follows the arrow keys, a typed search and a sort; every opening of the
# row menu names each of its entries as the arrows reach it; each line of
# the details pane reads whole, every character of it inside the pane and
# on the screen. Every key is followed by waiting for what it does to show
# on the bus, within a deadline long enough for a sanitized build on two
# busy cores.
#   rows_by_atspi.py PROGRAM [--screen WIDTHxHEIGHT] [--scale FACTOR] [--pane-only]
# --pane-only: the pane's lines alone, for the screens and scales where
# they are the question.
import argparse
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

parser = argparse.ArgumentParser()
parser.add_argument("program")
parser.add_argument("--screen", default="1280x1024")
parser.add_argument("--scale")
parser.add_argument("--pane-only", action="store_true")
arguments = parser.parse_args()
program = arguments.program
failures = []


def check(what, ok, detail=""):
    print(("ok: " if ok else "FAIL: ") + what + (f" ({detail})" if detail and not ok else ""))
    if not ok:
        failures.append(what)


# How long the program may take to come up: a first start of a sanitized
# build on two busy cores takes well over ten seconds. Once it is up, any
# one effect is given DEADLINE: a check that fails costs that, and the
# whole run stays inside the test's own time limit.
START_DEADLINE = 60
DEADLINE = 15


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=False)


# The objects that gained the focus, in turn, as the bus told them: listened
# for before the program starts, so that it knows from the first that
# someone listens.
# What each object was is asked as its event comes: the item of a menu
# is gone once the menu has closed.
class Focused:
    def __init__(self, source):
        self.source = source
        try:
            self.name = source.name
            self.role = source.getRoleName()
            self.parent_object = source.parent
            self.parent = self.parent_object.name if self.parent_object else None
        except Exception:  # gone already: heard, but as nothing
            self.name = self.role = self.parent = self.parent_object = None


focus_events = []


def focus_gained(event):
    if event.detail1:
        focus_events.append(Focused(event.source))


pyatspi.Registry.registerEventListener(focus_gained, "object:state-changed:focused")

# What the bus told of changed descriptions and names, as (role, name,
# the new text), asked as each event comes.
told = []


def property_changed(event):
    try:
        text = event.source.description if event.type.endswith("description") \
            else event.source.name
        told.append((event.source.getRoleName(), event.source.name, text))
    except Exception:  # gone already
        pass


# The items the bus said were added to a list, as (the list's name, the
# item's name).
added = []


def child_added(event):
    try:
        if event.type.endswith(":add") and event.any_data is not None:
            added.append((event.source.name, event.any_data.name))
    except Exception:  # gone already
        pass


pyatspi.Registry.registerEventListener(child_added, "object:children-changed")
pyatspi.Registry.registerEventListener(property_changed,
                                       "object:property-change:accessible-description",
                                       "object:property-change:accessible-name")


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


def color_list(app):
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


def press(*args, seconds=DEADLINE):
    """An xdotool key command that moves the focus, then the wait until
    the bus has told that it moved; what gained the focus, or None."""
    told = len(focus_events)
    xdotool(*args)
    if wait_for(lambda: len(focus_events) > told, seconds):
        return focus_events[-1]
    return None


def last_focused_name():
    return focus_events[-1].name if focus_events else None


def row_name(identifier, r, g, b, value, decimal):
    return f"{identifier}, red {r}, green {g}, blue {b}, {value}, {decimal}"


def visible_window(name):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def status_bar(app):
    """The status line, while it is shown."""
    found = find(app, lambda n: n.getRoleName() == "status bar", deepest=3)
    return found if showing(found) else None


def status_says(app, text):
    """Whether the status line is shown and reads text."""
    bar = status_bar(app)
    return bar is not None and bar.name == text


def details(app):
    return find(app, lambda n: n.name == "Details")


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def pane_lines(app):
    pane = details(app)
    if not showing(pane):
        return []
    return [pane.getChildAtIndex(i).name for i in range(pane.childCount)]


def inside(box, x, y, w, h):
    return w > 0 and h > 0 and x >= box[0] and y >= box[1] and x + w <= box[0] + box[2] \
        and y + h <= box[1] + box[3]


# Qt gives the bus places in its own pixels, the screen's divided by the
# scale factor.
screen_width, screen_height = (int(int(n) / float(arguments.scale or 1))
                               for n in arguments.screen.split("x"))


def focus_in_pane(event):
    return event is not None and event.role == "list item" and event.parent == "Details"


def focus_in_rows(event):
    return event is not None and event.role == "list item" and event.parent == "Colours"


def walk_pane(app, rows, what):
    """Every line of the pane, the keyboard bringing each into view in
    turn: read whole through the text interface, each character inside
    the pane and the pane on the screen. Ends with the focus back on the
    rows."""
    pane = details(app)
    # The pane is the last stop of the window's Tab order.
    event = None
    for _ in range(12):
        event = press("key", "shift+Tab")
        if focus_in_pane(event):
            break
    check(f"{what}: Shift+Tab from the rows reaches the pane's lines", focus_in_pane(event),
          event.name if event else "no focus event")
    if not focus_in_pane(event):
        return
    count = pane.childCount
    names = [pane.getChildAtIndex(i).name for i in range(count)]
    if event.name != names[0]:
        event = press("key", "Home")
    box = pane.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    box = (box.x, box.y, box.width, box.height)
    screen = (0, 0, screen_width, screen_height)
    check(f"{what}: the pane is whole on the screen", inside(screen, *box),
          str(box))
    faults, spelt = [], 0
    for i in range(count):
        if event is None or event.name != names[i]:
            faults.append(f"line {i} {names[i]!r} not focused: {event.name if event else None}")
            break
        item = pane.getChildAtIndex(i)
        text = item.queryText()
        if text.getText(0, -1) != names[i] or text.characterCount != len(names[i]):
            faults.append(f"{names[i]!r} reads {text.getText(0, -1)!r}")
        for c in range(text.characterCount):
            if names[i][c].isspace():
                continue
            spelt += 1
            extents = text.getCharacterExtents(c, pyatspi.DESKTOP_COORDS)
            if not inside(box, *extents):
                faults.append(f"{names[i]!r} character {c} at {tuple(extents)}")
                break
        if i + 1 < count:
            event = press("key", "Down")
    check(f"{what}: each of the {count} lines focused in turn reads whole, every character "
          "inside the pane", count >= 17 and spelt > 200 and not faults,
          f"{spelt} characters, {faults[:3]}")
    # From the pane, Tab goes round to the rows.
    event = press("key", "Tab")
    check(f"{what}: Tab from the pane goes back to the rows", focus_in_rows(event),
          event.name if event else "no focus event")


def show_pane(app, line):
    """F9, then the wait until the pane reads line."""
    xdotool("key", "F9")
    lines = wait_for(lambda: (lambda l: l if line in l else None)(pane_lines(app))) \
        or pane_lines(app)
    return lines


def menu_heard():
    """One opening of the row menu from the keyboard: its entries as the
    bus lists them, and each entry's name as the bus told it when the
    arrows reached it; the menu closed again. A popup menu is no child of
    the application: it is found, as a screen reader finds it, as the
    parent of the entry the first arrow focuses."""
    xdotool("key", "Menu")
    event = press("key", "Down")
    menu = event.parent_object if event is not None and event.role == "menu item" else None
    if menu is None:
        xdotool("key", "Escape")
        return None, None
    entries = []
    for i in range(menu.childCount):
        entry = menu.getChildAtIndex(i)
        if entry is None:  # an entry the bus cannot reach
            entries.append(None)
        elif entry.getRoleName() != "separator" and entry.getState().contains(
                pyatspi.STATE_ENABLED):
            entries.append(entry.name)
    heard = [event.name]
    while len(heard) < len(entries):
        # An entry that says nothing is heard as nothing, within seconds;
        # the entries after it are not waited for.
        event = press("key", "Down", seconds=10)
        if event is None:
            heard += [None] * (len(entries) - len(heard))
            break
        heard.append(event.name)
    xdotool("key", "Escape")
    wait_for(lambda: not showing(menu))
    return entries, heard


def relative_luminance(r, g, b):
    """WCAG 2.x relative luminance of an sRGB colour."""
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(one, other):
    lighter, darker = sorted((relative_luminance(*one), relative_luminance(*other)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def row_color(name):
    """The identifier and the red, green and blue a row's name tells."""
    parts = [p.strip() for p in name.split(",")]
    values = dict(p.split(" ", 1) for p in parts[1:4])
    return parts[0], (int(values["red"]), int(values["green"]), int(values["blue"]))


def choose_in_row_menu(*path):
    """The row menu opened from the keyboard, and the entry at the end of
    path (a submenu's title, then its entry) chosen by its own action, as
    a screen reader does; the menu closed again. False where an entry of
    the path is not found."""
    xdotool("key", "Menu")
    event = press("key", "Down")
    node = event.parent_object if event is not None and event.role == "menu item" else None
    for title in path:
        children = [node.getChildAtIndex(i) for i in range(node.childCount)] if node else []
        item = next((c for c in children if c is not None and c.name == title), None)
        if item is None:
            node = None
            break
        node = item.getChildAtIndex(0) if title != path[-1] else item
    chosen = False
    if node is not None:
        actions = node.queryAction()
        names = [actions.getName(i).lower() for i in range(actions.nActions)]
        if "press" in names:
            chosen = actions.doAction(names.index("press"))
    menu = event.parent_object if event is not None else None
    xdotool("key", "Escape")
    if menu is not None:
        wait_for(lambda: not showing(menu))
    return bool(chosen)


environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   PULSE_SERVER="unix:/nonexistent", QT_QPA_PLATFORM="xcb")
if arguments.scale:
    environment["QT_SCALE_FACTOR"] = arguments.scale
process = subprocess.Popen([program], env=environment)
try:
    app = wait_for(application, START_DEADLINE)
    check("the program is on the accessibility bus", app is not None)
    rows = wait_for(lambda: (lambda l: l if l is not None and l.childCount == 140 else None)(
        color_list(app)), START_DEADLINE) if app else None
    check("the scroll box is a list named Colours with 140 items", rows is not None)
    if rows is None:
        sys.exit(1)
    window = wait_for(lambda: visible_window("Morvane"), START_DEADLINE)
    check("the window is mapped", window is not None)
    if window is None:
        sys.exit(1)
    # With no key pressed, the first control to have the focus is row 1,
    # the current row: the window itself holds it until the rows are there,
    # no button is announced before them.
    xdotool("windowactivate", "--sync", window)
    aliceblue = row_name("clAliceblue", 240, 248, 255, "$00f0f8ff", 15792383)
    wait_for(lambda: any(e.role == "list item" for e in focus_events))
    # Qt tells the list's own focus just before its current row's.
    controls = [e for e in focus_events if e.role not in ("frame", "window", "filler", "panel")
                and not (e.role == "list" and e.name == "Colours")]
    check("with no key pressed the first focus is row 1 of Colours",
          bool(controls) and controls[0].role == "list item" and controls[0].name == aliceblue
          and controls[0].parent == "Colours", str([(e.role, e.name) for e in focus_events]))
    name, names = focused_row(app, rows)
    check("row 1 is the one focused object", name == aliceblue, str(names))

    def focused_on(expected):
        return wait_for(lambda: (lambda f: f if f[0] == expected else None)(
            focused_row(app, rows))) or focused_row(app, rows)

    def type_to_row(typed, identifier):
        """Escape ends any search before; then typed, until the row of
        identifier is the focused one."""
        xdotool("key", "Escape")
        xdotool("type", "--delay", "50", typed)
        reached = wait_for(lambda: (lambda f: f if f[0] and f[0].startswith(
            identifier + ",") else None)(focused_row(app, rows)))
        check(f"typing {typed} focuses {identifier}", reached is not None)

    if arguments.pane_only:
        where = f"{arguments.screen}" + (f" at scale {arguments.scale}" if arguments.scale else "")
        # The rows whose lines were longest, a vision simulated (Ctrl+1)
        # for the confusable pairs: each reached by typing its name.
        xdotool("key", "ctrl+1")
        shown = False
        for typed, identifier, line in [
                ("mediumsp", "clMediumSpringGreen", "CSS mediumspringgreen is #00fa9a, ΔE"),
                ("mediumpu", "clMediumPurple", "ΔE 53.90"),
                ("ltcy", "clLtCyan", "Confusable with clGhostWhite, ΔE 1.55")]:
            type_to_row(typed, identifier)
            if not shown:
                # The simulation is on once the pane names it.
                show_pane(app, identifier)
                lines = wait_for(lambda: (lambda l: l if any(
                    n.startswith("Protanopia: ") for n in l) else None)(pane_lines(app))) \
                    or pane_lines(app)
                check("Ctrl+1 simulates protanopia in the pane",
                      any(n.startswith("Protanopia: ") for n in lines), str(lines))
                shown = True
            lines = wait_for(lambda: (lambda l: l if any(line in n for n in l) else None)(
                pane_lines(app))) or pane_lines(app)
            check(f"the pane of {identifier} holds {line!r}", any(line in n for n in lines),
                  str(lines))
            walk_pane(app, rows, f"{identifier} on {where}")
        sys.exit(1 if failures else 0)

    first = rows.getChildAtIndex(0)
    check("each row item holds its five controls", first.childCount == 5,
          str(first.childCount))
    swatch = first.getChildAtIndex(1)
    check("the swatch is named by its identifier", swatch.name == "clAliceblue", swatch.name)
    value = first.getChildAtIndex(4)
    check("the value label keeps its hint",
          value.description == "Double click to copy the value to the clipboard",
          value.description)

    cases = [
        (["Down"], row_name("clAntiquewhite", 250, 235, 215, "$00faebd7", 16444375)),
        (["Down", "Up"], row_name("clAntiquewhite", 250, 235, 215, "$00faebd7", 16444375)),
        (["End"], row_name("clYellowGreen", 154, 205, 50, "$009acd32", 10145074)),
        (["Home"], aliceblue),
    ]
    for pressed, expected in cases:
        for k in pressed:
            press("key", k)
        name, names = focused_on(expected)
        check(f"after {' '.join(pressed)} the focused row is {expected.split(',')[0]}",
              name == expected, str(names))

    # Every opening of the row menu: each entry the arrows reach is named
    # on the bus, the features' entries after the copies too.
    openings = [menu_heard() for _ in range(3)]
    entries, heard = openings[0]
    check("the row menu opens with the Menu key, its entries on the bus",
          entries is not None and len(entries) > 10
          and {"Export palette...", "Colour vision"} <= set(entries), str(entries))
    for number, (entries, heard) in enumerate(openings, 1):
        check(f"opening {number} of the row menu names every entry as the arrows reach it",
              entries is not None and heard == entries, f"{entries} heard as {heard}")
    name, names = focused_on(aliceblue)
    check("after the menu the focus is back on row 1", name == aliceblue, str(names))

    crimson = row_name("clCrimson", 220, 20, 60, "$00dc143c", 14423100)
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
    lines = show_pane(app, "On white: 4.99:1, AA")
    check("F9 shows the details with clCrimson's contrast on white",
          "On white: 4.99:1, AA" in lines, str(lines))
    check("and on black", "On black: 4.21:1, AA large" in lines, str(lines))
    pane = details(app)
    check("the pane is a list", pane is not None and pane.getRoleName() == "list",
          pane.getRoleName() if pane else "")
    walk_pane(app, rows, "clCrimson")
    # The pane follows the current row, and says so over the bus.
    name, names = focused_on(crimson)
    xdotool("key", "Down")
    moved = wait_for(lambda: (lambda f: f[0] if f[0] and f[0] != crimson else None)(
        focused_row(app, rows)))
    first = wait_for(lambda: (lambda n: n if n and n != "clCrimson" else None)(
        pane.getChildAtIndex(0).name if pane and pane.childCount else None))
    check("after Down the pane reads the new current row",
          moved is not None and first == moved.split(",")[0], f"{first} for {moved}")
    xdotool("key", "F9")
    check("F9 again hides the details", wait_for(lambda: not showing(details(app))))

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
    check("the status bar says 20 of 140 colours match blue",
          wait_for(lambda: status_says(app, "20 of 140 colours match blue")),
          status_bar(app).name if status_bar(app) else "no status bar shown")
    # A text that leaves nothing is heard where the user types it, as the
    # field's description changes; the empty list holds it as its one item,
    # where the list draws it, and the status bar says it.
    nothing = "No colour matches bluezzz"
    xdotool("type", "--delay", "50", "zzz")
    heard = wait_for(lambda: any(n == "Filter" and t == nothing for _, n, t in told))
    check("typing zzz the filter field's description becomes what the list says", heard,
          str(told[-5:]))
    said = wait_for(lambda: (lambda c: c if c is not None and c.name == nothing else None)(
        rows.getChildAtIndex(0) if rows.childCount == 1 else None))
    check("the empty list's one item reads No colour matches bluezzz",
          said is not None and said.getRoleName() in ("label", "static"),
          f"{rows.childCount} items" + (f", {said.getRoleName()}" if said else ""))
    check("and the list's description says it", rows.description == nothing, rows.description)
    check("the bus told that the item came",
          wait_for(lambda: ("Colours", nothing) in added), str(added[-5:]))
    check("and the status bar", wait_for(lambda: status_says(app, nothing)),
          status_bar(app).name if status_bar(app) else "no status bar shown")
    check("the status bar's change is told on the bus",
          any(r == "status bar" and t == nothing for r, _, t in told), str(told[-5:]))
    xdotool("key", "Escape")
    wait_for(lambda: rows.childCount == 140)
    check("Escape brings back 140 rows", rows.childCount == 140, str(rows.childCount))

    # Only the rows legible on the background, as WCAG's formula finds them
    # from the colours the rows tell: on white at AA, on black at AA, then
    # on black at AAA; each in the rows' order, the list saying how many.
    everything = [row_color(rows.getChildAtIndex(i).name) for i in range(rows.childCount)]
    for path, ground, least, level in [
            (("Background", "Only legible on the background"), (255, 255, 255), 4.5,
             "white (AA)"),
            (("Background", "Black"), (0, 0, 0), 4.5, "black (AA)"),
            (("Background", "AAA"), (0, 0, 0), 7.0, "black (AAA)")]:
        expected = [n for n, rgb in everything if contrast(rgb, ground) >= least]
        said = f"{len(expected)} of 140 colours legible on {level}"
        check(f"the row menu's {' > '.join(path)} is there", choose_in_row_menu(*path))
        wait_for(lambda: rows.description == said and rows.childCount == len(expected))
        shown = [row_color(rows.getChildAtIndex(i).name)[0] for i in range(rows.childCount)]
        check(f"legible on {level}: the {len(expected)} rows WCAG's formula finds", 
              shown == expected, f"{shown} against {expected}")
        check(f"and the list says {said}", rows.description == said, rows.description)
        check(f"and the status bar says {said}", wait_for(lambda: status_says(app, said)),
              status_bar(app).name if status_bar(app) else "no status bar shown")
    check("the row menu's Background > Only legible on the background is there again",
          choose_in_row_menu("Background", "Only legible on the background"))
    wait_for(lambda: rows.childCount == 140)
    check("turned off, the filter brings back 140 rows", rows.childCount == 140,
          str(rows.childCount))

    # A constant as the background: clNavy's own, chosen on its row; the
    # pane of clCrimson then reads its contrast on clNavy as WCAG's
    # formula gives it.
    for typed, identifier in [("navy", "clNavy"), ("crimson", "clCrimson")]:
        type_to_row(typed, identifier)
        if identifier == "clNavy":
            check("the row menu's Background > Use as background is there",
                  choose_in_row_menu("Background", "Use as background"))
    ratio = contrast((220, 20, 60), (0, 0, 128))  # clCrimson on clNavy
    grade = "AAA" if ratio >= 7 else "AA" if ratio >= 4.5 else "AA large" if ratio >= 3 \
        else "fail"
    line = f"On clNavy: {ratio:.2f}:1, {grade}"
    lines = show_pane(app, line)
    check(f"on clNavy the pane of clCrimson reads {line!r}", line in lines, str(lines))
    xdotool("key", "F9")
    check("F9 hides the details again", wait_for(lambda: not showing(details(app))))

    # A simulated vision is said in the status bar, and goes with it.
    xdotool("key", "ctrl+2")
    check("Ctrl+2: the status bar says Contrast on clNavy; simulating deuteranopia",
          wait_for(lambda: status_says(app, "Contrast on clNavy; simulating deuteranopia")),
          status_bar(app).name if status_bar(app) else "no status bar shown")
    xdotool("key", "ctrl+0")
    check("Ctrl+0: the status bar says Contrast on clNavy again",
          wait_for(lambda: status_says(app, "Contrast on clNavy")),
          status_bar(app).name if status_bar(app) else "no status bar shown")

    press("key", "Tab")
    name, names = wait_for(lambda: (lambda f: f if f[0] is None and f[1] else None)(
        focused_row(app, rows))) or focused_row(app, rows)
    check("with the focus on a button no row is focused",
          name is None and not any(n.startswith("cl") for n in names), str(names))
finally:
    process.terminate()
    process.wait(10)

sys.exit(1 if failures else 0)
