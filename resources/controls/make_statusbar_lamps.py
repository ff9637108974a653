#!/usr/bin/env python3
"""Draws the status bar's state lamps into this folder: seven 17 x 8 bitmaps, 4 bits a pixel with the
standard 16-colour palette, one per lamp colour (kxStatusBarGray.bmp ... kxStatusBarPurple.bmp).

A lamp is a small bar in a dark and a light shade of its colour with a white highlight running down from
its top-left corner. The rows below read from the top: E is the dark shade, L the light one, W white.
A run writes the same bytes every time."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# The standard 16-colour palette, in its index order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

ROWS = [
    "E" * 17,
    "E" + "W" + "L" * 14 + "E",
    "E" + "L" + "W" + "L" * 12 + "EE",
    "E" + "LL" + "W" + "L" * 10 + "EEE",
    "E" + "LLL" + "E" * 13,
    "E" + "LL" + "E" * 14,
    "E" + "L" + "E" * 15,
    "E" * 17,
]

# file name: (dark shade, light shade)
LAMPS = {
    "kxStatusBarGray.bmp": ((128, 128, 128), (192, 192, 192)),
    "kxStatusBarYellow.bmp": ((128, 128, 0), (255, 255, 0)),
    "kxStatusBarBlue.bmp": ((0, 0, 128), (0, 0, 255)),
    "kxStatusBarGreen.bmp": ((0, 128, 0), (0, 255, 0)),
    "kxStatusBarRed.bmp": ((128, 0, 0), (255, 0, 0)),
    "kxStatusBarTeal.bmp": ((0, 128, 128), (0, 255, 255)),
    "kxStatusBarPurple.bmp": ((128, 0, 128), (255, 0, 255)),
}


def write_bmp4(name, dark, light):
    """A 4-bit BMP file, bottom row first, each row padded to four bytes."""
    index = {"E": PALETTE.index(dark), "L": PALETTE.index(light), "W": PALETTE.index((255, 255, 255))}
    width, height = len(ROWS[0]), len(ROWS)
    stride = ((width * 4 + 31) // 32) * 4
    pixels = b""
    for row in reversed(ROWS):
        assert len(row) == width
        nibbles = [index[c] for c in row] + [0]
        data = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, width, 2))
        pixels += data + b"\0" * (stride - len(data))
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + palette + pixels)


if __name__ == "__main__":
    for name, (dark, light) in LAMPS.items():
        write_bmp4(name, dark, light)
