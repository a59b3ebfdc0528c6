#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""Every code point of Unicode through the excerpt: those of the
categories that show nothing or act instead (Cc, Cf, Zl, Zp, Co, Cn) must
come out as escapes, every other one as itself. The categories are
Python's own copy of the Unicode Character Database (unicodedata), not
Qt's, from which the program takes them.

Usage: unicode_categories.py PROBE"""

import subprocess
import sys
import unicodedata

HIDDEN = {'Cc', 'Cf', 'Zl', 'Zp', 'Co', 'Cn'}
SHORT = {'\n': '\\n', '\t': '\\t', '\r': '\\r', '\x1b': '\\e'}


def escape(cp):
    c = chr(cp)
    if c in SHORT:
        return SHORT[c]
    if cp < 0x80:
        return '\\x%02X' % cp
    return ('\\u%04X' if cp <= 0xFFFF else '\\U%08X') % cp


def main():
    # Surrogates are no UTF-8 and the newline ends the probe's lines;
    # each code point stands between two letters, so that it is seen in
    # the middle of a text.
    points = [cp for cp in range(0x110000)
              if not 0xD800 <= cp <= 0xDFFF and cp != 0x0A]
    text = ''.join('a%sb\n' % chr(cp) for cp in points)
    out = subprocess.run([sys.argv[1]], input=text.encode(), capture_output=True,
                         check=True).stdout.decode().split('\n')
    assert len(out) == len(points) + 1, (len(out), len(points))
    wrong = 0
    counts = {}
    for cp, shown in zip(points, out):
        category = unicodedata.category(chr(cp))
        hidden = category in HIDDEN
        counts[category] = counts.get(category, 0) + hidden
        expected = 'a%sb' % (escape(cp) if hidden else chr(cp))
        if shown != expected:
            wrong += 1
            if wrong <= 20:
                print('U+%04X (%s): shown as %r, not %r' % (cp, category, shown, expected))
    print('Unicode %s: %d code points, %s escaped; %d shown otherwise than their category says'
          % (unicodedata.unidata_version, len(points),
             ', '.join('%s %d' % kv for kv in sorted(counts.items()) if kv[1]), wrong))
    return 1 if wrong else 0


if __name__ == '__main__':
    sys.exit(main())
