#!/usr/bin/env python3
"""Draws the window layer's stock icons (application, information, warning, error, question and the
system logo) at 16, 24, 32 and 48 pixels into this folder as PNG files named stock_<name>_<size>.png.

Each icon is a stack of shapes in a unit square; every pixel takes 4 x 4 samples, so the edges are
anti-aliased through the alpha channel. Everything is computed, so a run writes the same bytes every
time."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (16, 24, 32, 48)
SAMPLES = 4

# ------------------------------------------------------------------------------------------------
# Shapes: functions of a point (x, y) in the unit square, true inside.


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in, a_from, a_to):
    """The ring between the radii whose angle (degrees, 0 to the right, counter-clockwise with y up)
    lies between a_from and a_to."""

    def inside(x, y):
        d = (x - cx) ** 2 + (y - cy) ** 2
        if d > r_out * r_out or d < r_in * r_in:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return a_from <= a <= a_to if a_from <= a_to else (a >= a_from or a <= a_to)

    return inside


def rect(left, top, right, bottom):
    return lambda x, y: left <= x <= right and top <= y <= bottom


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result

    return inside


def bar(x1, y1, x2, y2, half_width):
    """A thick line segment with square ends."""
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy)
    nx, ny = -dy / length * half_width, dx / length * half_width
    return polygon([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)])


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


# ------------------------------------------------------------------------------------------------
# The icons: (shape, (r, g, b, a)) painted in order.

WHITE = (255, 255, 255, 255)
BLUE = (30, 99, 200, 255)
DARK_BLUE = (16, 60, 130, 255)

ICONS = {
    "application": [
        (rect(0.06, 0.12, 0.94, 0.88), (64, 64, 64, 255)),
        (rect(0.10, 0.16, 0.90, 0.32), BLUE),
        (rect(0.10, 0.36, 0.90, 0.84), WHITE),
    ],
    "information": [
        (circle(0.5, 0.5, 0.47), DARK_BLUE),
        (circle(0.5, 0.5, 0.42), BLUE),
        (circle(0.5, 0.27, 0.075), WHITE),
        (rect(0.42, 0.40, 0.58, 0.78), WHITE),
    ],
    "warning": [
        (polygon([(0.5, 0.04), (0.97, 0.92), (0.03, 0.92)]), (120, 90, 0, 255)),
        (polygon([(0.5, 0.12), (0.90, 0.87), (0.10, 0.87)]), (250, 200, 20, 255)),
        (polygon([(0.44, 0.33), (0.56, 0.33), (0.53, 0.64), (0.47, 0.64)]), (20, 20, 20, 255)),
        (circle(0.5, 0.75, 0.055), (20, 20, 20, 255)),
    ],
    "error": [
        (circle(0.5, 0.5, 0.47), (130, 16, 16, 255)),
        (circle(0.5, 0.5, 0.42), (212, 42, 42, 255)),
        (union(bar(0.31, 0.31, 0.69, 0.69, 0.07), bar(0.69, 0.31, 0.31, 0.69, 0.07)), WHITE),
    ],
    "question": [
        (circle(0.5, 0.5, 0.47), DARK_BLUE),
        (circle(0.5, 0.5, 0.42), BLUE),
        (ring(0.5, 0.38, 0.17, 0.07, 300, 180), WHITE),
        (rect(0.44, 0.46, 0.56, 0.62), WHITE),
        (circle(0.5, 0.75, 0.07), WHITE),
    ],
    "winlogo": [
        (rect(0.06, 0.10, 0.94, 0.74), (48, 48, 56, 255)),
        (rect(0.12, 0.16, 0.88, 0.66), (90, 170, 230, 255)),
        (polygon([(0.12, 0.66), (0.88, 0.16), (0.88, 0.66)]), (40, 120, 200, 255)),
        (rect(0.42, 0.74, 0.58, 0.84), (48, 48, 56, 255)),
        (rect(0.24, 0.84, 0.76, 0.92), (48, 48, 56, 255)),
    ],
}

# ------------------------------------------------------------------------------------------------
# Rendering and PNG output


def render(layers, size):
    out = bytearray()
    for py in range(size):
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / size
                    y = (py + (sy + 0.5) / SAMPLES) / size
                    colour = (0, 0, 0, 0)
                    for shape, fill in layers:
                        if shape(x, y):
                            colour = fill
                    a = colour[3] / 255.0
                    acc[0] += colour[0] * a
                    acc[1] += colour[1] * a
                    acc[2] += colour[2] * a
                    acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                rgb = [round(c / n / alpha) for c in acc[:3]]
            else:
                rgb = [0, 0, 0]
            out += bytes(rgb + [round(alpha * 255)])
    return bytes(out)


def write_png(path, size, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\0" + rgba[y * size * 4:(y + 1) * size * 4] for y in range(size))
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    for name, layers in ICONS.items():
        for size in SIZES:
            write_png(os.path.join(HERE, "stock_%s_%d.png" % (name, size)), size, render(layers, size))


if __name__ == "__main__":
    main()
