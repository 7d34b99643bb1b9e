#!/usr/bin/env python3
"""Makes the JPEGs that the JPEG decoding end-to-end test opens in the viewer, each with the picture it must show:
libjpeg-turbo's default decode (djpeg without options) of the same file, turned as the file's Exif orientation
says. The JPEGs are written by cjpeg from two pictures: ImageMagick's built-in photo, enlarged to a size that is no
multiple of the blocks, and colour bars with sharp edges and lines of one and two pixels, written here.

    tests/e2e/make_jpeg_cases.py OUT

OUT gets pictures/NAME.jpg, references/NAME.ppm (binary, 8 bits a channel, grey pictures as grey RGB) and list.txt,
one line per picture: NAME <tab> WHAT."""
import os
import shutil
import subprocess
import sys

CONVERT = "/usr/bin/convert"
CJPEG = "/usr/bin/cjpeg"
DJPEG = "/usr/bin/djpeg"

PHOTO_SIZE = (211, 147)


def run(*args, stdin=None):
    return subprocess.run(args, check=True, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout


def ppm(width, height, pixels):
    return b"P6\n%d %d\n255\n" % (width, height) + bytes(pixels)


def colour_bars():
    """Saturated colours side by side in bars of odd widths, crossed by lines of one and two pixels: edges at every
    offset within the blocks and the colour planes' samples, where plain upsampling shows most."""
    colours = [(255, 0, 0), (0, 0, 255), (0, 255, 0), (255, 255, 0), (255, 0, 255), (0, 255, 255), (255, 255, 255),
               (0, 0, 0)]
    width, height = 150, 102
    bars = []
    for i in range(40):
        bars += [colours[i % len(colours)]] * (1 + (i * 3) % 7)
    pixels = []
    for y in range(height):
        for x in range(width):
            if y % 17 in (5, 11, 12):
                colour = colours[(x // 9 + y) % len(colours)]
            else:
                colour = bars[x % len(bars)]
            pixels += colour
    return ppm(width, height, pixels)


def exif_orientation_block(orientation):
    """An APP1 Exif block (big-endian) whose first directory holds the orientation alone."""
    tiff = b"MM\x00\x2a\x00\x00\x00\x08" + b"\x00\x01" + b"\x01\x12\x00\x03\x00\x00\x00\x01"
    tiff += orientation.to_bytes(2, "big") + b"\x00\x00" + b"\x00\x00\x00\x00"
    exif = b"Exif\x00\x00" + tiff
    return b"\xff\xe1" + (len(exif) + 2).to_bytes(2, "big") + exif


def read_pnm(data):
    """(width, height, RGB bytes) of djpeg's binary PPM or PGM."""
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    magic, width, height = fields[0], int(fields[1]), int(fields[2])
    body = data[at:]
    if magic == b"P5":
        body = bytes(v for g in body[:width * height] for v in (g, g, g))
    elif magic != b"P6":
        sys.exit(f"make_jpeg_cases: djpeg wrote {magic!r}")
    return width, height, body[:width * height * 3]


def upright(width, height, rgb, orientation):
    """The picture stored with the Exif orientation, as it looks: (width, height, RGB bytes)."""
    swaps = orientation >= 5
    out_width, out_height = (height, width) if swaps else (width, height)

    def stored_at(x, y):
        # where the upright pixel (x, y) lies in the stored picture
        return {
            1: (x, y),
            2: (width - 1 - x, y),
            3: (width - 1 - x, height - 1 - y),
            4: (x, height - 1 - y),
            5: (y, x),
            6: (y, height - 1 - x),
            7: (width - 1 - y, height - 1 - x),
            8: (width - 1 - y, x),
        }[orientation]

    out = bytearray()
    for y in range(out_height):
        for x in range(out_width):
            sx, sy = stored_at(x, y)
            at = (sy * width + sx) * 3
            out += rgb[at:at + 3]
    return out_width, out_height, bytes(out)


# name, what, source picture, cjpeg options, Exif orientation (None: no Exif block)
CASES = [
    ("photo-444", "4:4:4", "photo", ["-sample", "1x1"], None),
    ("photo-422", "4:2:2", "photo", ["-sample", "2x1"], None),
    ("photo-420", "4:2:0", "photo", ["-sample", "2x2"], None),
    ("photo-grey", "grey", "photo", ["-grayscale"], None),
    ("photo-progressive", "progressive 4:2:0", "photo", ["-sample", "2x2", "-progressive"], None),
    ("photo-restarts", "restart markers every MCU row, 4:2:0", "photo", ["-sample", "2x2", "-restart", "1"], None),
    ("bars-420", "sharp colour edges, 4:2:0", "bars", ["-sample", "2x2"], None),
    ("bars-444", "sharp colour edges, 4:4:4", "bars", ["-sample", "1x1"], None),
    *[(f"photo-orientation-{o}", f"Exif orientation {o}, 4:2:0", "photo", ["-sample", "2x2"], o) for o in range(1, 9)],
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    shutil.rmtree(out, ignore_errors=True)
    pictures, references = os.path.join(out, "pictures"), os.path.join(out, "references")
    os.makedirs(pictures)
    os.makedirs(references)
    sources = {
        "photo": run(CONVERT, "rose:", "-resize", "%dx%d!" % PHOTO_SIZE, "-depth", "8", "PPM:-"),
        "bars": colour_bars(),
    }
    lines = []
    for name, what, source, options, orientation in CASES:
        jpeg = run(CJPEG, "-quality", "90", *options, stdin=sources[source])
        if orientation is not None:
            # The Exif block right after the start of image, as cameras write it.
            jpeg = jpeg[:2] + exif_orientation_block(orientation) + jpeg[2:]
        with open(os.path.join(pictures, name + ".jpg"), "wb") as f:
            f.write(jpeg)
        width, height, rgb = read_pnm(run(DJPEG, stdin=jpeg))
        if orientation is not None:
            width, height, rgb = upright(width, height, rgb, orientation)
        with open(os.path.join(references, name + ".ppm"), "wb") as f:
            f.write(ppm(width, height, rgb))
        lines.append(f"{name}\t{what}")
    with open(os.path.join(out, "list.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"make_jpeg_cases: {len(lines)} pictures under {pictures}")


if __name__ == "__main__":
    main()
