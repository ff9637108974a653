#!/usr/bin/env python3
"""Draws the cursors of the component layer (32 x 32 cursor files with hot spots) and the three 29 x 29
anchor bitmaps of middle-button scrolling into this folder.

Every shape is a set of pixels; a cursor paints its shapes white and rings each with a black outline,
so that it shows on light and dark backgrounds alike. Everything is computed, so a run writes the same
bytes every time."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
N = 32

# ------------------------------------------------------------------------------------------------
# Pixel sets


def polygon(points):
    """Pixels whose centre lies inside the polygon (even-odd rule)."""
    out = set()
    for y in range(N):
        cy = y + 0.5
        for x in range(N):
            cx = x + 0.5
            inside = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > cy) != (yj > cy) and cx < (xj - xi) * (cy - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                out.add((x, y))
    return out


def rect(left, top, right, bottom):
    return {(x, y) for x in range(left, right) for y in range(top, bottom)}


def disc(cx, cy, r):
    return {(x, y) for x in range(N) for y in range(N) if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r}


def ring(cx, cy, r, width):
    return disc(cx, cy, r) - disc(cx, cy, r - width)


def line(x0, y0, x1, y1, width):
    """A thick straight line from (x0, y0) to (x1, y1) in pixel-centre coordinates."""
    out = set()
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    for y in range(N):
        for x in range(N):
            t = ((x - x0) * dx + (y - y0) * dy) / length2
            t = max(0.0, min(1.0, t))
            px, py = x0 + t * dx - x, y0 + t * dy - y
            if px * px + py * py <= (width / 2) ** 2:
                out.add((x, y))
    return out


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


# ------------------------------------------------------------------------------------------------
# Shapes

ARROW = polygon([(0, 0), (0, 16), (4, 12), (7, 19), (9, 18), (6, 11), (11, 11)])


def arrow_up(cx, tip, size):
    return polygon([(cx, tip), (cx + size, tip + size), (cx - size, tip + size)])


def arrow_down(cx, tip, size):
    return polygon([(cx, tip), (cx - size, tip - size), (cx + size, tip - size)])


def arrow_left(cy, tip, size):
    return polygon([(tip, cy), (tip + size, cy - size), (tip + size, cy + size)])


def arrow_right(cy, tip, size):
    return polygon([(tip, cy), (tip - size, cy + size), (tip - size, cy - size)])


def plus(left, top):
    return rect(left + 3, top, left + 5, top + 8) | rect(left, top + 3, left + 8, top + 5)


def cross(cx, cy, r):
    return line(cx - r, cy - r, cx + r, cy + r, 2.2) | line(cx - r, cy + r, cx + r, cy - r, 2.2)


def page(left, top):
    """A small dragged item."""
    return rect(left, top, left + 10, top + 8)


class Cursor:
    def __init__(self, hot):
        self.hot = hot
        self.pixels = {}  # (x, y) -> (r, g, b)

    def shape(self, pixels, fill=(255, 255, 255), edge=(0, 0, 0)):
        """Paints a shape with a black outline over what is there."""
        for p in outline(pixels):
            self.pixels[p] = edge
        for p in pixels:
            self.pixels[p] = fill
        return self

    def ink(self, pixels, colour=(0, 0, 0)):
        """Paints pixels without an outline."""
        for p in pixels:
            self.pixels[p] = colour
        return self


def pointer():
    return Cursor((0, 0)).shape(ARROW)


def scroll_cursor(directions):
    c = Cursor((15, 15))
    c.shape(disc(15.5, 15.5, 3))
    if "u" in directions:
        c.shape(arrow_up(15.5, 2, 6))
    if "d" in directions:
        c.shape(arrow_down(15.5, 29, 6))
    if "l" in directions:
        c.shape(arrow_left(15.5, 2, 6))
    if "r" in directions:
        c.shape(arrow_right(15.5, 29, 6))
    return c


def size_cursor(vertical):
    c = Cursor((15, 15))
    if vertical:
        c.shape(arrow_up(15.5, 3, 6) | arrow_down(15.5, 28, 6) | rect(14, 9, 18, 23))
        c.ink(rect(8, 15, 24, 17))
    else:
        c.shape(arrow_left(15.5, 3, 6) | arrow_right(15.5, 28, 6) | rect(9, 14, 23, 18))
        c.ink(rect(15, 8, 17, 24))
    return c


def drag_cursor(items=1, copy=False):
    c = pointer()
    for i in reversed(range(items)):
        c.shape(page(12 + 3 * i, 18 - 3 * i))
    if copy:
        c.shape(rect(21, 21, 31, 31))
        c.ink(plus(22, 22))
    return c


def no_drop(c=None, left=12, top=12, r=9.5):
    c = c or Cursor((15, 15))
    cx, cy = left + r, top + r
    c.shape(ring(cx, cy, r, 3) | line(cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6, 3),
            fill=(200, 0, 0))
    return c


def remove_cursor():
    c = pointer()
    c.shape(cross(23, 23, 5), fill=(0, 0, 0), edge=(255, 255, 255))
    return c


def hand(closed):
    c = Cursor((12, 6) if not closed else (14, 12))
    palm = rect(7, 15, 22, 26) | polygon([(7, 25), (22, 25), (19, 30), (10, 30)])
    if closed:
        fingers = rect(8, 11, 11, 16) | rect(11, 10, 14, 16) | rect(14, 10, 17, 16) | rect(17, 11, 20, 16)
        thumb = rect(5, 15, 8, 21)
    else:
        fingers = rect(11, 1, 14, 16) | rect(14, 5, 17, 16) | rect(17, 6, 20, 16) | rect(20, 8, 23, 17)
        thumb = polygon([(7, 22), (3, 15), (5, 13), (9, 17)])
    c.shape(palm | fingers | thumb)
    for x in (14, 17, 20):  # the gaps between the fingers
        c.ink({(x, y) for y in range(12 if closed else 9, 16)})
    return c


def color_picker():
    c = Cursor((1, 30))
    c.shape(line(2, 29, 17, 14, 3.2))
    c.shape(line(17, 14, 25, 6, 6), fill=(64, 64, 64))
    c.shape(disc(26.5, 5.5, 4), fill=(64, 64, 64))
    return c


def drop_cursor(where, copy):
    """An arrow with the place the item goes: a bar after or before it, a box around it."""
    c = pointer()
    if where == "after":
        c.shape(page(14, 14)).shape(rect(12, 25, 30, 27), fill=(0, 0, 160))
    elif where == "before":
        c.shape(rect(12, 13, 30, 15), fill=(0, 0, 160)).shape(page(14, 18))
    else:
        c.shape(rect(12, 13, 29, 28), fill=(0, 0, 160)).shape(page(15, 16))
    if copy:
        c.shape(rect(22, 0, 32, 10))
        c.ink(plus(23, 1))
    return c


CURSORS = [
    ("gxDragCopy.cur", drag_cursor(copy=True)),
    ("gxFullScroll.cur", scroll_cursor("udlr")),
    ("gxHorScroll.cur", scroll_cursor("lr")),
    ("gxVerScroll.cur", scroll_cursor("ud")),
    ("gxUpScroll.cur", scroll_cursor("u")),
    ("gxRightScroll.cur", scroll_cursor("r")),
    ("gxDownScroll.cur", scroll_cursor("d")),
    ("gxLeftScroll.cur", scroll_cursor("l")),
    ("gxRemove.cur", remove_cursor()),
    ("gxVertSize.cur", size_cursor(True)),
    ("gxHorzSize.cur", size_cursor(False)),
    ("gxMultiDrag.cur", drag_cursor(items=3)),
    ("gxNoDrop.cur", no_drop()),
    ("gxDrag.cur", drag_cursor()),
    ("gxColorPicker.cur", color_picker()),
    ("gxMultiDragCopy.cur", drag_cursor(items=3, copy=True)),
    ("gxHand.cur", hand(False)),
    ("gxHandDrag.cur", hand(True)),
    ("kxLayoutControlNoDrop.cur", no_drop(pointer(), 12, 12, 9.5)),
    ("kxLayoutControlRemove.cur", remove_cursor()),
    ("kxLayoutControlDropAfter.cur", drop_cursor("after", False)),
    ("kxLayoutControlDropBefore.cur", drop_cursor("before", False)),
    ("kxLayoutControlDropInside.cur", drop_cursor("inside", False)),
    ("gxDropAfterCopy.cur", drop_cursor("after", True)),
    ("gxDropBeforeCopy.cur", drop_cursor("before", True)),
    ("gxDropInsideCopy.cur", drop_cursor("inside", True)),
]

# ------------------------------------------------------------------------------------------------
# Files


def write_cursor(name, cursor, folder=HERE):
    """A cursor file: one 32 x 32 image of 32 bits with its mask; transparent pixels have alpha 0."""
    xor, mask = b"", b""
    for y in reversed(range(N)):
        bits = 0
        for x in range(N):
            colour = cursor.pixels.get((x, y))
            if colour is None:
                xor += b"\0\0\0\0"
                bits |= 1 << (N - 1 - x)
            else:
                r, g, b = colour
                xor += struct.pack("BBBB", b, g, r, 255)
        mask += struct.pack(">I", bits)
    image = struct.pack("<IiiHHIIiiII", 40, N, 2 * N, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0) + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", N, N, 0, 0, cursor.hot[0], cursor.hot[1], len(image), 6 + 16)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(directory + entry + image)


def write_bmp(name, rows, folder=HERE):
    """A 24-bit BMP file; rows: top row first, each a list of (r, g, b)."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = b""
    for row in reversed(rows):
        data = b"".join(struct.pack("BBB", b, g, r) for (r, g, b) in row)
        pixels += data + b"\0" * (stride - len(data))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(header + info + pixels)


def anchor(directions):
    """The 29 x 29 anchor: a light disc with a dot in the middle and a dark triangle per direction."""
    size, c = 29, 14
    face, dark = (240, 240, 240), (40, 40, 40)
    rows = [[face] * size for _ in range(size)]

    def tri(points):
        for (x, y) in polygon(points):
            if x < size and y < size:
                rows[y][x] = dark

    for (x, y) in disc(c + 0.5, c + 0.5, 2.5):
        rows[y][x] = dark
    if "u" in directions:
        tri([(c + 0.5, 3), (c + 5.5, 8), (c - 4.5, 8)])
    if "d" in directions:
        tri([(c + 0.5, 26), (c - 4.5, 21), (c + 5.5, 21)])
    if "l" in directions:
        tri([(3, c + 0.5), (8, c - 4.5), (8, c + 5.5)])
    if "r" in directions:
        tri([(26, c + 0.5), (21, c + 5.5), (21, c - 4.5)])
    return rows


# The other pictures' scripts take the shapes and the file writers from here.
if __name__ == "__main__":
    for file_name, cur in CURSORS:
        write_cursor(file_name, cur)
    write_bmp("gxFullScroll.bmp", anchor("udlr"))
    write_bmp("gxHorScroll.bmp", anchor("lr"))
    write_bmp("gxVerScroll.bmp", anchor("ud"))
