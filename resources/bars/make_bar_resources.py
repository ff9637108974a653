#!/usr/bin/env python3
"""Draws the bar manager's cursors (32 x 32 cursor files with hot spots: drag, drag with copy, no drop,
edit sizing) and the four 16 x 14 system-menu bitmaps of a maximized child window (close, restore,
maximize, minimize) into this folder. Everything is computed, so a run writes the same bytes every time."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The cursor and bitmap writers are the component layer's.
sys.path.insert(0, os.path.join(HERE, "..", "foundation"))
from make_control_cursors import write_bmp, write_cursor  # noqa: E402
N = 32


def inside(points, x, y):
    """Whether the pixel centre lies inside the polygon (even-odd rule)."""
    cx, cy, result = x + 0.5, y + 0.5, False
    j = len(points) - 1
    for i in range(len(points)):
        (xi, yi), (xj, yj) = points[i], points[j]
        if (yi > cy) != (yj > cy) and cx < (xj - xi) * (cy - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def polygon(points):
    return {(x, y) for y in range(N) for x in range(N) if inside(points, x, y)}


def rect(left, top, right, bottom):
    return {(x, y) for x in range(left, right) for y in range(top, bottom)}


def disc(cx, cy, r):
    return {(x, y) for x in range(N) for y in range(N) if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r}


class Cursor:
    def __init__(self, hot):
        self.hot, self.pixels = hot, {}

    def shape(self, pixels, fill=(255, 255, 255)):
        """A shape with a black outline of one pixel around it, over what is there."""
        for (x, y) in pixels:
            for ox in (-1, 0, 1):
                for oy in (-1, 0, 1):
                    p = (x + ox, y + oy)
                    if p not in pixels and 0 <= p[0] < N and 0 <= p[1] < N:
                        self.pixels[p] = (0, 0, 0)
        for p in pixels:
            self.pixels[p] = fill
        return self


ARROW = polygon([(1, 1), (1, 17), (5, 13), (8, 20), (10, 19), (7, 12), (12, 12)])
# A toolbar button being dragged: a framed box below and right of the arrow.
BUTTON = rect(13, 19, 27, 29)


def drag(copy):
    c = Cursor((1, 1)).shape(ARROW).shape(BUTTON, fill=(192, 192, 192))
    if copy:
        c.shape(rect(23, 15, 25, 23) | rect(20, 18, 28, 20))
    return c


def no_drop():
    c = Cursor((1, 1)).shape(ARROW)
    ring = disc(21.5, 21.5, 8) - disc(21.5, 21.5, 5)
    bar = {(x, y) for (x, y) in disc(21.5, 21.5, 6) if abs((x - 21) - (y - 21)) <= 1}
    return c.shape(ring | bar, fill=(200, 0, 0))


def edit_sizing():
    """Two arrows left and right of a bar: the width of an edit item being changed."""
    c = Cursor((15, 15))
    left = polygon([(3, 15.5), (9, 9.5), (9, 21.5)])
    right = polygon([(29, 15.5), (23, 9.5), (23, 21.5)])
    return c.shape(left | right | rect(9, 14, 23, 18) | rect(14, 6, 18, 26))


def glyph(cells):
    """A 16 x 14 menu glyph: black cells on the button face (silver, the transparent colour)."""
    rows = [[(192, 192, 192)] * 16 for _ in range(14)]
    for (x, y) in cells:
        rows[y][x] = (0, 0, 0)
    return rows


def frame(left, top, right, bottom, caption=2):
    """A window outline with a caption bar of the given thickness."""
    cells = {(x, y) for x in range(left, right) for y in (top, bottom - 1)}
    cells |= {(x, y) for y in range(top, bottom) for x in (left, right - 1)}
    return cells | {(x, y) for x in range(left, right) for y in range(top, top + caption)}


CLOSE = {(x, y) for x in range(16) for y in range(14) if 4 <= x <= 11 and (x - 4 in (y - 3, y - 2) or
                                                                           11 - x in (y - 3, y - 2))
         and 3 <= y <= 9}
for file_name, cur in (("kxBarDrag.cur", drag(False)), ("kxBarDragCopy.cur", drag(True)),
                       ("kxBarDragNoDrop.cur", no_drop()), ("kxBarEditSizing.cur", edit_sizing())):
    write_cursor(file_name, cur, HERE)
write_bmp("kxBarClose.bmp", glyph(CLOSE), HERE)
write_bmp("kxBarRestore.bmp", glyph(frame(6, 2, 13, 8) | frame(3, 5, 10, 11)), HERE)
write_bmp("kxBarMaximize.bmp", glyph(frame(3, 2, 13, 11)), HERE)
write_bmp("kxBarMinimize.bmp", glyph({(x, y) for x in range(4, 10) for y in (9, 10)}), HERE)
