#!/usr/bin/env python3
"""Makes the seed corpora of the picture fuzz target: small valid files of each of the ten formats, in the
bit depths and encodings their loaders branch on, drawn by ImageMagick's convert from a tiny gradient.

    tests/fuzz/make_picture_seeds.py [OUT]     (default: tests/fuzz/pictures_seeds)

    tests/fuzz/make_picture_seeds.py --metadata [OUT]     only the pictures that carry metadata

    tests/fuzz/make_picture_seeds.py --by-hand [OUT]      only the pictures put together here by hand

    tests/fuzz/make_picture_seeds.py --profiles [OUT]     only the pictures with colour profiles, and the seeds of
                                                          the profile fuzz target (tests/fuzz/profiles_seeds)

One folder per format name (jpeg png gif bmp tga pcx ico tif dds psd). A few kinds that ImageMagick does not
write are written byte by byte, by the codec suite's writers (tests/e2e/whole/make_codec_suite.py), and JPEGs with
restart markers by libjpeg-turbo's jpegtran (Debian's libjpeg-turbo-progs, which scripts/setup.sh installs).
Beside the plain pictures, each format that holds metadata gets one picture carrying every kind it can, PNG a
few more with the other ancillary chunks libpng knows (one per colour type), and TIFF two in old-style JPEG and
three in JPEG whose strip holds a whole JPEG stream; these are put together here by hand, a few hundred bytes
each. The files are committed; run again only to change them."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(ROOT, "..", "e2e", "whole"))
import make_codec_suite  # noqa: E402
import peer_fixtures  # noqa: E402

# The source picture: 16 x 12, a colour gradient with a dot, so that every encoder has something to do.
SOURCE = ["-size", "16x12", "gradient:#c03020-#2040d0", "-fill", "#f0e020", "-draw", "circle 8,6 10,6"]

# (format folder, file name, convert options before the output, output prefix)
SEEDS = [
    ("jpeg", "baseline.jpg", ["-quality", "80"], ""),
    ("jpeg", "progressive.jpg", ["-interlace", "JPEG", "-quality", "70"], ""),
    ("jpeg", "gray.jpg", ["-colorspace", "Gray"], ""),
    ("jpeg", "cmyk.jpg", ["-colorspace", "CMYK"], ""),
    ("jpeg", "sub444.jpg", ["-sampling-factor", "1x1"], ""),
    ("png", "rgb.png", [], "PNG24:"),
    ("png", "rgba.png", ["-alpha", "set", "-channel", "A", "-evaluate", "set", "60%", "+channel"], "PNG32:"),
    ("png", "palette.png", ["-colors", "16"], "PNG8:"),
    ("png", "gray16.png", ["-colorspace", "Gray", "-depth", "16"], "PNG48:"),
    ("png", "interlaced.png", ["-interlace", "PNG"], "PNG24:"),
    ("png", "mono.png", ["-monochrome"], "PNG8:"),
    ("gif", "palette.gif", ["-colors", "32"], ""),
    ("gif", "interlaced.gif", ["-colors", "8", "-interlace", "GIF"], ""),
    ("gif", "transparent.gif", ["-colors", "8", "-transparent", "#f0e020"], ""),
    # Moving GIFs: frames placed inside the screen, each disposal, a loop count.
    ("gif", "moving-previous.gif", ["-colors", "16", "(", "+clone", "-crop", "8x6+4+3", ")",
                                    "(", "+clone", "-negate", ")", "-set", "dispose", "Previous",
                                    "-delay", "0", "-loop", "3"], ""),
    ("gif", "moving-background.gif", ["-colors", "8", "-transparent", "#f0e020", "(", "+clone", "-crop",
                                      "6x4+9+7", ")", "-set", "dispose", "Background", "-delay", "5"], ""),
    ("bmp", "rgb24.bmp", ["-type", "TrueColor"], "BMP3:"),
    ("bmp", "palette8.bmp", ["-colors", "64", "-type", "Palette"], "BMP3:"),
    ("bmp", "rle8.bmp", ["-colors", "64", "-type", "Palette", "-compress", "RLE"], "BMP3:"),
    ("bmp", "palette4.bmp", ["-colors", "16", "-type", "Palette", "-depth", "4"], "BMP3:"),
    ("bmp", "mono.bmp", ["-monochrome"], "BMP3:"),
    ("bmp", "v5-rgba.bmp", ["-alpha", "set", "-type", "TrueColorAlpha"], "BMP:"),
    ("bmp", "rgb16.bmp", ["-define", "bmp:subtype=RGB565"], "BMP:"),
    ("tga", "rgb24.tga", ["-type", "TrueColor"], ""),
    ("tga", "rle24.tga", ["-type", "TrueColor", "-compress", "RLE"], ""),
    ("tga", "rgba32.tga", ["-alpha", "set", "-type", "TrueColorAlpha"], ""),
    ("tga", "palette.tga", ["-colors", "32", "-type", "Palette"], ""),
    ("tga", "gray.tga", ["-type", "Grayscale"], ""),
    ("pcx", "rgb24.pcx", ["-type", "TrueColor"], ""),
    ("pcx", "palette8.pcx", ["-colors", "64", "-type", "Palette"], ""),
    ("pcx", "mono.pcx", ["-monochrome"], ""),
    ("ico", "rgba32.ico", ["-alpha", "set"], ""),
    ("ico", "palette8.ico", ["-colors", "64", "-type", "Palette"], ""),
    ("tif", "rgb.tif", ["-compress", "None"], ""),
    ("tif", "lzw.tif", ["-compress", "LZW"], ""),
    ("tif", "deflate.tif", ["-compress", "Zip"], ""),
    ("tif", "jpeg.tif", ["-compress", "JPEG"], ""),
    ("tif", "packbits-gray.tif", ["-colorspace", "Gray", "-compress", "RLE"], ""),
    ("tif", "palette.tif", ["-colors", "16", "-type", "Palette"], ""),
    ("tif", "rgba16.tif", ["-alpha", "set", "-depth", "16"], ""),
    ("tif", "cmyk.tif", ["-colorspace", "CMYK", "-alpha", "off"], ""),
    ("tif", "tiled.tif", ["-define", "tiff:tile-geometry=16x16"], ""),
    ("tif", "rgb12-tiled.tif", ["-depth", "12", "-define", "tiff:tile-geometry=16x16"], ""),
    ("tif", "rgb12-planes.tif", ["-depth", "12", "-interlace", "plane"], ""),
    ("tif", "jpeg-tiled.tif", ["-compress", "JPEG", "-define", "tiff:tile-geometry=16x16"], ""),
    ("tif", "jpeg-strips.tif", ["-resize", "16x32!", "-alpha", "off", "-compress", "JPEG",
                                "-define", "tiff:rows-per-strip=16"], ""),
    ("tif", "jpeg-ycbcr.tif", ["-alpha", "off", "-colorspace", "YCbCr", "-compress", "JPEG"], ""),
    ("tif", "jpeg-gray.tif", ["-colorspace", "Gray", "-compress", "JPEG"], ""),
    ("tif", "jpeg-cmyk.tif", ["-alpha", "off", "-colorspace", "CMYK", "-compress", "JPEG"], ""),
    ("dds", "dxt1.dds", ["-define", "dds:compression=dxt1", "-define", "dds:mipmaps=0"], ""),
    ("dds", "dxt3.dds", ["-alpha", "set", "-define", "dds:compression=dxt3", "-define", "dds:mipmaps=0"], ""),
    ("dds", "dxt5.dds", ["-alpha", "set", "-define", "dds:compression=dxt5", "-define", "dds:mipmaps=0"], ""),
    ("dds", "rgba.dds", ["-alpha", "set", "-define", "dds:compression=none", "-define", "dds:mipmaps=0"], ""),
    ("dds", "rgb-mipmaps.dds", ["-define", "dds:compression=none", "-define", "dds:mipmaps=2"], ""),
    ("psd", "rgb.psd", ["-compress", "None"], ""),
    ("psd", "rle.psd", ["-compress", "RLE"], ""),
    ("psd", "gray.psd", ["-colorspace", "Gray"], ""),
    ("psd", "rgba.psd", ["-alpha", "set"], ""),
    ("psd", "cmyk.psd", ["-colorspace", "CMYK"], ""),
    ("psd", "palette.psd", ["-colors", "16", "-type", "Palette"], ""),
]

# (format folder, file name, seed it is made from, jpegtran options): JPEGs with a restart marker after each MCU,
# which ImageMagick cannot write, made losslessly from a seed above by libjpeg-turbo's jpegtran.
TRANSCODED = [
    ("jpeg", "restarts.jpg", "sub444.jpg", ["-restart", "1B"]),
    ("jpeg", "progressive-restarts.jpg", "sub444.jpg", ["-progressive", "-restart", "1B"]),
]

# (format folder, file name, (bytes, picture)): greyscale TARGA with alpha, raw and run-length encoded, and a 32-bit
# BMP whose bit-field masks put red in the top byte and alpha in the low one.
WRITTEN = [
    ("tga", "grey-alpha.tga", make_codec_suite.grey_alpha_targa(3, 0x20, 16, 12)),
    ("tga", "grey-alpha-rle.tga", make_codec_suite.grey_alpha_targa(11, 0x10, 16, 12)),
    ("bmp", "v3-masks-red-high.bmp",
     make_codec_suite.bit_field_bmp(56, (0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF), 16, 12)),
    ("dds", "dxt5-15x7.dds", peer_fixtures.cropped_dds(peer_fixtures.dxt_dds("DXT5"), 15, 7)),
    ("dds", "dxt2.dds", peer_fixtures.dxt_premultiplied_dds("DXT2")),
    ("dds", "a8.dds", peer_fixtures.alpha_only_dds()),
    ("ico", "rgb32-and-mask.ico", peer_fixtures.ico_32(False)),
    ("png", "chunk-cut-after-pixels.png", dict(peer_fixtures.PNG_DAMAGED_AFTER_PIXELS)["chunk-cut-after-pixels"]),
]


# ---- pictures that carry metadata of every kind their format holds, put together by hand to stay small

def tiff_with_metadata(order):
    """A 4 x 3 RGB TIFF (order "<" or ">") with orientation 6, an Exif directory (with an interoperability
    directory), a GPS directory, IPTC, XMP, an ICC profile and GeoTIFF tags."""
    width, height = 4, 3
    pixels = bytes((x * 60, y * 80, 200) [c] for y in range(height) for x in range(width) for c in range(3))
    blobs = []  # (placeholder key, bytes) laid out after the directories

    def ifd(entries, next_ifd=0):
        return entries, next_ifd
    iptc = b"\x1c\x02\x00\x00\x02\x00\x04\x1c\x02\x05\x00\x05title\x1c\x02\x19\x00\x03key"
    xmp = b'<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF/></x:xmpmeta>'
    icc = icc_profile()
    # entries: (tag, type, count, value bytes or int); types 2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL, 7 UNDEFINED,
    # 12 DOUBLE; ints are offsets of other directories filled in below
    main = [(256, 3, 1, width), (257, 3, 1, height), (258, 3, 3, struct.pack(order + "HHH", 8, 8, 8)),
            (259, 3, 1, 1), (262, 3, 1, 2), (271, 2, 6, b"Maker\0"), (272, 2, 6, b"Model\0"),
            (273, 4, 1, "strip"), (274, 3, 1, 6), (277, 3, 1, 3), (278, 3, 1, height),
            (279, 4, 1, len(pixels)), (282, 5, 1, struct.pack(order + "II", 72, 1)),
            (283, 5, 1, struct.pack(order + "II", 72, 1)), (296, 3, 1, 2), (306, 2, 20, b"2024:01:02 03:04:05\0"),
            (700, 7, len(xmp), xmp), (33550, 12, 3, struct.pack(order + "ddd", 1.0, 1.0, 0.0)),
            (33723, 7, len(iptc), iptc), (34665, 4, 1, "exif"), (34675, 7, len(icc), icc),
            (34735, 3, 8, struct.pack(order + "8H", 1, 1, 0, 1, 1024, 0, 1, 1)), (34853, 4, 1, "gps")]
    exif = [(33434, 5, 1, struct.pack(order + "II", 1, 125)), (34855, 3, 1, 100),
            (36864, 7, 4, b"0231"), (36867, 2, 20, b"2024:01:02 03:04:05\0"), (37510, 7, 12, b"ASCII\0\0\0hi!\0"),
            (40965, 4, 1, "interop")]
    gps = [(0, 1, 4, b"\x02\x03\x00\x00"), (1, 2, 2, b"N\0"),
           (2, 5, 3, struct.pack(order + "6I", 48, 1, 51, 1, 30, 1))]
    interop = [(1, 2, 4, b"R98\0"), (2, 7, 4, b"0100")]
    directories = [("main", main), ("exif", exif), ("gps", gps), ("interop", interop)]
    # Lay out: header, each directory, then values, then the strip.
    offsets, at = {}, 8
    for name, entries in directories:
        offsets[name] = at
        at += 2 + 12 * len(entries) + 4
    values = b""
    value_at = {}
    for name, entries in directories:
        for index, (tag, kind, count, value) in enumerate(entries):
            if isinstance(value, bytes) and len(value) > 4:
                if (at + len(values)) % 2:
                    values += b"\0"
                value_at[(name, index)] = at + len(values)
                values += value
    offsets["strip"] = at + len(values)
    out = (b"II" if order == "<" else b"MM") + struct.pack(order + "HI", 42, 8)
    for name, entries in directories:
        out += struct.pack(order + "H", len(entries))
        for index, (tag, kind, count, value) in enumerate(entries):
            out += struct.pack(order + "HHI", tag, kind, count)
            if isinstance(value, str):
                out += struct.pack(order + "I", offsets[value])
            elif isinstance(value, int):
                out += struct.pack(order + ("HH" if kind == 3 else "I"), *((value, 0) if kind == 3 else (value,)))
            elif len(value) > 4:
                out += struct.pack(order + "I", value_at[(name, index)])
            else:
                out += value.ljust(4, b"\0")
        out += struct.pack(order + "I", 0)
    return out + values + pixels


def icc_profile():
    """A profile header with an empty tag table: 132 bytes."""
    header = struct.pack(">I4sI4s4s4s", 132, b"none", 0x02100000, b"mntr", b"RGB ", b"XYZ ") + bytes(12)
    header += b"acsp" + bytes(128 - len(header) - 4)
    return header[:36] + b"acsp" + header[40:128] + struct.pack(">I", 0)


def segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


def exif_with_maker_note():
    """A little-endian Exif block: the first directory (make, orientation 6), an Exif directory with a maker
    note of the kind the make names (a directory of its own) and an interoperability directory, a GPS
    directory, and a second directory with a thumbnail."""
    o = "<"
    def directory(entries, next_ifd, base):
        # entries: (tag, type, count, bytes or int); values past 4 bytes follow the directory
        size = 2 + 12 * len(entries) + 4
        head, tail = struct.pack(o + "H", len(entries)), b""
        for tag, kind, count, value in entries:
            head += struct.pack(o + "HHI", tag, kind, count)
            if isinstance(value, int):
                head += struct.pack(o + ("HH" if kind == 3 else "I"), *((value, 0) if kind == 3 else (value,)))
            elif len(value) > 4:
                head += struct.pack(o + "I", base + size + len(tail))
                tail += value + (b"\0" if len(value) % 2 else b"")
            else:
                head += value.ljust(4, b"\0")
        return head + struct.pack(o + "I", next_ifd) + tail
    # Directories are laid out one after the other; their sizes are known before their offsets.
    thumbnail = bytes.fromhex("ffd8ffdb004300") + bytes(range(1, 65)) + bytes.fromhex("ffd9")
    maker = [(1, 3, 4, struct.pack(o + "4H", 8, 1, 2, 3)), (6, 2, 8, b"Camera!\0"), (12, 4, 1, 123456)]
    def sizes(entries):
        return 2 + 12 * len(entries) + 4 + sum(len(v) + len(v) % 2 for *_, v in entries
                                              if isinstance(v, bytes) and len(v) > 4)
    maker_note = directory(maker, 0, 0)  # Canon maker notes count offsets from the block's start: none here
    layout = ["ifd0", "exif", "interop", "gps", "ifd1"]
    entries = {
        "ifd0": lambda off: [(271, 2, 6, b"Canon\0"), (272, 2, 8, b"Model 1\0"), (274, 3, 1, 6),
                             (282, 5, 1, struct.pack(o + "II", 72, 1)), (34665, 4, 1, off["exif"]),
                             (34853, 4, 1, off["gps"])],
        "exif": lambda off: [(33434, 5, 1, struct.pack(o + "II", 1, 60)), (36864, 7, 4, b"0231"),
                             (37500, 7, len(maker_note), maker_note), (40965, 4, 1, off["interop"])],
        "interop": lambda off: [(1, 2, 4, b"R98\0")],
        "gps": lambda off: [(0, 1, 4, b"\x02\x03\x00\x00"), (1, 2, 2, b"N\0"),
                            (2, 5, 3, struct.pack(o + "6I", 48, 1, 51, 1, 30, 1))],
        "ifd1": lambda off: [(259, 3, 1, 6), (513, 4, 1, off["thumbnail"]), (514, 4, 1, len(thumbnail))],
    }
    dummy = {name: 0 for name in layout + ["thumbnail"]}
    off, at = {}, 8
    for name in layout:
        off[name] = at
        at += sizes(entries[name](dummy))
    off["thumbnail"] = at
    body = b""
    for name in layout:
        body += directory(entries[name](off), off["ifd1"] if name == "ifd0" else 0, off[name])
    return b"Exif\0\0" + b"II*\0" + struct.pack(o + "I", 8) + body + thumbnail


def iptc_in_app13():
    record = b"\x1c\x02\x00\x00\x02\x00\x04\x1c\x02\x05\x00\x05title\x1c\x02\x19\x00\x03key"
    resource = b"8BIM" + struct.pack(">H", 0x0404) + b"\0\0" + struct.pack(">I", len(record)) + record
    return b"Photoshop 3.0\0" + resource + (b"\0" if len(record) % 2 else b"")


XMP = b'<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"/>' \
      b'</x:xmpmeta>'


def jpeg_with_metadata(jpeg):
    blocks = segment(0xE1, exif_with_maker_note())
    blocks += segment(0xE1, b"http://ns.adobe.com/xap/1.0/\0" + XMP)
    blocks += segment(0xED, iptc_in_app13())
    blocks += segment(0xE2, b"ICC_PROFILE\0\x01\x01" + icc_profile())
    blocks += segment(0xFE, b"a comment")
    return jpeg[:2] + blocks + jpeg[2:]


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_with_metadata():
    width, height = 4, 3
    rows = b"".join(b"\0" + bytes((x * 60, y * 80, 200)[c] for x in range(width) for c in range(3))
                    for y in range(height))
    exif = exif_with_maker_note()[6:]
    out = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    out += png_chunk(b"iCCP", b"profile\0\0" + zlib.compress(icc_profile()))
    out += png_chunk(b"tEXt", b"Comment\0plain text")
    out += png_chunk(b"zTXt", b"Description\0\0" + zlib.compress(b"compressed text"))
    out += png_chunk(b"iTXt", b"XML:com.adobe.xmp\0\0\0\0\0" + XMP)
    out += png_chunk(b"iTXt", b"Title\0\x01\0en\0Title\0" + zlib.compress("Titel \u00e4".encode()))
    out += png_chunk(b"eXIf", exif)
    out += png_chunk(b"tIME", struct.pack(">HBBBBB", 2024, 1, 2, 3, 4, 5))
    out += png_chunk(b"IDAT", zlib.compress(rows))
    out += png_chunk(b"tEXt", b"Author\0after the pixels")
    return out + png_chunk(b"IEND", b"")


def gif_with_metadata(gif):
    """The GIF with comment and application blocks (a loop count, XMP) put after its global colour table."""
    packed = gif[10]
    start = 13 + (3 * (2 << (packed & 7)) if packed & 0x80 else 0)
    blocks = b"\x21\xfe" + b"\x09a comment" + b"\x0csecond block" + b"\0"
    blocks += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x05\x00\x00"
    blocks += b"\x21\xff\x0bXMP DataXMP" + b"".join(bytes([len(XMP[i:i + 255])]) + XMP[i:i + 255]
                                                   for i in range(0, len(XMP), 255)) + b"\0"
    return gif[:start] + blocks + gif[start:]


def psd_with_resources():
    """A 4 x 3 RGB PSD whose image resources hold a resolution, a JPEG thumbnail, an ICC profile, IPTC, Exif,
    XMP and a copyright flag."""
    width, height = 4, 3
    def resource(ident, data):
        return b"8BIM" + struct.pack(">H", ident) + b"\0\0" + struct.pack(">I", len(data)) + data + \
            (b"\0" if len(data) % 2 else b"")
    with open(os.path.join(ROOT, "pictures_seeds", "jpeg", "baseline.jpg"), "rb") as f:
        jpeg = f.read()
    thumbnail = struct.pack(">IIIIIIHH", 1, 16, 12, 48, 48 * 12, len(jpeg), 24, 1) + jpeg
    resources = resource(1005, struct.pack(">HIHHIH", 72, 1, 1, 72, 1, 1)[:16].ljust(16, b"\0"))
    resources += resource(1036, thumbnail)
    resources += resource(1039, icc_profile())
    resources += resource(1028, iptc_in_app13()[14 + 12:])
    resources += resource(1034, b"\x01")
    resources += resource(1058, exif_with_maker_note()[6:])
    resources += resource(1060, XMP)
    out = b"8BPS" + struct.pack(">H", 1) + bytes(6) + struct.pack(">HIIHH", 3, height, width, 8, 3)
    out += struct.pack(">I", 0) + struct.pack(">I", len(resources)) + resources + struct.pack(">I", 0)
    out += struct.pack(">H", 0) + bytes(c * 70 + y * 20 + x for c in range(3) for y in range(height)
                                        for x in range(width))
    return out


def tga_with_extension_area():
    """A 4 x 3 24-bit TARGA 2.0 file with an id, an extension area and a postage stamp."""
    width, height = 4, 3
    ident = b"id field"
    out = struct.pack("<BBBHHBHHHHBB", len(ident), 0, 2, 0, 0, 0, 0, 0, width, height, 24, 0) + ident
    out += bytes((x * 60, y * 80, 200)[c] for y in range(height) for x in range(width) for c in range(3))
    stamp_at = len(out)
    out += bytes([2, 2]) + bytes(2 * 2 * 3)
    extension_at = len(out)
    area = struct.pack("<H", 495) + b"author".ljust(41, b"\0") + b"comments".ljust(324, b"\0")
    area += bytes(12) + b"job".ljust(41, b"\0") + bytes(6) + b"software".ljust(41, b"\0") + bytes(3)
    area += struct.pack("<IHHHHII", 0, 1, 1, 0, 0, 0, 0)[:4 + 8 + 4]
    area = area[:482].ljust(482, b"\0") + struct.pack("<IIIB", 0, stamp_at, 0, 2)
    out += area[:495]
    return out + struct.pack("<II", extension_at, 0) + b"TRUEVISION-XFILE.\0"


# ---- kinds that ImageMagick does not write, put together by hand

def png_with_every_chunk(bit_depth, colour_type, colour_space):
    """A 5 x 3 PNG with the ancillary chunks libpng knows (but for the profile, text and Exif chunks of
    png_with_metadata) that its colour type allows, before and after the pixels, its colour space given by gAMA
    and cHRM ("gamma") or by sRGB ("srgb")."""
    width, height = 5, 3
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    grey, palette = colour_type in (0, 4), colour_type == 3
    out = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type,
                                                                0, 0, 0))
    if colour_space == "srgb":
        out += png_chunk(b"sRGB", b"\x00")
    else:
        out += png_chunk(b"gAMA", struct.pack(">I", 70000))
        out += png_chunk(b"cHRM", struct.pack(">8I", 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000))
    significant = min(bit_depth, 8) if palette else bit_depth - 3
    out += png_chunk(b"sBIT", bytes([max(significant, 1)] * {0: 1, 2: 3, 3: 3, 4: 2, 6: 4}[colour_type]))
    sample = 1 << (bit_depth - 1)
    if palette:
        out += png_chunk(b"PLTE", bytes([0x10, 0x20, 0x30, 0x80, 0x90, 0xA0, 0xF0, 0x40, 0x00, 0x00, 0xFF, 0x80]))
        out += png_chunk(b"tRNS", b"\xff\x80\x00")
        out += png_chunk(b"bKGD", b"\x02")
        out += png_chunk(b"hIST", struct.pack(">4H", 4, 3, 2, 1))
    else:
        if colour_type in (0, 2):
            out += png_chunk(b"tRNS", struct.pack(">%dH" % channels, *[sample] * channels))
        out += png_chunk(b"bKGD", struct.pack(">%dH" % (1 if grey else 3), *[sample // 2] * (1 if grey else 3)))
    out += png_chunk(b"pHYs", struct.pack(">IIB", 2835, 2835, 1))
    out += png_chunk(b"oFFs", struct.pack(">iiB", 16, -16, 0))
    out += png_chunk(b"sCAL", b"\x01" + b"0.25\0" + b"1.5e-1")
    out += png_chunk(b"pCAL", b"depth\0" + struct.pack(">iiBB", 0, 255, 0, 2) + b"m\0" + b"0\0" + b"1.5")
    out += png_chunk(b"sPLT", b"ramp\0\x08" + bytes([0x10, 0x20, 0x30, 0x40, 0, 5, 0xF0, 0xE0, 0xD0, 0xC0, 0, 1]))
    out += png_chunk(b"tEXt", b"Comment\0text")
    bits = bit_depth * channels
    rows = b""
    for y in range(height):
        values = [((x * 97 + y * 45 + c * 31) * 53) % (4 if palette else 1 << bit_depth)
                  for x in range(width) for c in range(channels)]
        if bit_depth == 16:
            line = b"".join(struct.pack(">H", v) for v in values)
        elif bit_depth == 8:
            line = bytes(values)
        else:
            packed = 0
            for v in values:
                packed = packed << bit_depth | v
            line_bits = bits * width
            packed <<= -line_bits % 8
            line = packed.to_bytes((line_bits + 7) // 8, "big")
        rows += bytes([y % 5]) + line
    out += png_chunk(b"IDAT", zlib.compress(rows))
    out += png_chunk(b"tIME", struct.pack(">HBBBBB", 2024, 1, 2, 3, 4, 5))
    out += png_chunk(b"sPLT", b"after\0\x10" + struct.pack(">5H", 1, 2, 3, 4, 5))
    return out + png_chunk(b"IEND", b"")


def jpeg_parts(jpeg):
    """Of a baseline JPEG: its quantisation tables, DC and AC Huffman tables (by table number, as the bytes of
    a DQT or DHT entry after the table number), its components (id, sampling factors, quantisation table), the
    Huffman tables of each component in the scan, and the entropy-coded data. Of a progressive one, only its
    components are sound."""
    quant, dc, ac, components, at = {}, {}, {}, [], 2
    while True:
        marker, length = jpeg[at + 1], struct.unpack(">H", jpeg[at + 2:at + 4])[0]
        body = jpeg[at + 4:at + 2 + length]
        if marker == 0xDB:
            for i in range(0, len(body), 65):
                quant[body[i] & 15] = body[i + 1:i + 65]
        elif marker == 0xC4:
            i = 0
            while i < len(body):
                end = i + 17 + sum(body[i + 1:i + 17])
                (ac if body[i] >> 4 else dc)[body[i] & 15] = body[i + 1:end]
                i = end
        elif marker in (0xC0, 0xC2):
            components = [tuple(body[6 + 3 * c:9 + 3 * c]) for c in range(body[5])]
        elif marker == 0xDA:
            tables = [(body[2 + 2 * c] >> 4, body[2 + 2 * c] & 15) for c in range(body[0])]
            scan = jpeg[at + 2 + length:]
            return quant, dc, ac, components, tables, scan[:scan.rindex(b"\xff\xd9")]
        at += 2 + length


def strips_first_tiff(rows_per_strip=2, width=16, height=12):
    """RGB in uncompressed strips of a few rows, the directory first, as the writers that stream a picture store it:
    cut short, the file keeps its directory, and the strips it holds decode."""
    pixels = bytes((x * 16, y * 20, 128)[c] for y in range(height) for x in range(width) for c in range(3))
    size = rows_per_strip * width * 3
    strips = [pixels[i:i + size] for i in range(0, len(pixels), size)]
    names = ["strip%d" % i for i in range(len(strips))]
    return one_directory_tiff([
        (256, 3, 1, width), (257, 3, 1, height), (258, 3, 3, struct.pack("<3H", 8, 8, 8)), (259, 3, 1, 1),
        (262, 3, 1, 2),
        (273, 4, len(strips), lambda where: struct.pack("<%dI" % len(strips), *(where[n] for n in names))),
        (277, 3, 1, 3), (278, 3, 1, rows_per_strip),
        (279, 4, len(strips), struct.pack("<%dI" % len(strips), *map(len, strips)))], list(zip(names, strips)))


def one_directory_tiff(entries, blobs):
    """A little-endian TIFF of one directory. entries: (tag, type, count, value), value an int, bytes, or a
    function of the blobs' offsets giving either; blobs: (name, bytes), laid out after the directory's values."""
    def resolved(where):
        return [(tag, kind, count, value(where) if callable(value) else value) for tag, kind, count, value in entries]
    def long_values(fields):
        return [v for *_, v in fields if isinstance(v, bytes) and len(v) > 4]
    at = 8 + 2 + 12 * len(entries) + 4
    at += sum(len(v) + len(v) % 2 for v in long_values(resolved({name: 0 for name, _ in blobs})))
    where = {}
    for name, data in blobs:
        where[name] = at
        at += len(data) + len(data) % 2
    head, tail = b"II*\0" + struct.pack("<IH", 8, len(entries)), b""
    values_at = 8 + 2 + 12 * len(entries) + 4
    for tag, kind, count, value in resolved(where):
        head += struct.pack("<HHI", tag, kind, count)
        if isinstance(value, int):
            head += struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value)
        elif len(value) > 4:
            head += struct.pack("<I", values_at + len(tail))
            tail += value + b"\0" * (len(value) % 2)
        else:
            head += value.ljust(4, b"\0")
    out = head + struct.pack("<I", 0) + tail
    for _, data in blobs:
        out += data + b"\0" * (len(data) % 2)
    return out


def old_style_jpeg_tiff(jpeg, tables):
    """The 16 x 12 JPEG as a TIFF of old-style JPEG compression: the whole stream pointed at by
    JPEGInterchangeFormat, or (tables) its tables in JPEGQTables, JPEGDCTables and JPEGACTables and only the
    entropy-coded data in the strip."""
    quant, dc, ac, components, scan_tables, scan = jpeg_parts(jpeg)
    sampling = components[0][1]
    common = [(256, 3, 1, 16), (257, 3, 1, 12), (258, 3, 3, struct.pack("<3H", 8, 8, 8)), (259, 3, 1, 6),
              (262, 3, 1, 6)]
    if not tables:
        return one_directory_tiff(common + [
            (273, 4, 1, lambda at: at["jpeg"]), (277, 3, 1, 3), (278, 3, 1, 12), (279, 4, 1, len(jpeg)),
            (284, 3, 1, 1), (512, 3, 1, 1), (513, 4, 1, lambda at: at["jpeg"]), (514, 4, 1, len(jpeg)),
            (530, 3, 2, struct.pack("<2H", sampling >> 4, sampling & 15))], [("jpeg", jpeg)])
    blobs = [("q%d" % n, t) for n, t in sorted(quant.items())] + [("dc%d" % n, t) for n, t in sorted(dc.items())]
    blobs += [("ac%d" % n, t) for n, t in sorted(ac.items())] + [("scan", scan)]
    def offsets(prefix, numbers):
        return lambda at: struct.pack("<3I", *(at[prefix + str(n)] for n in numbers))
    return one_directory_tiff(common + [
        (273, 4, 1, lambda at: at["scan"]), (277, 3, 1, 3), (278, 3, 1, 12), (279, 4, 1, len(scan)), (284, 3, 1, 1),
        (512, 3, 1, 1), (519, 4, 3, offsets("q", [c[2] for c in components])),
        (520, 4, 3, offsets("dc", [t[0] for t in scan_tables])),
        (521, 4, 3, offsets("ac", [t[1] for t in scan_tables])),
        (530, 3, 2, struct.pack("<2H", sampling >> 4, sampling & 15))], blobs)


def ycbcr_jpeg_tiff(jpeg):
    """A 16 x 12 colour JPEG as a YCbCr TIFF of JPEG compression: the whole stream, tables included, in its one
    strip (no JPEGTables), the JPEG's own sampling as the TIFF's subsampling."""
    sampling = jpeg_parts(jpeg)[3][0][1]
    return one_directory_tiff([
        (256, 3, 1, 16), (257, 3, 1, 12), (258, 3, 3, struct.pack("<3H", 8, 8, 8)), (259, 3, 1, 7), (262, 3, 1, 6),
        (273, 4, 1, lambda at: at["jpeg"]), (277, 3, 1, 3), (278, 3, 1, 12), (279, 4, 1, len(jpeg)), (284, 3, 1, 1),
        (530, 3, 2, struct.pack("<2H", sampling >> 4, sampling & 15))], [("jpeg", jpeg)])


def read_seed(out, folder, name):
    with open(os.path.join(out, folder, name), "rb") as f:
        return f.read()


def write_seeds(out, made):
    """Writes {(folder, name): bytes} under out; returns how many."""
    for (folder, name), data in made.items():
        with open(os.path.join(out, folder, name), "wb") as f:
            f.write(data)
    return len(made)


def hand_made_seeds(out):
    baseline, sub444 = read_seed(out, "jpeg", "baseline.jpg"), read_seed(out, "jpeg", "sub444.jpg")
    progressive, restarts = read_seed(out, "jpeg", "progressive.jpg"), read_seed(out, "jpeg", "restarts.jpg")
    return write_seeds(out, {
        ("png", "chunks-palette.png"): png_with_every_chunk(8, 3, "gamma"),
        ("png", "chunks-palette2.png"): png_with_every_chunk(2, 3, "srgb"),
        ("png", "chunks-grey16.png"): png_with_every_chunk(16, 0, "gamma"),
        ("png", "chunks-grey4.png"): png_with_every_chunk(4, 0, "srgb"),
        ("png", "chunks-rgb.png"): png_with_every_chunk(8, 2, "srgb"),
        ("png", "chunks-grey-alpha.png"): png_with_every_chunk(8, 4, "gamma"),
        ("png", "chunks-rgba16.png"): png_with_every_chunk(16, 6, "gamma"),
        ("tif", "ojpeg-stream.tif"): old_style_jpeg_tiff(baseline, tables=False),
        ("tif", "ojpeg-tables.tif"): old_style_jpeg_tiff(sub444, tables=True),
        ("tif", "jpeg-ycbcr420.tif"): ycbcr_jpeg_tiff(baseline),
        ("tif", "jpeg-progressive.tif"): ycbcr_jpeg_tiff(progressive),
        ("tif", "jpeg-restarts.tif"): ycbcr_jpeg_tiff(restarts),
        ("tif", "strips-first.tif"): strips_first_tiff(),
        ("tif", "strips-first-cut.tif"): strips_first_tiff()[:-300],
    })


def metadata_seeds(out):
    jpeg, gif = read_seed(out, "jpeg", "baseline.jpg"), read_seed(out, "gif", "palette.gif")
    return write_seeds(out, {
        ("tif", "metadata-le.tif"): tiff_with_metadata("<"),
        ("tif", "metadata-be.tif"): tiff_with_metadata(">"),
        ("jpeg", "metadata.jpg"): jpeg_with_metadata(jpeg),
        ("png", "metadata.png"): png_with_metadata(),
        ("gif", "metadata.gif"): gif_with_metadata(gif),
        ("psd", "resources.psd"): psd_with_resources(),
        ("tga", "extension-area.tga"): tga_with_extension_area(),
    })


# Small free profiles (icc-profiles-free, colord-data): grey, matrix and curves, curves of many entries, LUTs.
PROFILES = ["/usr/share/color/icc/Gray.icc", "/usr/share/color/icc/Gray-CIE_L.icc",
            "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc", "/usr/share/color/icc/LStar-RGB.icc",
            "/usr/share/color/icc/CineonLog_M.icc", "/usr/share/color/icc/colord/Gamma5000K.icc",
            "/usr/share/color/icc/colord/SwappedRedAndGreen.icc"]


def exif_r03_tiff():
    """A 4 x 3 RGB TIFF without a profile whose Exif directory says ColorSpace 0xFFFF and, in its interoperability
    directory, "R03": Adobe RGB."""
    def entry(tag, kind, count, value):
        return struct.pack("<HHII", tag, kind, count, value)
    pixels = bytes(range(36))
    exif_at = 8 + 2 + 10 * 12 + 4
    interop_at = exif_at + 2 + 2 * 12 + 4
    pixels_at = interop_at + 2 + 12 + 4
    ifd0 = [entry(256, 3, 1, 4), entry(257, 3, 1, 3), entry(258, 3, 1, 8), entry(259, 3, 1, 1), entry(262, 3, 1, 2),
            entry(273, 4, 1, pixels_at), entry(277, 3, 1, 3), entry(278, 3, 1, 3), entry(279, 4, 1, len(pixels)),
            entry(34665, 4, 1, exif_at)]
    data = b"II*\0" + struct.pack("<IH", 8, len(ifd0)) + b"".join(ifd0) + b"\0\0\0\0"
    data += struct.pack("<H", 2) + entry(0xA001, 3, 1, 0xFFFF) + entry(0xA005, 4, 1, interop_at) + b"\0\0\0\0"
    data += struct.pack("<H", 1) + struct.pack("<HHI", 1, 2, 4) + b"R03\0" + b"\0\0\0\0"
    assert len(data) == pixels_at
    return data + pixels


def profile_seeds(out):
    """Pictures whose colours a profile or PNG's chunks define, and the profile target's seeds."""
    def profile(path):
        with open(path, "rb") as f:
            return f.read()
    adobe, grey = profile(PROFILES[2]), profile(PROFILES[1])
    jpeg = read_seed(out, "jpeg", "baseline.jpg")
    app2 = segment(0xE2, b"ICC_PROFILE\0\x01\x01" + adobe)
    # one profile over two APP2 blocks, as writers split large ones
    half = len(adobe) // 2
    split = (segment(0xE2, b"ICC_PROFILE\0\x01\x02" + adobe[:half]) +
             segment(0xE2, b"ICC_PROFILE\0\x02\x02" + adobe[half:]))
    with open(os.path.join(out, "png", "rgb.png"), "rb") as f:
        png = f.read()
    ihdr_end = 8 + 25
    chrm = struct.pack(">8I", 31270, 32900, 64000, 33000, 21000, 71000, 15000, 6000)
    psd = read_seed(out, "psd", "rgb.psd")
    psd_resources = 26 + 4 + struct.unpack(">I", psd[26:30])[0]  # after the colour mode data's length and data
    icc_resource = b"8BIM" + struct.pack(">H", 1039) + b"\0\0" + struct.pack(">I", len(adobe)) + adobe
    icc_resource += b"\0" * (len(adobe) % 2)
    old_length = struct.unpack(">I", psd[psd_resources:psd_resources + 4])[0]
    psd = (psd[:psd_resources] + struct.pack(">I", old_length + len(icc_resource)) +
           psd[psd_resources + 4:psd_resources + 4 + old_length] + icc_resource + psd[psd_resources + 4 + old_length:])
    made = {
        ("jpeg", "profile.jpg"): jpeg[:2] + app2 + jpeg[2:],
        ("jpeg", "profile-split.jpg"): jpeg[:2] + split + jpeg[2:],
        ("png", "iccp.png"): png[:ihdr_end] + png_chunk(b"iCCP", b"p\0\0" + zlib.compress(adobe)) + png[ihdr_end:],
        ("png", "gama-chrm.png"): png[:ihdr_end] + png_chunk(b"gAMA", struct.pack(">I", 45455)) +
        png_chunk(b"cHRM", chrm) + png[ihdr_end:],
        ("psd", "profile.psd"): psd,
    }
    # BMP V5 with the profile embedded after the pixels (its offset counted from the header's start)
    bmp = bytearray(read_seed(out, "bmp", "v5-rgba.bmp"))
    struct.pack_into("<I", bmp, 14 + 56, 0x4D424544)  # PROFILE_EMBEDDED
    struct.pack_into("<II", bmp, 14 + 112, len(bmp) - 14, len(adobe))
    struct.pack_into("<I", bmp, 2, len(bmp) + len(adobe))
    made[("bmp", "v5-profile.bmp")] = bytes(bmp) + adobe
    made[("tif", "exif-r03.tif")] = exif_r03_tiff()
    # CMYK with alpha: the alpha comes apart from the inks that the profile converts
    with tempfile.TemporaryDirectory() as scratch:
        for folder, name in (("tif", "cmyk-alpha.tif"), ("psd", "cmyk-alpha.psd")):
            target = os.path.join(scratch, name)
            subprocess.run(["convert", *SOURCE, "-strip", "(", "-size", "16x12", "gradient:white-black", ")",
                            "-alpha", "off", "-compose", "copy_opacity", "-composite", "-colorspace", "cmyk",
                            "-depth", "8", target], check=True)
            with open(target, "rb") as f:
                made[(folder, name)] = f.read()
    grey_jpeg = read_seed(out, "jpeg", "gray.jpg")
    made[("jpeg", "gray-profile.jpg")] = grey_jpeg[:2] + segment(0xE2, b"ICC_PROFILE\0\x01\x01" + grey) + grey_jpeg[2:]
    os.makedirs(os.path.join(out, "..", "profiles_seeds"), exist_ok=True)
    for path in PROFILES:
        made[("../profiles_seeds", os.path.basename(path).lower())] = profile(path)
    return write_seeds(out, made)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--profiles":
        out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "pictures_seeds")
        print("make_picture_seeds: %d files under %s" % (profile_seeds(out), out))
        return
    if len(sys.argv) > 1 and sys.argv[1] in ("--metadata", "--by-hand"):
        # Only the pictures put together here, beside the others already there.
        out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "pictures_seeds")
        count = metadata_seeds(out) + (hand_made_seeds(out) if sys.argv[1] == "--by-hand" else 0)
        print("make_picture_seeds: %d files under %s" % (count, out))
        return
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "pictures_seeds")
    for tool, name in (("convert", "ImageMagick's convert"), ("jpegtran", "libjpeg-turbo's jpegtran")):
        if shutil.which(tool) is None:
            sys.exit("make_picture_seeds: %s is needed" % name)
    with tempfile.TemporaryDirectory() as scratch:
        for folder, name, options, prefix in SEEDS:
            os.makedirs(os.path.join(out, folder), exist_ok=True)
            target = os.path.join(out, folder, name)
            made = os.path.join(scratch, name)
            subprocess.run(["convert", *SOURCE, "-strip", *options, prefix + made], check=True)
            shutil.move(made, target)
        for folder, name, source, options in TRANSCODED:
            subprocess.run(["jpegtran", *options, "-outfile", os.path.join(out, folder, name),
                            os.path.join(out, folder, source)], check=True)
        # An icon whose entry is a PNG (what 256-pixel icons hold), put together by hand to stay small.
        with open(os.path.join(out, "png", "rgb.png"), "rb") as f:
            png = f.read()
        entry = struct.pack("<BBBBHHII", 16, 12, 0, 0, 1, 32, len(png), 6 + 16)
        with open(os.path.join(out, "ico", "png.ico"), "wb") as f:
            f.write(struct.pack("<HHH", 0, 1, 1) + entry + png)
    for folder, name, (data, _) in WRITTEN:
        with open(os.path.join(out, folder, name), "wb") as f:
            f.write(data)
    count = metadata_seeds(out) + hand_made_seeds(out) + profile_seeds(out)
    print("make_picture_seeds: %d files under %s" % (len(SEEDS) + len(TRANSCODED) + 1 + len(WRITTEN) + count, out))


if __name__ == "__main__":
    main()
