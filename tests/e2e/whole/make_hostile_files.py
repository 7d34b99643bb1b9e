#!/usr/bin/env python3
"""Makes the malformed pictures that the hostile-files end-to-end test opens one by one in the viewer:
mutations of the fuzzing seeds (tests/fuzz/pictures_seeds), truncations, contents under the wrong
extension, empty files, noise, and headers that claim huge sizes. Deterministic: the same files each time.

    tests/e2e/whole/make_hostile_files.py OUT [PER_FORMAT]     (PER_FORMAT: files per format, default 110; more
                                                          where a format's seeds would leave fewer than 40
                                                          mutants)

OUT gets one folder per format (jpeg png gif bmp tga pcx ico tif dds psd), a folder "metadata" of pictures
whose metadata once crashed a reader and of broken Exif blocks (each decodes, and is shown as decoded), and a
list.txt naming every file with how it was made."""
import os
import random
import shutil
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MUTANTS_AT_LEAST = 40
SEEDS = os.path.join(ROOT, "fuzz", "pictures_seeds")
EXTENSIONS = {"jpeg": ["jpg", "jpeg"], "png": ["png"], "gif": ["gif"], "bmp": ["bmp"], "tga": ["tga"],
              "pcx": ["pcx"], "ico": ["ico"], "tif": ["tif"], "dds": ["dds"], "psd": ["psd"]}


def put(data, offset, fmt, value):
    size = struct.calcsize(fmt)
    if offset + size > len(data):
        return data
    return data[:offset] + struct.pack(fmt, value) + data[offset + size:]


def fix_png_crcs(data):
    out, pos = bytearray(data[:8]), 8
    while pos + 12 <= len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        end = pos + 12 + length
        if end > len(data):
            break
        body = data[pos + 4:pos + 8 + length]
        out += data[pos:pos + 8 + length] + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        pos = end
    return bytes(out + data[pos:])


def huge(fmt, data, value):
    """The seed with its size fields set to `value` (as far as the field is wide)."""
    v16, v32 = min(value, 0xFFFF), min(value, 0x7FFFFFFF)
    if fmt == "bmp":
        return put(put(data, 18, "<i", v32), 22, "<i", v32)
    if fmt == "tga":
        return put(put(data, 12, "<H", v16), 14, "<H", v16)
    if fmt == "pcx":
        return put(put(data, 8, "<H", v16), 10, "<H", v16)
    if fmt == "psd":
        return put(put(data, 14, ">I", min(value, 300000)), 18, ">I", min(value, 300000))
    if fmt == "png":
        return fix_png_crcs(put(put(data, 16, ">I", v32), 20, ">I", v32))
    if fmt == "gif":
        data = put(put(data, 6, "<H", v16), 8, "<H", v16)
        at = data.find(b"\x2c", 13)
        return put(put(data, at + 5, "<H", v16), at + 7, "<H", v16) if at > 0 else data
    if fmt == "dds":
        return put(put(data, 12, "<I", v32), 16, "<I", v32)
    if fmt == "ico":
        offset = struct.unpack("<I", data[18:22])[0] if len(data) >= 22 else 0
        return put(put(data, offset + 4, "<i", v32), offset + 8, "<i", v32)
    if fmt == "jpeg":
        at = data.find(b"\xff\xc0")
        if at < 0:
            at = data.find(b"\xff\xc2")
        return put(put(data, at + 5, ">H", v16), at + 7, ">H", v16) if at >= 0 else data
    if fmt == "tif":
        # the first IFD's width and height entries, if they are there
        if len(data) < 8:
            return data
        order = "<" if data[:2] == b"II" else ">"
        ifd = struct.unpack(order + "I", data[4:8])[0]
        if ifd + 2 > len(data):
            return data
        count = struct.unpack(order + "H", data[ifd:ifd + 2])[0]
        for i in range(count):
            entry = ifd + 2 + 12 * i
            if entry + 12 > len(data):
                break
            tag, kind = struct.unpack(order + "HH", data[entry:entry + 4])
            if tag in (256, 257):
                data = put(data, entry + 8, order + ("H" if kind == 3 else "I"), v16 if kind == 3 else v32)
        return data
    return data


def mutate(rng, data, changes):
    data = bytearray(data)
    for _ in range(changes):
        if not data:
            break
        at = rng.randrange(len(data))
        kind = rng.randrange(4)
        if kind == 0:
            data[at] ^= 1 << rng.randrange(8)
        elif kind == 1:
            data[at] = rng.choice([0x00, 0xFF, 0x7F, 0x80, 0x01])
        elif kind == 2:
            data[at:at + 4] = rng.choice([b"\xff\xff\xff\xff", b"\x00\x00\x00\x00", b"\x7f\xff\xff\xff"])
        else:
            length = rng.randrange(1, 32)
            piece = data[at:at + length]
            where = rng.randrange(len(data))
            data[where:where] = piece
    return bytes(data)


# ---- metadata: pictures whose metadata once crashed a reader, and broken Exif blocks. Each one decodes; the
# viewer shows it as decoded.

def big_endian_tiff_with_iptc(count):
    """A 1 x 1 grey big-endian TIFF whose IPTC tag holds `count` bytes."""
    entries = [(256, 3, 1, 1), (257, 3, 1, 1), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
               (273, 4, 1, None), (277, 3, 1, 1), (278, 3, 1, 1), (279, 4, 1, 1), (33723, 7, count, None)]
    data = 8 + 2 + 12 * len(entries) + 4
    iptc = (b"\x1c\x02\x05" + struct.pack(">H", count - 5) + b"t" * (count - 5))[:count]
    out = b"MM" + struct.pack(">HIH", 42, 8, len(entries))
    for tag, kind, n, value in entries:
        if tag == 273:
            value = data + count + (count % 2)
        elif tag == 33723:
            value = data
        out += struct.pack(">HHI", tag, kind, n)
        out += struct.pack(">HH", value, 0) if kind == 3 else struct.pack(">I", value)
    return out + struct.pack(">I", 0) + iptc + b"\0" * (count % 2) + b"\x80"


def tiff(entries, tail):
    """A little-endian TIFF of one directory, the entries (tag, type, count, value) as given, then `tail`."""
    out = b"II" + struct.pack("<HIH", 42, 8, len(entries))
    for tag, kind, count, value in entries:
        out += struct.pack("<HHI", tag, kind, count)
        out += struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value)
    return out + struct.pack("<I", 0) + tail


def tiff_findings():
    """TIFF pictures that fuzzing found reading past a strip or at odd addresses."""
    data = 8 + 2 + 12 * 8 + 4
    # 8-bit grey, 4 x 3, without a SamplesPerPixel tag (1 by the standard)
    no_samples = tiff([(256, 4, 1, 4), (257, 4, 1, 3), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
                      (273, 4, 1, data), (278, 4, 1, 3), (279, 4, 1, 12)], b"\x40" * 12)
    # 10 x 1, 2 samples of 8 bits kept as one: a row narrower than the bitmap row's pitch
    data = 8 + 2 + 12 * 9 + 4
    two_samples = tiff([(256, 4, 1, 10), (257, 4, 1, 1), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 2),
                       (273, 4, 1, data), (277, 3, 1, 2), (278, 4, 1, 1), (279, 4, 1, 20)], b"\x60" * 20)
    # 2 x 1, 8195 samples of 8 bits: 24 bits when multiplied in 16
    samples_wrap = tiff([(256, 4, 1, 2), (257, 4, 1, 1), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 2),
                        (273, 4, 1, data), (277, 3, 1, 8195), (278, 4, 1, 1), (279, 4, 1, 2 * 8195)],
                        b"\x30" * (2 * 8195))
    # 2 x 1, RGB with 3 extra samples of 8 bits, kept as 4 bytes a pixel
    six_samples = tiff([(256, 4, 1, 2), (257, 4, 1, 1), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 2),
                       (273, 4, 1, data), (277, 3, 1, 6), (278, 4, 1, 1), (279, 4, 1, 12)], b"\x50" * 12)
    # 16 x 1 at 1 bit, in 8 tiles 2 pixels wide
    offsets = 8 + 2 + 12 * 10 + 4
    tiles = tiff([(256, 4, 1, 16), (257, 4, 1, 1), (258, 3, 1, 1), (259, 3, 1, 1), (262, 3, 1, 1), (277, 3, 1, 1),
                  (322, 4, 1, 2), (323, 4, 1, 1), (324, 4, 8, offsets), (325, 4, 8, offsets + 32)],
                 struct.pack("<8I", *range(offsets + 64, offsets + 72)) + struct.pack("<8I", *[1] * 8) + b"\xc0" * 8)
    # 4 x 1 CMYK, 2 samples of 8 bits in separate planes, kept as one 8-bit pixel: channels of 0 bytes
    planes = 8 + 2 + 12 * 10 + 4
    cmyk_planes = tiff([(256, 4, 1, 4), (257, 4, 1, 1), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 5),
                        (273, 4, 2, planes), (277, 3, 1, 2), (278, 4, 1, 1), (279, 4, 2, planes + 8), (284, 3, 1, 2)],
                       struct.pack("<4I", planes + 16, planes + 20, 4, 4) + b"\x40" * 8)
    return [("no-samples-per-pixel", no_samples), ("two-samples-padded-row", two_samples),
            ("samples-wrap", samples_wrap), ("six-samples", six_samples), ("tiles-two-pixels-wide", tiles),
            ("cmyk-two-planes", cmyk_planes)]


def psd_findings():
    """PSD pictures that fuzzing found overflowing the resource reader (each of them is refused)."""
    resource = b"8BIM" + struct.pack(">H", 1005) + b"\0\0" + struct.pack(">I", 0x7FFFFFFF) + b"\0" * 4
    header = b"8BPS" + struct.pack(">H", 1) + b"\0" * 6 + struct.pack(">HIIHH", 1, 1, 1, 8, 1)
    picture = header + struct.pack(">I", 0) + struct.pack(">I", len(resource)) + resource
    picture += struct.pack(">I", 0) + struct.pack(">H", 0) + b"\x40"
    return [("resource-of-most-bytes", picture)]


def exif_block(entries, claimed=None, next_ifd=0, first=8):
    """A little-endian Exif APP1 payload: a first directory at `first` claiming `claimed` entries (by default as
    many as given)."""
    body = b"II*\0" + struct.pack("<I", first)
    body += struct.pack("<H", len(entries) if claimed is None else claimed)
    for tag, kind, count, value in entries:
        body += struct.pack("<HHII", tag, kind, count, value)
    return b"Exif\0\0" + body + struct.pack("<I", next_ifd)


def with_app1(jpeg, payload):
    return jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(payload) + 2) + payload + jpeg[2:]


def metadata_files(seeds):
    jpeg = seeds["jpeg"][0]
    orientation_6 = (0x0112, 3, 1, 6)
    return [
        ("tiff-big-endian-iptc-5.tif", big_endian_tiff_with_iptc(5)),
        ("tiff-big-endian-iptc-931.tif", big_endian_tiff_with_iptc(931)),
        ("exif-entries-past-end.jpg", with_app1(jpeg, exif_block([(0x010F, 2, 4, 0)], claimed=65535))),
        ("exif-directory-past-end.jpg", with_app1(jpeg, exif_block([orientation_6], first=0xFFFFFFF0))),
        ("exif-cut-short.jpg", with_app1(jpeg, exif_block([orientation_6])[:6 + 8 + 2 + 4])),
        ("exif-directory-loop.jpg", with_app1(jpeg, exif_block([(0x010F, 2, 4, 0), (0x8769, 4, 1, 8)], next_ifd=8))),
        ("exif-orientation-long.jpg", with_app1(jpeg, exif_block([(0x0112, 4, 1, 6)]))),
        ("exif-orientation-nine.jpg", with_app1(jpeg, exif_block([(0x0112, 3, 1, 9)]))),
        ("exif-orientation-zero-count.jpg", with_app1(jpeg, exif_block([(0x0112, 3, 0, 6)]))),
        ("exif-count-huge.jpg", with_app1(jpeg, exif_block([(0x010F, 2, 0x7FFFFFFF, 26), (0x8769, 4, 1, 0xFFFFFF00)]))),
        ("exif-only-header.jpg", with_app1(jpeg, b"Exif\0\0II")),
    ]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    per_format = int(sys.argv[2]) if len(sys.argv) > 2 else 110
    rng = random.Random(20240605)
    seeds = {fmt: [open(os.path.join(SEEDS, fmt, name), "rb").read()
                   for name in sorted(os.listdir(os.path.join(SEEDS, fmt)))] for fmt in EXTENSIONS}
    if os.path.isdir(out):
        shutil.rmtree(out)
    listing = []
    for fmt, extensions in EXTENSIONS.items():
        folder = os.path.join(out, fmt)
        os.makedirs(folder)
        made = []
        made.append(("empty", b""))
        made.append(("one-byte", seeds[fmt][0][:1]))
        made.append(("noise", bytes(rng.randrange(256) for _ in range(4096))))
        if fmt == "tif":
            made += tiff_findings()
        if fmt == "psd":
            made += psd_findings()
        for i, seed in enumerate(seeds[fmt]):
            made.append(("huge-%d" % i, huge(fmt, seed, 0x7FFFFFFF)))
            made.append(("large-%d" % i, huge(fmt, seed, 40000)))
            for cut in (8, 32, len(seed) // 2, len(seed) - 1):
                made.append(("cut%d-%d" % (cut, i), seed[:cut]))
        others = [f for f in EXTENSIONS if f != fmt]
        for other in others:
            made.append(("is-%s" % other, rng.choice(seeds[other])))
        # Each seed brings its cuts and huge headers; mutants fill the folder up to PER_FORMAT files, and a
        # format of many seeds gets more files rather than fewer mutants.
        count = max(per_format, len(made) + MUTANTS_AT_LEAST)
        while len(made) < count:
            seed = rng.choice(seeds[fmt])
            changes = rng.choice([1, 2, 4, 16, 64])
            data = mutate(rng, seed, changes)
            if rng.randrange(4) == 0:
                data = huge(fmt, data, rng.choice([0, 1, 0xFFFF, 0x10001, 0x7FFFFFFF]))
            made.append(("mutant%d" % changes, data))
        for n, (kind, data) in enumerate(made):
            name = "%03d-%s.%s" % (n, kind, extensions[n % len(extensions)])
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
            listing.append("%s/%s" % (fmt, name))
    folder = os.path.join(out, "metadata")
    os.makedirs(folder)
    for name, data in metadata_files(seeds):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        listing.append("metadata/%s" % name)
    with open(os.path.join(out, "list.txt"), "w") as f:
        f.write("\n".join(listing) + "\n")
    print("make_hostile_files: %d files under %s" % (len(listing), out))


if __name__ == "__main__":
    main()
