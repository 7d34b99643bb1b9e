"""Pictures that the codec suite writes byte by byte for the peers' findings that no tool here writes: DDS files of
every uncompressed and block format the viewer shows (block data made by hand for known colours) and BMP files
with a 16-byte OS/2 2.x header or damaged RLE data. Each comes with how it looks, rows of (red, green, blue,
alpha) from the top."""
import struct

DDS_W, DDS_H = 16, 8


def dds_file(pixel_format, data, width=DDS_W, height=DDS_H, dx10=None):
    """A DDS file: the 128-byte header with the 32-byte pixel format given, an optional DX10 header (its DXGI format),
    then the data."""
    flags = 0x1 | 0x2 | 0x4 | 0x1000  # caps, height, width, pixel format
    header = struct.pack("<4sIIIIIII44x", b"DDS ", 124, flags, height, width, 0, 0, 0) + pixel_format
    header += struct.pack("<IIII", 0x1000, 0, 0, 0) + b"\0" * 4
    if dx10 is not None:
        header += struct.pack("<IIIII", dx10, 3, 0, 1, 0)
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
