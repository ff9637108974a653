#!/usr/bin/env python3
"""Draws the look-and-feel library's images: the painters' PNG images, the style and skin icons and the
row-indicator bitmaps. Output is the same bytes on every run.

Usage: make_skin_images.py [OUTPUT_DIR] [--sheet PNG]   (OUTPUT_DIR defaults to this script's folder;
--sheet also writes an enlarged contact sheet of every image for checking them by eye)."""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4  # supersampling per axis


# ---------------------------------------------------------------------------------------------- canvas


class Canvas:
    """RGBA pixels as floats 0..1, straight alpha, top row first."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        bg = [c / 255.0 for c in background[:3]] + [background[3] / 255.0 if len(background) > 3 else 1.0]
        self.px = [list(bg) for _ in range(width * height)]

    def blend(self, x, y, rgb, alpha):
        if alpha <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        p = self.px[y * self.width + x]
        out_a = alpha + p[3] * (1 - alpha)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = (rgb[i] / 255.0 * alpha + p[i] * p[3] * (1 - alpha)) / out_a
        p[3] = out_a

    def fill(self, inside, colour, box=None, opacity=1.0):
        """Covers every pixel by the share of its samples for which inside(x, y) holds. colour is an
        (r, g, b) triple or a function of (x, y) that gives one."""
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        step = 1.0 / SAMPLES
        offsets = [(k + 0.5) * step for k in range(SAMPLES)]
        total = SAMPLES * SAMPLES
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if inside(x + ox, y + oy):
                            hits += 1
                if hits:
                    rgb = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                    self.blend(x, y, rgb, opacity * hits / total)

    def put(self, x, y, rgb):
        self.px[y * self.width + x] = [c / 255.0 for c in rgb] + [1.0]

    def rgba_bytes(self):
        out = bytearray()
        for p in self.px:
            a = p[3]
            out += bytes(int(round(min(1.0, max(0.0, c)) * 255)) for c in (p[0], p[1], p[2]))
            out.append(int(round(min(1.0, max(0.0, a)) * 255)))
        return bytes(out)


# ---------------------------------------------------------------------------------------------- shapes


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_in, r_out):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    return inside


def polygon(points):
    def inside(x, y):
        result = False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                result = not result
        return result

    return inside


def segment(ax, ay, bx, by, width):
    """A stroke with round ends."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9
    half2 = (width / 2.0) ** 2

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= half2

    return inside


def polyline(points, width):
    parts = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def vertical_gradient(top, bottom, y0, y1):
    def colour(x, y):
        t = min(1.0, max(0.0, (y - y0) / float(y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3))

    return colour


def star_points(cx, cy, r_out, r_in):
    pts = []
    for k in range(10):
        angle = -math.pi / 2 + k * math.pi / 5
        r = r_out if k % 2 == 0 else r_in
        pts.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return pts


def stack(frames):
    """Frames of one size one above the other, first at the top."""
    w, h = frames[0].width, frames[0].height
    out = Canvas(w, h * len(frames))
    for i, f in enumerate(frames):
        out.px[i * w * h:(i + 1) * w * h] = [list(p) for p in f.px]
    return out


# ---------------------------------------------------------------------------------------------- colours

INK = (51, 51, 51)
GREY = (128, 128, 128)
LIGHT_GREY = (192, 192, 192)
FACE = (240, 240, 240)
BLUE = (41, 112, 196)
LIGHT_BLUE = (205, 228, 250)
DARK_BLUE = (26, 77, 140)
GOLD = (246, 177, 35)
WHITE = (255, 255, 255)


# ---------------------------------------------------------------------------------------------- images


def back_button():
    # A round button with an arrow pointing left: normal, hot, pressed, disabled.
    looks = [
        (GREY, WHITE, INK),
        (BLUE, LIGHT_BLUE, DARK_BLUE),
        (DARK_BLUE, BLUE, WHITE),
        (LIGHT_GREY, FACE, LIGHT_GREY),
    ]
    frames = []
    for border, face, arrow in looks:
        c = Canvas(30, 30)
        c.fill(circle(15, 15, 13.5), border)
        c.fill(circle(15, 15, 12), face)
        c.fill(polyline([(16, 8.5), (9.5, 15), (16, 21.5)], 2.6), arrow)
        c.fill(segment(10.5, 15, 21, 15, 2.6), arrow)
        frames.append(c)
    return stack(frames)


def clock_face():
    c = Canvas(130, 130)
    c.fill(circle(65, 65, 64), (96, 104, 116))
    c.fill(circle(65, 65, 61), vertical_gradient((255, 255, 255), (232, 236, 242), 4, 126))
    c.fill(ring(65, 65, 59, 60), (200, 206, 214))
    for k in range(60):
        a = k * math.pi / 30
        s, co = math.sin(a), -math.cos(a)
        if k % 5 == 0:
            heavy = k % 15 == 0
            r0 = 44 if heavy else 48
            c.fill(segment(65 + r0 * s, 65 + r0 * co, 65 + 55 * s, 65 + 55 * co, 4.5 if heavy else 3),
                   INK, (8, 8, 122, 122))
        else:
            c.fill(circle(65 + 54 * s, 65 + 54 * co, 1.2), GREY,
                   (65 + 54 * s - 2, 65 + 54 * co - 2, 65 + 54 * s + 2, 65 + 54 * co + 2))
    return c


def clock_glass():
    # A soft highlight over the upper half of the dial and a faint rim; clear elsewhere.
    c = Canvas(130, 130)
    dial = circle(65, 65, 61)
    highlight = lambda x, y: dial(x, y) and ((x - 65) / 52.0) ** 2 + ((y - 38) / 32.0) ** 2 <= 1
    # Opacity falls from the top of the highlight to its lower edge.
    for band in range(32):
        y0, y1 = 6 + band * 2, 8 + band * 2
        c.fill(lambda x, y, y0=y0, y1=y1: y0 <= y < y1 and highlight(x, y), WHITE, (10, y0, 120, y1),
               opacity=0.4 * (1 - band / 32.0))
    c.fill(ring(65, 65, 60, 61.5), WHITE, opacity=0.6)
    return c


def fixed_group_indicator():
    # A pin lying on its side, head to the right: the group is fixed.
    c = Canvas(22, 16)
    c.fill(round_rect(12, 4, 17, 12, 1.0), GREY)
    c.fill(rect(13, 5, 16, 11), LIGHT_GREY)
    c.fill(rect(10, 3, 12, 13), INK)
    c.fill(rect(4, 7, 10, 9), INK)
    c.fill(rect(17, 6, 19, 10), GREY)
    return c


def map_pushpin():
    # A marker whose round head is centred on (17, 17), where the label goes, and whose tip touches the
    # bottom edge.
    c = Canvas(35, 44)
    cx, cy, r = 17.5, 17, 15.5
    # The body: the head's circle joined to the tip by the two tangent lines.
    tip = (cx, 43.5)
    d = tip[1] - cy
    a = math.asin(r / d)
    dx, dy = r * math.cos(a), r * math.sin(a)
    tangent = [(cx - dx, cy + dy), tip, (cx + dx, cy + dy)]
    body = union(circle(cx, cy, r), polygon([(cx, cy)] + tangent))
    c.fill(body, (178, 34, 34))
    inner = union(circle(cx, cy, r - 1.5),
                  polygon([(cx, cy), (cx - dx + 1.3, cy + dy), (cx, tip[1] - 2.5), (cx + dx - 1.3, cy + dy)]))
    c.fill(inner, vertical_gradient((238, 92, 72), (196, 48, 40), 2, 42))
    c.fill(circle(cx, cy, 11), (255, 255, 255), opacity=0.85)
    return c


def navigation_bar_customization_button():
    # Three dots in a row: "more".
    c = Canvas(38, 32)
    for x in (11.5, 19, 26.5):
        c.fill(circle(x, 16, 2), INK)
    return c


def rating_indicator():
    # A star: unchecked, hot, checked.
    looks = [(GREY, (250, 250, 250)), ((224, 150, 20), (255, 224, 150)), ((214, 135, 0), GOLD)]
    frames = []
    for edge, face in looks:
        c = Canvas(15, 16)
        outer = polygon(star_points(7.5, 8.6, 7.4, 3.1))
        c.fill(outer, edge)
        c.fill(polygon(star_points(7.5, 8.6, 5.4, 2.2)), face)
        frames.append(c)
    return stack(frames)


def search_glyph():
    # A magnifying glass: normal, hot, pressed, disabled.
    frames = []
    for colour in (INK, BLUE, DARK_BLUE, LIGHT_GREY):
        c = Canvas(11, 11)
        c.fill(ring(4.5, 4.5, 2.6, 4.0), colour)
        c.fill(segment(7.2, 7.2, 9.1, 9.1, 2.0), colour)
        frames.append(c)
    return stack(frames)


def command_link_glyph():
    # An arrow pointing right: normal, then hot.
    frames = []
    for colour in ((30, 130, 60), (40, 170, 80)):
        c = Canvas(20, 20)
        c.fill(segment(3.5, 10, 15, 10, 2.6), colour)
        c.fill(polyline([(10, 4.5), (15.5, 10), (10, 15.5)], 2.6), colour)
        frames.append(c)
    return stack(frames)


def style_icon(style, size):
    """A button drawn the way the style draws it, on a clear background."""
    c = Canvas(size, size)
    s = size / 16.0
    x0, y0, x1, y1 = 1 * s, 3 * s, 15 * s, 13 * s
    line = max(1.0, round(s))
    if style == "STANDARD":
        c.fill(rect(x0, y0, x1, y1), (212, 208, 200))
        c.fill(rect(x0, y0, x1, y0 + line), WHITE)
        c.fill(rect(x0, y0, x0 + line, y1), WHITE)
        c.fill(rect(x0, y1 - line, x1, y1), (64, 64, 64))
        c.fill(rect(x1 - line, y0, x1, y1), (64, 64, 64))
        c.fill(rect(x0 + line, y1 - 2 * line, x1 - line, y1 - line), GREY)
        c.fill(rect(x1 - 2 * line, y0 + line, x1 - line, y1 - line), GREY)
    elif style == "FLAT":
        c.fill(rect(x0, y0, x1, y1), (212, 208, 200))
        c.fill(rect(x0, y0, x1, y0 + line), WHITE)
        c.fill(rect(x0, y0, x0 + line, y1), WHITE)
        c.fill(rect(x0, y1 - line, x1, y1), GREY)
        c.fill(rect(x1 - line, y0, x1, y1), GREY)
    elif style == "ULTRAFLAT":
        c.fill(rect(x0, y0, x1, y1), DARK_BLUE)
        c.fill(rect(x0 + line, y0 + line, x1 - line, y1 - line), (193, 210, 238))
    elif style == "OFFICE11":
        c.fill(round_rect(x0, y0, x1, y1, 1.5 * s), (0, 45, 150))
        c.fill(round_rect(x0 + line, y0 + line, x1 - line, y1 - line, 1.0 * s),
               vertical_gradient((255, 244, 204), (255, 208, 145), y0, y1))
    elif style == "NATIVE":
        c.fill(round_rect(x0, y0, x1, y1, 2.5 * s), (112, 112, 112))
        c.fill(round_rect(x0 + line, y0 + line, x1 - line, y1 - line, 1.8 * s),
               vertical_gradient((252, 252, 252), (220, 220, 220), y0, y1))
    # The caption: a short bar in the middle of the button.
    bar_h = max(1.0, round(1.5 * s))
    cy = (y0 + y1) / 2.0
    c.fill(rect(5 * s, cy - bar_h / 2, 11 * s, cy + bar_h / 2), INK)
    return c


def skin_icon(size):
    # A painter's palette with four paint spots.
    c = Canvas(size, size)
    s = size / 16.0
    blob = minus(circle(8 * s, 8 * s, 7 * s), circle(11.2 * s, 11.6 * s, 1.7 * s))
    c.fill(blob, (139, 94, 52))
    rim = max(1.0, round(s))
    face = minus(circle(8 * s, 8 * s, 7 * s - rim), circle(11.2 * s, 11.6 * s, 1.7 * s + rim))
    c.fill(face, (222, 184, 135))
    for (x, y), colour in zip([(5, 5), (9, 3.8), (4.3, 9.3), (12, 7)],
                              [(210, 40, 40), (40, 110, 210), (40, 160, 70), GOLD]):
        c.fill(circle(x * s, y * s, 1.5 * s), colour)
    return c


# Row indicators, 8 x 9, black on white (white is transparent in the image list).
INDICATORS = {
    # A triangle pointing right: the current row.
    "gxArrowBitmap.bmp": [
        "........",
        "..#.....",
        "..##....",
        "..###...",
        "..####..",
        "..###...",
        "..##....",
        "..#.....",
        "........",
    ],
    # An I-beam: the row is being edited.
    "gxEditBitmap.bmp": [
        "..##.##.",
        "....#...",
        "....#...",
        "....#...",
        "....#...",
        "....#...",
        "....#...",
        "....#...",
        "..##.##.",
    ],
    # An asterisk: the new row.
    "gxInsertBitmap.bmp": [
        "........",
        "...#....",
        "#..#..#.",
        ".#.#.#..",
        "..###...",
        ".#.#.#..",
        "#..#..#.",
        "...#....",
        "........",
    ],
    # A dot: a row of a multiple selection.
    "gxMultiDotBitmap.bmp": [
        "........",
        "........",
        "........",
        "...##...",
        "..####..",
        "..####..",
        "...##...",
        "........",
        "........",
    ],
    # The arrow with a dot: the current row inside a multiple selection.
    "gxMultiArrowBitmap.bmp": [
        "........",
        "#.......",
        "##......",
        "###..##.",
        "####.##.",
        "###..##.",
        "##......",
        "#.......",
        "........",
    ],
    # A funnel: the filter row.
    "gxFilterBitmap.bmp": [
        "........",
        "#######.",
        ".#####..",
        "..###...",
        "...#....",
        "...#....",
        "...#....",
        "...#....",
        "........",
    ],
    # Bars growing downward: sorted by a summary value.
    "gxSortBySummaryValue.bmp": [
        "........",
        "##......",
        "........",
        "####....",
        "........",
        "######..",
        "........",
        "########",
        "........",
    ],
}


# ---------------------------------------------------------------------------------------------- files


def png_bytes(canvas):
    raw = bytearray()
    data = canvas.rgba_bytes()
    stride = canvas.width * 4
    for y in range(canvas.height):
        raw.append(0)
        raw += data[y * stride:(y + 1) * stride]

    def chunk(kind, body):
        crc = zlib.crc32(kind + body) & 0xFFFFFFFF
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def bmp_bytes(rows):
    """rows: top row first, "#" black, anything else white; a 24-bit bottom-up BMP."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = b""
    for row in reversed(rows):
        line = b"".join(b"\0\0\0" if ch == "#" else b"\xff\xff\xff" for ch in row)
        pixels += line + b"\0" * (stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def indicator_canvas(rows):
    c = Canvas(len(rows[0]), len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            c.put(x, y, (0, 0, 0) if ch == "#" else WHITE)
    return c


STYLE_FILE_NAMES = {"FLAT": "Flat", "NATIVE": "Native", "OFFICE11": "Office11", "STANDARD": "Standard",
                    "ULTRAFLAT": "UltraFlat"}


def images():
    """(file name, canvas) of every PNG, in a fixed order."""
    out = [
        ("gxBackButton.png", back_button()),
        ("gxClockFace.png", clock_face()),
        ("gxClockGlass.png", clock_glass()),
        ("gxFixedGroupIndicator.png", fixed_group_indicator()),
        ("kxMapPushpin.png", map_pushpin()),
        ("kxNavigationBarCustomizationButton.png", navigation_bar_customization_button()),
        ("gxRatingControlIndicator.png", rating_indicator()),
        ("kxSearchButtonGlyph.png", search_glyph()),
        ("gxCommandLinkGlyph.png", command_link_glyph()),
    ]
    for style in ("FLAT", "NATIVE", "OFFICE11", "STANDARD", "ULTRAFLAT"):
        for size in (16, 48):
            name = "gxLookAndFeelStyleIcon%s_%d.png" % (STYLE_FILE_NAMES[style], size)
            out.append((name, style_icon(style, size)))
    out.append(("kxDefaultSkinIconSmall.png", skin_icon(16)))
    out.append(("kxDefaultSkinIconLarge.png", skin_icon(48)))
    return out


def contact_sheet(items, path, zoom=6):
    """Every image enlarged on a checkerboard, in rows, to look at them."""
    gap = 8
    width = 1400
    x = y = gap
    row_h = 0
    placed = []
    for name, canvas in items:
        w, h = canvas.width * zoom, canvas.height * zoom
        if x + w + gap > width:
            x, y, row_h = gap, y + row_h + gap, 0
        placed.append((canvas, x, y))
        x += w + gap
        row_h = max(row_h, h)
    sheet = Canvas(width, y + row_h + gap, (90, 90, 90, 255))
    for canvas, ox, oy in placed:
        for py in range(canvas.height * zoom):
            for px in range(canvas.width * zoom):
                check = 204 if ((px // 8) + (py // 8)) % 2 else 255
                p = canvas.px[(py // zoom) * canvas.width + px // zoom]
                a = p[3]
                sheet.px[(oy + py) * sheet.width + ox + px] = [
                    p[i] * a + check / 255.0 * (1 - a) for i in range(3)] + [1.0]
    with open(path, "wb") as f:
        f.write(png_bytes(sheet))


def main(argv):
    out_dir, sheet = HERE, None
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--sheet" and args:
            sheet = args.pop(0)
        else:
            out_dir = a
    items = images()
    for name, canvas in items:
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(png_bytes(canvas))
    for name, rows in INDICATORS.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(bmp_bytes(rows))
    if sheet:
        contact_sheet(items + [(n, indicator_canvas(r)) for n, r in INDICATORS.items()], sheet)


if __name__ == "__main__":
    main(sys.argv[1:])
