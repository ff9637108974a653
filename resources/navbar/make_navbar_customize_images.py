#!/usr/bin/env python3
"""Draws the pictures of the nav bar's customization form into this folder, each as one strip of square
images with magenta ($FF00FF) for transparent, at 16 and at 24 pixels (the form takes the 24-pixel strips
from 144 DPI up):

- kxNavBarCustomizeNodes16.bmp, ...24.bmp: the node images of the trees, in this order: group (a folder),
  item (a page), separator (a rule between two dots), link (a page with a bent arrow);
- kxNavBarCustomizeActions16.bmp, ...24.bmp: the action glyphs, in this order: collapse all, expand all,
  delete, add group, add item, add separator, rename, move up, move down.

Every shape is given on a 16-unit grid and filled where a pixel's centre falls inside it, so a run writes
the same bytes every time."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "foundation"))
from make_control_cursors import write_bmp  # noqa: E402

MAGENTA = (255, 0, 255)
OUTLINE = (64, 64, 64)
PAPER = (255, 255, 255)
TEXT = (128, 128, 128)
FOLDER = (236, 196, 80)
FOLDER_DARK = (176, 132, 40)
GREEN = (32, 144, 48)
RED = (200, 40, 40)
BLUE = (40, 88, 200)
PENCIL = (232, 160, 48)


class Glyph:
    def __init__(self, size):
        self.size = size
        self.s = size / 16.0
        self.rows = [[MAGENTA] * size for _ in range(size)]

    def fill(self, inside, colour):
        """Every pixel whose centre, in grid units, satisfies inside(x, y)."""
        for py in range(self.size):
            for px in range(self.size):
                if inside((px + 0.5) / self.s, (py + 0.5) / self.s):
                    self.rows[py][px] = colour

    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour)

    def frame(self, x0, y0, x1, y1, colour, fill=None):
        self.rect(x0, y0, x1, y1, colour)
        if fill:
            self.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)

    def polygon(self, points, colour):
        def inside(x, y):
            c = False
            n = len(points)
            for i in range(n):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % n]
                if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
                    c = not c
            return c

        self.fill(inside, colour)

    def disc(self, cx, cy, r, colour):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)


def folder(g):
    g.frame(1, 3, 7, 6, FOLDER_DARK, FOLDER)
    g.frame(1, 5, 15, 14, FOLDER_DARK, FOLDER)


def page(g, x0=3, x1=13):
    g.frame(x0, 1, x1, 15, OUTLINE, PAPER)
    for y in (4, 7, 10):
        g.rect(x0 + 2, y, x1 - 2, y + 1, TEXT)


def rule(g):
    g.rect(4, 7, 12, 9, OUTLINE)
    g.disc(2, 8, 1.2, OUTLINE)
    g.disc(14, 8, 1.2, OUTLINE)


def bent_arrow(g):
    g.frame(7, 8, 16, 16, OUTLINE, PAPER)
    g.rect(9, 13, 12, 14, BLUE)
    g.rect(11, 10, 12, 14, BLUE)
    g.polygon([(9.5, 11), (11.5, 8.8), (13.5, 11)], BLUE)


def plus(g, colour=GREEN):
    g.rect(9, 11, 16, 13, colour)
    g.rect(11.5, 8.5, 13.5, 15.5, colour)


def box_sign(g, with_vertical):
    g.frame(3, 3, 13, 13, OUTLINE, PAPER)
    g.rect(5, 7.5, 11, 8.5, OUTLINE)
    if with_vertical:
        g.rect(7.5, 5, 8.5, 11, OUTLINE)


def cross(g):
    g.polygon([(3, 4), (4, 3), (13, 12), (12, 13)], RED)
    g.polygon([(12, 3), (13, 4), (4, 13), (3, 12)], RED)


def pencil(g):
    g.rect(1, 13, 15, 14, TEXT)
    g.polygon([(4, 11), (12, 3), (14, 5), (6, 13)], PENCIL)
    g.polygon([(4, 11), (6, 13), (3, 14)], OUTLINE)


def arrow(g, up):
    if up:
        g.polygon([(8, 2), (14, 8), (10, 8), (10, 14), (6, 14), (6, 8), (2, 8)], BLUE)
    else:
        g.polygon([(8, 14), (14, 8), (10, 8), (10, 2), (6, 2), (6, 8), (2, 8)], BLUE)


NODES = [folder, page, rule, lambda g: (page(g, 1, 11), bent_arrow(g))]
ACTIONS = [
    lambda g: box_sign(g, False),
    lambda g: box_sign(g, True),
    cross,
    lambda g: (folder(g), plus(g)),
    lambda g: (page(g, 1, 11), plus(g)),
    lambda g: (rule(g), plus(g)),
    pencil,
    lambda g: arrow(g, True),
    lambda g: arrow(g, False),
]


def strip(drawers, size):
    rows = [[] for _ in range(size)]
    for draw in drawers:
        g = Glyph(size)
        draw(g)
        for y in range(size):
            rows[y] += g.rows[y]
    return rows


def main():
    for size in (16, 24):
        write_bmp("kxNavBarCustomizeNodes%d.bmp" % size, strip(NODES, size), HERE)
        write_bmp("kxNavBarCustomizeActions%d.bmp" % size, strip(ACTIONS, size), HERE)


if __name__ == "__main__":
    main()
