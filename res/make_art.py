#!/usr/bin/env python3
"""Draws the viewer's artwork: window and document icons, the menu item
bitmaps and the picture of the about box.

Uses only the Python standard library.  Every shape is rendered with a
fixed grid of sub-pixel samples and all arithmetic is plain float maths,
so running the script again writes byte-identical files.

    python3 res/make_art.py [--preview sheet.png]

Output goes to res/art/ next to this script.  With --preview a contact
sheet (everything enlarged) is written as a PNG for a quick visual check.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, "art")

MENU_BG = (240, 240, 240)


# ---------------------------------------------------------------------------
# Shapes: each has a bounding box and an inside(x, y) test in pixel space,
# where pixel (i, j) covers the square [i, i+1) x [j, j+1).
# ---------------------------------------------------------------------------

class Shape:
    def __init__(self, test, bbox):
        self.test = test
        self.bbox = bbox  # x0, y0, x1, y1

    def __or__(self, other):
        a, b = self.test, other.test
        return Shape(lambda x, y: a(x, y) or b(x, y),
                     (min(self.bbox[0], other.bbox[0]), min(self.bbox[1], other.bbox[1]),
                      max(self.bbox[2], other.bbox[2]), max(self.bbox[3], other.bbox[3])))

    def __and__(self, other):
        a, b = self.test, other.test
        return Shape(lambda x, y: a(x, y) and b(x, y),
                     (max(self.bbox[0], other.bbox[0]), max(self.bbox[1], other.bbox[1]),
                      min(self.bbox[2], other.bbox[2]), min(self.bbox[3], other.bbox[3])))

    def __sub__(self, other):
        a, b = self.test, other.test
        return Shape(lambda x, y: a(x, y) and not b(x, y), self.bbox)


def circle(cx, cy, r):
    r2 = r * r
    return Shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r2,
                 (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    return Shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def rect(x0, y0, x1, y1):
    return Shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1))


def round_rect(x0, y0, x1, y1, r):
    def test(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        dx = max(x0 + r - x, 0.0, x - (x1 - r))
        dy = max(y0 + r - y, 0.0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    return Shape(test, (x0, y0, x1, y1))


def polygon(pts):
    n = len(pts)

    def test(x, y):
        inside = False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y):
                if x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    inside = not inside
            j = i
        return inside
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(test, (min(xs), min(ys), max(xs), max(ys)))


def segment(x0, y0, x1, y1, width, round_caps=True):
    """A thick line from (x0, y0) to (x1, y1)."""
    hw = width / 2.0
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy

    def test(x, y):
        t = ((x - x0) * dx + (y - y0) * dy) / ll
        if t < 0.0 or t > 1.0:
            if not round_caps:
                return False
            t = min(1.0, max(0.0, t))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= hw * hw
    return Shape(test, (min(x0, x1) - hw, min(y0, y1) - hw,
                        max(x0, x1) + hw, max(y0, y1) + hw))


def arc(cx, cy, r_out, r_in, a0, a1):
    """Part of a ring between angles a0 and a1 (degrees, counter-clockwise
    from the +x axis, y pointing up as on paper)."""
    def test(x, y):
        dx, dy = x - cx, cy - y
        d2 = dx * dx + dy * dy
        if d2 > r_out * r_out or d2 < r_in * r_in:
            return False
        a = math.degrees(math.atan2(dy, dx)) % 360.0
        lo = a0 % 360.0
        span = (a1 - a0) % 360.0
        return (a - lo) % 360.0 <= span
    return Shape(test, (cx - r_out, cy - r_out, cx + r_out, cy + r_out))


# ---------------------------------------------------------------------------
# Colours and gradients
# ---------------------------------------------------------------------------

def mix(c0, c1, t):
    t = min(1.0, max(0.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def ramp(stops, t):
    """stops: list of (position, colour), positions ascending."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 1.0)
    return stops[-1][1]


def linear(x0, y0, x1, y1, stops):
    dx, dy = x1 - x0, y1 - y0
    ll = dx * dx + dy * dy

    def colour(x, y):
        return ramp(stops, ((x - x0) * dx + (y - y0) * dy) / ll)
    return colour


def radial(cx, cy, r, stops):
    def colour(x, y):
        return ramp(stops, math.hypot(x - cx, y - cy) / r)
    return colour


# ---------------------------------------------------------------------------
# Canvas: straight (non-premultiplied) RGBA, channels as floats.
# ---------------------------------------------------------------------------

class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0.0)):
        self.w, self.h = w, h
        if len(bg) == 3:
            bg = (bg[0], bg[1], bg[2], 1.0)
        self.px = [list(bg) for _ in range(w * h)]

    def blend(self, i, j, col, cov):
        if cov <= 0.0:
            return
        a = cov * (col[3] if len(col) > 3 else 1.0)
        p = self.px[j * self.w + i]
        da = p[3]
        oa = a + da * (1.0 - a)
        if oa <= 0.0:
            return
        k = da * (1.0 - a)
        p[0] = (col[0] * a + p[0] * k) / oa
        p[1] = (col[1] * a + p[1] * k) / oa
        p[2] = (col[2] * a + p[2] * k) / oa
        p[3] = oa

    def fill(self, shape, colour, ss=4, alpha=1.0):
        """Paint shape with a flat colour or a colour function c(x, y)."""
        x0, y0, x1, y1 = shape.bbox
        i0, j0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        i1, j1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        test = shape.test
        offs = [(k + 0.5) / ss for k in range(ss)]
        n = float(ss * ss)
        flat = not callable(colour)
        for j in range(j0, j1):
            for i in range(i0, i1):
                hits = 0
                for oy in offs:
                    y = j + oy
                    for ox in offs:
                        if test(i + ox, y):
                            hits += 1
                if hits:
                    col = colour if flat else colour(i + 0.5, j + 0.5)
                    self.blend(i, j, col, alpha * hits / n)

    def fill_below(self, curve, colour, x0=0, x1=None, ss=4, alpha=1.0):
        """Paint everything below y = curve(x); fast path for terrain."""
        x1 = self.w if x1 is None else x1
        flat = not callable(colour)
        for i in range(max(0, x0), min(self.w, x1)):
            ys = [curve(i + (k + 0.5) / ss) for k in range(ss)]
            top = max(0, int(math.floor(min(ys))))
            for j in range(top, self.h):
                cov = 0.0
                for y in ys:
                    cov += min(1.0, max(0.0, j + 1 - y))
                cov /= ss
                if cov > 0.0:
                    col = colour if flat else colour(i + 0.5, j + 0.5)
                    self.blend(i, j, col, alpha * cov)

    def shade(self, func):
        """Set every pixel from func(x, y) -> colour (opaque background)."""
        for j in range(self.h):
            for i in range(self.w):
                c = func(i + 0.5, j + 0.5)
                self.px[j * self.w + i] = [c[0], c[1], c[2], 1.0]

    def bytes_rgba(self):
        out = []
        for p in self.px:
            out.append(tuple(max(0, min(255, int(round(v)))) for v in p[:3])
                       + (max(0, min(255, int(round(p[3] * 255)))),))
        return out


# ---------------------------------------------------------------------------
# File writers
# ---------------------------------------------------------------------------

def bmp24_bytes(cv):
    """Uncompressed 24-bit BMP with a BITMAPINFOHEADER, rows bottom-up."""
    px = cv.bytes_rgba()
    stride = (cv.w * 3 + 3) & ~3
    body = bytearray()
    for j in range(cv.h - 1, -1, -1):
        row = bytearray()
        for i in range(cv.w):
            r, g, b, a = px[j * cv.w + i]
            if a < 255:  # flatten on the menu colour
                t = a / 255.0
                r = int(round(r * t + MENU_BG[0] * (1 - t)))
                g = int(round(g * t + MENU_BG[1] * (1 - t)))
                b = int(round(b * t + MENU_BG[2] * (1 - t)))
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        body += row
    info = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h, 1, 24, 0, len(body),
                       2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(body), 0, 0,
                       14 + len(info))
    return head + info + bytes(body)


def ico_bytes(canvases):
    """Icon resource file with one 32-bit (alpha) image per canvas."""
    images = []
    for cv in canvases:
        px = cv.bytes_rgba()
        xor = bytearray()
        for j in range(cv.h - 1, -1, -1):
            for i in range(cv.w):
                r, g, b, a = px[j * cv.w + i]
                if a == 0:
                    r = g = b = 0
                xor += bytes((b, g, r, a))
        mask_stride = ((cv.w + 31) // 32) * 4
        mask = bytearray()
        for j in range(cv.h - 1, -1, -1):
            row = bytearray(mask_stride)
            for i in range(cv.w):
                if px[j * cv.w + i][3] == 0:
                    row[i >> 3] |= 0x80 >> (i & 7)
            mask += row
        info = struct.pack("<IiiHHIIiiII", 40, cv.w, cv.h * 2, 1, 32, 0,
                           len(xor) + len(mask), 0, 0, 0, 0)
        images.append((cv.w, cv.h, info + bytes(xor) + bytes(mask)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for w, h, data in images:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32,
                           len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    return bytes(out)


def png_bytes(w, h, rgb_rows):
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    raw = bytearray()
    for row in rgb_rows:
        raw.append(0)
        raw += row
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def paint_pixels(cv, rows, palette, x0=0, y0=0):
    """Pixel art: each character picks a colour from palette; '.' is left."""
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch in palette:
                col = palette[ch]
                if isinstance(cv, ScaledCanvas):
                    cv.paint_cell(x0 + i, y0 + j, col)
                    continue
                if callable(col):
                    col = col(x0 + i + 0.5, y0 + j + 0.5)
                cv.blend(x0 + i, y0 + j, col, 1.0)


class ScaledCanvas:
    """Art laid out on a small grid, drawn k times larger onto cv: shapes and colour functions are scaled, so
    their edges are smoothed at cv's own pixels; a pixel-art cell becomes a block whose edges are rounded
    to whole pixels, so that it stays crisp."""

    def __init__(self, cv, k):
        self.cv, self.k = cv, k

    def fill(self, shape, colour, ss=4, alpha=1.0):
        k, test = self.k, shape.test
        scaled = Shape(lambda x, y: test(x / k, y / k), tuple(v * k for v in shape.bbox))
        if callable(colour):
            colour = self.scaled_colour(colour)
        self.cv.fill(scaled, colour, ss, alpha)

    def scaled_colour(self, colour):
        k = self.k
        return lambda x, y: colour(x / k, y / k)

    def paint_cell(self, i, j, col):
        k = self.k

        def edge(v):
            return int(math.floor(v * k + 0.5))
        for y in range(edge(j), edge(j + 1)):
            for x in range(edge(i), edge(i + 1)):
                c = col(x / k + 0.5 / k, y / k + 0.5 / k) if callable(col) else col
                self.cv.blend(x, y, c, 1.0)


# ---------------------------------------------------------------------------
# Menu item bitmaps, 13 x 13
# ---------------------------------------------------------------------------

M = 13
WHITE = (255, 255, 255)


def round_button(cv, light, dark, edge):
    c = M / 2.0
    cv.fill(circle(c, c, 6.45), edge)
    cv.fill(circle(c, c, 5.55), linear(0, 1, 0, 12, [(0.0, light), (1.0, dark)]))
    # soft gloss on the upper half
    cv.fill(ellipse(c, 3.9, 3.9, 2.4), (255, 255, 255, 0.28))


def blue_button(cv):
    round_button(cv, (120, 180, 245), (25, 85, 190), (20, 60, 140))


def menu_prev(cv):
    blue_button(cv)
    paint_pixels(cv, [
        "#...#",
        "#..##",
        "#.###",
        "#..##",
        "#...#",
    ], {"#": WHITE}, 4, 4)


def menu_next(cv):
    blue_button(cv)
    paint_pixels(cv, [
        "#...#",
        "##..#",
        "###.#",
        "##..#",
        "#...#",
    ], {"#": WHITE}, 4, 4)


def menu_about(cv):
    blue_button(cv)
    paint_pixels(cv, [
        ".###.",
        "##.##",
        "...##",
        "..##.",
        "..#..",
        ".....",
        "..#..",
    ], {"#": WHITE}, 4, 3)


def menu_close(cv):
    round_button(cv, (250, 120, 105), (190, 25, 20), (130, 20, 15))
    paint_pixels(cv, [
        "...#...",
        ".#.#.#.",
        "#..#..#",
        "#..#..#",
        "#.....#",
        ".#...#.",
        "..###..",
    ], {"#": WHITE}, 3, 3)


def magnifier(cv, plus):
    cx = cy = 5.5
    cv.fill(segment(8.6, 8.6, 11.6, 11.6, 2.7), (75, 55, 40))
    cv.fill(segment(8.9, 8.9, 11.3, 11.3, 1.1), (150, 115, 85))
    cv.fill(circle(cx, cy, 4.9), linear(0, 1, 0, 10, [(0.0, (140, 140, 150)), (1.0, (60, 60, 70))]))
    cv.fill(circle(cx, cy, 3.75), linear(0, 2, 0, 9, [(0.0, (235, 245, 255)), (1.0, (170, 205, 240))]))
    ink = (20, 55, 140)
    paint_pixels(cv, ["#####"], {"#": ink}, 3, 5)
    if plus:
        paint_pixels(cv, ["#", "#", ".", "#", "#"], {"#": ink}, 5, 3)


def menu_zoom_in(cv):
    magnifier(cv, True)


def menu_zoom_out(cv):
    magnifier(cv, False)


def menu_slide_show(cv):
    sky = linear(0, 3, 0, 7, [(0.0, (120, 175, 235)), (1.0, (190, 220, 250))])
    paint_pixels(cv, [
        ".............",
        "KKKKKKKKKKKKK",
        ".GWWWWWWWWWG.",
        ".GWSSSSSSSWG.",
        ".GWSSSSSYSWG.",
        ".GWSSHSSSSWG.",
        ".GWHHHHHHHWG.",
        ".GWWWWWWWWWG.",
        ".GGGGGGKGGGG.",
        "......K......",
        ".....K.K.....",
        "....K...K....",
        "...K.....K...",
    ], {"K": (70, 70, 80), "G": (150, 150, 160), "W": WHITE, "S": sky,
        "Y": (250, 200, 40), "H": (70, 160, 60)})


def menu_full_screen(cv):
    sky = linear(0, 3, 0, 7, [(0.0, (90, 150, 230)), (1.0, (185, 215, 250))])
    paint_pixels(cv, [
        "BBBB.....BBBB",
        "B...........B",
        "B.FFFFFFFFF.B",
        "B.FSSSSSSSF.B",
        "..FSSSSSYSF..",
        "..FSSMSSSSF..",
        "..FSMMMSSSF..",
        "..FMMGMMGGF..",
        "..FGGGGGGGF..",
        "B.FFFFFFFFF.B",
        "B...........B",
        "B...........B",
        "BBBB.....BBBB",
    ], {"B": (30, 100, 210), "F": (95, 95, 105), "S": sky,
        "Y": (250, 200, 40), "M": (60, 120, 70), "G": (110, 185, 70)})


def menu_add_bookmark(cv):
    paper = linear(3, 1, 10, 12, [(0.0, (255, 255, 255)), (1.0, (232, 236, 242))])
    paint_pixels(cv, [
        "..GGGGGG.....",
        "..GWWWWGG....",
        "..GWWWWGLG...",
        "..GWWWWGGGG..",
        "..GWWWWWWWG..",
        "..GWWWWWWWG..",
        "..GWWWWWWWG..",
        "..GWWWWWWWG..",
        "..GWWWWWWWG..",
        "..GWWWWWWWG..",
        "..GWWWWWWWG..",
        "..GWWWWWWWG..",
        "..GGGGGGGGG..",
    ], {"G": (110, 115, 125), "W": paper, "L": (205, 210, 220)})


def gear(cx, cy, r_body, r_tip, teeth, tooth_w, r_hole):
    shape = circle(cx, cy, r_body)
    for k in range(teeth):
        a = 2 * math.pi * k / teeth + math.pi / teeth
        ca, sa = math.cos(a), math.sin(a)
        # a tooth: slightly tapered quad from the body out to the tip radius
        w0, w1 = tooth_w / 2.0, tooth_w * 0.36
        r0 = r_body - 0.5
        pts = [(cx + ca * r0 - sa * w0, cy + sa * r0 + ca * w0),
               (cx + ca * r_tip - sa * w1, cy + sa * r_tip + ca * w1),
               (cx + ca * r_tip + sa * w1, cy + sa * r_tip - ca * w1),
               (cx + ca * r0 + sa * w0, cy + sa * r0 - ca * w0)]
        shape = shape | polygon(pts)
    return shape - circle(cx, cy, r_hole)


def menu_option(cv):
    c = M / 2.0
    cv.fill(gear(c, c, 4.6, 6.5, 8, 2.6, 1.9), (25, 65, 150))
    cv.fill(gear(c, c, 3.7, 5.6, 8, 1.5, 2.6),
            linear(2, 2, 11, 11, [(0.0, (130, 185, 245)), (1.0, (40, 105, 205))]))


def menu_delete_bookmark(cv):
    edge = (140, 15, 15)
    cv.fill(segment(3.0, 3.0, 10.0, 10.0, 3.3), edge)
    cv.fill(segment(10.0, 3.0, 3.0, 10.0, 3.3), edge)
    red = linear(0, 2, 0, 11, [(0.0, (250, 95, 80)), (1.0, (205, 30, 25))])
    cv.fill(segment(3.0, 3.0, 10.0, 10.0, 1.9), red)
    cv.fill(segment(10.0, 3.0, 3.0, 10.0, 1.9), red)


def arrow_arc(cx, cy, r_out, r_in, a0, a1, head):
    """Ring piece from a0 to a1 (degrees) with an arrow head at a1."""
    body = arc(cx, cy, r_out, r_in, a0, a1)
    rm = (r_out + r_in) / 2.0
    a = math.radians(a1)
    ex, ey = cx + rm * math.cos(a), cy - rm * math.sin(a)
    # direction of travel (counter-clockwise) at a1
    tx, ty = -math.sin(a), -math.cos(a)
    nx, ny = math.cos(a), -math.sin(a)
    pts = [(ex + nx * head, ey + ny * head),
           (ex + tx * head * 1.15, ey + ty * head * 1.15),
           (ex - nx * head, ey - ny * head)]
    return body | polygon(pts)


def menu_reload(cv):
    c = M / 2.0
    green = linear(0, 1, 0, 12, [(0.0, (110, 210, 85)), (1.0, (25, 135, 40))])
    edge = (20, 95, 30)
    for a0, a1 in ((25, 150), (205, 330)):
        cv.fill(arrow_arc(c, c, 5.3, 2.9, a0 - 6, a1, 3.4), edge)
    for a0, a1 in ((25, 150), (205, 330)):
        cv.fill(arrow_arc(c, c, 4.7, 3.5, a0, a1, 2.5), green)


MENU_ITEMS = [
    (110, "prev", menu_prev),
    (111, "next", menu_next),
    (112, "zoom_out", menu_zoom_out),
    (113, "about", menu_about),
    (114, "close", menu_close),
    (115, "slide_show", menu_slide_show),
    (116, "full_screen", menu_full_screen),
    (117, "zoom_in", menu_zoom_in),
    (118, "add_bookmark", menu_add_bookmark),
    (119, "option", menu_option),
    (120, "delete_bookmark", menu_delete_bookmark),
    (121, "reload", menu_reload),
]


# The sizes of the menu pictures for displays at 100, 125, 150 and 200 %, and how much each set's resource
# ids lie above those of the 13-pixel set (res/menu_ids.h).
MENU_SIZES = [(13, 0), (16, 100), (20, 200), (26, 300)]


def make_menu_bitmaps():
    out = []
    for size, id_step in MENU_SIZES:
        for rid, name, draw in MENU_ITEMS:
            cv = Canvas(size, size, MENU_BG)
            draw(cv if size == M else ScaledCanvas(cv, size / float(M)))
            if size == M:
                out.append(("menu_%d_%s.bmp" % (rid, name), cv))
            else:
                out.append(("menu_%d_%s_%dpx.bmp" % (rid + id_step, name, size), cv))
    return out


# ---------------------------------------------------------------------------
# Icons
# ---------------------------------------------------------------------------

def little_scene(cv, x0, y0, x1, y1):
    """Sky, sun, mountain and meadow inside the given rectangle."""
    w, h = x1 - x0, y1 - y0
    clip = rect(x0, y0, x1, y1)
    cv.fill(clip, linear(0, y0, 0, y1, [(0.0, (40, 110, 215)), (0.7, (150, 205, 250))]))
    sun_r = max(1.1, 0.16 * h)
    cv.fill(circle(x0 + 0.74 * w, y0 + 0.30 * h, sun_r) & clip, (255, 205, 40))
    mount = polygon([(x0 - 1, y1), (x0 + 0.36 * w, y0 + 0.38 * h), (x0 + 0.80 * w, y1)])
    cv.fill(mount & clip, linear(0, y0 + 0.38 * h, 0, y1, [(0.0, (55, 120, 80)), (1.0, (30, 85, 60))]))
    hill = ellipse(x0 + 0.78 * w, y1 + 0.18 * h, 0.62 * w, 0.48 * h)
    cv.fill(hill & clip, linear(0, y1 - 0.3 * h, 0, y1, [(0.0, (125, 200, 70)), (1.0, (70, 150, 45))]))


# per size: frame outer rectangle, gold band width
MAIN_ICON_LAYOUT = {
    16: ((0, 2, 16, 14), 1),
    20: ((0, 3, 20, 18), 1),
    24: ((0, 3, 24, 21), 2),
    32: ((1, 4, 31, 28), 3),
    40: ((1, 5, 39, 35), 3),
    48: ((1, 6, 47, 42), 4),
    64: ((2, 8, 62, 56), 5),
}

# The sizes Windows asks for: the small and the large icon at 100, 125, 150 and 200 %.
ICON_SIZES = (16, 20, 24, 32, 40, 48, 64)


def main_icon(size):
    cv = Canvas(size, size)
    (x0, y0, x1, y1), band = MAIN_ICON_LAYOUT[size]
    r = 1.0 if size == 16 else size / 16.0
    # drop shadow for the larger sizes
    if size > 16:
        cv.fill(round_rect(x0 + 1, y0 + 1, x1 + 0.99, y1 + 1, r), (0, 0, 0, 0.25))
    cv.fill(round_rect(x0, y0, x1, y1, r), (90, 55, 25))
    cv.fill(rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1),
            linear(x0, y0, x1, y1, [(0.0, (245, 205, 120)), (0.5, (215, 160, 70)), (1.0, (160, 105, 40))]))
    ix0, iy0, ix1, iy1 = x0 + 1 + band, y0 + 1 + band, x1 - 1 - band, y1 - 1 - band
    if size > 16:
        # dark rebate between frame and picture
        cv.fill(rect(ix0, iy0, ix1, iy1), (110, 70, 30))
        ix0, iy0, ix1, iy1 = ix0 + 1, iy0 + 1, ix1 - 1, iy1 - 1
    little_scene(cv, ix0, iy0, ix1, iy1)
    return cv


# per size: page rectangle, fold size, picture rectangle, text lines (x0, x1, y)
FILE_ICON_LAYOUT = {
    16: ((2, 0, 14, 16), 4, (4, 7, 12, 13), [(4, 8, 3)]),
    20: ((3, 0, 17, 20), 5, (5, 9, 15, 17), [(5, 10, 4)]),
    24: ((3, 0, 21, 24), 6, (6, 10, 18, 21), [(6, 13, 3), (6, 17, 6)]),
    32: ((4, 1, 28, 31), 7, (7, 13, 25, 27), [(8, 19, 5), (8, 23, 8)]),
    40: ((5, 1, 35, 39), 9, (9, 17, 31, 34), [(10, 24, 6), (10, 29, 10), (10, 26, 13)]),
    48: ((6, 1, 42, 47), 11, (11, 21, 37, 41), [(11, 28, 7), (11, 35, 11), (11, 31, 15)]),
    64: ((8, 2, 56, 62), 14, (14, 28, 50, 55), [(15, 37, 9), (15, 40, 14), (15, 42, 19)]),
}


def file_icon(size):
    cv = Canvas(size, size)
    (x0, y0, x1, y1), f, pic, lines = FILE_ICON_LAYOUT[size]
    d = 0.414
    if size > 16:
        cv.fill(polygon([(x0 + 1, y0 + 1), (x1 - f + 1, y0 + 1), (x1 + 1, y0 + f + 1),
                         (x1 + 1, y1 + 0.99), (x0 + 1, y1 + 0.99)]), (0, 0, 0, 0.22))
    cv.fill(polygon([(x0, y0), (x1 - f, y0), (x1, y0 + f), (x1, y1), (x0, y1)]), (105, 110, 120))
    cv.fill(polygon([(x0 + 1, y0 + 1), (x1 - f - d, y0 + 1), (x1 - 1, y0 + f + d),
                     (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)]),
            linear(x0, y0, x1, y1, [(0.0, (255, 255, 255)), (1.0, (225, 230, 238))]))
    # folded corner
    cv.fill(polygon([(x1 - f, y0), (x1 - f, y0 + f), (x1, y0 + f)]), (105, 110, 120))
    cv.fill(polygon([(x1 - f + 1, y0 + 1 + 2 * d + 1), (x1 - f + 1, y0 + f - 1),
                     (x1 - 1 - 2 * d - 1, y0 + f - 1)]), (215, 220, 230))
    for lx0, lx1, ly in lines:
        cv.fill(rect(lx0, ly, lx1, ly + 1), (160, 170, 185))
    px0, py0, px1, py1 = pic
    cv.fill(rect(px0, py0, px1, py1), (70, 80, 95))
    little_scene(cv, px0 + 1, py0 + 1, px1 - 1, py1 - 1)
    return cv


# ---------------------------------------------------------------------------
# About box picture
# ---------------------------------------------------------------------------

# A small proportional bitmap font, 7 rows high (lower case sits on rows 2-6).
FONT = {
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "i": ["#", ".", "#", "#", "#", "#", "#"],
    "l": ["#.", "#.", "#.", "#.", "#.", "#.", ".#"],
    "c": ["....", "....", ".###", "#...", "#...", "#...", ".###"],
    "t": [".#..", ".#..", "###.", ".#..", ".#..", ".#..", "..##"],
    "u": ["....", "....", "#..#", "#..#", "#..#", "#..#", ".###"],
    "r": ["....", "....", "#.##", "##..", "#...", "#...", "#..."],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".####"],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    " ": ["...", "...", "...", "...", "...", "...", "..."],
}


def text_width(text, scale):
    return sum((len(FONT[ch][0]) + 1) * scale for ch in text) - scale


def text_shape(text, x, y, scale, weight=1.0):
    """The text as one shape.  Neighbouring font pixels are joined by round
    strokes, so diagonals come out smooth instead of stair-stepped."""
    cells = set()
    cx = 0
    for ch in text:
        g = FONT[ch]
        for j, row in enumerate(g):
            for i, v in enumerate(row):
                if v == "#":
                    cells.add((cx + i, j))
        cx += len(g[0]) + 1
    strokes = []
    for (i, j) in sorted(cells):
        linked = False
        for di, dj in ((1, 0), (0, 1), (1, 1), (-1, 1)):
            if (i + di, j + dj) in cells:
                # skip a diagonal when an L-corner already covers it
                if di and dj and ((i + di, j) in cells or (i, j + dj) in cells):
                    continue
                strokes.append((i, j, i + di, j + dj))
                linked = True
        if not linked:
            strokes.append((i, j, i, j))
    r = 0.5 * weight * scale

    def test(px, py):
        u = (px - x) / scale - 0.5
        v = (py - y) / scale - 0.5
        rr = (r / scale) ** 2
        for i0, j0, i1, j1 in near.get((math.floor(u + 0.5), math.floor(v + 0.5)), ()):
            dx, dy = i1 - i0, j1 - j0
            ll = dx * dx + dy * dy
            t = 0.0 if ll == 0 else min(1.0, max(0.0, ((u - i0) * dx + (v - j0) * dy) / ll))
            ex, ey = i0 + t * dx - u, j0 + t * dy - v
            if ex * ex + ey * ey <= rr:
                return True
        return False
    # index strokes by the cells they may touch, for speed
    near = {}
    for st in strokes:
        i0, j0, i1, j1 = st
        for ci in range(min(i0, i1) - 1, max(i0, i1) + 2):
            for cj in range(min(j0, j1) - 1, max(j0, j1) + 2):
                near.setdefault((ci, cj), []).append(st)
    return Shape(test, (x - r, y - r, x + cx * scale + r, y + 7 * scale + r))


def cloud(cx, cy, s):
    parts = [(0, 0, 1.0), (-1.1, 0.35, 0.7), (1.1, 0.3, 0.75), (0.5, -0.45, 0.75),
             (-0.55, -0.25, 0.6), (1.9, 0.55, 0.45), (-1.9, 0.6, 0.4)]
    shape = None
    for dx, dy, r in parts:
        c = ellipse(cx + dx * s, cy + dy * s * 0.8, r * s, r * s * 0.75)
        shape = c if shape is None else shape | c
    flat = rect(cx - 2.4 * s, cy - 2 * s, cx + 2.4 * s, cy + 0.75 * s)
    return shape & flat


def wave(x, terms):
    return sum(a * math.sin(x * f + p) for a, f, p in terms)


def camera(cv, x, y, s):
    """A compact camera, s pixels per unit, top-left at (x, y); 10 x 7 units."""
    cv.fill(round_rect(x + 6.2 * s, y, x + 8.6 * s, y + 1.6 * s, 0.4 * s), (60, 62, 70))
    cv.fill(round_rect(x + 1.2 * s, y + 0.4 * s, x + 3.6 * s, y + 1.6 * s, 0.3 * s), (60, 62, 70))
    body = round_rect(x, y + 1.2 * s, x + 10 * s, y + 7 * s, 1.0 * s)
    cv.fill(body, linear(0, y + 1.2 * s, 0, y + 7 * s, [(0.0, (95, 98, 110)), (1.0, (40, 42, 50))]))
    cv.fill(rect(x, y + 2.6 * s, x + 10 * s, y + 5.8 * s) & body, (150, 110, 70))
    cx, cy = x + 5 * s, y + 4.1 * s
    cv.fill(circle(cx, cy, 2.55 * s), (225, 228, 235))
    cv.fill(circle(cx, cy, 2.15 * s), (30, 32, 38))
    cv.fill(circle(cx, cy, 1.5 * s), radial(cx - 0.4 * s, cy - 0.4 * s, 1.9 * s,
                                            [(0.0, (120, 170, 240)), (1.0, (15, 30, 80))]))
    cv.fill(circle(cx - 0.5 * s, cy - 0.55 * s, 0.38 * s), (255, 255, 255, 0.85))
    cv.fill(round_rect(x + 8.1 * s, y + 1.7 * s, x + 9.3 * s, y + 2.3 * s, 0.2 * s), (250, 240, 190))


ABOUT_W, ABOUT_H = 430, 323


def about_picture():
    W, H = ABOUT_W, ABOUT_H
    cv = Canvas(W, H)
    horizon = 200.0
    sun_x, sun_y = 318.0, 168.0
    sky = [(0.0, (30, 75, 160)), (0.45, (90, 150, 220)), (0.8, (190, 200, 225)),
           (1.0, (255, 205, 150))]

    def sky_colour(x, y):
        c = ramp(sky, y / horizon)
        glow = max(0.0, 1.0 - math.hypot(x - sun_x, (y - sun_y) * 1.4) / 170.0) ** 2
        return mix(c, (255, 225, 160), glow * 0.85)
    cv.shade(sky_colour)

    cv.fill(circle(sun_x, sun_y, 24), radial(sun_x, sun_y, 24, [(0.0, (255, 250, 215)), (1.0, (255, 215, 110))]))

    for cx, cy, sz, a in ((95, 128, 17, 0.9), (248, 70, 12, 0.8), (390, 105, 10, 0.75),
                          (175, 150, 9, 0.7)):
        cv.fill(cloud(cx, cy + 2, sz), (150, 160, 190, 0.35))
        cv.fill(cloud(cx, cy, sz), (255, 255, 255, a))

    # far mountains, hazy blue, with snow on the tallest peak
    def far(x):
        return (168 + wave(x, [(18, 0.021, 0.4), (9, 0.055, 1.9), (4, 0.13, 0.3)])
                - 22 * math.exp(-((x - 140) / 45.0) ** 2))
    cv.fill_below(far, linear(0, 130, 0, 210, [(0.0, (130, 140, 190)), (1.0, (175, 180, 210))]))
    peak_x = min(range(60, 220), key=far)
    peak_y = far(peak_x)
    snow = Shape(lambda x, y: far(x) <= y <= peak_y + 11 + 2.5 * math.sin(x * 0.55)
                 - 0.12 * abs(x - peak_x), (peak_x - 60, peak_y - 1, peak_x + 60, peak_y + 15))
    cv.fill(snow, (245, 247, 255, 0.85))
    # nearer ridge
    cv.fill_below(lambda x: 192 + wave(x, [(10, 0.017, 2.2), (5, 0.043, 0.7), (2, 0.11, 1.3)]),
                  linear(0, 175, 0, 230, [(0.0, (85, 125, 130)), (1.0, (120, 155, 150))]))
    # lake reflecting the sky and sun
    lake_top = 212.0

    def lake(x, y):
        t = (y - lake_top) / (H - lake_top)
        c = mix((200, 195, 200), (70, 120, 180), t * 1.6)
        glint = max(0.0, 1.0 - abs(x - sun_x) / 60.0) * max(0.0, 1.0 - t * 2.2)
        ripple = 0.5 + 0.5 * math.sin(y * 1.7 + x * 0.05)
        return mix(c, (255, 230, 170), glint * (0.55 + 0.3 * ripple))
    cv.fill(rect(0, lake_top, W, H), lake)
    # meadow hills in front
    cv.fill_below(lambda x: 228 + 0.0009 * (x - 60) ** 2 + wave(x, [(6, 0.03, 0.5)]),
                  linear(0, 215, 0, H, [(0.0, (120, 185, 80)), (1.0, (55, 125, 45))]))
    cv.fill_below(lambda x: 262 + 0.0012 * (x - 380) ** 2 * 0.6 + wave(x, [(4, 0.045, 2.0)]),
                  linear(0, 240, 0, H, [(0.0, (105, 175, 70)), (1.0, (45, 110, 40))]))
    # a few fir trees on the left hill
    for tx, ty, th in ((38, 236, 34), (58, 240, 26), (210, 262, 22), (226, 266, 17)):
        cv.fill(rect(tx - 1.5, ty - 4, tx + 1.5, ty + 3), (80, 55, 35))
        for k in range(3):
            top = ty - th + k * th * 0.25
            half = th * (0.22 + 0.09 * k)
            cv.fill(polygon([(tx, top), (tx + half, top + th * 0.45), (tx - half, top + th * 0.45)]),
                    linear(tx - half, 0, tx + half, 0, [(0.0, (40, 110, 60)), (1.0, (20, 70, 45))]))

    # a framed photo leaning in the meadow, showing the same kind of scene
    ang = math.radians(-7)
    fx, fy, fw, fh = 330.0, 262.0, 70.0, 54.0

    def rot(dx, dy):
        return (fx + dx * math.cos(ang) - dy * math.sin(ang), fy + dx * math.sin(ang) + dy * math.cos(ang))

    def quad(x0, y0, x1, y1):
        return polygon([rot(x0, y0), rot(x1, y0), rot(x1, y1), rot(x0, y1)])
    hw, hh = fw / 2, fh / 2
    frame = quad(-hw, -hh, hw, hh)
    cv.fill(Shape(lambda x, y: frame.test(x - 3, y - 3),
                  (fx - hw - 10, fy - hh - 10, fx + hw + 14, fy + hh + 14)), (20, 40, 20, 0.3))
    cv.fill(quad(-hw, -hh, hw, hh), (250, 250, 245))
    inner = quad(-hw + 5, -hh + 5, hw - 5, hh - 12)

    def inner_colour(x, y):
        # undo the rotation to find where we are inside the little picture
        dx, dy = x - fx, y - fy
        u = dx * math.cos(-ang) - dy * math.sin(-ang)
        v = dx * math.sin(-ang) + dy * math.cos(-ang)
        if (u - 12) ** 2 + (v + 10) ** 2 < 36:
            return (255, 210, 60)
        if v > 2 + 6 * math.sin(u * 0.09 + 1.0):
            return mix((110, 190, 70), (60, 140, 50), (v - 2) / 12)
        return mix((60, 130, 220), (175, 215, 250), (v + hh) / (hh + 2))
    cv.fill(inner, inner_colour)

    # title with a camera
    camera(cv, 22, 20, 4.6)
    title = "Zil Picture Viewer"
    scale = 4
    tx, ty = 82, 27
    cv.fill(text_shape(title, tx + 2, ty + 2, scale), (15, 35, 80, 0.55))
    cv.fill(text_shape(title, tx, ty, scale),
            linear(0, ty, 0, ty + 7 * scale, [(0.0, (255, 255, 255)), (1.0, (220, 232, 250))]))
    return cv


# ---------------------------------------------------------------------------
# Preview sheet
# ---------------------------------------------------------------------------

def write_preview(path, canvases, scale=8, pad=8, cols=6, bg=(255, 255, 255)):
    cells = []
    for cv in canvases:
        s = scale if cv.w <= 64 else 1
        cells.append((cv, s))
    rows = []
    for k in range(0, len(cells), cols):
        rows.append(cells[k:k + cols])
    width = max(sum(cv.w * s + pad for cv, s in r) for r in rows) + pad
    height = sum(max(cv.h * s for cv, s in r) + pad for r in rows) + pad
    img = [[bg] * width for _ in range(height)]
    y = pad
    for r in rows:
        x = pad
        for cv, s in r:
            px = cv.bytes_rgba()
            for j in range(cv.h * s):
                for i in range(cv.w * s):
                    p = px[(j // s) * cv.w + (i // s)]
                    # transparent icon pixels show on a checkerboard
                    t = p[3] / 255.0
                    chk = 205 if ((x + i) // 8 + (y + j) // 8) % 2 else 235
                    img[y + j][x + i] = tuple(int(round(p[c] * t + chk * (1 - t))) for c in range(3))
            x += cv.w * s + pad
        y += max(cv.h * s for cv, s in r) + pad
    rows_bytes = [bytes(v for px in row for v in px) for row in img]
    write(path, png_bytes(width, height, rows_bytes))


def main(argv):
    preview = None
    if len(argv) > 2 and argv[1] == "--preview":
        preview = argv[2]
    os.makedirs(OUT_DIR, exist_ok=True)
    made = []
    for name, cv in make_menu_bitmaps():
        write(os.path.join(OUT_DIR, name), bmp24_bytes(cv))
        made.append(cv)
    icons = {}
    for name, draw in (("main.ico", main_icon), ("file.ico", file_icon)):
        imgs = [draw(sz) for sz in ICON_SIZES]
        write(os.path.join(OUT_DIR, name), ico_bytes(imgs))
        icons[name] = imgs
    about = about_picture()
    write(os.path.join(OUT_DIR, "about.bmp"), bmp24_bytes(about))
    if preview:
        sheet = made + icons["main.ico"] + icons["file.ico"] + [about]
        write_preview(preview, sheet)


if __name__ == "__main__":
    main(sys.argv)
