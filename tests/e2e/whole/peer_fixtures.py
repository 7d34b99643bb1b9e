"""Pictures that the codec suite writes byte by byte for the peers' findings that no tool here writes: DDS files of
every uncompressed and block format the viewer shows (block data made by hand for known colours; sides that are no
multiple of the blocks' 4 pixels; premultiplied DXT2 and DXT4; alpha alone), BMP files with a 16-byte OS/2 2.x
header or damaged RLE data, PNG files with damaged chunks, and 32-bit icons whose alpha is 0 with an AND mask. Each
comes with how it looks, rows of (red, green, blue, alpha) from the top."""
import struct
import zlib

DDS_W, DDS_H = 16, 8


def dds_file(pixel_format, data, width=DDS_W, height=DDS_H, dx10=None, alpha_mode=0):
    """A DDS file: the 128-byte header with the 32-byte pixel format given, an optional DX10 header (its DXGI format
    and alpha mode), then the data."""
    flags = 0x1 | 0x2 | 0x4 | 0x1000  # caps, height, width, pixel format
    header = struct.pack("<4sIIIIIII44x", b"DDS ", 124, flags, height, width, 0, 0, 0) + pixel_format
    header += struct.pack("<IIII", 0x1000, 0, 0, 0) + b"\0" * 4
    if dx10 is not None:
        header += struct.pack("<IIIII", dx10, 3, 0, 1, alpha_mode)
    return header + data


def masks_format(flags, bits, r, g, b, a):
    return struct.pack("<II4sIIIII", 32, flags, b"\0\0\0\0", bits, r, g, b, a)


def fourcc_format(code):
    return struct.pack("<II4s20x", 32, 0x4, code)


def channel(value, mask):
    if not mask:
        return 0
    shift = (mask & -mask).bit_length() - 1
    most = mask >> shift
    return (((value & mask) >> shift) * 255 + most // 2) // most


def uncompressed_dds(bits, r, g, b, a, luminance=False, dx10=None):
    """Uncompressed pixels, each a value of `bits` bits that runs through every level of each channel's mask; and how
    it looks as rows of (red, green, blue, alpha) from the top."""
    flags = (0x20000 if luminance else 0x40) | (0x1 if a else 0)
    data, rows = bytearray(), []
    for y in range(DDS_H):
        row = []
        for x in range(DDS_W):
            value = ((x * 0x9E3779B1 + y * 0x85EBCA77) >> 7) & ((1 << bits) - 1)
            data += value.to_bytes(bits // 8, "little")
            red = channel(value, r)
            pixel = (red, red, red) if luminance else (red, channel(value, g), channel(value, b))
            row.append(pixel + (channel(value, a) if a else 255,))
        rows.append(row)
    pixel_format = fourcc_format(b"DX10") if dx10 is not None else masks_format(flags, bits, r, g, b, a)
    return dds_file(pixel_format, bytes(data), dx10=dx10), rows


def bc_channel_block(v0, v1, indices):
    """A block of one channel as BC4 and the alpha of DXT5 code it: two end values, 16 indices of 3 bits; and its
    16 values."""
    if v0 > v1:
        table = [v0, v1] + [((6 - i) * v0 + (1 + i) * v1) / 7 for i in range(6)]
    else:
        table = [v0, v1] + [((4 - i) * v0 + (1 + i) * v1) / 5 for i in range(4)] + [0, 255]
    bits = sum(index << (3 * i) for i, index in enumerate(indices))
    return bytes((v0, v1)) + bits.to_bytes(6, "little"), [round(table[i]) for i in indices]


def rgb565(r, g, b):
    return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)


def expand565(c):
    r, g, b = c >> 11, (c >> 5) & 63, c & 31
    return (r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2)


def colour_block(c0, c1, indices, four_colours):
    """A DXT colour block: two 5-6-5 colours and 16 indices of 2 bits; and its 16 colours (r, g, b, a)."""
    e0, e1 = expand565(c0), expand565(c1)
    if four_colours:
        table = [e0 + (255,), e1 + (255,)] + [tuple((e0[k] * (2 - i) + e1[k] * (1 + i)) / 3 for k in range(3)) + (255,)
                                            for i in range(2)]
    else:
        table = [e0 + (255,), e1 + (255,), tuple((e0[k] + e1[k]) / 2 for k in range(3)) + (255,), (0, 0, 0, 0)]
    bits = sum(index << (2 * i) for i, index in enumerate(indices))
    return struct.pack("<HHI", c0, c1, bits), [tuple(round(v) for v in table[i]) for i in indices]


def block_picture(blocks):
    """Rows of pixels from 4 x 4 blocks of 16 pixels each (rows of blocks from the top, DDS_W // 4 blocks a row)."""
    per_row = DDS_W // 4
    rows = [[None] * DDS_W for _ in range(DDS_H)]
    for n, pixels in enumerate(blocks):
        bx, by = n % per_row, n // per_row
        for i, pixel in enumerate(pixels):
            rows[by * 4 + i // 4][bx * 4 + i % 4] = pixel
    return rows


def indices(n, step, count):
    return [(n + i * step) % count for i in range(16)]


def bc4_dds(code=b"ATI1", dx10=None):
    data, blocks = b"", []
    for n in range(DDS_W // 4 * DDS_H // 4):
        block, values = bc_channel_block(*((220 - 20 * n, 30 + 10 * n) if n % 2 == 0 else (30 + 10 * n, 220 - 20 * n)),
                                         indices(n, 3, 8))
        data += block
        blocks.append([(v, v, v, 255) for v in values])
    pixel_format = fourcc_format(b"DX10" if dx10 is not None else code)
    return dds_file(pixel_format, data, dx10=dx10), block_picture(blocks)


def bc5_dds(code=b"ATI2", dx10=None):
    data, blocks = b"", []
    for n in range(DDS_W // 4 * DDS_H // 4):
        red, reds = bc_channel_block(200 - 10 * n, 20 + 5 * n, indices(n, 5, 8))
        green, greens = bc_channel_block(10 + 20 * n, 240 - 10 * n, indices(n, 3, 8))
        data += red + green
        blocks.append([(r, g, 0, 255) for r, g in zip(reds, greens)])
    pixel_format = fourcc_format(b"DX10" if dx10 is not None else code)
    return dds_file(pixel_format, data, dx10=dx10), block_picture(blocks)


def dxt_dds(kind, dx10=None):
    """DXT1, DXT3 or DXT5 blocks whose colours come in both orders (for DXT1 the second, c0 <= c1, is the 3-colour
    mode with transparent black; DXT3 and DXT5 are always 4 colours), and, for DXT5, alphas of both modes (the 6-value
    mode holds 0 and 255 too)."""
    data, blocks = b"", []
    for n in range(DDS_W // 4 * DDS_H // 4):
        c0, c1 = rgb565(240 - 25 * n, 30 + 20 * n, 90), rgb565(20 + 15 * n, 200 - 10 * n, 250 - 30 * n)
        if n % 2:
            c0, c1 = min(c0, c1), max(c0, c1)
        else:
            c0, c1 = max(c0, c1), min(c0, c1)
        colour, colours = colour_block(c0, c1, indices(n, 1, 4), kind != "DXT1" or c0 > c1)
        if kind == "DXT1":
            data += colour
            blocks.append(colours)
        elif kind == "DXT3":
            alphas = [(n * 16 + i * 5) % 16 for i in range(16)]
            data += sum(a << (4 * i) for i, a in enumerate(alphas)).to_bytes(8, "little") + colour
            blocks.append([c[:3] + (a * 17,) for c, a in zip(colours, alphas)])
        else:
            a0, a1 = (230, 20) if n % 2 == 0 else (60, 180)
            alpha, alphas = bc_channel_block(a0, a1, indices(n, 3, 8))
            data += alpha + colour
            blocks.append([c[:3] + (a,) for c, a in zip(colours, alphas)])
    pixel_format = fourcc_format(b"DX10" if dx10 is not None else kind.encode())
    return dds_file(pixel_format, data, dx10=dx10), block_picture(blocks)


def dxt_premultiplied_dds(kind, dx10=None):
    """DXT2 or DXT4: the blocks of DXT3 or DXT5 (dxt_dds), their colours taken as premultiplied by their alpha; how it
    looks is the colour divided by the alpha (at most 255; clear pixels black)."""
    data, rows = dxt_dds("DXT3" if kind == "DXT2" else "DXT5")
    straight = [[tuple(min(255, c * 255 / p[3]) if p[3] else 0 for c in p[:3]) + (p[3],) for p in row] for row in rows]
    if dx10 is None:
        data = data[:84] + kind.encode() + data[88:]
    else:
        data = dds_file(fourcc_format(b"DX10"), data[128:], dx10=dx10, alpha_mode=2)
    return data, straight


def cropped_dds(picture, width, height):
    """A DDS picture of blocks with a smaller width and height in its header: its blocks cover the picture and more."""
    data, rows = picture
    data = data[:12] + struct.pack("<II", height, width) + data[20:]
    return data, [row[:width] for row in rows[:height]]


def alpha_only_dds(dx10=None):
    """Uncompressed alpha alone (A8), shown as grey of its values."""
    data, rows = uncompressed_dds(8, 0xFF, 0, 0, 0, luminance=True)
    if dx10 is None:
        data = data[:76] + masks_format(0x2, 8, 0, 0, 0, 0xFF) + data[108:]
    else:
        data = dds_file(fourcc_format(b"DX10"), data[128:], dx10=dx10)
    return data, rows


DDS_WRITTEN = [
    ("r5g6b5", uncompressed_dds(16, 0xF800, 0x07E0, 0x001F, 0)),
    ("a1r5g5b5", uncompressed_dds(16, 0x7C00, 0x03E0, 0x001F, 0x8000)),
    ("a4r4g4b4", uncompressed_dds(16, 0x0F00, 0x00F0, 0x000F, 0xF000)),
    ("x1r5g5b5", uncompressed_dds(16, 0x7C00, 0x03E0, 0x001F, 0)),
    ("a8b8g8r8", uncompressed_dds(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000)),
    ("r8g8b8", uncompressed_dds(24, 0xFF0000, 0x00FF00, 0x0000FF, 0)),
    ("l8", uncompressed_dds(8, 0xFF, 0, 0, 0, luminance=True)),
    ("l16", uncompressed_dds(16, 0xFFFF, 0, 0, 0, luminance=True)),
    ("a8l8", uncompressed_dds(16, 0x00FF, 0, 0, 0xFF00, luminance=True)),
    ("bc4-ati1", bc4_dds()),
    ("bc5-ati2", bc5_dds()),
    ("dxt1-both-modes", dxt_dds("DXT1")),
    ("dxt3-c0-below-c1", dxt_dds("DXT3")),
    ("dxt5-both-alpha-modes", dxt_dds("DXT5")),
    ("dx10-rgba8", uncompressed_dds(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, dx10=28)),
    ("dx10-bgra8", uncompressed_dds(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, dx10=87)),
    ("dx10-bc1", dxt_dds("DXT1", dx10=71)),
    ("dx10-bc2", dxt_dds("DXT3", dx10=74)),
    ("dx10-bc3", dxt_dds("DXT5", dx10=77)),
    ("dx10-bc4", bc4_dds(dx10=80)),
    ("dx10-bc5", bc5_dds(dx10=83)),
    ("dxt2-premultiplied", dxt_premultiplied_dds("DXT2")),
    ("dxt4-premultiplied", dxt_premultiplied_dds("DXT4")),
    ("dx10-bc2-premultiplied", dxt_premultiplied_dds("DXT2", dx10=74)),
    ("dx10-bc3-premultiplied", dxt_premultiplied_dds("DXT4", dx10=77)),
    ("dxt1-14x6", cropped_dds(dxt_dds("DXT1"), 14, 6)),
    ("dxt3-13x5", cropped_dds(dxt_dds("DXT3"), 13, 5)),
    ("dxt5-15x7", cropped_dds(dxt_dds("DXT5"), 15, 7)),
    ("bc4-ati1-9x3", cropped_dds(bc4_dds(), 9, 3)),
    ("bc5-ati2-10x2", cropped_dds(bc5_dds(), 10, 2)),
    ("dxt5-3x2", cropped_dds(dxt_dds("DXT5"), 3, 2)),
    ("a8", alpha_only_dds()),
    ("dx10-a8", alpha_only_dds(dx10=65)),
]


def os2_short_bmp(bits, width=20, height=10):
    """A BMP with a 16-byte OS/2 2.x info header (width, height, planes, bit count; the rest left out, 0), a palette
    of 4-byte entries for 8 bits; and how it looks, rows of (red, green, blue, alpha) from the top."""
    rows, data = [], bytearray()
    palette = [((i * 37) & 255, (i * 91) & 255, (255 - i * 13) & 255) for i in range(256)]
    for y in range(height):
        row = []
        for x in range(width):
            if bits == 8:
                row.append(palette[(x * 7 + y * 11) & 255] + (255,))
            else:
                row.append(((x * 12) & 255, (y * 25) & 255, 128, 255))
        rows.append(row)
    for y in range(height - 1, -1, -1):
        if bits == 8:
            line = bytes((x * 7 + y * 11) & 255 for x in range(width))
        else:
            line = b"".join(bytes(pixel[2::-1]) for pixel in rows[y])
        data += line.ljust((len(line) + 3) // 4 * 4, b"\0")
    header = struct.pack("<IIIHH", 16, width, height, 1, bits)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette) if bits == 8 else b""
    offset = 14 + len(header) + len(pal)
    return struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) + header + pal + bytes(data), rows


PNG_W, PNG_H = 24, 12


def png_chunk(kind, data, crc_off=0):
    """A PNG chunk; crc_off added to its CRC makes it wrong."""
    crc = (zlib.crc32(kind + data) + crc_off) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def png_with_chunks(before=(), after=(), header_crc_off=0, pixels_crc_off=0, end_crc_off=0):
    """An 8-bit RGB PNG of PNG_W x PNG_H (a ramp a channel) with the given chunks (kind, data, CRC offset) before and
    after its pixel data; and how it looks, rows of (red, green, blue, alpha) from the top."""
    rows = [[(x * 255 // (PNG_W - 1), y * 255 // (PNG_H - 1), (x * 37 + y * 11) & 255, 255) for x in range(PNG_W)]
            for y in range(PNG_H)]
    raw = b"".join(b"\0" + bytes(c for p in row for c in p[:3]) for row in rows)
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", PNG_W, PNG_H, 8, 2, 0, 0, 0),
                                           header_crc_off)
    data += b"".join(png_chunk(*c) for c in before)
    data += png_chunk(b"IDAT", zlib.compress(raw), pixels_crc_off)
    data += b"".join(png_chunk(*c) for c in after)
    return data + png_chunk(b"IEND", b"", end_crc_off), rows


# Ancillary chunks damaged or with a wrong CRC: each is skipped and the picture shown, as browsers show it. The iCCP
# ones leave the picture untagged (its colours as they are).
PNG_DAMAGED_ANCILLARY = [
    ("text-wrong-crc", png_with_chunks([(b"tEXt", b"Comment\0words", 1)])),
    ("text-no-keyword", png_with_chunks([(b"tEXt", b"\0words")])),
    ("text-keyword-too-long", png_with_chunks([(b"tEXt", b"k" * 90 + b"\0words")])),
    ("ztxt-bad-stream", png_with_chunks([(b"zTXt", b"Comment\0\0\x78\x9c\xff\xff\xff")])),
    ("ztxt-wrong-method", png_with_chunks([(b"zTXt", b"Comment\0\x07" + zlib.compress(b"words"))])),
    ("itxt-cut", png_with_chunks([(b"iTXt", b"Comment\0\1")])),
    ("itxt-wrong-crc", png_with_chunks([(b"iTXt", b"Comment\0\0\0\0\0words", 5)])),
    ("time-short", png_with_chunks([(b"tIME", b"\x07\xe8\x01")])),
    ("time-wrong-crc", png_with_chunks([(b"tIME", b"\x07\xe8\x01\x02\x03\x04\x05", 1)])),
    ("time-month-13", png_with_chunks([(b"tIME", b"\x07\xe8\x0d\x02\x03\x04\x05")])),
    ("bkgd-short", png_with_chunks([(b"bKGD", b"\x00")])),
    ("bkgd-wrong-crc", png_with_chunks([(b"bKGD", b"\x00\x10\x00\x20\x00\x30", 1)])),
    ("phys-short", png_with_chunks([(b"pHYs", b"\x00\x00\x0b")])),
    ("phys-wrong-crc", png_with_chunks([(b"pHYs", b"\x00\x00\x0b\x13\x00\x00\x0b\x13\x01", 1)])),
    ("gama-zero", png_with_chunks([(b"gAMA", b"\0\0\0\0")])),
    ("chrm-short", png_with_chunks([(b"cHRM", b"\0\0\0\1")])),
    ("srgb-wrong-crc", png_with_chunks([(b"sRGB", b"\0", 1)])),
    ("sbit-zero", png_with_chunks([(b"sBIT", b"\0\0\0")])),
    ("trns-too-long", png_with_chunks([(b"tRNS", b"\0" * 8)])),
    ("iccp-wrong-crc", png_with_chunks([(b"iCCP", b"Photo\0\0" + zlib.compress(b"\0" * 200), 1)])),
    ("iccp-bad-stream", png_with_chunks([(b"iCCP", b"Photo\0\0\x78\x9c\xff\xff\xff\xff")])),
    ("iccp-not-a-profile", png_with_chunks([(b"iCCP", b"Photo\0\0" + zlib.compress(b"\xff" * 300))])),
    ("iccp-no-name", png_with_chunks([(b"iCCP", b"\0\0" + zlib.compress(b"\0" * 200))])),
    ("text-after-pixels-wrong-crc", png_with_chunks(after=[(b"tEXt", b"Comment\0words", 1)])),
    ("time-after-pixels-short", png_with_chunks(after=[(b"tIME", b"\x07")])),
    ("private-chunk-wrong-crc", png_with_chunks([(b"prVt", b"private", 1)])),
]

def palette_png(palette_crc_off):
    """A 4-colour palette PNG of PNG_W x PNG_H whose palette's CRC is off by palette_crc_off; and how it looks."""
    palette = [(200, 30, 40), (20, 180, 60), (10, 40, 220), (250, 250, 250)]
    index = [[(x + y) % 4 for x in range(PNG_W)] for y in range(PNG_H)]
    raw = b"".join(b"\0" + bytes(row) for row in index)
    data = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", PNG_W, PNG_H, 8, 3, 0, 0, 0))
    data += png_chunk(b"PLTE", bytes(c for p in palette for c in p), palette_crc_off)
    data += png_chunk(b"IDAT", zlib.compress(raw)) + png_chunk(b"IEND", b"")
    return data, [[palette[i] + (255,) for i in row] for row in index]


def without_end(picture, tail=b""):
    """A PNG picture with its IEND chunk left out, `tail` in its place."""
    data, rows = picture
    return data[:-12] + tail, rows


# Damage after the pixel data (a wrong CRC on the pixel data too: libpng checks it after it has used the data): the
# whole picture is shown, as browsers have shown it by then.
PNG_DAMAGED_AFTER_PIXELS = [
    ("pixels-wrong-crc", png_with_chunks(pixels_crc_off=1)),
    ("end-wrong-crc", png_with_chunks(end_crc_off=1)),
    ("no-end", without_end(png_with_chunks())),
    ("chunk-cut-after-pixels", without_end(png_with_chunks(), png_chunk(b"tEXt", b"Comment\0words")[:10])),
    ("chunk-too-long-after-pixels", without_end(png_with_chunks(), struct.pack(">I", 0x7FFFFF00) + b"tEXtwords")),
]


def ico_32(with_alpha, mask=True, width=20, height=12):
    """An icon of one 32-bit picture: its colours a ramp, its alpha 0 all over or a ramp (with_alpha), its AND mask
    clear on the left third and in a checkered square (left out when mask is False); and how it looks: with alpha,
    by the alpha (the mask is not used); without, by the mask (the shell's reading), opaque where there is none."""
    def masked(x, y):
        return mask and (x < width // 3 or (8 <= x < 16 and 4 <= y < 10 and (x + y) % 2 == 0))

    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            colour = (x * 255 // (width - 1), y * 255 // (height - 1), 90)
            alpha = (x * 13 + y * 7) % 256 if with_alpha else (0 if masked(x, y) else 255)
            row.append(colour + (alpha,))
        rows.append(row)
    pixels = b"".join(bytes((p[2], p[1], p[0], p[3] if with_alpha else 0)) for row in rows[::-1] for p in row)
    mask_line = (width + 31) // 32 * 4
    and_mask = b""
    for y in range(height - 1, -1, -1):
        bits = sum(1 << (mask_line * 8 - 1 - x) for x in range(width) if masked(x, y))
        and_mask += bits.to_bytes(mask_line, "big")
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(pixels) + len(and_mask), 0, 0, 0, 0)
    picture = header + pixels + (and_mask if mask else b"")
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32, len(picture), 22)
    return directory + picture, rows


ICO_WRITTEN = [
    ("32-no-alpha-and-mask", ico_32(False)),
    ("32-alpha-and-mask", ico_32(True)),
    ("32-no-alpha-no-mask", ico_32(False, mask=False)),
]
RLE_PALETTE = [(40 + 12 * i, 200 - 9 * i, 90 + 7 * i) for i in range(16)]
BLACK = (0, 0, 0, 255)


def rle_bmp(bits, width, height, codes, rows):
    """An RLE8 or RLE4 BMP of the 16 colours of RLE_PALETTE (none black) with the codes given, and how it looks: `rows`,
    of palette indexes (None: black) from the bottom row up, turned into rows of (red, green, blue, alpha) from the
    top."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 1 if bits == 8 else 2, len(codes), 2835, 2835,
                         16, 0)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in RLE_PALETTE)
    offset = 14 + len(header) + len(pal)
    data = struct.pack("<2sIHHI", b"BM", offset + len(codes), 0, 0, offset) + header + pal + bytes(codes)
    return data, [[BLACK if i is None else RLE_PALETTE[i] + (255,) for i in row] for row in reversed(rows)]


def damaged_rle():
    """Damaged RLE pictures of 6 x 4 as browsers show them: a delta past the last row stops the picture, the rest
    black; a run past the row's end keeps the pixels within the row, and the codes after it are read as codes; a
    picture without its end-of-bitmap code, its file ending, keeps what it holds. Each (variant, (bytes, rows))."""
    eol, eob = [0, 0], [0, 1]
    full = [[1, 2, 3, 4, 5, 6], [7, 7, 7, 7, 7, 7], [8, 9, 8, 9, 8, 9], [10, 10, 10, 11, 11, 11]]
    rle8_rows = [0, 6, 1, 2, 3, 4, 5, 6] + eol + [6, 7] + eol + [0, 6, 8, 9, 8, 9, 8, 9] + eol + [3, 10, 3, 11]
    rle4_rows = [0, 6, 0x12, 0x34, 0x56, 0] + eol + [6, 0x77] + eol + [6, 0x89] + eol + [3, 0xAA, 3, 0xBB]
    black = [None] * 6
    return [
        ("rle8-delta-past-end", rle_bmp(8, 6, 4, rle8_rows[:14] + [0, 2, 0, 9] + [6, 5], full[:2] + [black] * 2)),
        ("rle4-delta-past-end", rle_bmp(4, 6, 4, rle4_rows[:10] + [0, 2, 0, 9] + [6, 0x55], full[:2] + [black] * 2)),
        # an encoded run of 9 and an absolute run of 7 in rows of 6
        ("rle8-runs-past-row", rle_bmp(8, 6, 4, [9, 7] + eol + [0, 7, 1, 2, 3, 4, 5, 6, 15, 0] + eol + rle8_rows[18:]
                                       + eol + eob, [[7] * 6, [1, 2, 3, 4, 5, 6]] + full[2:])),
        ("rle4-runs-past-row", rle_bmp(4, 6, 4, [9, 0x77] + eol + [0, 7, 0x12, 0x34, 0x56, 0xF0] + eol + rle4_rows[12:]
                                       + eol + eob, [[7] * 6, [1, 2, 3, 4, 5, 6]] + full[2:])),
        ("rle8-no-end-of-bitmap", rle_bmp(8, 6, 4, rle8_rows, full)),
        ("rle4-no-end-of-bitmap", rle_bmp(4, 6, 4, rle4_rows, full)),
        # the file ends within the third row's absolute run
        ("rle8-cut-short", rle_bmp(8, 6, 4, rle8_rows[:18], full[:2] + [[8, 9] + [None] * 4, black])),
        ("rle4-cut-short", rle_bmp(4, 6, 4, [0, 6, 0x12, 0x34, 0x56, 0] + eol + [6, 0x77] + eol + [0, 6, 0x89],
                                   full[:2] + [[8, 9] + [None] * 4, black])),
    ]


BMP_WRITTEN = [("os2-16-byte-header-8", os2_short_bmp(8)), ("os2-16-byte-header-24", os2_short_bmp(24)),
               *damaged_rle()]
