#!/usr/bin/env python3
"""Draws the glyphs of the native painter's zoom-in and zoom-out buttons: a magnifying glass with a plus or
a minus in its lens, 16 x 16, as 32-bit bitmaps (premultiplied alpha, bottom row first). Output is the same
bytes on every run.

Usage: make_zoom_glyphs.py [OUTPUT_DIR] [--sheet PNG]   (OUTPUT_DIR defaults to this script's folder;
--sheet also writes an enlarged contact sheet of both glyphs for checking them by eye)."""
import os
import struct
import sys

from make_skin_images import HERE, Canvas, contact_sheet, rect, ring, segment, union

SIZE = 16
INK = (64, 64, 64)


def zoom_glyph(plus):
    c = Canvas(SIZE, SIZE)
    lens = ring(6.5, 6.5, 4.2, 5.7)
    handle = segment(10.6, 10.6, 14.2, 14.2, 2.6)
    bar = rect(4.0, 6.0, 9.0, 7.0)
    sign = union(bar, rect(6.0, 4.0, 7.0, 9.0)) if plus else bar
    c.fill(union(lens, handle), INK)
    c.fill(sign, INK)
    return c


def bmp32_bytes(canvas):
    """A 32-bit bottom-up BMP whose colours are premultiplied by their alpha."""
    data = canvas.rgba_bytes()
    stride = canvas.width * 4
    pixels = bytearray()
    for y in reversed(range(canvas.height)):
        for x in range(canvas.width):
            r, g, b, a = data[y * stride + x * 4:y * stride + x * 4 + 4]
            pixels += bytes((b * a // 255, g * a // 255, r * a // 255, a))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 32, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + bytes(pixels)


def glyphs():
    return [("gxZoomInButtonGlyph.bmp", zoom_glyph(True)), ("gxZoomOutButtonGlyph.bmp", zoom_glyph(False))]


def main(argv):
    out_dir, sheet = HERE, None
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--sheet" and args:
            sheet = args.pop(0)
        else:
            out_dir = a
    items = glyphs()
    for name, canvas in items:
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(bmp32_bytes(canvas))
    if sheet:
        contact_sheet(items, sheet, zoom=16)


if __name__ == "__main__":
    main(sys.argv[1:])
