#!/usr/bin/env python3
"""Draws the shape masks that the skin compiler (tools/kavrin-skinc) paints with a skin's palette.

Every mask is an RGBA PNG whose colour channels say which palette role covers a pixel: red is the fill,
green the line (frames and outlines) and blue the mark (arrows, ticks, crosses, glyphs). The three
channels of an opaque pixel add up to 255; alpha is the shape's coverage. Shapes are parametric and
drawn with 4 x 4 supersampling, so the output is the same bytes on every run.

Usage: make_skin_masks.py [OUTPUT_DIR]   (defaults to images/ beside this script)."""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4
FILL, LINE, MARK = 0, 1, 2

# ------------------------------------------------------------------------------------------------ masks


class Mask:
    """Per pixel: the coverage of each role, 0..1, painted in order (a later role covers an earlier)."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[0.0, 0.0, 0.0] for _ in range(width * height)]

    def paint(self, inside, role):
        step = 1.0 / SAMPLES
        offsets = [(k + 0.5) * step for k in range(SAMPLES)]
        for y in range(self.height):
            for x in range(self.width):
                hits = sum(1 for oy in offsets for ox in offsets if inside(x + ox, y + oy))
                if not hits:
                    continue
                cover = hits / (SAMPLES * SAMPLES)
                p = self.px[y * self.width + x]
                for r in range(3):
                    p[r] *= 1.0 - cover
                p[role] += cover
        return self

    def rgba(self):
        out = bytearray()
        for p in self.px:
            total = p[0] + p[1] + p[2]
            if total <= 0:
                out += b"\0\0\0\0"
                continue
            r, g = round(p[0] / total * 255), round(p[1] / total * 255)
            out += bytes((r, g, 255 - r - g if 255 - r - g >= 0 else 0, min(255, round(total * 255))))
        return bytes(out)


def strip(masks):
    """Puts masks of one size side by side, left to right."""
    w, h = masks[0].width, masks[0].height
    out = Mask(w * len(masks), h)
    for i, m in enumerate(masks):
        for y in range(h):
            for x in range(w):
                out.px[y * out.width + i * w + x] = list(m.px[y * w + x])
    return out


def write_png(path, mask):
    raw = bytearray()
    data = mask.rgba()
    stride = mask.width * 4
    for y in range(mask.height):
        raw.append(0)
        raw += data[y * stride:(y + 1) * stride]

    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", mask.width, mask.height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ----------------------------------------------------------------------------------------------- shapes


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def round_rect(x0, y0, x1, y1, r, corners=(True, True, True, True)):
    """corners: top left, top right, bottom right, bottom left."""

    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        for (cx, cy, on) in ((x0 + r, y0 + r, corners[0]), (x1 - r, y0 + r, corners[1]),
                             (x1 - r, y1 - r, corners[2]), (x0 + r, y1 - r, corners[3])):
            if on and abs(x - cx) <= r and abs(y - cy) <= r and (x < x0 + r or x > x1 - r) and \
                    (y < y0 + r or y > y1 - r):
                return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        return True

    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def segment(ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= width * width / 4

    return inside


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


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def framed(w, h, r, corners=(True, True, True, True), open_bottom=False):
    """A rounded frame: a one-pixel line around a filled inside."""
    m = Mask(w, h)
    bottom = h + r + 1 if open_bottom else h
    outer = round_rect(0, 0, w, bottom, r, corners)
    inner = round_rect(1, 1, w - 1, bottom - 1, max(0, r - 1), corners)
    m.paint(outer, LINE)
    m.paint(inner, FILL)
    return m


def arrow(size, direction, scale=1.0):
    """A solid triangle pointing up, down, left or right, centred in a size x size square."""
    c = size / 2.0
    a = size * 0.22 * scale
    b = size * 0.40 * scale
    tips = {
        "up": [(c - b, c + a), (c + b, c + a), (c, c - a)],
        "down": [(c - b, c - a), (c + b, c - a), (c, c + a)],
        "left": [(c + a, c - b), (c + a, c + b), (c - a, c)],
        "right": [(c - a, c - b), (c - a, c + b), (c + a, c)],
    }
    return polygon(tips[direction])


def glyph(size, shape):
    return Mask(size, size).paint(shape, MARK)


def cross(size, inset, width):
    return union(segment(inset, inset, size - inset, size - inset, width),
                 segment(inset, size - inset, size - inset, inset, width))


def tick(size):
    s = size / 9.0
    return union(segment(1.5 * s, 4.6 * s, 3.6 * s, 6.8 * s, 1.6 * s), segment(3.6 * s, 6.8 * s, 7.6 * s, 2.2 * s, 1.6 * s))


def plus(size, arm, width):
    c = size / 2.0
    return union(rect(c - arm, c - width / 2, c + arm, c + width / 2), rect(c - width / 2, c - arm, c + width / 2, c + arm))


def minus(size, arm, width):
    c = size / 2.0
    return rect(c - arm, c - width / 2, c + arm, c + width / 2)


def dots(points, r):
    return union(*[circle(x, y, r) for x, y in points])


def framed_glyph(w, h, r, shape):
    m = framed(w, h, r)
    return m.paint(shape, MARK)


def box_glyph(size, shape):
    """A square box with a one-pixel line, a filled inside and a mark."""
    m = Mask(size, size)
    m.paint(rect(0, 0, size, size), LINE)
    m.paint(rect(1, 1, size - 1, size - 1), FILL)
    if shape:
        m.paint(shape, MARK)
    return m


def ring_glyph(size, shape):
    c = size / 2.0
    m = Mask(size, size)
    m.paint(circle(c, c, c), LINE)
    m.paint(circle(c, c, c - 1), FILL)
    if shape:
        m.paint(shape, MARK)
    return m


# ------------------------------------------------------------------------------------------------ table


def masks():
    g = 9  # small glyphs
    cap = 10  # caption glyphs
    out = {}
    out["frame_round"] = framed(16, 16, 3)
    out["frame_square"] = framed(16, 16, 0)
    out["frame_tab_top"] = framed(16, 16, 3, (True, True, False, False), open_bottom=True)
    out["frame_pill"] = framed(24, 12, 6)
    out["scroll_buttons"] = strip([framed_glyph(16, 16, 2, arrow(16, d, 0.7)) for d in ("up", "down", "left", "right")])
    out["checkbox"] = strip([box_glyph(13, None), box_glyph(13, tick(13)), box_glyph(13, rect(4, 4, 9, 9))])
    out["radio"] = strip([ring_glyph(13, None), ring_glyph(13, circle(6.5, 6.5, 2.6))])
    out["plusminus"] = strip([box_glyph(9, plus(9, 2.5, 1)), box_glyph(9, minus(9, 2.5, 1))])
    out["knob"] = ring_glyph(13, None)
    for d in ("up", "down", "left", "right"):
        out["arrow_" + d] = glyph(g, arrow(g, d))
    out["sort"] = strip([glyph(g, arrow(g, "up", 0.8)), glyph(g, arrow(g, "down", 0.8))])
    out["cross"] = glyph(g, cross(g, 2, 1.4))
    out["tick"] = glyph(g, tick(g))
    out["plus"] = glyph(g, plus(g, 3.5, 1.4))
    out["minus"] = glyph(g, minus(g, 3.5, 1.4))
    out["ellipsis"] = glyph(g, dots([(1.5, 6.5), (4.5, 6.5), (7.5, 6.5)], 0.9))
    out["godialog"] = glyph(g, union(arrow(g, "down", 0.8), rect(2, 1, 7, 2)))
    out["search"] = glyph(12, union(
        lambda x, y: 3.0 ** 2 <= (x - 5) ** 2 + (y - 5) ** 2 <= 4.3 ** 2, segment(8, 8, 11, 11, 1.8)))
    out["grip_size"] = glyph(12, dots([(10, 10), (10, 6.5), (6.5, 10), (10, 3), (6.5, 6.5), (3, 10)], 1.0))
    out["grip_vert"] = Mask(5, 12).paint(dots([(2.5, 2), (2.5, 6), (2.5, 10)], 1.0), MARK)
    out["grip_horz"] = Mask(12, 5).paint(dots([(2, 2.5), (6, 2.5), (10, 2.5)], 1.0), MARK)
    out["cap_close"] = glyph(cap, cross(cap, 1.5, 1.5))
    out["cap_minimize"] = glyph(cap, rect(1, 7, 9, 9))
    out["cap_maximize"] = glyph(cap, union(rect(1, 1, 9, 3), rect(1, 1, 2, 9), rect(8, 1, 9, 9), rect(1, 8, 9, 9)))
    out["cap_restore"] = glyph(cap, union(rect(3, 0, 10, 2), rect(9, 0, 10, 6), rect(0, 3, 7, 5), rect(0, 3, 1, 10),
                                          rect(6, 3, 7, 10), rect(0, 9, 7, 10)))
    out["cap_help"] = glyph(cap, union(
        lambda x, y: 2.0 ** 2 <= (x - 5) ** 2 + (y - 3.5) ** 2 <= 3.3 ** 2 and not (x < 5 and y > 3.5),
        rect(4.3, 6, 5.7, 7.3), rect(4.3, 8.3, 5.7, 9.7)))
    out["navigator"] = strip([glyph(g, s) for s in (
        union(rect(1.5, 2, 2.7, 7), arrow(g, "left", 0.7)), arrow(g, "left"), arrow(g, "right"),
        union(rect(6.3, 2, 7.5, 7), arrow(g, "right", 0.7)), plus(g, 3.5, 1.4), minus(g, 3.5, 1.4), tick(g),
        cross(g, 2, 1.4))])
    return out


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "images")
    os.makedirs(out_dir, exist_ok=True)
    for name, mask in sorted(masks().items()):
        write_png(os.path.join(out_dir, name + ".png"), mask)


if __name__ == "__main__":
    main()
