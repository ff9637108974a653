#!/usr/bin/env python3
"""Draws the navigation bar's resources into this folder: the drag cursor, the drag-copy cursor and the
links' hand (32 x 32 cursor files with hot spots), and the ten bitmaps the views read:

- the advanced explorer bar's caption signs (22 x 22, 8 bits per pixel): the first pixel is the
  background key, pure blue marks the pixels that take the sign colour, and the grey of every other
  pixel tells by its red how much of it covers the caption below;
- the Office 2003 caption signs (16 x 16): the first pixel is the background key, black stays black,
  and the greys are graded by their red from the lightest (the first caption colour) to the darkest
  (the second);
- the navigation pane's overflow sign, splitter grip, scroll arrows and default group pictures, with
  magenta ($FF00FF) for transparent.

The shapes and the cursor writer are the component layer's (resources/foundation/make_control_cursors.py),
so the nav bar's cursors look like the rest. Everything is computed, so a run writes the same bytes every
time."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "foundation"))
from make_control_cursors import drag_cursor, hand, write_bmp, write_cursor  # noqa: E402

NAVBAR_CURSORS = [
    ("kxNavBarDrag.cur", drag_cursor()),
    ("kxNavBarDragCopy.cur", drag_cursor(copy=True)),
    ("kxNavBarLinks.cur", hand(False)),
]

WHITE, BLACK, BLUE, MAGENTA = (255, 255, 255), (0, 0, 0), (0, 0, 255), (255, 0, 255)


def write_bmp8(name, rows, folder=HERE):
    """An 8-bit BMP file with a palette of the colours used (in order of first use); rows: top row
    first, each a list of (r, g, b)."""
    palette = []
    for row in rows:
        for c in row:
            if c not in palette:
                palette.append(c)
    assert len(palette) <= 256
    height, width = len(rows), len(rows[0])
    stride = (width + 3) & ~3
    pixels = b""
    for row in reversed(rows):
        data = bytes(palette.index(c) for c in row)
        pixels += data + b"\0" * (stride - len(data))
    colours = b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in palette)
    colours += b"\0" * (4 * (256 - len(palette)))
    offset = 54 + 4 * 256
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(header + info + colours + pixels)


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def grey(level):
    return (level, level, level)


def chevrons(rows, cx, top, up, colour, arms=3, gap=4):
    """Two nested chevrons of two-pixel strokes, the upper tip at top (pointing up) or the lower tip at
    top + arms + gap (pointing down)."""
    for k in range(2):
        y0 = top + k * gap
        for i in range(arms + 1):
            y = y0 + i if up else y0 + arms - i
            for x in (cx - i, cx - i - 1, cx + i, cx + i + 1):
                for dy in (0, 1):
                    if 0 <= y + dy < len(rows) and 0 <= x < len(rows[0]):
                        rows[y + dy][x] = colour


def adv_sign(up):
    """A round button with a soft rim on the caption; its chevrons take the sign colour."""
    size, c, r = 22, 10.5, 9.5
    rows = canvas(size, size, WHITE)
    for y in range(size):
        for x in range(size):
            d = ((x + 0.5 - c - 0.5) ** 2 + (y + 0.5 - c - 0.5) ** 2) ** 0.5
            if d <= r - 1.5:
                rows[y][x] = grey(250)  # covers the caption almost not at all
            elif d <= r - 0.5:
                rows[y][x] = grey(150)  # the rim
            elif d <= r + 0.5:
                rows[y][x] = grey(215)  # its soft edge
    chevrons(rows, 10, 5, up, BLUE)
    return rows


def office11_sign(up):
    """A rounded button shaded from light at the top to dark at the bottom, with black chevrons; the
    corners are the background key."""
    size = 16
    rows = canvas(size, size, MAGENTA)
    for y in range(size):
        for x in range(size):
            corner = (x in (0, 15) and y in (0, 1, 14, 15)) or (y in (0, 15) and x in (0, 1, 14, 15))
            if not corner:
                rows[y][x] = grey(250 - (y * 100) // 15)
    chevrons(rows, 7, 3, up, BLACK, arms=2, gap=4)
    return rows


def overflow():
    """The overflow panel's sign: a chevron pointing right over a small arrow pointing down."""
    rows = canvas(13, 17, MAGENTA)
    for i in range(3):
        for x in (3 + i, 7 + i):
            rows[3 + i][x] = BLACK
            rows[7 - i][x] = BLACK
    for i in range(4):
        for x in range(3 + i, 10 - i):
            rows[10 + i][x] = BLACK
    return rows


def splitter():
    """The splitter's grip: nine raised dots in a row."""
    rows = canvas(37, 5, MAGENTA)
    for k in range(9):
        x = 1 + 4 * k
        rows[1][x] = rows[1][x + 1] = rows[2][x] = grey(39)
        rows[2][x + 1] = WHITE
        rows[3][x + 1] = rows[3][x + 2] = rows[2][x + 2] = WHITE
    return rows


def nav_arrow(up):
    """A scroll arrow: a dark blue triangle with a light rim."""
    rows = canvas(16, 16, MAGENTA)
    for i in range(6):
        y = 4 + i if up else 11 - i
        for x in range(7 - i, 9 + i):
            rows[y][x] = (0, 45, 150)
        rows[y][7 - i] = rows[y][8 + i] = (120, 160, 230)
    return rows


def folder(size):
    """A folder: a tab and a body in yellow with a darker outline."""
    rows = canvas(size, size, MAGENTA)
    s = size / 16
    body = (int(1 * s), int(4 * s), int(15 * s), int(14 * s))
    tab = (int(1 * s), int(2 * s), int(7 * s), int(4 * s))
    for (left, top, right, bottom), fill in ((tab, (230, 190, 70)), (body, (250, 215, 100))):
        for y in range(top, bottom):
            for x in range(left, right):
                edge = x in (left, right - 1) or y in (top, bottom - 1)
                rows[y][x] = (150, 110, 20) if edge else fill
    return rows


BITMAPS = [
    ("kxNavBarAdvExplorerBarGroupCaptionCollapseSign.bmp", adv_sign(True), 8),
    ("kxNavBarAdvExplorerBarGroupCaptionExpandSign.bmp", adv_sign(False), 8),
    ("kxNavBarOffice11CollapseSign.bmp", office11_sign(True), 24),
    ("kxNavBarOffice11ExpandSign.bmp", office11_sign(False), 24),
    ("kxNavBarOffice11NavPaneOverflow.bmp", overflow(), 24),
    ("kxNavBarOffice11NavPaneSplitter.bmp", splitter(), 24),
    ("kxNavBarOffice11NavPaneArrowUp.bmp", nav_arrow(True), 24),
    ("kxNavBarOffice11NavPaneArrowDown.bmp", nav_arrow(False), 24),
    ("kxNavBarOffice11NavPaneDefaultLarge.bmp", folder(32), 24),
    ("kxNavBarOffice11NavPaneDefaultSmall.bmp", folder(16), 24),
]

for file_name, cur in NAVBAR_CURSORS:
    write_cursor(file_name, cur, HERE)
for file_name, rows, depth in BITMAPS:
    (write_bmp8 if depth == 8 else write_bmp)(file_name, rows, HERE)
