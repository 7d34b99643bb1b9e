#!/usr/bin/env python3
"""Makes the sample pictures shipped with the viewer: one small scene for
each file type the viewer opens, drawn with ImageMagick's `convert`.

    python3 samples/make_samples.py

The pictures are written next to this script.  Timestamps and other
variable metadata are stripped and all "random" placement comes from a
fixed linear congruential generator, so the output is reproducible with
the same ImageMagick build.

Formats are kept to the plain variants every common decoder handles:
baseline JPEG, 8-bit GIF, 24-bit BMP/TGA/PCX, 8-bit RGB PSD, LZW TIFF,
DXT1 DDS without mipmaps and an icon made of BMP-style (not PNG) images.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Applied just before every output file name.
CLEAN = ["-strip", "+set", "date:create", "+set", "date:modify",
         "+set", "date:timestamp",
         "-define", "png:exclude-chunk=date,time,tIME"]


class Rand:
    """Tiny deterministic generator (Numerical Recipes LCG)."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.next()


def grad(w, h, top, bottom, x=0, y=0):
    """A vertical gradient layer composited at (x, y)."""
    return ["(", "-size", "%dx%d" % (w, h), "gradient:%s-%s" % (top, bottom), ")",
            "-geometry", "+%d+%d" % (x, y), "-composite"]


def glow(cx, cy, r, colour):
    """A soft radial glow, colour given as 'r,g,b'."""
    d = 2 * r
    return ["(", "-size", "%dx%d" % (d, d),
            "radial-gradient:rgba(%s,0.85)-rgba(%s,0)" % (colour, colour), ")",
            "-geometry", "+%d+%d" % (cx - r, cy - r), "-composite"]


def draw(fill, *prims, stroke="none", width=1):
    out = ["-fill", fill, "-stroke", stroke, "-strokewidth", str(width)]
    for p in prims:
        out += ["-draw", p]
    return out


def circle(x, y, r):
    return "circle %g,%g %g,%g" % (x, y, x + r, y)


def ellipse(x, y, rx, ry, a0=0, a1=360):
    return "ellipse %g,%g %g,%g %g,%g" % (x, y, rx, ry, a0, a1)


def poly(*pts):
    return "polygon " + " ".join("%g,%g" % p for p in pts)


def line(x0, y0, x1, y1):
    return "line %g,%g %g,%g" % (x0, y0, x1, y1)


def rect(x0, y0, x1, y1):
    return "rectangle %g,%g %g,%g" % (x0, y0, x1, y1)


def rrect(x0, y0, x1, y1, r):
    return "roundrectangle %g,%g %g,%g %g,%g" % (x0, y0, x1, y1, r, r)


def path(d):
    return "path '%s'" % d


# ---------------------------------------------------------------------------
# Scenes.  Each returns the convert arguments that build the picture.
# ---------------------------------------------------------------------------

def sunrise(w=400, h=300):
    sea = 190
    a = ["-size", "%dx%d" % (w, sea), "gradient:#1b2a5e-#f6a25a",
         "-gravity", "northwest", "-extent", "%dx%d" % (w, h)]
    a += glow(250, sea, 150, "255,200,120")
    a += draw("#ffd36b", circle(250, sea, 42))
    a += grad(w, h - sea, "#d9743a", "#0d2444", 0, sea)
    # sun path on the water: shrinking strokes of light
    for k in range(9):
        y = sea + 6 + k * 11
        half = 44 - k * 4
        a += draw("rgba(255,210,120,%.2f)" % (0.85 - k * 0.08),
                  rrect(250 - half, y, 250 + half, y + 3, 1.5))
    # a far headland
    a += draw("#2b2340", path("M 0,%d L 0,168 C 40,160 80,170 110,178 C 130,184 150,188 170,%d Z"
                              % (sea, sea)))
    # gulls
    for x, y, s in ((90, 70, 9), (115, 58, 7), (330, 95, 6)):
        a += draw("none", path("M %g,%g Q %g,%g %g,%g Q %g,%g %g,%g"
                               % (x - s, y, x - s / 2, y - s / 2, x, y, x + s / 2, y - s / 2, x + s, y)),
                  stroke="#2a2030", width=2)
    return a


def forest(w=400, h=300):
    a = ["-size", "%dx%d" % (w, h), "gradient:#bfe3f5-#eaf6e0"]
    a += draw("#a9c9a4", path("M 0,150 C 80,110 160,135 230,120 C 300,105 360,125 400,115 L 400,300 L 0,300 Z"))
    a += draw("#7fb36f", path("M 0,185 C 90,160 180,190 260,170 C 320,155 370,170 400,165 L 400,300 L 0,300 Z"))
    a += draw("#5c9a48", path("M 0,230 C 120,215 250,240 400,220 L 400,300 L 0,300 Z"))
    rnd = Rand(2024)

    def pine(x, base, hgt, col, trunk="#6b4a2b"):
        out = draw(trunk, rect(x - hgt * 0.05, base - hgt * 0.15, x + hgt * 0.05, base))
        for k in range(3):
            top = base - hgt + k * hgt * 0.22
            half = hgt * (0.18 + 0.07 * k)
            out += draw(col, poly((x, top), (x + half, top + hgt * 0.42), (x - half, top + hgt * 0.42)))
        return out
    for row, (base, hgt, col, n) in enumerate(((150, 40, "#6f9a7a", 14), (188, 62, "#3f7a4c", 9),
                                                 (262, 120, "#1f5a32", 5))):
        for k in range(n):
            x = (k + 0.5) * w / n + rnd.uniform(-12, 12)
            if row == 2 and 150 < x < 250:
                continue  # keep the path in view
            a += pine(x, base + rnd.uniform(-6, 6), hgt * rnd.uniform(0.85, 1.1), col)
    # a sandy path winding into the trees
    a += draw("#d8c08a", path("M 170,300 C 190,260 230,250 210,225 C 195,205 215,195 220,185 "
                              "L 226,185 C 224,198 210,207 226,225 C 250,252 230,270 250,300 Z"))
    return a


def balloons(w=400, h=300):
    a = ["-size", "%dx%d" % (w, h), "gradient:#3d8fe0-#d4eeff"]
    for cx, cy, s in ((70, 60, 1.0), (300, 40, 0.8), (330, 170, 0.6), (215, 196, 0.6)):
        a += draw("rgba(255,255,255,0.9)", ellipse(cx, cy, 34 * s, 12 * s),
                  ellipse(cx - 18 * s, cy + 3 * s, 20 * s, 9 * s),
                  ellipse(cx + 14 * s, cy - 6 * s, 22 * s, 12 * s))
    a += draw("#7cc05a", path("M 0,265 C 100,245 200,270 300,250 C 340,243 370,250 400,248 L 400,300 L 0,300 Z"))
    a += draw("#5aa347", path("M 0,285 C 120,270 260,290 400,275 L 400,300 L 0,300 Z"))

    def balloon(cx, cy, r, colours):
        out = []
        # ropes and basket
        out += draw("none", line(cx - r * 0.55, cy + r * 0.8, cx - r * 0.2, cy + r * 1.45),
                    line(cx + r * 0.55, cy + r * 0.8, cx + r * 0.2, cy + r * 1.45),
                    stroke="#5a4030", width=1.2)
        out += draw("#8a5a2b", rrect(cx - r * 0.22, cy + r * 1.42, cx + r * 0.22, cy + r * 1.72, 2))
        # envelope: a round top tapering to the mouth, in nested stripes
        for k, col in enumerate(colours):
            f = 1.0 - k * 0.3
            out += draw(col, path("M %g,%g C %g,%g %g,%g %g,%g A %g,%g 0 0,1 %g,%g C %g,%g %g,%g %g,%g Z" % (
                cx - r * 0.25 * f, cy + r * 1.05,
                cx - r * 0.7 * f, cy + r * 0.6, cx - r * f, cy + r * 0.3, cx - r * f, cy,
                r * f, r, cx + r * f, cy,
                cx + r * f, cy + r * 0.3, cx + r * 0.7 * f, cy + r * 0.6, cx + r * 0.25 * f, cy + r * 1.05)))
        out += draw("#6b4a3a", rrect(cx - r * 0.27, cy + r * 1.0, cx + r * 0.27, cy + r * 1.1, 1))
        return out
    a += balloon(120, 110, 52, ["#e63b2e", "#ffd23f", "#e63b2e"])
    a += balloon(270, 85, 38, ["#2f6fd6", "#ffffff", "#2f6fd6"])
    a += balloon(345, 165, 24, ["#35a853", "#ff9f1c", "#35a853"])
    return a


def sailboat(w=320, h=240):
    hz = 150
    a = ["-size", "%dx%d" % (w, hz), "gradient:#7ec3f2-#e8f6ff",
         "-gravity", "northwest", "-extent", "%dx%d" % (w, h)]
    a += draw("#fff2a8", circle(60, 45, 20))
    a += draw("#6f8fa8", path("M 200,%d C 230,136 260,138 290,142 C 305,144 315,146 320,146 L 320,%d Z" % (hz, hz)))
    a += grad(w, h - hz, "#2e86c1", "#0b3d66", 0, hz)
    rnd = Rand(77)
    for k in range(26):
        y = hz + 8 + (k // 4) * 13 + rnd.uniform(0, 6)
        x = rnd.uniform(0, w)
        s = 6 + (y - hz) * 0.12
        a += draw("none", path("M %g,%g Q %g,%g %g,%g" % (x - s, y, x, y - s * 0.5, x + s, y)),
                  stroke="rgba(255,255,255,0.55)", width=1.5)
    # the boat
    a += draw("#b5442e", poly((95, 168), (225, 168), (205, 190), (112, 190)))
    a += draw("#7a2a1c", rect(104, 184, 214, 190))
    a += draw("none", line(160, 60, 160, 168), stroke="#4a3a2a", width=3)
    a += draw("#fdfdf5", poly((164, 62), (164, 160), (222, 160)))
    a += draw("#f0ece0", poly((156, 72), (156, 160), (108, 160)))
    a += draw("#e23b3b", poly((160, 52), (160, 61), (174, 56)))
    a += draw("rgba(10,40,70,0.35)", ellipse(160, 194, 70, 5))
    for x, y in ((250, 60), (270, 48), (232, 40)):
        a += draw("none", path("M %g,%g Q %g,%g %g,%g Q %g,%g %g,%g" % (x - 7, y, x - 3, y - 4, x, y, x + 3, y - 4, x + 7, y)),
                  stroke="#34495e", width=1.5)
    return a


def night(w=400, h=300):
    # flat bands rather than a smooth gradient: this one becomes a GIF
    a = ["-size", "%dx%d" % (w, h), "xc:#0b1633"]
    for k, col in enumerate(("#0f1d40", "#13244c", "#182b58", "#1e3464")):
        a += draw(col, rect(0, 90 + k * 40, w, h))
    rnd = Rand(9)
    for _ in range(70):
        x, y = rnd.uniform(0, w), rnd.uniform(0, 210)
        r = 0.6 + rnd.next() * 1.2
        a += draw("#fff6c8" if rnd.next() < 0.3 else "#ffffff", circle(x, y, r))
    # crescent moon
    a += draw("#fff1a6", path("M 300,40 A 38,38 0 1,0 330,108 A 30,30 0 1,1 300,40 Z"))
    # hills and a little village
    a += draw("#0a1428", path("M 0,240 C 80,210 150,230 220,215 C 290,200 350,215 400,205 L 400,300 L 0,300 Z"))
    houses = ((40, 228, 46, 30), (100, 222, 38, 36), (150, 218, 52, 28), (230, 210, 40, 40),
              (285, 212, 56, 30), (350, 205, 36, 38))
    for x, y, hw, hh in houses:
        a += draw("#121a30", rect(x, y, x + hw, y + hh + 40), poly((x - 5, y), (x + hw / 2, y - 22), (x + hw + 5, y)))
        for wx in range(int(x + 7), int(x + hw - 8), 14):
            lit = rnd.next() < 0.6
            a += draw("#ffcf4a" if lit else "#24304c", rect(wx, y + 9, wx + 7, y + 18))
    a += draw("#060c1a", rect(0, 268, w, h))
    return a


def desert(w=320, h=240):
    a = ["-size", "%dx%d" % (w, h), "gradient:#5fb4e8-#fbe9c0"]
    a += glow(250, 55, 60, "255,250,220")
    a += draw("#fffbe6", circle(250, 55, 20))
    a += draw("#e2b877", path("M 0,160 C 60,130 110,150 170,140 C 230,130 280,120 320,135 L 320,240 L 0,240 Z"))
    a += draw("#d49b52", path("M 0,200 C 50,170 120,175 170,190 C 220,205 280,180 320,175 L 320,240 L 0,240 Z"))
    a += draw("#c1843e", path("M 170,190 C 200,200 230,215 250,240 L 320,240 L 320,175 C 280,180 220,205 170,190 Z"))
    a += draw("#edc88a", path("M 0,225 C 60,212 140,222 200,240 L 0,240 Z"))

    def cactus(x, base, s):
        g = "#3f8a45"
        out = draw(g, rrect(x - 7 * s, base - 70 * s, x + 7 * s, base, 7 * s),
                   rrect(x - 28 * s, base - 50 * s, x - 16 * s, base - 25 * s, 6 * s),
                   rect(x - 26 * s, base - 31 * s, x - 3 * s, base - 22 * s),
                   rrect(x + 16 * s, base - 60 * s, x + 28 * s, base - 35 * s, 6 * s),
                   rect(x + 3 * s, base - 42 * s, x + 26 * s, base - 33 * s))
        out += draw("none", line(x - 2 * s, base - 64 * s, x - 2 * s, base - 6 * s),
                    stroke="#5fae5e", width=1.5)
        return out
    a += cactus(85, 205, 1.25)
    a += cactus(215, 170, 0.6)
    a += draw("#9a6b3c", ellipse(140, 214, 12, 6), ellipse(152, 216, 7, 4))
    return a


def city(w=320, h=240):
    a = ["-size", "%dx%d" % (w, h), "gradient:#2b1d52-#f08a4b"]
    a += draw("#ffb46b", circle(230, 170, 26))
    rnd = Rand(31337)
    x = -4
    layers = []
    while x < w:
        bw = int(rnd.uniform(22, 44))
        bh = int(rnd.uniform(60, 170))
        layers.append((x, bw, bh))
        x += bw + int(rnd.uniform(0, 5))
    a += draw("#3a2f5c", *[rect(bx + 8, 200 - bh * 0.75, bx + bw + 8, 200) for bx, bw, bh in layers])
    for bx, bw, bh in layers:
        top = 205 - bh
        a += draw("#1b1530", rect(bx, top, bx + bw, 205))
        if bh > 140:
            a += draw("none", line(bx + bw / 2, top, bx + bw / 2, top - 18), stroke="#1b1530", width=2)
            a += draw("#ff4040", circle(bx + bw / 2, top - 19, 1.8))
        for wy in range(int(top + 6), 198, 9):
            for wx in range(int(bx + 4), int(bx + bw - 5), 7):
                if rnd.next() < 0.4:
                    a += draw("#ffd67a", rect(wx, wy, wx + 3, wy + 4))
    # river with reflections
    a += grad(w, h - 205, "#3a2d5a", "#140f26", 0, 205)
    for k in range(14):
        y = 210 + rnd.uniform(0, 26)
        x0 = rnd.uniform(0, w)
        a += draw("rgba(255,200,120,0.6)", rect(x0, y, x0 + rnd.uniform(6, 22), y + 1.2))
    return a


def tulips(w=400, h=300):
    a = ["-size", "%dx%d" % (w, h), "gradient:#6db7f0-#e3f3ff"]
    a += draw("rgba(255,255,255,0.85)", ellipse(90, 50, 40, 12), ellipse(115, 44, 26, 12),
              ellipse(225, 42, 30, 9), ellipse(245, 36, 20, 9))
    # windmill on the horizon
    a += draw("#8a6a50", poly((300, 150), (312, 90), (328, 90), (340, 150)))
    a += draw("#5a3f30", poly((308, 92), (320, 78), (332, 92)))
    a += draw("#f4f1ea", poly((320, 86), (282, 52), (276, 58)), poly((320, 86), (356, 50), (362, 56)),
              poly((320, 86), (284, 122), (278, 116)), poly((320, 86), (358, 120), (364, 114)))
    a += draw("#3b2a20", circle(320, 86, 3))
    a += draw("#6aa84f", rect(0, 148, w, h))
    # rows of flowers converging to the horizon
    colours = ["#e8283c", "#ffd21f", "#f06fb0", "#ff8a1f", "#ffffff", "#b33ad6"]
    vx = 200
    for k in range(-8, 9):
        col = colours[(k + 8) % len(colours)]
        xb0, xb1 = vx + (k - 0.35) * 60, vx + (k + 0.35) * 60
        xt0, xt1 = vx + (k - 0.35) * 6, vx + (k + 0.35) * 6
        a += draw(col, poly((xt0, 150), (xt1, 150), (xb1, h), (xb0, h)))
    # tulips close up: each head a little cup on a stem, darker than the band behind
    rnd = Rand(5)
    heads = ["#b3122a", "#e0a800", "#c93f86", "#d9650a", "#e6e6e6", "#7d1fa3"]
    for j in range(5):
        y = 232 + j * 15
        sz = 0.7 + (y - 232) / 60.0
        for k in range(-4, 5):
            col = heads[(k + 8) % len(heads)]
            x = vx + k * (6 + (y - 150) * 0.36) + rnd.uniform(-3, 3)
            a += draw("none", line(x, y, x, y + 16 * sz), stroke="#2f7d32", width=2 * sz)
            a += draw("#3c9a3e", path("M %g,%g Q %g,%g %g,%g Q %g,%g %g,%g Z" % (
                x, y + 14 * sz, x + 9 * sz, y + 6 * sz, x + 8 * sz, y - 2 * sz,
                x + 3 * sz, y + 6 * sz, x, y + 14 * sz)))
            a += draw(col, path("M %g,%g L %g,%g L %g,%g L %g,%g L %g,%g Q %g,%g %g,%g Z" % (
                x - 6 * sz, y - 10 * sz, x - 3 * sz, y - 6 * sz, x, y - 11 * sz, x + 3 * sz, y - 6 * sz,
                x + 6 * sz, y - 10 * sz, x + 7 * sz, y + 3 * sz, x - 6 * sz, y - 10 * sz)),
                stroke="rgba(0,0,0,0.3)", width=0.8)
    return a


def ladybug(s=128):
    k = s / 128.0
    a = ["-size", "%dx%d" % (s, s), "xc:none"]
    a += draw("#4caf50", path("M %g,%g C %g,%g %g,%g %g,%g C %g,%g %g,%g %g,%g Z" % (
        10 * k, 118 * k, 0 * k, 50 * k, 60 * k, 8 * k, 120 * k, 10 * k,
        122 * k, 70 * k, 70 * k, 122 * k, 10 * k, 118 * k)))
    a += draw("none", path("M %g,%g Q %g,%g %g,%g" % (14 * k, 114 * k, 50 * k, 50 * k, 116 * k, 14 * k)),
              stroke="#2e7d32", width=2.5 * k)
    a += draw("#1a1a1a", circle(64 * k, 40 * k, 17 * k))
    a += draw("none", path("M %g,%g Q %g,%g %g,%g" % (57 * k, 27 * k, 50 * k, 12 * k, 40 * k, 12 * k)),
              path("M %g,%g Q %g,%g %g,%g" % (71 * k, 27 * k, 78 * k, 12 * k, 88 * k, 12 * k)),
              stroke="#1a1a1a", width=2.5 * k)
    a += draw("#e53935", circle(64 * k, 72 * k, 36 * k), stroke="#1a1a1a", width=3 * k)
    a += draw("none", line(64 * k, 38 * k, 64 * k, 108 * k), stroke="#1a1a1a", width=3 * k)
    a += draw("#1a1a1a", *[circle(x * k, y * k, r * k) for x, y, r in (
        (48, 60, 7), (80, 60, 7), (42, 84, 6), (86, 84, 6), (58, 96, 5), (70, 96, 5))])
    a += draw("#ffffff", circle(57 * k, 35 * k, 3.5 * k), circle(71 * k, 35 * k, 3.5 * k))
    a += draw("rgba(255,255,255,0.55)", ellipse(48 * k, 54 * k, 8 * k, 5 * k, 180, 360))
    return a


def snowman(w=320, h=240):
    a = ["-size", "%dx%d" % (w, h), "gradient:#8fa9c9-#e6eef7"]
    a += draw("#f4f8fc", path("M 0,170 C 80,150 160,175 230,160 C 270,152 300,158 320,156 L 320,240 L 0,240 Z"))
    a += draw("#dfe8f2", path("M 0,205 C 100,190 200,215 320,198 L 320,240 L 0,240 Z"))

    def fir(x, base, hgt):
        out = draw("#5b4030", rect(x - 3, base - 10, x + 3, base))
        for k in range(3):
            top = base - hgt + k * hgt * 0.25
            half = hgt * (0.2 + 0.08 * k)
            out += draw("#2f5d44", poly((x, top), (x + half, top + hgt * 0.42), (x - half, top + hgt * 0.42)))
            out += draw("#ffffff", poly((x, top), (x + half * 0.45, top + hgt * 0.19), (x - half * 0.45, top + hgt * 0.19)))
        return out
    a += fir(40, 175, 80) + fir(270, 165, 64) + fir(300, 170, 44)
    # the snowman
    a += draw("rgba(80,100,140,0.25)", ellipse(165, 212, 48, 7))
    a += draw("#ffffff", circle(160, 180, 34), circle(160, 128, 25), circle(160, 88, 19),
              stroke="#b8c6d8", width=1.5)
    a += draw("#d62f2f", rrect(138, 102, 182, 112, 4), poly((166, 108), (178, 108), (182, 134), (170, 134)))
    a += draw("#1f1f1f", rect(145, 56, 175, 72), rrect(136, 69, 184, 75, 2))
    a += draw("#c0392b", rect(145, 64, 175, 68))
    a += draw("#1f1f1f", circle(153, 84, 2.3), circle(167, 84, 2.3),
              *[circle(160, y, 2.6) for y in (120, 134, 162, 180)])
    a += draw("#f08a24", poly((160, 89), (160, 95), (184, 93)))
    a += draw("none", line(136, 124, 104, 104), line(112, 109, 106, 98),
              line(184, 124, 214, 100), line(206, 106, 214, 94), stroke="#5b4030", width=3)
    rnd = Rand(12)
    for _ in range(60):
        a += draw("rgba(255,255,255,0.9)", circle(rnd.uniform(0, w), rnd.uniform(0, 200), rnd.uniform(1.0, 2.4)))
    return a


def lighthouse(w=320, h=240):
    hz = 168
    a = ["-size", "%dx%d" % (w, hz), "gradient:#23304f-#d98b5f",
         "-gravity", "northwest", "-extent", "%dx%d" % (w, h)]
    a += grad(w, h - hz, "#2c4a6e", "#0f1e33", 0, hz)
    lx, top = 200, 60
    # light beams
    a += draw("rgba(255,240,170,0.35)", poly((lx, top + 8), (0, top - 30), (0, top + 40)),
              poly((lx, top + 8), (w, top + 24), (w, top - 10)))
    # rocks
    a += draw("#3a3535", path("M 140,%d C 150,170 165,160 180,158 L 230,156 C 250,160 262,170 275,%d "
                              "C 290,186 300,195 305,200 L 120,200 C 125,192 130,185 140,%d Z" % (hz, hz, hz)))
    a += draw("#554d4a", path("M 150,185 C 170,170 210,168 240,172 C 260,176 270,188 280,200 L 140,200 Z"))
    # tower: tapered, with red and white bands
    def span(y):
        half = 11 + (y - top) * 0.09
        return lx - half, lx + half
    bands = [(top + 14, 100), (100, 126), (126, 150), (150, 166)]
    for k, (y0, y1) in enumerate(bands):
        a0, b0 = span(y0)
        a1, b1 = span(y1)
        a += draw("#d93a2f" if k % 2 == 0 else "#f5f0e6", poly((a0, y0), (b0, y0), (b1, y1), (a1, y1)))
    a += draw("#2b2b2b", rect(lx - 16, top + 12, lx + 16, top + 16), poly((lx - 11, top - 4), (lx, top - 16), (lx + 11, top - 4)))
    a += draw("#fff2a0", rect(lx - 8, top - 4, lx + 8, top + 12), stroke="#2b2b2b", width=2)
    a += draw("#2b2b2b", rect(lx - 6, 140, lx + 6, 166))
    a += glow(lx, top + 4, 30, "255,240,170")
    # surf and reflections
    rnd = Rand(4)
    for _ in range(18):
        y = rnd.uniform(hz + 4, h - 4)
        x = rnd.uniform(0, w)
        a += draw("rgba(255,220,170,0.45)", rect(x, y, x + rnd.uniform(8, 26), y + 1.2))
    a += draw("none", path("M 120,200 Q 140,196 160,201 Q 190,206 215,200 Q 250,195 305,201"),
              stroke="rgba(255,255,255,0.8)", width=2.5)
    return a


# name, scene, output options
SAMPLES = [
    ("01-sunrise.jpg", sunrise, ["-sampling-factor", "2x2", "-quality", "88", "-interlace", "none"]),
    ("02-forest.jpeg", forest, ["-sampling-factor", "2x2", "-quality", "88", "-interlace", "none"]),
    ("03-balloons.png", balloons, ["-alpha", "off", "-define", "png:compression-level=9"]),
    ("04-sailboat.bmp", sailboat, ["-alpha", "off", "-type", "TrueColor", "-compress", "none"], "BMP3:"),
    ("05-night.gif", night, ["-alpha", "off", "-dither", "None", "-colors", "64"]),
    ("06-desert.tga", desert, ["-alpha", "off", "-type", "TrueColor", "-compress", "none"]),
    ("07-city.pcx", city, ["-alpha", "off", "-type", "TrueColor"]),
    ("08-tulips.tif", tulips, ["-alpha", "off", "-type", "TrueColor", "-compress", "LZW"]),
    ("09-ladybug.ico", ladybug, ["-define", "icon:auto-resize=128,64,48,32,16"]),
    ("10-snowman.psd", snowman, ["-alpha", "off", "-type", "TrueColor", "-depth", "8", "-compress", "none"]),
    ("11-lighthouse.dds", lighthouse, ["-alpha", "off", "-define", "dds:compression=dxt1",
                                       "-define", "dds:mipmaps=0"]),
]


def main():
    for entry in SAMPLES:
        name, scene, opts = entry[:3]
        prefix = entry[3] if len(entry) > 3 else ""
        out = os.path.join(HERE, name)
        args = ["convert"] + scene() + ["-depth", "8"] + opts + CLEAN + [prefix + out]
        subprocess.run(args, check=True)
        print(name, os.path.getsize(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
