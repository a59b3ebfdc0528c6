#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""Each ready-made copy format, filled in for clCrimson, read back as its
own language reads it: the colour must be CSS's published crimson,
#dc143c = rgb(220, 20, 60). C's hex number and Qt's QColor are compiled
and run (where a compiler and Qt's headers are there); Python
evaluates what is Python or means the same in Python (a tuple, keyword
arguments); a TColor is
read by its published layout, $00BBGGRR with red in the lowest byte;
Compose's Color(Long) is 0xAARRGGBB; SwiftUI's Color(red:green:blue:)
takes each channel from 0 to 1. A ready-made format without a reader
here fails, so none goes unchecked.

Usage: readymade_check.py PROBE"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

CRIMSON = (220, 20, 60)  # CSS Color 4's named colour crimson, #dc143c


def from_rgb_int(v):
    return (v >> 16) & 255, (v >> 8) & 255, v & 255


def css_custom_property(text):
    # A declaration: --name: value; with crimson's CSS name.
    m = re.fullmatch(r"--([a-z]+): #([0-9a-f]{6});", text)
    assert m, text
    assert m.group(1) == "crimson", m.group(1)
    return from_rgb_int(int(m.group(2), 16))


def compiled(compiler, flags, source_text):
    """What a C or C++ program prints, compiled and run, as numbers."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "probe" + (".cpp" if compiler.endswith("++") else ".c"))
        program = os.path.join(folder, "probe")
        with open(source, "w") as f:
            f.write(source_text)
        subprocess.run([compiler, "-o", program, source] + flags, check=True, timeout=120)
        out = subprocess.run([program], capture_output=True, text=True, check=True,
                             timeout=60).stdout
        return tuple(int(part) for part in out.split())


def qt_qcolor(text):
    # Compiled against Qt where its headers are there, else by its
    # signature, QColor(int r, int g, int b, int a = 255).
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "Qt6Gui"], capture_output=True,
                           text=True).stdout.split()
    compiler = shutil.which("c++")
    if flags and compiler:
        return compiled(compiler, ["-std=c++17", "-fPIC"] + flags,
                        "#include <QColor>\n#include <cstdio>\nint main() { const QColor c = %s;"
                        " std::printf(\"%%d %%d %%d\\n\", c.red(), c.green(), c.blue()); }\n"
                        % text)

    def QColor(r, g, b, a=255):
        assert a == 255
        return (r, g, b)
    return eval(text, {"QColor": QColor, "__builtins__": {}})


def c_hex(text):
    # Compiled and run as C where a compiler is there; a C hexadecimal
    # integer literal is also Python's.
    assert re.fullmatch(r"0x[0-9a-fA-F]+", text), text
    compiler = shutil.which("cc")
    if compiler is None:
        return from_rgb_int(eval(text, {"__builtins__": {}}))
    return compiled(compiler, [],
                    "#include <stdio.h>\nint main(void) { unsigned long v = %s;"
                    " printf(\"%%lu %%lu %%lu\\n\", v >> 16 & 255, v >> 8 & 255, v & 255);"
                    " return 0; }\n" % text)


def pascal_tcolor(text):
    m = re.fullmatch(r"TColor\(\$([0-9A-Fa-f]{8})\)", text)
    assert m, text
    v = int(m.group(1), 16)
    assert v >> 24 == 0, "a system colour, not an RGB one"
    return v & 255, (v >> 8) & 255, (v >> 16) & 255


def swift(text):
    def Color(red, green, blue):
        return tuple(round(c * 255) for c in (red, green, blue))
    python = re.sub(r"(\w+): ", r"\1=", text)
    return eval(python, {"Color": Color, "__builtins__": {"round": round, "tuple": tuple}})


def kotlin_compose(text):
    m = re.fullmatch(r"Color\((0x[0-9A-Fa-f]{8})\)", text)
    assert m, text
    v = int(m.group(1), 16)
    assert v >> 24 == 0xFF, "opaque"
    return from_rgb_int(v & 0xFFFFFF)


def python_tuple(text):
    value = eval(text, {"__builtins__": {}})
    assert isinstance(value, tuple), text
    return value


READERS = {
    "CSS custom property": css_custom_property,
    "Qt QColor": qt_qcolor,
    "C hex": c_hex,
    "Pascal TColor": pascal_tcolor,
    "Swift": swift,
    "Kotlin/Compose": kotlin_compose,
    "Python tuple": python_tuple,
}


def main():
    out = subprocess.run([sys.argv[1]], capture_output=True, text=True, check=True,
                         timeout=60).stdout
    failures = 0
    seen = set()
    for line in out.splitlines():
        name, text = line.split("\t", 1)
        seen.add(name)
        reader = READERS.get(name)
        if reader is None:
            print(f"FAIL {name}: no reader for {text!r}")
            failures += 1
            continue
        try:
            got = tuple(reader(text))
        except Exception as error:  # a text its language cannot read
            print(f"FAIL {name}: {text!r}: {error}")
            failures += 1
            continue
        if got != CRIMSON:
            print(f"FAIL {name}: {text!r} is {got}, not {CRIMSON}")
            failures += 1
        else:
            print(f"ok   {name}: {text}")
    for name in READERS.keys() - seen:
        print(f"FAIL {name}: not offered")
        failures += 1
    sys.exit(1 if failures else 0)


main()
