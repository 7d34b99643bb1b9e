#!/usr/bin/env python3
"""Pictures of eight colour patches, each tagged another way, and what each must look like on screen.

    make_colour_pictures.py OUT CMYK_PROFILE DEFAULT_CMYK_PROFILE

The stored values of the patches are always the same; their meaning comes from the tag: an embedded ICC profile
(Debian's free profiles from colord-data and icc-profiles-free, a CMYK profile from Little CMS's own test files),
PNG's sRGB, gAMA and cHRM chunks, Exif's colour space, or nothing. ImageMagick writes the pictures (it assigns a
profile to an untagged picture without changing its values); the PNG files and the Exif and broken blocks are
written here byte by byte. What each patch must look like is Little CMS's own conversion of its stored value
(transicc, floating point, relative colorimetric intent, no black point compensation), clamped and rounded. OUT/
list.txt has one line a case: picture, monitor profile (- for sRGB), then the eight expected colours as r,g,b."""

import os
import struct
import subprocess
import sys
import zlib

COLORD = "/usr/share/color/icc/colord"
FREE = "/usr/share/color/icc"
ADOBE = COLORD + "/AdobeRGB1998.icc"
PROPHOTO = COLORD + "/ProPhotoRGB.icc"
WIDE = COLORD + "/WideGamutRGB.icc"
SWAPPED = COLORD + "/SwappedRedAndGreen.icc"
SRGB = COLORD + "/sRGB.icc"
GREY = FREE + "/Gray-CIE_L.icc"

COLUMNS, ROWS, SIDE = 4, 2, 40
PATCHES = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (128, 128, 128), (200, 150, 100),
           (40, 90, 180), (20, 20, 20)]
# The alpha of each patch in the pictures with alpha (shown blended over black).
ALPHAS = [255, 128, 0, 200, 64, 255, 100, 30]
CMYK_PATCHES = [(0, 0, 0, 0), (255, 0, 0, 0), (0, 255, 0, 0), (0, 0, 255, 0), (0, 0, 0, 255), (51, 102, 153, 26),
                (204, 26, 77, 128), (13, 13, 13, 230)]


def run(*command, stdin=None):
    return subprocess.run(command, check=True, capture_output=True, input=stdin).stdout


def transicc(source, target, values, cmyk=False, grey=False):
    """Little CMS's conversion of each value (0-255 channels) from `source` into `target` (either may be *sRGB)."""
    lines = []
    for v in values:
        if cmyk:
            lines.append(" ".join("%.4f" % (c * 100.0 / 255) for c in v))  # transicc reads CMYK in percent
        elif grey:
            lines.append("%d" % v)
        else:
            lines.append(" ".join(str(c) for c in v))
    out = run("transicc", "-t1", "-n", "-i", source, "-o", target, stdin=("\n".join(lines) + "\n").encode())
    colours = []
    for line in out.decode().splitlines():
        numbers = line.replace("R=", "").replace("G=", "").replace("B=", "").split()
        if len(numbers) == 3:
            colours.append(tuple(max(0, min(255, int(float(n) + 0.5))) for n in numbers))
    if len(colours) != len(values):
        raise SystemExit("transicc gave %r for %s" % (out, source))
    return colours


def raw_rgb(patches, scale=1):
    """The patches as rows of 8-bit (scale 1) or 16-bit big-endian samples, top row first."""
    rows = []
    for y in range(ROWS * SIDE):
        row = bytearray()
        for x in range(COLUMNS * SIDE):
            for c in patches[(y // SIDE) * COLUMNS + x // SIDE]:
                row += struct.pack(">H", c * 257) if scale == 2 else bytes([c])
        rows.append(bytes(row))
    return b"".join(rows)


def magick(out, raw, kind, depth, *options):
    """ImageMagick writes `raw` (kind rgb, cmyk or gray samples of `depth` bits) as `out`."""
    size = "%dx%d" % (COLUMNS * SIDE, ROWS * SIDE)
    run("convert", "-size", size, "-depth", str(depth), kind + ":-", *options, out, stdin=raw)


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def with_alpha(patches):
    return [tuple(c) + (a,) for c, a in zip(patches, ALPHAS)]


def blended(colours):
    """What patches of `colours` with ALPHAS look like over black."""
    return [tuple(int(c * a / 255.0 + 0.5) for c in colour) for colour, a in zip(colours, ALPHAS)]


def write_png(path, chunks, grey=False, depth=8, alpha=False):
    """The patches as a PNG of 8 or 16 bits a sample: grey (the green of each patch), RGB, or RGB with ALPHAS."""
    width, height = COLUMNS * SIDE, ROWS * SIDE
    patches = with_alpha(PATCHES) if alpha else PATCHES
    rows = b""
    for y in range(height):
        rows += b"\0"
        for x in range(width):
            p = patches[(y // SIDE) * COLUMNS + x // SIDE]
            samples = [p[1]] if grey else p
            rows += b"".join(struct.pack(">H", c * 257) for c in samples) if depth == 16 else bytes(samples)
    kind = 0 if grey else (6 if alpha else 2)
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, kind, 0, 0, 0))
    for kind, body in chunks:
        data += png_chunk(kind, body)
    data += png_chunk(b"IDAT", zlib.compress(rows, 9)) + png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def iccp(profile):
    with open(profile, "rb") as f:
        return (b"iCCP", b"profile\0\0" + zlib.compress(f.read()))


def insert_after_soi(path, block):
    with open(path, "rb") as f:
        jpeg = f.read()
    with open(path, "wb") as f:
        f.write(jpeg[:2] + block + jpeg[2:])


def exif_r03_block():
    """APP1 Exif, big-endian: IFD0 points to the Exif directory (ColorSpace 0xFFFF, a pointer to the interoperability
    directory), which says "R03"."""
    def entry(tag, kind, count, value):
        return struct.pack(">HHI", tag, kind, count) + value
    ifd0 = 8
    exif = ifd0 + 2 + 12 + 4
    interop = exif + 2 + 2 * 12 + 4
    tiff = b"MM\0\x2a" + struct.pack(">I", ifd0)
    tiff += struct.pack(">H", 1) + entry(0x8769, 4, 1, struct.pack(">I", exif)) + b"\0\0\0\0"
    tiff += struct.pack(">H", 2) + entry(0xA001, 3, 1, b"\xff\xff\0\0") + entry(0xA005, 4, 1, struct.pack(">I", interop))
    tiff += b"\0\0\0\0"
    tiff += struct.pack(">H", 1) + entry(0x0001, 2, 4, b"R03\0") + b"\0\0\0\0"
    body = b"Exif\0\0" + tiff
    return b"\xff\xe1" + struct.pack(">H", len(body) + 2) + body


def broken_icc_block():
    """APP2 ICC_PROFILE holding the first 300 bytes of a profile that says it has more."""
    with open(ADOBE, "rb") as f:
        cut = f.read()[:300]
    body = b"ICC_PROFILE\0\x01\x01" + cut
    return b"\xff\xe2" + struct.pack(">H", len(body) + 2) + body


def exif_tiff(path, colour_space, motorola=False):
    """An uncompressed 8-bit RGB TIFF of the patches without a profile, whose Exif directory says ColorSpace
    `colour_space` and whose interoperability directory says "R03"."""
    e = ">" if motorola else "<"
    width, height = COLUMNS * SIDE, ROWS * SIDE
    pixels = raw_rgb(PATCHES)

    def entry(tag, kind, count, value):
        # a value of SHORT type lies in the first two bytes of the entry's four
        packed = struct.pack(e + "H", value) + b"\0\0" if kind == 3 and count == 1 else value
        return struct.pack(e + "HHI", tag, kind, count) + packed

    ifd0_count = 11
    bits_at = 8 + 2 + 12 * ifd0_count + 4
    exif_at = bits_at + 6
    interop_at = exif_at + 2 + 2 * 12 + 4
    pixels_at = interop_at + 2 + 12 + 4
    ifd0 = [entry(256, 3, 1, width), entry(257, 3, 1, height), entry(258, 3, 3, struct.pack(e + "I", bits_at)),
            entry(259, 3, 1, 1), entry(262, 3, 1, 2), entry(273, 4, 1, struct.pack(e + "I", pixels_at)),
            entry(277, 3, 1, 3), entry(278, 3, 1, height), entry(279, 4, 1, struct.pack(e + "I", len(pixels))),
            entry(284, 3, 1, 1), entry(34665, 4, 1, struct.pack(e + "I", exif_at))]
    assert len(ifd0) == ifd0_count
    data = (b"MM" if motorola else b"II") + struct.pack(e + "HI", 42, 8)
    data += struct.pack(e + "H", ifd0_count) + b"".join(ifd0) + b"\0\0\0\0"
    data += struct.pack(e + "3H", 8, 8, 8)
    data += struct.pack(e + "H", 2) + entry(0xA001, 3, 1, colour_space)
    data += entry(0xA005, 4, 1, struct.pack(e + "I", interop_at)) + b"\0\0\0\0"
    data += struct.pack(e + "H", 1) + entry(0x0001, 2, 4, b"R03\0") + b"\0\0\0\0"
    assert len(data) == pixels_at
    with open(path, "wb") as f:
        f.write(data + pixels)


PROFILE_EMBEDDED, PROFILE_LINKED = 0x4D424544, 0x4C494E4B  # 'MBED', 'LINK'


def bmp_v5(path, cs_type, profile=b"", claimed_size=None):
    """A 24-bit BMP of the patches with a BITMAPV5HEADER of colour space type `cs_type`, `profile` (the profile's
    bytes, or a linked profile's file name) after the pixels, its size given as `claimed_size` if named."""
    width, height = COLUMNS * SIDE, ROWS * SIDE
    rows = raw_rgb(PATCHES)
    line = width * 3
    pixels = b"".join(bytes(rows[y * line + x * 3 + 2 - c] for x in range(width) for c in range(3))
                      for y in reversed(range(height)))  # bottom row first, blue green red
    pixels_at = 14 + 124
    profile_at = 124 + len(pixels)  # from the header's start
    size = len(profile) if claimed_size is None else claimed_size
    header = struct.pack("<IiiHHIIiiII", 124, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header += struct.pack("<4I", 0, 0, 0, 0) + struct.pack("<I", cs_type) + b"\0" * 36 + struct.pack("<3I", 0, 0, 0)
    header += struct.pack("<4I", 4, profile_at if profile else 0, size, 0)  # intent: LCS_GM_IMAGES
    assert len(header) == 124
    data = b"BM" + struct.pack("<IHHI", 14 + 124 + len(pixels) + len(profile), 0, 0, pixels_at) + header + pixels
    with open(path, "wb") as f:
        f.write(data + profile)


def main():
    out, cmyk_profile, default_cmyk = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    p = lambda name: os.path.join(out, name)
    rgb, rgb16 = raw_rgb(PATCHES), raw_rgb(PATCHES, 2)
    cmyk = raw_rgb(CMYK_PATCHES)
    jpeg = ["-quality", "100", "-sampling-factor", "1x1"]
    cases = []  # (file, monitor profile or None, expected colours)
    identity = transicc("*sRGB", "*sRGB", PATCHES)

    for name, profile in [("adobe-rgb.jpg", ADOBE), ("prophoto.jpg", PROPHOTO), ("wide-gamut.jpg", WIDE),
                          ("swapped-red-green.jpg", SWAPPED), ("srgb-tagged.jpg", SRGB)]:
        magick(p(name), rgb, "rgb", 8, *jpeg, "-profile", profile)
        cases.append((name, None, transicc(profile, "*sRGB", PATCHES)))
    magick(p("untagged.jpg"), rgb, "rgb", 8, *jpeg)
    cases.append(("untagged.jpg", None, identity))
    magick(p("exif-r03.jpg"), rgb, "rgb", 8, *jpeg)
    insert_after_soi(p("exif-r03.jpg"), exif_r03_block())
    cases.append(("exif-r03.jpg", None, transicc(ADOBE, "*sRGB", PATCHES)))
    magick(p("broken-profile.jpg"), rgb, "rgb", 8, *jpeg)
    insert_after_soi(p("broken-profile.jpg"), broken_icc_block())
    cases.append(("broken-profile.jpg", None, identity))

    write_png(p("iccp.png"), [iccp(PROPHOTO)])
    cases.append(("iccp.png", None, transicc(PROPHOTO, "*sRGB", PATCHES)))
    write_png(p("srgb-chunk.png"), [(b"sRGB", b"\0"), (b"gAMA", struct.pack(">I", 45455))])
    cases.append(("srgb-chunk.png", None, identity))
    # Adobe RGB's white and primaries with a gamma of 2.2: what Adobe RGB's profile says, within 0.1 %.
    chrm = struct.pack(">8I", 31270, 32900, 64000, 33000, 21000, 71000, 15000, 6000)
    write_png(p("gama-chrm.png"), [(b"gAMA", struct.pack(">I", 45455)), (b"cHRM", chrm)])
    cases.append(("gama-chrm.png", None, transicc(ADOBE, "*sRGB", PATCHES)))
    write_png(p("grey-profile.png"), [iccp(GREY)], grey=True)
    greys = [c[1] for c in PATCHES]
    cases.append(("grey-profile.png", None, transicc(GREY, "*sRGB", greys, grey=True)))

    magick(p("cmyk-profile.jpg"), cmyk, "cmyk", 8, *jpeg, "-profile", cmyk_profile)
    cases.append(("cmyk-profile.jpg", None, transicc(cmyk_profile, "*sRGB", CMYK_PATCHES, cmyk=True)))
    magick(p("cmyk-untagged.jpg"), cmyk, "cmyk", 8, *jpeg)
    cases.append(("cmyk-untagged.jpg", None, transicc(default_cmyk, "*sRGB", CMYK_PATCHES, cmyk=True)))
    magick(p("cmyk-profile.tif"), cmyk, "cmyk", 8, "-compress", "none", "-profile", cmyk_profile)
    cases.append(("cmyk-profile.tif", None, transicc(cmyk_profile, "*sRGB", CMYK_PATCHES, cmyk=True)))
    magick(p("sixteen-bit-prophoto.tif"), rgb16, "rgb", 16, "-compress", "zip", "-profile", PROPHOTO)
    cases.append(("sixteen-bit-prophoto.tif", None, transicc(PROPHOTO, "*sRGB", PATCHES)))
    magick(p("adobe-rgb.psd"), rgb, "rgb", 8, "-profile", ADOBE)
    cases.append(("adobe-rgb.psd", None, transicc(ADOBE, "*sRGB", PATCHES)))

    # CMYK with alpha: the colours converted, the alpha kept.
    cmyka = raw_rgb(with_alpha(CMYK_PATCHES))
    cmyka16 = raw_rgb(with_alpha(CMYK_PATCHES), 2)
    magick(p("cmyk-alpha-profile.psd"), cmyka, "cmyka", 8, "-profile", cmyk_profile)
    cases.append(("cmyk-alpha-profile.psd", None, blended(transicc(cmyk_profile, "*sRGB", CMYK_PATCHES, cmyk=True))))
    magick(p("cmyk-alpha-16.psd"), cmyka16, "cmyka", 16)
    cases.append(("cmyk-alpha-16.psd", None, blended(transicc(default_cmyk, "*sRGB", CMYK_PATCHES, cmyk=True))))
    magick(p("cmyk-alpha-profile.tif"), cmyka, "cmyka", 8, "-compress", "none", "-profile", cmyk_profile)
    cases.append(("cmyk-alpha-profile.tif", None, blended(transicc(cmyk_profile, "*sRGB", CMYK_PATCHES, cmyk=True))))

    # 16-bit RGBA with a profile: the alpha kept through the conversion.
    write_png(p("sixteen-bit-alpha-prophoto.png"), [iccp(PROPHOTO)], depth=16, alpha=True)
    cases.append(("sixteen-bit-alpha-prophoto.png", None, blended(transicc(PROPHOTO, "*sRGB", PATCHES))))
    magick(p("sixteen-bit-alpha-prophoto.tif"), raw_rgb(with_alpha(PATCHES), 2), "rgba", 16, "-compress", "zip",
           "-profile", PROPHOTO)
    cases.append(("sixteen-bit-alpha-prophoto.tif", None, blended(transicc(PROPHOTO, "*sRGB", PATCHES))))

    # Exif's colour space in TIFF: 0xFFFF with "R03" is Adobe RGB, in either byte order; 1 is sRGB.
    exif_tiff(p("exif-r03.tif"), 0xFFFF)
    cases.append(("exif-r03.tif", None, transicc(ADOBE, "*sRGB", PATCHES)))
    exif_tiff(p("exif-r03-motorola.tif"), 0xFFFF, motorola=True)
    cases.append(("exif-r03-motorola.tif", None, transicc(ADOBE, "*sRGB", PATCHES)))
    exif_tiff(p("exif-srgb.tif"), 1)
    cases.append(("exif-srgb.tif", None, identity))

    # BMP V5: an embedded profile is honoured; one that the file does not hold whole, or one linked by a file name
    # (a profile the viewer could open, which it must not), is not.
    with open(ADOBE, "rb") as f:
        adobe = f.read()
    bmp_v5(p("bmp-v5-embedded.bmp"), PROFILE_EMBEDDED, adobe)
    cases.append(("bmp-v5-embedded.bmp", None, transicc(ADOBE, "*sRGB", PATCHES)))
    bmp_v5(p("bmp-v5-profile-past-end.bmp"), PROFILE_EMBEDDED, adobe, claimed_size=len(adobe) + 1)
    cases.append(("bmp-v5-profile-past-end.bmp", None, identity))
    linked = "Z:" + os.path.abspath(p("AdobeRGB1998.icc")).replace("/", "\\")
    with open(p("AdobeRGB1998.icc"), "wb") as f:
        f.write(adobe)
    bmp_v5(p("bmp-v5-linked.bmp"), PROFILE_LINKED, linked.encode() + b"\0")
    cases.append(("bmp-v5-linked.bmp", None, identity))

    # PNG: a profile that swaps two channels; 16-bit grey with a grey profile; gAMA alone (stored values of a
    # gamma of 1.0, corrected to the display's 2.2 as before).
    write_png(p("swapped-red-green.png"), [iccp(SWAPPED)])
    cases.append(("swapped-red-green.png", None, transicc(SWAPPED, "*sRGB", PATCHES)))
    write_png(p("grey-16-profile.png"), [iccp(GREY)], grey=True, depth=16)
    cases.append(("grey-16-profile.png", None, transicc(GREY, "*sRGB", greys, grey=True)))
    write_png(p("gama-alone.png"), [(b"gAMA", struct.pack(">I", 100000))])
    cases.append(("gama-alone.png", None, [tuple(int(255 * (c / 255.0) ** (1 / 2.2) + 0.5) for c in patch)
                                           for patch in PATCHES]))

    # On a wide-gamut monitor: untagged pictures are sRGB, tagged ones go from their profile.
    cases.append(("untagged.jpg", "WideGamutRGB.icc", transicc("*sRGB", WIDE, PATCHES)))
    cases.append(("adobe-rgb.jpg", "WideGamutRGB.icc", transicc(ADOBE, WIDE, PATCHES)))
    with open(WIDE, "rb") as f, open(p("WideGamutRGB.icc"), "wb") as g:
        g.write(f.read())

    with open(p("list.txt"), "w") as f:
        for name, monitor, colours in cases:
            f.write("%s\t%s\t%s\n" % (name, monitor or "-", " ".join("%d,%d,%d" % c for c in colours)))


if __name__ == "__main__":
    main()
