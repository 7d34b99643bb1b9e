#!/usr/bin/env python3
"""Gathers the pictures that the codec-suite end-to-end test opens in the viewer, with a reference of how each
must look: the codecs' own test pictures from the unpacked dependency sources (libpng's contrib/pngsuite and
contrib/testpngs, libtiff's test/images, libjpeg-turbo's testimages), pictures that ImageMagick writes in
the common variants of each of the viewer's ten formats, and a few kinds it does not write, written here byte
by byte. Nothing is downloaded.

    tests/e2e/whole/make_codec_suite.py OUT DEPS_SOURCES

DEPS_SOURCES is the unpacked source folder beside the dependency prefix (scripts/deps.sh: <key>/src). OUT gets
pictures/ (every picture, under a name of its own and one of the viewer's extensions), references/NAME.ppm
(ImageMagick's decode of the picture flattened over black, 8 bits a channel; for the pictures written here, the
picture they hold, flattened the same way) and list.txt, one line per picture:

    NAME <tab> FORMAT <tab> SOURCE <tab> VARIANT <tab> EXPECTED <tab> REASON

EXPECTED is "right" unless the picture is known to be shown otherwise ("wrong", "not loaded"), with the
reason. PNG files whose gamma differs from sRGB's are left out (colour profiles have tests of their own); the
CMYK pictures' reference is ImageMagick's conversion through the viewer's default CMYK profile."""
import os
import shutil
import struct
import subprocess
import sys

import peer_fixtures

CONVERT = "/usr/bin/convert"

OJPEG = ("shown right, the reference is wrong: ImageMagick hands this old-style JPEG's YCbCr samples over as RGB "
         "(green and magenta); the viewer shows the natural colours of libtiff's RGBA reading")

# Pictures known not to be shown as the reference shows them, and why.
# CMYK pictures without a profile: converted by the viewer through its default CMYK profile, into sRGB.
DEFAULT_CMYK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "res", "default_cmyk.icc")
SRGB_PROFILE = "/usr/share/color/icc/colord/sRGB.icc"

KNOWN = {
    "jpeg-turbo-testorig12.jpg": ("not loaded", "12-bit JPEG: the decoder is built for 8-bit samples"),
    "libtiff-minisblack-2c-8b-alpha.tif": ("wrong", "shown right, the reference is wrong: grey with associated alpha in "
                                           "separate planes, about 60 % opaque in the middle; ImageMagick divides the "
                                           "grey by alpha and then shows it opaque (220 where the blend is 133)"),
    "libtiff-ojpeg_chewey_subsamp21_multi_strip.tif": ("wrong", OJPEG),
    "libtiff-ojpeg_zackthecat_subsamp22_single_strip.tif": ("wrong", OJPEG),
}

# ImageMagick variants whose reference is made from ImageMagick's own picture before it was written, because
# ImageMagick reads the file it wrote differently: it takes the colours of a PSD's merged picture with alpha as
# matted ones (the viewer shows them as the alpha blend the picture had).
REFERENCE_FROM_SOURCE = {("psd", "rgba-8"), ("psd", "rgba-16"), ("psd", "cmyk-alpha-8"), ("psd", "cmyk-alpha-16")}


def convert(*args):
    subprocess.run([CONVERT, *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def png_gamma(path):
    """The gAMA value of a PNG file (times 100000), or None; reads the chunk list only."""
    with open(path, "rb") as f:
        data = f.read()
    pos = 8
    while pos + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"gAMA" and length == 4:
            return struct.unpack(">I", data[pos + 8:pos + 12])[0]
        if kind == b"IDAT":
            return None
        pos += 12 + length
    return None


def suite_pictures(sources):
    """(source name, path, our name) of the codec suites' pictures in the viewer's formats."""
    found = []

    def add(source, folder, prefix, keep):
        folder = os.path.join(sources, folder)
        if not os.path.isdir(folder):
            sys.exit(f"make_codec_suite: {folder} is missing")
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if not os.path.isfile(path):
                continue
            ours = keep(name)
            if ours:
                found.append((source, path, prefix + ours))

    def png(name):
        return name if name.endswith(".png") else None

    def tiff(name):
        stem, ext = os.path.splitext(name)
        return stem + ".tif" if ext in (".tif", ".tiff") else None

    def jpeg_or_bmp(name):
        return name if name.endswith((".jpg", ".bmp")) else None

    add("pngsuite", "libpng1.6/contrib/pngsuite", "pngsuite-", png)
    add("testpngs", "libpng1.6/contrib/testpngs", "testpngs-", png)
    add("libtiff", "tiff/test/images", "libtiff-", tiff)
    add("jpeg-turbo", "libjpeg-turbo/testimages", "jpeg-turbo-", jpeg_or_bmp)
    # sRGB's gamma is 1/2.2: 45455 in the chunk (45454 from some writers); no chunk counts as sRGB too.
    return [p for p in found if not p[1].endswith(".png") or png_gamma(p[1]) in (None, 45454, 45455)]


# The base pictures ImageMagick starts from: its built-in photo, enlarged, and the same with an alpha ramp
# (opaque at the top, clear at the bottom) so that every level of transparency occurs.
PHOTO = ["rose:", "-resize", "140x92!"]
ALPHA = PHOTO + ["(", "-size", "140x92", "gradient:white-black", ")", "-alpha", "off", "-compose",
                 "copy_opacity", "-composite", "-compose", "over"]
# Binary transparency: a clear disc cut out of the photo (palette and GIF transparency).
HOLE = PHOTO + ["(", "-size", "140x92", "xc:white", "-fill", "black", "-draw", "circle 70,46 70,16", ")",
                "-alpha", "off", "-compose", "copy_opacity", "-composite", "-compose", "over"]
SQUARE = ["rose:", "-resize", "48x48!"]
SQUARE_ALPHA = SQUARE + ["(", "-size", "48x48", "gradient:white-black", ")", "-alpha", "off", "-compose",
                         "copy_opacity", "-composite", "-compose", "over"]
GREY = ["-colorspace", "gray"]

# format extension, variant, ImageMagick arguments that make it (the output file is added at the end).
MADE = [
    ("png", "rgb-8", PHOTO + ["PNG24:{out}"]),
    ("png", "rgba-8", ALPHA + ["PNG32:{out}"]),
    ("png", "rgb-16", PHOTO + ["-depth", "16", "PNG48:{out}"]),
    ("png", "rgba-16", ALPHA + ["-depth", "16", "PNG64:{out}"]),
    ("png", "grey-8", PHOTO + GREY + ["-depth", "8", "-define", "png:color-type=0", "{out}"]),
    ("png", "grey-16", PHOTO + GREY + ["-depth", "16", "-define", "png:color-type=0", "{out}"]),
    ("png", "grey-alpha-8", ALPHA + GREY + ["-depth", "8", "-define", "png:color-type=4", "{out}"]),
    ("png", "palette-8", PHOTO + ["-colors", "200", "PNG8:{out}"]),
    ("png", "palette-8-transparent", HOLE + ["-colors", "200", "PNG8:{out}"]),
    ("png", "palette-4", PHOTO + ["-colors", "16", "-define", "png:bit-depth=4", "-define",
                                  "png:color-type=3", "{out}"]),
    ("png", "bilevel", PHOTO + ["-monochrome", "-define", "png:bit-depth=1", "{out}"]),
    ("png", "interlaced", PHOTO + ["-interlace", "PNG", "PNG24:{out}"]),
    ("jpg", "rgb-420", PHOTO + ["-quality", "95", "-sampling-factor", "2x2", "{out}"]),
    ("jpg", "rgb-444", PHOTO + ["-quality", "95", "-sampling-factor", "1x1", "{out}"]),
    ("jpg", "grey", PHOTO + GREY + ["-quality", "95", "{out}"]),
    ("jpg", "progressive", PHOTO + ["-quality", "95", "-interlace", "Plane", "{out}"]),
    ("jpg", "cmyk", PHOTO + ["-colorspace", "cmyk", "-quality", "95", "{out}"]),
    ("gif", "palette", PHOTO + ["{out}"]),
    ("gif", "transparent", HOLE + ["{out}"]),
    ("gif", "interlaced", PHOTO + ["-interlace", "GIF", "{out}"]),
    ("gif", "grey", PHOTO + GREY + ["{out}"]),
    ("bmp", "rgb-24-v3", PHOTO + ["BMP3:{out}"]),
    ("bmp", "rgb-24-v5", PHOTO + ["-define", "bmp:format=bmp4", "BMP:{out}"]),
    ("bmp", "rgba-32-v5", ALPHA + ["BMP:{out}"]),
    ("bmp", "rgb-565", PHOTO + ["-define", "bmp:subtype=RGB565", "BMP:{out}"]),
    ("bmp", "rgb-555", PHOTO + ["-define", "bmp:subtype=RGB555", "BMP:{out}"]),
    ("bmp", "palette-8-rle-v3", PHOTO + ["-colors", "200", "-type", "Palette", "BMP3:{out}"]),
    ("bmp", "palette-8-rle-v5", PHOTO + ["-colors", "200", "-type", "Palette", "BMP:{out}"]),
    ("bmp", "palette-8-raw", PHOTO + ["-colors", "200", "-type", "Palette", "-compress", "none", "BMP3:{out}"]),
    ("bmp", "palette-4", PHOTO + ["-colors", "16", "-type", "Palette", "BMP3:{out}"]),
    ("bmp", "bilevel", PHOTO + ["-monochrome", "BMP3:{out}"]),
    ("tga", "rgb-24", PHOTO + ["-compress", "none", "TGA:{out}"]),
    ("tga", "rgb-24-rle", PHOTO + ["-compress", "RLE", "TGA:{out}"]),
    ("tga", "rgba-32", ALPHA + ["-compress", "none", "TGA:{out}"]),
    ("tga", "rgba-32-rle", ALPHA + ["-compress", "RLE", "TGA:{out}"]),
    ("tga", "palette-8", PHOTO + ["-colors", "200", "-type", "Palette", "-compress", "none", "TGA:{out}"]),
    ("tga", "palette-8-rle", PHOTO + ["-colors", "200", "-type", "Palette", "-compress", "RLE", "TGA:{out}"]),
    ("tga", "grey-8", PHOTO + GREY + ["-type", "Grayscale", "-compress", "none", "TGA:{out}"]),
    ("pcx", "rgb-24", PHOTO + ["{out}"]),
    ("pcx", "palette-8", PHOTO + ["-colors", "200", "-type", "Palette", "{out}"]),
    ("pcx", "grey-8", PHOTO + GREY + ["-type", "Grayscale", "{out}"]),
    ("pcx", "bilevel", PHOTO + ["-monochrome", "{out}"]),
    ("ico", "rgba-32", SQUARE_ALPHA + ["{out}"]),
    ("ico", "rgb-32", SQUARE + ["{out}"]),
    ("ico", "png-256", ["rose:", "-resize", "256x256!", "-alpha", "set", "{out}"]),
    ("tif", "rgb-8", PHOTO + ["-compress", "none", "{out}"]),
    ("tif", "rgb-8-lzw", PHOTO + ["-compress", "lzw", "{out}"]),
    ("tif", "rgb-8-zip", PHOTO + ["-compress", "zip", "{out}"]),
    ("tif", "rgb-8-jpeg", PHOTO + ["-compress", "jpeg", "-quality", "95", "{out}"]),
    ("tif", "rgb-8-planes", PHOTO + ["-interlace", "plane", "{out}"]),
    ("tif", "rgb-8-tiled", PHOTO + ["-define", "tiff:tile-geometry=32x32", "{out}"]),
    ("tif", "rgba-8", ALPHA + ["{out}"]),
    ("tif", "rgba-8-associated", ALPHA + ["-define", "tiff:alpha=associated", "{out}"]),
    ("tif", "rgb-16", PHOTO + ["-depth", "16", "{out}"]),
    ("tif", "rgba-16", ALPHA + ["-depth", "16", "{out}"]),
    ("tif", "grey-8", PHOTO + GREY + ["-depth", "8", "{out}"]),
    ("tif", "grey-16", PHOTO + GREY + ["-depth", "16", "{out}"]),
    ("tif", "palette-8", PHOTO + ["-colors", "200", "-type", "Palette", "{out}"]),
    ("tif", "bilevel-g4", PHOTO + ["-monochrome", "-compress", "group4", "{out}"]),
    ("tif", "cmyk-8", PHOTO + ["-colorspace", "cmyk", "-depth", "8", "{out}"]),
    ("tif", "cmyk-16", PHOTO + ["-colorspace", "cmyk", "-depth", "16", "{out}"]),
    ("tif", "float-32", PHOTO + ["-depth", "32", "-define", "quantum:format=floating-point", "-compress", "zip", "{out}"]),
    ("tif", "grey-2", PHOTO + GREY + ["-depth", "2", "{out}"]),
    ("tif", "grey-4-lsb-first", PHOTO + GREY + ["-depth", "4", "-define", "tiff:fill-order=lsb", "{out}"]),
    ("tif", "grey-2-lsb-first", PHOTO + GREY + ["-depth", "2", "-define", "tiff:fill-order=lsb", "{out}"]),
    ("tif", "grey-12", PHOTO + GREY + ["-depth", "12", "{out}"]),
    ("tif", "rgb-12", PHOTO + ["-depth", "12", "{out}"]),
    ("tif", "rgb-8-tiled-planes", PHOTO + ["-define", "tiff:tile-geometry=32x32", "-interlace", "plane", "{out}"]),
    ("tif", "rgb-8-tiled-planes-lzw", PHOTO + ["-define", "tiff:tile-geometry=32x32", "-interlace", "plane", "-compress",
                                               "lzw", "{out}"]),
    ("tif", "rgb-16-tiled-planes", PHOTO + ["-depth", "16", "-define", "tiff:tile-geometry=32x32", "-interlace", "plane",
                                            "{out}"]),
    ("tif", "rgb-16-tiled-planes-lzw", PHOTO + ["-depth", "16", "-define", "tiff:tile-geometry=32x32", "-interlace",
                                                "plane", "-compress", "lzw", "{out}"]),
    ("tif", "rgba-8-tiled-planes", ALPHA + ["-define", "tiff:tile-geometry=32x32", "-interlace", "plane", "{out}"]),
    ("tif", "lab-8", PHOTO + ["-colorspace", "Lab", "-depth", "8", "{out}"]),
    ("tif", "rgba-16-associated", ALPHA + ["-depth", "16", "-define", "tiff:alpha=associated", "{out}"]),
    ("tif", "grey-alpha-8-associated", ALPHA + GREY + ["-depth", "8", "-define", "tiff:alpha=associated", "{out}"]),
    ("tif", "grey-float-32", PHOTO + GREY + ["-depth", "32", "-define", "quantum:format=floating-point", "-compress", "zip",
                                             "{out}"]),
    ("tif", "cmyk-alpha-8", ALPHA + ["-colorspace", "cmyk", "-depth", "8", "{out}"]),
    ("tif", "cmyk-alpha-16", ALPHA + ["-colorspace", "cmyk", "-depth", "16", "{out}"]),
    ("tif", "grey-12-tiled", PHOTO + GREY + ["-depth", "12", "-define", "tiff:tile-geometry=32x32", "{out}"]),
    ("tif", "rgb-12-tiled", PHOTO + ["-depth", "12", "-define", "tiff:tile-geometry=32x32", "{out}"]),
    ("tif", "rgb-12-planes", PHOTO + ["-depth", "12", "-interlace", "plane", "{out}"]),
    ("tif", "rgb-12-tiled-planes-lzw", PHOTO + ["-depth", "12", "-define", "tiff:tile-geometry=32x32", "-interlace",
                                                "plane", "-compress", "lzw", "{out}"]),
    ("tif", "rgba-12-planes", ALPHA + ["-depth", "12", "-interlace", "plane", "{out}"]),
    ("tif", "rgba-12-tiled", ALPHA + ["-depth", "12", "-define", "tiff:tile-geometry=32x32", "{out}"]),
    ("psd", "rgb-8", PHOTO + ["{out}"]),
    ("psd", "rgb-8-raw", PHOTO + ["-compress", "none", "{out}"]),
    ("psd", "rgba-8", ALPHA + ["{out}"]),
    ("psd", "rgb-16", PHOTO + ["-depth", "16", "{out}"]),
    ("psd", "grey-8", PHOTO + GREY + ["-type", "Grayscale", "{out}"]),
    ("psd", "grey-16", PHOTO + GREY + ["-type", "Grayscale", "-depth", "16", "{out}"]),
    ("psd", "palette-8", PHOTO + ["-colors", "200", "-type", "Palette", "{out}"]),
    ("psd", "cmyk-8", PHOTO + ["-colorspace", "cmyk", "{out}"]),
    ("psd", "rgba-16", ALPHA + ["-depth", "16", "{out}"]),
    ("psd", "cmyk-alpha-8", ALPHA + ["-colorspace", "cmyk", "{out}"]),
    ("psd", "cmyk-alpha-16", ALPHA + ["-colorspace", "cmyk", "-depth", "16", "{out}"]),
    ("dds", "dxt1", PHOTO + ["-define", "dds:compression=dxt1", "-define", "dds:mipmaps=0", "{out}"]),
    ("dds", "dxt5-alpha", ALPHA + ["-define", "dds:compression=dxt5", "-define", "dds:mipmaps=0", "{out}"]),
    ("dds", "dxt3-alpha", ALPHA + ["-define", "dds:compression=dxt3", "-define", "dds:mipmaps=0", "{out}"]),
    ("dds", "rgb-raw", PHOTO + ["-define", "dds:compression=none", "-alpha", "off", "-define", "dds:mipmaps=0",
                                "{out}"]),
    ("dds", "rgba-raw", ALPHA + ["-define", "dds:compression=none", "-define", "dds:mipmaps=0", "{out}"]),
]

# Pictures that ImageMagick does not write, written here byte by byte, each with the picture it must show: 96 x 64
# pixels, a colour or grey ramp from left to right, opaque in the top half and more and more transparent towards the
# bottom, so that a picture turned or mirrored, or wrongly coloured, shows as wrong.
WIDTH, HEIGHT = 96, 64


def ramp_alpha(y, height):
    return 255 if y < height // 2 else max(0, 255 - (y - height // 2) * 8)


def grey_alpha_targa(image_type, descriptor, width=WIDTH, height=HEIGHT):
    """A greyscale TARGA of 8 bits of grey and 8 of alpha a pixel (image type 3, or 11: run-length encoded), stored
    from the corner that the descriptor's bits 4 (right to left) and 5 (top to bottom) name; and how it looks, as
    rows of (red, green, blue, alpha) from the top."""
    seen = [[(min(255, 40 + 8 * (x // 4)), ramp_alpha(y, height)) for x in range(width)] for y in range(height)]
    rows = seen if descriptor & 0x20 else seen[::-1]
    stored = [pixel for row in rows for pixel in (row[::-1] if descriptor & 0x10 else row)]
    data = bytearray()
    if image_type == 3:
        for grey, alpha in stored:
            data += bytes((grey, alpha))
    else:
        # runs of equal pixels and raw packets between, up to 128 pixels each, running on across rows
        i = 0
        while i < len(stored):
            run = 1
            while i + run < len(stored) and run < 128 and stored[i + run] == stored[i]:
                run += 1
            if run > 1:
                data += bytes((0x80 | (run - 1), *stored[i]))
                i += run
                continue
            raw = 1
            while (i + raw < len(stored) and raw < 128 and
                   not (i + raw + 1 < len(stored) and stored[i + raw] == stored[i + raw + 1])):
                raw += 1
            data += bytes((raw - 1,))
            for pixel in stored[i:i + raw]:
                data += bytes(pixel)
            i += raw
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, image_type, 0, 0, 0, 0, 0, width, height, 16, 8 | descriptor)
    return header + bytes(data), [[(g, g, g, a) for g, a in row] for row in seen]


def bit_field_bmp(header_size, masks, width=WIDTH, height=HEIGHT):
    """A 32-bit BI_BITFIELDS BMP with the masks (red, green, blue, alpha) in a header of header_size bytes (40: the
    three colour masks follow it; 56: the four masks are its last fields); and how it looks, as rows of (red, green,
    blue, alpha) from the top (opaque when there is no alpha mask)."""
    seen = [[(x * 255 // (width - 1), y * 255 // (height - 1), 128, ramp_alpha(y, height) if masks[3] else 255)
             for x in range(width)] for y in range(height)]

    def stored(channels):
        value = 0
        for channel, mask in zip(channels, masks):
            if mask:
                shift = (mask & -mask).bit_length() - 1
                value |= (channel * (mask >> shift) // 255) << shift
        return value

    offset = 14 + header_size + (12 if header_size == 40 else 0)
    header = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, 32, 3, width * height * 4, 2835, 2835, 0, 0)
    header += struct.pack("<3I", *masks[:3]) + (struct.pack("<I", masks[3]) if header_size >= 56 else b"")
    header = header.ljust(offset - 14, b"\0")
    pixels = b"".join(struct.pack("<I", stored(pixel)) for row in seen[::-1] for pixel in row)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return file_header + header + pixels, seen


def tiff_file(width, height, bits, samples, photometric, data, fill_order=1, extra=()):
    """A little-endian TIFF of one uncompressed strip."""
    entries = [(256, 4, width), (257, 4, height), (258, 3, bits), (259, 3, 1), (262, 3, photometric),
               (266, 3, fill_order), (273, 4, 0), (277, 3, samples), (278, 4, height), (279, 4, len(data)),
               (284, 3, 1), *extra]
    entries.sort()
    offset = 8 + 2 + 12 * len(entries) + 4
    ifd = struct.pack("<H", len(entries))
    for tag, kind, value in entries:
        value = offset if tag == 273 else value
        ifd += struct.pack("<HHI", tag, kind, 1) + (struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value))
    return b"II*\0" + struct.pack("<I", 8) + ifd + b"\0\0\0\0" + data


def grey_tiff(bits, min_is_white, lsb_first=False, width=WIDTH, height=HEIGHT):
    """Grey of 2, 4 or 12 bits a pixel, a ramp of every level from left to right and down; min-is-white stores the
    levels inverted, and fill order 2 each byte's bits from the lowest. How it looks: rows of (r, g, b, a)."""
    top = (1 << bits) - 1
    levels = [[(x + y * 3) % (top + 1) if bits < 8 else (x * 41 + y * 97) % (top + 1) for x in range(width)]
              for y in range(height)]
    data = bytearray()
    for row in levels:
        stored = [top - v if min_is_white else v for v in row]
        value, count = 0, 0
        for v in stored:
            value, count = value << bits | v, count + bits
        value <<= (-count) % 8
        line = value.to_bytes((count + 7) // 8, "big")
        if lsb_first:
            line = bytes(int(f"{b:08b}"[::-1], 2) for b in line)
        data += line
    seen = [[(round(v * 255 / top),) * 3 + (255,) for v in row] for row in levels]
    return tiff_file(width, height, bits, 1, 0 if min_is_white else 1, bytes(data), 2 if lsb_first else 1), seen


def psd_with_saved_channel(layer_count, width=WIDTH, height=HEIGHT):
    """An RGB PSD of 4 raw channels, the fourth a saved selection (0 on the left half), with a layer info that holds
    only its count (none: no layer info), and how it looks: the fourth channel is its transparency only when the count
    is negative."""
    seen = [[(x * 255 // (width - 1), y * 255 // (height - 1), 128) for x in range(width)] for y in range(height)]
    planes = [bytes(p[c] for row in seen for p in row) for c in range(3)]
    selection = bytes(0 if x < width // 2 else 255 for y in range(height) for x in range(width))
    header = b"8BPS" + struct.pack(">H6xHIIHH", 1, 4, height, width, 8, 3)
    if layer_count is None:
        layers = struct.pack(">I", 0)
    else:
        info = struct.pack(">hH", layer_count, 0)
        layers = struct.pack(">II", 4 + len(info), len(info)) + info
    data = header + struct.pack(">II", 0, 0) + layers + struct.pack(">H", 0) + b"".join(planes) + selection
    clear = layer_count is not None and layer_count < 0
    return data, [[p + (0 if clear and x < width // 2 else 255,) for x, p in enumerate(row)] for row in seen]


ORIGINS = {"bottom-left": 0x00, "bottom-right": 0x10, "top-left": 0x20, "top-right": 0x30}

# name, variant, (file bytes, rows of the picture as it looks)
WRITTEN = [
    *[(f"made-tga-grey-alpha-{kind}-{origin}.tga", f"grey-alpha-{kind}-{origin}",
       grey_alpha_targa(image_type, descriptor))
      for kind, image_type in (("raw", 3), ("rle", 11)) for origin, descriptor in ORIGINS.items()],
    ("made-bmp-rgba-32-v3-masks-red-high.bmp", "rgba-32-v3-bitfields-red-high",
     bit_field_bmp(56, (0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF))),
    ("made-bmp-rgb-32-bitfields-red-low.bmp", "rgb-32-bitfields-red-low",
     bit_field_bmp(40, (0x000000FF, 0x0000FF00, 0x00FF0000, 0))),
    *[(f"made-bmp-{variant}.bmp", variant, picture) for variant, picture in peer_fixtures.BMP_WRITTEN],
    *[(f"made-dds-{variant}.dds", variant, picture) for variant, picture in peer_fixtures.DDS_WRITTEN],
    *[(f"made-png-{variant}.png", variant, picture) for variant, picture in peer_fixtures.PNG_DAMAGED_ANCILLARY],
    *[(f"made-png-{variant}.png", variant, picture) for variant, picture in peer_fixtures.PNG_DAMAGED_AFTER_PIXELS],
    *[(f"made-ico-{variant}.ico", variant, picture) for variant, picture in peer_fixtures.ICO_WRITTEN],
    *[(f"made-tif-grey-{bits}-min-is-white{order}.tif", f"grey-{bits}-min-is-white{order}",
       grey_tiff(bits, True, order == "-lsb-first"))
      for bits in (2, 4, 12) for order in ("", "-lsb-first") if bits != 12 or not order],
    ("made-psd-rgb-saved-channel.psd", "rgb-saved-channel", psd_with_saved_channel(None)),
    ("made-psd-rgb-saved-channel-layers.psd", "rgb-saved-channel-layers", psd_with_saved_channel(2)),
    ("made-psd-rgb-transparency-channel.psd", "rgb-transparency-channel", psd_with_saved_channel(-1)),
]


def write_flattened(rows, path):
    """Rows of 8-bit (red, green, blue, alpha) blended over black, as a binary PPM."""
    data = bytes(round(c * a / 255) for row in rows for r, g, b, a in row for c in (r, g, b))
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (len(rows[0]), len(rows)) + data)


FORMAT_NAMES = {"png": "PNG", "jpg": "JPEG", "gif": "GIF", "bmp": "BMP", "tga": "TARGA", "pcx": "PCX",
                "ico": "ICO", "tif": "TIFF", "dds": "DDS", "psd": "PSD"}


def reference(source_args, out):
    """ImageMagick's decode flattened over black, 8 bits a channel, as a binary PPM."""
    convert(*source_args, "-background", "black", "-flatten", "-depth", "8", "PPM:" + out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    out, sources = sys.argv[1], sys.argv[2]
    shutil.rmtree(out, ignore_errors=True)
    pictures, references = os.path.join(out, "pictures"), os.path.join(out, "references")
    os.makedirs(pictures)
    os.makedirs(references)
    lines = []

    def record(name, source, variant, reference_args):
        ext = os.path.splitext(name)[1][1:]
        expected, reason = KNOWN.get(name, ("right", ""))
        try:
            reference(reference_args, os.path.join(references, name + ".ppm"))
        except subprocess.CalledProcessError:
            if expected == "right":
                expected, reason = "not loaded", "no reference: ImageMagick cannot read it either"
        lines.append("\t".join([name, FORMAT_NAMES[ext], source, variant, expected, reason]))

    for source, path, name in suite_pictures(sources):
        shutil.copyfile(path, os.path.join(pictures, name))
        record(name, source, os.path.splitext(os.path.basename(path))[0], [path + "[0]"])

    for ext, variant, args in MADE:
        name = f"im-{ext}-{variant}.{ext}"
        target = os.path.join(pictures, name)
        convert(*[a.replace("{out}", target) for a in args])
        if ext == "tga":
            # ImageMagick writes its bottom-left TARGA files with the top row first, and reads them back the same
            # way: the file holds the picture upside down, and its decode flipped is how the file looks.
            record(name, "ImageMagick", variant, [target + "[0]", "-flip"])
        elif variant.startswith("cmyk"):
            # CMYK without a profile of its own is shown through the viewer's default CMYK profile; ImageMagick's
            # decode alone would be a plain formula, not a colour conversion.
            record(name, "ImageMagick", variant, [target + "[0]", "-intent", "Relative", "-profile", DEFAULT_CMYK,
                                                  "-profile", SRGB_PROFILE])
        elif (ext, variant) in REFERENCE_FROM_SOURCE:
            source = os.path.join(out, "source.png")
            convert(*args[:-1], "PNG64:" + source)
            record(name, "ImageMagick", variant, [source])
            os.remove(source)
        else:
            record(name, "ImageMagick", variant, [target + "[0]"])

    for name, variant, (data, rows) in WRITTEN:
        with open(os.path.join(pictures, name), "wb") as f:
            f.write(data)
        write_flattened(rows, os.path.join(references, name + ".ppm"))
        ext = os.path.splitext(name)[1][1:]
        expected, reason = KNOWN.get(name, ("right", ""))
        lines.append("\t".join([name, FORMAT_NAMES[ext], "written here", variant, expected, reason]))

    with open(os.path.join(out, "list.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"make_codec_suite: {len(lines)} pictures under {pictures}")


if __name__ == "__main__":
    main()
