#!/usr/bin/env python3
"""Makes the seed corpora of the picture fuzz target: small valid files of each of the ten formats, in the
bit depths and encodings their loaders branch on, drawn by ImageMagick's convert from a tiny gradient.

    tests/fuzz/make_picture_seeds.py [OUT]     (default: tests/fuzz/pictures_seeds)

One folder per format name (jpeg png gif bmp tga pcx ico tif dds psd). A few kinds that ImageMagick does not
write are written byte by byte, by the codec suite's writers (tests/e2e/make_codec_suite.py). The files are
committed; run again only to change them."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(ROOT, "..", "e2e"))
import make_codec_suite  # noqa: E402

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
    ("tif", "cmyk.tif", ["-colorspace", "CMYK"], ""),
    ("tif", "tiled.tif", ["-define", "tiff:tile-geometry=16x16"], ""),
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

# (format folder, file name, (bytes, picture)): greyscale TARGA with alpha, raw and run-length encoded, and a 32-bit
# BMP whose bit-field masks put red in the top byte and alpha in the low one.
WRITTEN = [
    ("tga", "grey-alpha.tga", make_codec_suite.grey_alpha_targa(3, 0x20, 16, 12)),
    ("tga", "grey-alpha-rle.tga", make_codec_suite.grey_alpha_targa(11, 0x10, 16, 12)),
    ("bmp", "v3-masks-red-high.bmp",
     make_codec_suite.bit_field_bmp(56, (0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF), 16, 12)),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "pictures_seeds")
    if shutil.which("convert") is None:
        sys.exit("make_picture_seeds: ImageMagick's convert is needed")
    with tempfile.TemporaryDirectory() as scratch:
        for folder, name, options, prefix in SEEDS:
            os.makedirs(os.path.join(out, folder), exist_ok=True)
            target = os.path.join(out, folder, name)
            made = os.path.join(scratch, name)
            subprocess.run(["convert", *SOURCE, "-strip", *options, prefix + made], check=True)
            shutil.move(made, target)
        # An icon whose entry is a PNG (what 256-pixel icons hold), put together by hand to stay small.
        with open(os.path.join(out, "png", "rgb.png"), "rb") as f:
            png = f.read()
        entry = struct.pack("<BBBBHHII", 16, 12, 0, 0, 1, 32, len(png), 6 + 16)
        with open(os.path.join(out, "ico", "png.ico"), "wb") as f:
            f.write(struct.pack("<HHH", 0, 1, 1) + entry + png)
    for folder, name, (data, _) in WRITTEN:
        with open(os.path.join(out, folder, name), "wb") as f:
            f.write(data)
    print("make_picture_seeds: %d files under %s" % (len(SEEDS) + 1 + len(WRITTEN), out))


if __name__ == "__main__":
    main()
