#!/usr/bin/env python3
"""Draws the shadow window's mask: a 12 x 12 black picture whose alpha rises from 0 at the border to 110 over
the 5-pixel margins (rounded at the corners), flat inside. Output is the same bytes on every run.

Usage: make_shadow_mask.py [OUTPUT_DIR]   (defaults to this script's folder)"""
import math
import os
import struct
import sys
import zlib

SIZE = 12
MARGIN = 5.5
PEAK = 110


def alpha_at(x, y):
    cx, cy = x + 0.5, y + 0.5
    dx = min(cx, SIZE - cx)
    dy = min(cy, SIZE - cy)
    if dx < MARGIN and dy < MARGIN:
        d = MARGIN - math.hypot(MARGIN - dx, MARGIN - dy)
    else:
        d = min(dx, dy)
    t = max(0.0, min(1.0, d / MARGIN))
    return round(PEAK * t * t)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            row += [0, 0, 0, alpha_at(x, y)]
        rows.append(row)
    with open(os.path.join(out, "kxShadowMask.png"), "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
