#!/usr/bin/env python3
"""Writes a Windows icon file from square PNG images (RGBA, 8 bits a channel, as rsvg-convert
writes them).  An image of 256 pixels is kept as PNG; a smaller one is stored as a 32-bit bitmap
with its mask, which every version of Windows and Wine's icon reader draw.

Usage: IconFromPngs.py OUTPUT.ico IMAGE.png...  (each square, 256 pixels at most)
"""
import struct
import sys
import zlib


def rgba_rows(png):
    """The rows of a PNG image's pixels, each as bytes of R, G, B, A, top row first."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG image")
    position, data, header = 8, b"", None
    while position < len(png):
        (length,) = struct.unpack(">I", png[position : position + 4])
        kind = png[position + 4 : position + 8]
        body = png[position + 8 : position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            data += body
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        sys.exit("only non-interlaced RGBA images of 8 bits a channel are read")
    raw, stride, rows, previous = zlib.decompress(data), width * 4, [], bytes(width * 4)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up = previous[x]
            corner = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                nearest = min(
                    (abs(guess - left), 0, left), (abs(guess - up), 1, up),
                    (abs(guess - corner), 2, corner))[2]
                row[x] = (row[x] + nearest) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, rows


def bitmap(width, rows):
    """An icon image as a bitmap: the header (twice the height: colours and mask), the BGRA
    pixels bottom row first, then the mask (transparent where alpha is 0), rows padded to 32 bits."""
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * width, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(
        bytes(b for x in range(width) for b in (row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]))
        for row in reversed(rows))
    mask_stride = (width + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(width):
            if row[4 * x + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return header + pixels + mask


output, images = sys.argv[1], sys.argv[2:]
stored = []
for path in images:
    png = open(path, "rb").read()
    width, rows = rgba_rows(png)
    if len(rows) != width or width > 256:
        sys.exit(f"{width}x{len(rows)}: an icon's images are square, 256 pixels at most")
    stored.append((width, png if width == 256 else bitmap(width, rows)))
header = struct.pack("<HHH", 0, 1, len(stored))
offset = len(header) + 16 * len(stored)
entries = b""
for width, image in stored:
    size = width % 256  # 0 stands for 256
    entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
    offset += len(image)
with open(output, "wb") as icon:
    icon.write(header + entries + b"".join(image for _, image in stored))
