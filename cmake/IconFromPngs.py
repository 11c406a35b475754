#!/usr/bin/env python3
"""Writes a Windows icon file holding PNG images (which Windows reads since Vista).

Usage: IconFromPngs.py OUTPUT.ico IMAGE.png...  (each square, 256 pixels at most)
"""
import struct
import sys

output, images = sys.argv[1], sys.argv[2:]
pngs = [open(path, "rb").read() for path in images]
header = struct.pack("<HHH", 0, 1, len(pngs))
offset = len(header) + 16 * len(pngs)
entries = b""
for png in pngs:
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG image")
    width, height = struct.unpack(">II", png[16:24])
    if width != height or width > 256:
        sys.exit(f"{width}x{height}: an icon's images are square, 256 pixels at most")
    size = width % 256  # 0 stands for 256
    entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(png), offset)
    offset += len(png)
with open(output, "wb") as icon:
    icon.write(header + entries + b"".join(pngs))
