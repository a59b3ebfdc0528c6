#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Colour Palette developers
# SPDX-License-Identifier: MIT
"""An independent model of CSS Color Module Level 4's colour functions,
written from its conversion formulas, matrices and gamut-mapping
algorithm, against which the program's colour-text reader is checked:
the published examples and over a thousand random texts (every notation,
every colour space of color(), angles in each unit, percentages, none,
alpha, colours outside sRGB, numbers at the edges of a double).
The functions CSS clamps rather than maps (rgb(), hsl(), hwb()) are
computed in exact rational arithmetic, so that a component that is
exactly a half step rounds up whatever binary arithmetic makes of it.
For each text the 8-bit colour, the mapped flag, the alpha and the
nearest constant (CIEDE2000, D65 L*a*b* of IEC 61966-2-1) must agree.

Usage: css_color_model.py PROBE BUILTINCOLORS_CPP"""

import math
from fractions import Fraction
import random
import re
import subprocess
import sys

# --- CSS Color 4, section "Sample code for color conversions" ----------

def mul(m, v):
    return [m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3)]

def lin(c):
    a = abs(c)
    v = a / 12.92 if a <= 0.04045 else ((a + 0.055) / 1.055) ** 2.4
    return math.copysign(v, c)

def gam(c):
    a = abs(c)
    v = 12.92 * a if a <= 0.0031308 else 1.055 * a ** (1 / 2.4) - 0.055
    return math.copysign(v, c)

SRGB_TO_XYZ = [[506752 / 1228815, 87881 / 245763, 12673 / 70218],
               [87098 / 409605, 175762 / 245763, 12673 / 175545],
               [7918 / 409605, 87881 / 737289, 1001167 / 1053270]]
XYZ_TO_SRGB = [[12831 / 3959, -329 / 214, -1974 / 3959],
               [-851781 / 878810, 1648619 / 878810, 36519 / 878810],
               [705 / 12673, -2585 / 12673, 705 / 667]]
P3_TO_XYZ = [[608311 / 1250200, 189793 / 714400, 198249 / 1000160],
             [35783 / 156275, 247089 / 357200, 198249 / 2500400],
             [0, 32229 / 714400, 5220557 / 5000800]]
A98_TO_XYZ = [[573536 / 994567, 263643 / 1420810, 187206 / 994567],
              [591459 / 1989134, 6239551 / 9945670, 374412 / 4972835],
              [53769 / 1989134, 351524 / 4972835, 4929758 / 4972835]]
PROPHOTO_TO_XYZ_D50 = [[0.7977666449006423, 0.13518129740053308, 0.0313477341283922],
                       [0.2880748288194013, 0.711835234241873, 0.00008993693872564],
                       [0.0, 0.0, 0.8251046025104602]]
REC2020_TO_XYZ = [[63426534 / 99577255, 20160776 / 139408157, 47086771 / 278816314],
                  [26158966 / 99577255, 472592308 / 697040785, 8267143 / 139408157],
                  [0, 19567812 / 697040785, 295819943 / 278816314]]
D65_TO_D50 = [[1.0479297925449969, 0.022946870601609652, -0.05019226628920524],
              [0.02962780877005599, 0.9904344267538799, -0.017073799063418826],
              [-0.009243040646204504, 0.015055191490298152, 0.7518742814281371]]
D50_TO_D65 = [[0.955473421488075, -0.02309845494876471, 0.06325924320057072],
              [-0.0283697093338637, 1.0099953980813041, 0.021041441191917323],
              [0.012314014864481998, -0.020507649298898964, 1.330365926242124]]
XYZ_TO_LMS = [[0.8190224379967030, 0.3619062600528904, -0.1288737815209879],
              [0.0329836539323885, 0.9292868615863434, 0.0361446663506424],
              [0.0481771893596242, 0.2642395317527308, 0.6335478284694309]]
LMS_TO_OKLAB = [[0.2104542683093140, 0.7936177747023054, -0.0040720430116193],
                [1.9779985324311684, -2.4285922420485799, 0.4505937096174110],
                [0.0259040424655478, 0.7827717124575296, -0.8086757549230774]]
OKLAB_TO_LMS = [[1.0, 0.3963377773761749, 0.2158037573099136],
                [1.0, -0.1055613458156586, -0.0638541728258133],
                [1.0, -0.0894841775298119, -1.2914855480194092]]
LMS_TO_XYZ = [[1.2268798758459243, -0.5578149944602171, 0.2813910456659647],
              [-0.0405757452148008, 1.1122868032803170, -0.0717110580655164],
              [-0.0763729366746601, -0.4214933324022432, 1.5869240198367816]]
D50 = [0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585]
EPS = 216 / 24389
KAPPA = 24389 / 27

def lab_to_xyz_d50(L, a, b):
    f1 = (L + 16) / 116
    f0 = a / 500 + f1
    f2 = f1 - b / 200
    x = f0 ** 3 if f0 ** 3 > EPS else (116 * f0 - 16) / KAPPA
    y = ((L + 16) / 116) ** 3 if L > KAPPA * EPS else L / KAPPA
    z = f2 ** 3 if f2 ** 3 > EPS else (116 * f2 - 16) / KAPPA
    return [x * D50[0], y * D50[1], z * D50[2]]

def oklab_to_xyz(L, a, b):
    lms = mul(OKLAB_TO_LMS, [L, a, b])
    return mul(LMS_TO_XYZ, [c ** 3 for c in lms])

def xyz_to_oklab(xyz):
    lms = mul(XYZ_TO_LMS, xyz)
    return mul(LMS_TO_OKLAB, [math.copysign(abs(c) ** (1 / 3), c) for c in lms])

def lin_a98(c):
    return math.copysign(abs(c) ** (563 / 256), c)

def lin_prophoto(c):
    a = abs(c)
    return c / 16 if a <= 16 / 512 else math.copysign(a ** 1.8, c)

def lin_rec2020(c):
    # Rec. 2020 as CSS Color 4 now defines it: BT.1886's 2.4 gamma.
    return math.copysign(abs(c) ** 2.4, c)

# color()'s spaces: each to XYZ at D65.
SPACES = {
    'srgb': lambda v: mul(SRGB_TO_XYZ, [lin(c) for c in v]),
    'srgb-linear': lambda v: mul(SRGB_TO_XYZ, v),
    'display-p3': lambda v: mul(P3_TO_XYZ, [lin(c) for c in v]),
    'a98-rgb': lambda v: mul(A98_TO_XYZ, [lin_a98(c) for c in v]),
    'prophoto-rgb': lambda v: mul(D50_TO_D65, mul(PROPHOTO_TO_XYZ_D50,
                                                  [lin_prophoto(c) for c in v])),
    'rec2020': lambda v: mul(REC2020_TO_XYZ, [lin_rec2020(c) for c in v]),
    'xyz': lambda v: list(v),
    'xyz-d65': lambda v: list(v),
    'xyz-d50': lambda v: mul(D50_TO_D65, v),
}

def srgb_from_xyz(xyz):
    return [gam(c) for c in mul(XYZ_TO_SRGB, xyz)]

def srgb_to_oklab(rgb):
    return xyz_to_oklab(mul(SRGB_TO_XYZ, [lin(c) for c in rgb]))

def oklab_to_srgb(lab):
    return srgb_from_xyz(oklab_to_xyz(*lab))

def hsl_to_srgb(h, s, l):
    # Fractions in, Fractions out: min, max and % are exact on them.
    h, s, l = Fraction(h) % 360, Fraction(s) / 100, Fraction(l) / 100
    def f(n):
        k = (n + h / 30) % 12
        a = s * min(l, 1 - l)
        return l - a * max(-1, min(k - 3, 9 - k, 1))
    return [f(0), f(8), f(4)]

def hwb_to_srgb(h, w, b):
    w, b = Fraction(w) / 100, Fraction(b) / 100
    if w + b >= 1:
        g = w / (w + b)
        return [g, g, g]
    return [c * (1 - w - b) + w for c in hsl_to_srgb(h, 100, 50)]

def polar(L, c, h):
    return [L, c * math.cos(math.radians(h)), c * math.sin(math.radians(h))]

# --- Gamut mapping (CSS Color 4, "CSS gamut mapping to an RGB destination")

HALF_STEP = 0.5 / 255

def in_gamut_8bit(rgb):
    # The answer is 8 bits: within half a step, clipping changes nothing.
    return all(-HALF_STEP <= c < 1 + HALF_STEP for c in rgb)

def clip(rgb):
    return [min(1.0, max(0.0, c)) for c in rgb]

def gamut_map(rgb, oklab):
    """(srgb within 0..1, mapped) of a colour given in sRGB and in OKLab,
    each converted from the colour's own space."""
    outside = not in_gamut_8bit(rgb)
    L, a, b = oklab
    # CSS Color 4, 13.2: the lightness decides first, for every colour.
    if L >= 1:
        return [1.0, 1.0, 1.0], outside
    if L <= 0:
        return [0.0, 0.0, 0.0], outside
    if not outside:
        return clip(rgb), False
    C = math.hypot(a, b)
    H = math.degrees(math.atan2(b, a)) % 360
    JND, EPSILON = 0.02, 0.0001
    def to_rgb(c):
        return oklab_to_srgb(polar(L, c, H))
    def delta(clipped, c):
        p = srgb_to_oklab(clipped)
        q = polar(L, c, H)
        return math.sqrt(sum((p[i] - q[i]) ** 2 for i in range(3)))
    clipped = clip(to_rgb(C))
    if delta(clipped, C) < JND:
        return clipped, True
    lo, hi, lo_in = 0.0, C, True
    while hi - lo > EPSILON:
        chroma = (lo + hi) / 2
        current = to_rgb(chroma)
        if lo_in and all(0 <= c <= 1 for c in current):
            lo = chroma
            continue
        clipped = clip(current)
        e = delta(clipped, chroma)
        if e < JND:
            if JND - e < EPSILON:
                return clipped, True
            lo_in = False
            lo = chroma
        else:
            hi = chroma
    return clipped, True

def to8(rgb):
    return tuple(int(math.floor(min(1, max(0, c)) * 255 + Fraction(1, 2))) for c in rgb)

# --- The model's reading of a CSS function ------------------------------

NUMBER = r'[+-]?(?:\d+(?:\.\d+)?|\.\d+)(?:[eE][+-]?\d+)?'
TOKEN = re.compile(r'^(' + NUMBER + r')(%|deg|grad|rad|turn)?$', re.I)
ANGLE = {'deg': 1, 'grad': Fraction(9, 10), 'turn': 360}

def token(t, percent_of, hue, legacy):
    """The exact value of one component (a Fraction; radians aside), or
    None where it may not stand."""
    if t.lower() == 'none':
        return None if legacy else Fraction(0)
    m = TOKEN.match(t)
    if not m:
        return None
    # Fraction reads the decimal exactly: 1e-400 is a tiny number, not 0,
    # and colours the same as 0.
    v, unit = Fraction(m.group(1)), (m.group(2) or '').lower()
    if abs(v) > 10 ** 6:
        return None  # the program refuses numbers beyond a million
    if unit == '':
        return v
    if unit == '%':
        return v * Fraction(percent_of) / 100 if percent_of else None
    if not hue:
        return None
    return Fraction(float(v) * 180 / math.pi) if unit == 'rad' else v * ANGLE[unit]

def read(text):
    """(rgb8, mapped, alpha) or None for a text the model refuses."""
    t = text.strip()
    if t.lower() == 'transparent':
        return (0, 0, 0), False, 0.0
    m = re.match(r'^#([0-9a-fA-F]+)$', t)
    if m:
        d = m.group(1)
        if len(d) in (3, 4):
            v = [int(c * 2, 16) for c in d]
        elif len(d) in (6, 8):
            v = [int(d[i:i + 2], 16) for i in range(0, len(d), 2)]
        else:
            return None
        return tuple(v[:3]), False, (v[3] / 255 if len(v) == 4 else None)
    m = re.match(r'^([a-zA-Z-]+)\((.*)\)$', t, re.S)
    if not m:
        return None
    name, args = m.group(1).lower(), m.group(2)
    space = None
    if name == 'color':
        parts = args.strip().split(None, 1)
        space = parts[0].lower()
        args = parts[1] if len(parts) > 1 else ''
    legacy = ',' in args
    if legacy:
        if name not in ('rgb', 'rgba', 'hsl', 'hsla') or '/' in args:
            return None
        items = [s.strip() for s in args.split(',')]
        alpha_text = items[3] if len(items) == 4 else None
        items = items[:3] if len(items) in (3, 4) else None
    else:
        main, _, alpha_text = args.partition('/')
        items = main.split()
        alpha_text = alpha_text.strip() if '/' in args else None
        if alpha_text is not None and (alpha_text == '' or len(alpha_text.split()) != 1):
            return None
        if len(items) != 3:
            items = None
    if not items:
        return None
    places = {
        'rgb': [(255, False)] * 3, 'rgba': [(255, False)] * 3,
        'hsl': [(0, True), (100, False), (100, False)],
        'hsla': [(0, True), (100, False), (100, False)],
        'hwb': [(0, True), (100, False), (100, False)],
        'lab': [(100, False), (125, False), (125, False)],
        'lch': [(100, False), (150, False), (0, True)],
        'oklab': [(1, False), (0.4, False), (0.4, False)],
        'oklch': [(1, False), (0.4, False), (0, True)],
        'color': [(1, False)] * 3,
    }.get(name)
    if places is None or (name == 'color' and space not in SPACES):
        return None
    v = []
    for item, (pct, hue) in zip(items, places):
        if legacy and name.startswith('hsl') and not hue and not item.endswith('%'):
            return None
        x = token(item, pct, hue, legacy)
        if x is None:
            return None
        v.append(x)
    if legacy and name.startswith('rgb') and len({i.endswith('%') for i in items}) != 1:
        return None
    alpha = None
    if alpha_text is not None:
        a = token(alpha_text, 1, False, legacy)
        if a is None:
            return None
        alpha = float(min(1, max(0, a)))
    if name.startswith('rgb'):
        return to8([min(255, max(0, c)) / 255 for c in v]), False, alpha
    if name.startswith('hsl'):
        return to8(hsl_to_srgb(v[0], min(100, max(0, v[1])), min(100, max(0, v[2])))), False, alpha
    if name == 'hwb':
        return to8(hwb_to_srgb(v[0], min(100, max(0, v[1])), min(100, max(0, v[2])))), False, alpha
    v = [float(c) for c in v]
    if name in ('lab', 'lch'):
        L = min(100.0, max(0.0, v[0]))
        a, b = (v[1], v[2]) if name == 'lab' else polar(L, max(0.0, v[1]), v[2])[1:]
        xyz = mul(D50_TO_D65, lab_to_xyz_d50(L, a, b))
        rgb, oklab = srgb_from_xyz(xyz), xyz_to_oklab(xyz)
    elif name in ('oklab', 'oklch'):
        L = min(1.0, max(0.0, v[0]))
        a, b = (v[1], v[2]) if name == 'oklab' else polar(L, max(0.0, v[1]), v[2])[1:]
        rgb, oklab = oklab_to_srgb([L, a, b]), [L, a, b]
    else:
        xyz = SPACES[space](v)
        rgb, oklab = (v if space == 'srgb' else srgb_from_xyz(xyz)), xyz_to_oklab(xyz)
    mapped, was_mapped = gamut_map(rgb, oklab)
    return to8(mapped), was_mapped, alpha

# --- The nearest constant: CIEDE2000 (Sharma, Wu and Dalal 2005) -------

def cie_lab(rgb8):
    r, g, b = (lin(c / 255) for c in rgb8)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.0890
    f = [t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29 for t in (x, y, z)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])

def ciede2000(p, q):
    L1, a1, b1 = p
    L2, a2, b2 = q
    Cb = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    G = 0.5 * (1 - math.sqrt(Cb ** 7 / (Cb ** 7 + 25 ** 7)))
    a1p, a2p = a1 * (1 + G), a2 * (1 + G)
    C1p, C2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = 0 if a1p == 0 and b1 == 0 else math.degrees(math.atan2(b1, a1p)) % 360
    h2p = 0 if a2p == 0 and b2 == 0 else math.degrees(math.atan2(b2, a2p)) % 360
    dL, dC = L2 - L1, C2p - C1p
    if C1p * C2p == 0:
        dh = 0
    elif abs(h2p - h1p) <= 180:
        dh = h2p - h1p
    elif h2p - h1p > 180:
        dh = h2p - h1p - 360
    else:
        dh = h2p - h1p + 360
    dH = 2 * math.sqrt(C1p * C2p) * math.sin(math.radians(dh / 2))
    Lb, Cbp = (L1 + L2) / 2, (C1p + C2p) / 2
    if C1p * C2p == 0:
        hb = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hb = (h1p + h2p) / 2
    elif h1p + h2p < 360:
        hb = (h1p + h2p + 360) / 2
    else:
        hb = (h1p + h2p - 360) / 2
    T = (1 - 0.17 * math.cos(math.radians(hb - 30)) + 0.24 * math.cos(math.radians(2 * hb))
         + 0.32 * math.cos(math.radians(3 * hb + 6)) - 0.20 * math.cos(math.radians(4 * hb - 63)))
    dth = 30 * math.exp(-(((hb - 275) / 25) ** 2))
    RC = 2 * math.sqrt(Cbp ** 7 / (Cbp ** 7 + 25 ** 7))
    SL = 1 + 0.015 * (Lb - 50) ** 2 / math.sqrt(20 + (Lb - 50) ** 2)
    SC = 1 + 0.045 * Cbp
    SH = 1 + 0.015 * Cbp * T
    RT = -math.sin(math.radians(2 * dth)) * RC
    return math.sqrt((dL / SL) ** 2 + (dC / SC) ** 2 + (dH / SH) ** 2
                     + RT * (dC / SC) * (dH / SH))

def constants(path):
    found = re.findall(r'\{"(cl\w+)", "\$00([0-9a-fA-F]{6})"\}', open(path).read())
    return [(name, cie_lab(tuple(int(v[i:i + 2], 16) for i in (0, 2, 4)))) for name, v in found]

def nearest(catalogue, rgb8):
    lab = cie_lab(rgb8)
    scored = [(ciede2000(lab, c), name.encode(), i, name) for i, (name, c) in enumerate(catalogue)]
    return min(scored)[3]

# --- Texts ---------------------------------------------------------------

PUBLISHED = [
    # (text, expected 8-bit colour) from CSS Color 4's examples and the
    # published values of the named colours.
    ('rgb(220 20 60 / 50%)', (220, 20, 60)),
    ('rgb(29 164 192 / 95%)', (29, 164, 192)),
    ('rgb(100% 0% 0%)', (255, 0, 0)),
    ('rgb(300 0 0)', (255, 0, 0)),
    ('rgb(256,0,0)', (255, 0, 0)),
    ('rgba(0, 0, 255, 0.5)', (0, 0, 255)),
    ('hsl(120deg 100% 25%)', (0, 128, 0)),
    ('hsl(120 100% 25%)', (0, 128, 0)),
    ('hsl(0.5turn 100% 50%)', (0, 255, 255)),
    ('hsl(200grad 100% 50%)', (0, 255, 255)),
    ('hsl(348 83.3% 47.1%)', (220, 20, 60)),
    ('hsla(240, 100%, 50%, 0.3)', (0, 0, 255)),
    ('hwb(120 0% 49.8%)', (0, 128, 0)),
    ('hwb(0 100% 100%)', (128, 128, 128)),
    ('oklch(0.5712 0.2219 20.09)', (220, 20, 60)),
    ('oklch(62.8% 0.2577 29.23)', (255, 0, 0)),
    ('oklab(0.6279554 0.2248631 0.1258463)', (255, 0, 0)),
    ('oklch(1 0 none)', (255, 255, 255)),
    ('lab(54.29 80.82 69.91)', (255, 0, 0)),
    ('lch(54.29 106.84 40.85)', (255, 0, 0)),
    ('lab(100 0 0)', (255, 255, 255)),
    ('color(srgb 1 0.5 0)', (255, 128, 0)),
    ('color(display-p3 1 1 1)', (255, 255, 255)),
    # Each RGB space's white is its white point, D65's or (ProPhoto)
    # D50's, and XYZ gives them as CIE publishes them.
    ('color(a98-rgb 1 1 1)', (255, 255, 255)),
    ('color(prophoto-rgb 1 1 1)', (255, 255, 255)),
    ('color(rec2020 1 1 1)', (255, 255, 255)),
    ('color(rec2020 0 0 0)', (0, 0, 0)),
    ('color(srgb-linear 1 0 0)', (255, 0, 0)),
    ('color(xyz-d65 0.95047 1 1.08883)', (255, 255, 255)),
    ('color(xyz 0.95047 1 1.08883)', (255, 255, 255)),
    ('color(xyz-d50 0.96422 1 0.82521)', (255, 255, 255)),
    # 13.2's gamut mapping: a lightness of 100% or more is white, 0 or
    # less black, whatever the chroma.
    ('oklch(100% 0.1 0)', (255, 255, 255)),
    ('oklab(1.0933 -63.1% 84.7%)', (255, 255, 255)),
    ('oklch(0 0.1 0)', (0, 0, 0)),
    ('oklch(0% 0.3 250)', (0, 0, 0)),
    # A number too small for a double is 0.
    ('rgb(1e-400 0 0)', (0, 0, 0)),
    ('rgb(-0 -1e-400 255)', (0, 0, 255)),
    ('transparent', (0, 0, 0)),
    ('#dc143c80', (220, 20, 60)),
    ('#f008', (255, 0, 0)),
]

def number(rng, lo, hi):
    v = rng.uniform(lo, hi)
    form = rng.randrange(4)
    if form == 0:
        return str(round(v))
    if form == 1:
        return '%.3f' % v
    if form == 2:
        return '%.6g' % v
    return ('%.2f' % v).rstrip('0').rstrip('.') or '0'

def hue(rng):
    deg = rng.uniform(-400, 800)
    unit = rng.choice(['', 'deg', 'grad', 'rad', 'turn', 'none'])
    if unit == 'none':
        return 'none'
    factor = {'': 1, 'deg': 1, 'grad': 400 / 360, 'rad': math.pi / 180, 'turn': 1 / 360}[unit]
    return '%.5g%s' % (deg * factor, unit)

def component(rng, lo, hi, pct_of, none=True):
    r = rng.random()
    if none and r < 0.05:
        return 'none'
    if r < 0.5:
        return number(rng, lo, hi)
    return number(rng, lo / pct_of * 100, hi / pct_of * 100) + '%'

def alpha(rng):
    r = rng.random()
    if r < 0.4:
        return ''
    a = number(rng, -0.2, 1.2) if r < 0.7 else number(rng, -10, 120) + '%'
    if r > 0.95:
        a = 'none'
    return ' / ' + a

def random_text(rng):
    kind = rng.choice(['rgb', 'rgblegacy', 'hsl', 'hsllegacy', 'hwb', 'lab', 'lch',
                       'oklab', 'oklch', 'srgb', 'p3', 'hex'])
    if kind == 'hex':
        n = rng.choice([3, 4, 6, 8])
        return '#' + ''.join(rng.choice('0123456789abcdefABCDEF') for _ in range(n))
    if kind == 'rgb':
        return 'rgb(%s %s %s%s)' % (tuple(component(rng, -30, 300, 255) for _ in range(3))
                                    + (alpha(rng),))
    if kind == 'rgblegacy':
        pct = rng.random() < 0.5
        c = [number(rng, -10, 110) + '%' if pct else number(rng, -30, 300) for _ in range(3)]
        a = ', ' + number(rng, 0, 1) if rng.random() < 0.4 else ''
        return '%s(%s, %s, %s%s)' % ((rng.choice(['rgb', 'rgba']),) + tuple(c) + (a,))
    if kind == 'hsl':
        return 'hsl(%s %s %s%s)' % (hue(rng), component(rng, -10, 120, 100),
                                    component(rng, -10, 110, 100), alpha(rng))
    if kind == 'hsllegacy':
        h = hue(rng).replace('none', '90')
        return 'hsla(%s, %s%%, %s%%)' % (h, number(rng, 0, 100), number(rng, 0, 100))
    if kind == 'hwb':
        return 'hwb(%s %s %s%s)' % (hue(rng), component(rng, -10, 110, 100),
                                    component(rng, -10, 110, 100), alpha(rng))
    if kind == 'lab':
        return 'lab(%s %s %s%s)' % (component(rng, -5, 105, 100), component(rng, -130, 130, 125),
                                    component(rng, -130, 130, 125), alpha(rng))
    if kind == 'lch':
        return 'lch(%s %s %s%s)' % (component(rng, -5, 105, 100), component(rng, -5, 160, 150),
                                    hue(rng), alpha(rng))
    if kind == 'oklab':
        return 'oklab(%s %s %s%s)' % (component(rng, -0.05, 1.05, 1),
                                      component(rng, -0.4, 0.4, 0.4),
                                      component(rng, -0.4, 0.4, 0.4), alpha(rng))
    if kind == 'oklch':
        return 'OKLCH(%s %s %s%s)' % (component(rng, -0.05, 1.05, 1),
                                      component(rng, -0.02, 0.45, 0.4), hue(rng), alpha(rng))
    space = 'srgb' if kind == 'srgb' else rng.choice(sorted(SPACES))
    return 'color(%s %s %s %s%s)' % ((space,) + tuple(component(rng, -0.2, 1.2, 1)
                                                      for _ in range(3)) + (alpha(rng),))

def malformed(rng):
    """A text of a known notation made wrong in one way the model refuses."""
    broken = [
        lambda: 'hsl(%s%% 50%% 50%%)' % number(rng, 0, 100),      # a percentage as hue
        lambda: 'lab(%s, 20, 30)' % number(rng, 0, 100),           # commas in lab()
        lambda: 'rgb(%s%%, 20, 30)' % number(rng, 0, 100),         # legacy mixed
        lambda: 'rgb(1, 2, none)',                                 # none in legacy
        lambda: 'lch(50 %sdeg 30)' % number(rng, 0, 100),          # an angle as chroma
        lambda: 'oklch(0.5 0.1)',                                  # two components
        lambda: 'hwb(10 20% 30% 40%)',                              # four, no slash
        lambda: 'color(rec2100-pq 1 0 0)',                         # unknown space
        lambda: 'currentcolor',                                    # no current colour
        lambda: 'rgb(%se7 0 0)' % rng.randrange(1, 10),            # beyond a million
        lambda: 'rgb(1 2 3 / )',                                   # slash, no alpha
        lambda: 'hsl(%spx 50%% 50%%)' % number(rng, 0, 360),       # an unknown unit
        lambda: 'hsla(120, 50, 50%)',                              # legacy number
        lambda: 'oklab(0.5 0.1 0.1 / 10deg)',                      # an angle as alpha
        lambda: '#' + 'a' * rng.choice([1, 2, 5, 7, 9]),           # a wrong length
    ]
    return rng.choice(broken)()

# The model's own conversions against values the CSS Color tests of the
# web platform publish: each space's green in CIE Lab (D50), and
# display-p3's green written in prophoto-rgb.
PUBLISHED_LAB = [
    ('a98-rgb', (0, 1, 0), (83.2141, -129.1072, 87.1718)),
    ('rec2020', (0, 1, 0), (85.7729, -160.7259, 109.2319)),
    ('prophoto-rgb', (0, 1, 0), (87.5745, -186.6921, 150.9905)),
]
PUBLISHED_SAME = [
    (('prophoto-rgb', (0.42444, 0.934918, 0.190922)), ('display-p3', (0, 1, 0))),
]

def lab_d50(xyz_d65):
    xyz = mul(D65_TO_D50, xyz_d65)
    f = [(t / w) ** (1 / 3) if t / w > EPS else (KAPPA * t / w + 16) / 116
         for t, w in zip(xyz, D50)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])

def check_published_conversions():
    failures = 0
    for space, value, lab in PUBLISHED_LAB:
        mine = lab_d50(SPACES[space](value))
        # The published values are to four places, from slightly other
        # white points: within 0.05 of each.
        if any(abs(a - b) > 0.05 for a, b in zip(mine, lab)):
            print('model: color(%s %s) is lab%s, published lab%s' % (space, value, mine, lab))
            failures += 1
    for (space, value), (other, same) in PUBLISHED_SAME:
        a, b = SPACES[space](value), SPACES[other](same)
        if any(abs(x - y) > 2e-4 for x, y in zip(a, b)):
            print('model: color(%s %s) is XYZ %s, color(%s %s) %s' % (space, value, a, other,
                                                                     same, b))
            failures += 1
    return failures

def main():
    probe, builtins = sys.argv[1], sys.argv[2]
    catalogue = constants(builtins)
    assert len(catalogue) == 140, len(catalogue)
    rng = random.Random(20260101)
    texts = ([t for t, _ in PUBLISHED] + [random_text(rng) for _ in range(2500)]
             + [malformed(rng) for _ in range(100)])
    answers = subprocess.run([probe], input='\n'.join(texts) + '\n', capture_output=True,
                             text=True, check=True).stdout.splitlines()
    assert len(answers) == len(texts)
    failures = check_published_conversions()
    kinds = {'mapped': 0, 'alpha': 0, 'refused': 0}
    for i, (text, answer) in enumerate(zip(texts, answers)):
        model = read(text)
        if i < len(PUBLISHED) and model and model[0] != PUBLISHED[i][1]:
            print('model disagrees with the published value: %s gives %s, not %s'
                  % (text, model[0], PUBLISHED[i][1]))
            failures += 1
        if model is None:
            kinds['refused'] += 1
            if not answer.startswith('error '):
                print('%r: the model refuses it, the program reads %s' % (text, answer))
                failures += 1
            continue
        rgb, mapped, a = model
        kinds['mapped'] += mapped
        kinds['alpha'] += a is not None
        expected = '%d %d %d %d %s %s' % (rgb + (int(mapped), '-' if a is None else '%.6f' % a,
                                                 nearest(catalogue, rgb)))
        fields, wanted = answer.split(), expected.split()
        # The alpha to the printed digits: an exact 0.0597705 may print
        # either way.
        if (len(fields) == len(wanted) and fields[4] != '-' and wanted[4] != '-'
                and abs(float(fields[4]) - float(wanted[4])) < 2e-6):
            fields[4] = wanted[4]
        if fields != wanted:
            print('%r: the model gives "%s", the program "%s"' % (text, expected, answer))
            failures += 1
    print('%d texts (%d published), %d mapped, %d with alpha, %d refused; %d disagreements'
          % (len(texts), len(PUBLISHED), kinds['mapped'], kinds['alpha'], kinds['refused'],
             failures))
    return 1 if failures else 0

if __name__ == '__main__':
    sys.exit(main())
