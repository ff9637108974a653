#!/usr/bin/env python3
"""Draws the editors' resources into this folder: the three 16 x 16 validation glyphs (error, warning,
information) as 32-bit BMP files with alpha, and the 32 x 32 mouse-wheel cursor with its hot spot in
the middle of the mouse.

Glyph shapes are sampled 8 x 8 times per pixel, so their edges are smooth; layers are painted bottom
up. The cursor paints its shapes white and rings each with a black outline, so that it shows on light
and dark backgrounds alike. Everything is computed: a run writes the same bytes every time."""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 8

# ------------------------------------------------------------------------------------------------
# Shapes: functions of a point (x, y) in pixel units, true inside.


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def bar(x0, y0, x1, y1, width):
    """A thick segment with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= (width / 2) ** 2

    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def rounded_triangle(points, radius):
    """The triangle grown by radius (its corners rounded)."""
    edges = [bar(*points[i], *points[(i + 1) % 3], 2 * radius) for i in range(3)]

    def inside_triangle(x, y):
        sign = None
        for i in range(3):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % 3]
            cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
            if cross != 0:
                s = cross > 0
                if sign is None:
                    sign = s
                elif s != sign:
                    return False
        return True

    return lambda x, y: inside_triangle(x, y) or any(e(x, y) for e in edges)


# ------------------------------------------------------------------------------------------------
# Glyphs


def render(size, layers):
    """Pixels (r, g, b, a), top row first, of the layers [(shape, (r, g, b))] painted in order."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for shape, colour in layers:
                hits = sum(
                    shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    for sx in range(SAMPLES)
                    for sy in range(SAMPLES)
                )
                cover = hits / (SAMPLES * SAMPLES)
                if cover == 0:
                    continue
                # "over" in premultiplied terms
                r = colour[0] * cover + r * (1 - cover)
                g = colour[1] * cover + g * (1 - cover)
                b = colour[2] * cover + b * (1 - cover)
                a = cover + a * (1 - cover)
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(v / a) for v in (r, g, b)) + (round(a * 255),))
        rows.append(row)
    return rows


def error_glyph():
    x = union(bar(5.4, 5.4, 10.6, 10.6, 2.0), bar(5.4, 10.6, 10.6, 5.4, 2.0))
    return render(16, [(disc(8, 8, 7.6), (160, 20, 20)), (disc(8, 8, 6.6), (222, 52, 44)), (x, (255, 255, 255))])


def warning_glyph():
    outer = rounded_triangle([(8, 1.6), (14.6, 13.6), (1.4, 13.6)], 0.9)
    inner = rounded_triangle([(8, 3.4), (13.0, 12.6), (3.0, 12.6)], 0.6)
    mark = union(bar(8, 5.6, 8, 9.2, 1.8), disc(8, 11.3, 1.0))
    return render(16, [(outer, (176, 120, 0)), (inner, (255, 204, 40)), (mark, (30, 30, 30))])


def info_glyph():
    mark = union(disc(8, 4.6, 1.2), bar(8, 7.4, 8, 11.6, 2.0), bar(6.6, 7.0, 8, 7.0, 1.2),
                 bar(6.4, 12.0, 9.6, 12.0, 1.2))
    return render(16, [(disc(8, 8, 7.6), (20, 80, 170)), (disc(8, 8, 6.6), (48, 120, 215)), (mark, (255, 255, 255))])


def write_bmp32(name, rows):
    """A 32-bit BMP file with alpha (the fourth byte), bottom row first."""
    height, width = len(rows), len(rows[0])
    pixels = b"".join(struct.pack("BBBB", b, g, r, a) for row in reversed(rows) for (r, g, b, a) in row)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(pixels), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + pixels)


# ------------------------------------------------------------------------------------------------
# Cursor

N = 32


def pixels_of(shape):
    return {(x, y) for y in range(N) for x in range(N) if shape(x + 0.5, y + 0.5)}


def rounded_rect(left, top, right, bottom, radius):
    def inside(x, y):
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return left <= x <= right and top <= y <= bottom and (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius

    return inside


def triangle(points):
    return rounded_triangle(points, 0.0)


def outline(pixels):
    """The pixels around a set that touch it (eight neighbours)."""
    out = set()
    for (x, y) in pixels:
        for ox in (-1, 0, 1):
            for oy in (-1, 0, 1):
                p = (x + ox, y + oy)
                if p not in pixels and 0 <= p[0] < N and 0 <= p[1] < N:
                    out.add(p)
    return out


def mouse_wheel_cursor():
    """A mouse with its wheel, an arrow up and an arrow down beside it."""
    cursor = {}

    def shape(pixels):
        for p in outline(pixels):
            cursor[p] = (0, 0, 0)
        for p in pixels:
            cursor[p] = (255, 255, 255)

    shape(pixels_of(rounded_rect(7, 7, 20, 28, 5.5)))
    for p in pixels_of(union(bar(13.5, 7, 13.5, 14.5, 0.9), bar(7, 14.5, 20, 14.5, 0.9))):
        cursor[p] = (0, 0, 0)
    for p in pixels_of(rounded_rect(12, 9, 15, 13.5, 1.2)):
        cursor[p] = (80, 80, 80)
    shape(pixels_of(triangle([(26, 3), (30, 10), (22, 10)])))
    shape(pixels_of(triangle([(26, 30), (22, 23), (30, 23)])))
    return cursor


def write_cursor(name, pixels, hot):
    """A cursor file: one 32 x 32 image of 32 bits with its mask; transparent pixels have alpha 0."""
    xor, mask = b"", b""
    for y in reversed(range(N)):
        bits = 0
        for x in range(N):
            colour = pixels.get((x, y))
            if colour is None:
                xor += b"\0\0\0\0"
                bits |= 1 << (N - 1 - x)
            else:
                r, g, b = colour
                xor += struct.pack("BBBB", b, g, r, 255)
        mask += struct.pack(">I", bits)
    image = struct.pack("<IiiHHIIiiII", 40, N, 2 * N, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0) + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", N, N, 0, 0, hot[0], hot[1], len(image), 6 + 16)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(directory + entry + image)


if __name__ == "__main__":
    write_bmp32("gxEditGlyphError.bmp", error_glyph())
    write_bmp32("gxEditGlyphWarning.bmp", warning_glyph())
    write_bmp32("gxEditGlyphInfo.bmp", info_glyph())
    write_cursor("gxEditMouseWheel.cur", mouse_wheel_cursor(), (13, 18))
