#!/usr/bin/env python3
"""Draws the update wizard's billboard into this folder: AUWIZBILLBOARD.bmp, 116 x 201 pixels, 24 bits.

A vertical gradient from deep blue at the top to a lighter teal at the bottom, a white downward arrow
into an open tray (the update coming down) in the upper half, and three light bars below it standing
for the files. A run writes the same bytes every time."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 116, 201


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


TOP, BOTTOM = (18, 44, 102), (36, 140, 160)
WHITE, PALE = (255, 255, 255), (196, 226, 236)


def inside_arrow(x, y):
    cx = W // 2
    if 30 <= y < 70 and abs(x - cx) <= 8:  # the shaft
        return True
    return 70 <= y < 92 and abs(x - cx) <= (92 - y)  # the head


def inside_tray(x, y):
    left, right, top, bottom = 26, W - 27, 84, 104
    if not (left <= x <= right and top <= y <= bottom):
        return False
    return x - left < 4 or right - x < 4 or bottom - y < 4


def inside_bar(x, y):
    for i, top in enumerate((128, 146, 164)):
        if top <= y < top + 8 and 26 <= x <= W - 27 - i * 16:
            return True
    return False


def pixel(x, y):
    if inside_arrow(x, y) or inside_tray(x, y):
        return WHITE
    if inside_bar(x, y):
        return PALE
    if x == 0 or y == 0 or x == W - 1 or y == H - 1:
        return (10, 26, 64)
    return mix(TOP, BOTTOM, y / (H - 1))


def main():
    stride = (W * 3 + 3) & ~3
    rows = []
    for y in range(H - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(W):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - W * 3)
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, "AUWIZBILLBOARD.bmp"), "wb") as f:
        f.write(header + info + data)


if __name__ == "__main__":
    main()
