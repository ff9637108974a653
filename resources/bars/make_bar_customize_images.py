#!/usr/bin/env python3
"""Draws the pictures of the bar manager's customization window into this folder, at 16 and at 24 pixels
(the window takes the 24-pixel pictures from 144 DPI up), magenta ($FF00FF) for transparent:

- kxBarCustomizeActions16.bmp, ...24.bmp: one strip of the action images, in this order: add group,
  delete group, move up, move down, add command, delete command;
- kxBarCustomizeHelp16.bmp, ...24.bmp: the Help button's glyph, a question mark on a blue disc.

The shapes are the nav bar's customization pictures' (a 16-unit grid, a pixel filled where its centre falls
inside), so a run writes the same bytes every time."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "foundation"))
sys.path.insert(0, os.path.join(HERE, "..", "navbar"))
from make_control_cursors import write_bmp  # noqa: E402
from make_navbar_customize_images import (BLUE, GREEN, OUTLINE, RED, arrow, cross,  # noqa: E402
                                          plus, strip)

FACE = (212, 208, 200)
WHITE = (255, 255, 255)


def group(g):
    """Two buttons, one behind the other: a group of commands."""
    g.frame(1, 2, 10, 9, OUTLINE, FACE)
    g.frame(4, 5, 13, 12, OUTLINE, FACE)


def button(g):
    """One raised button: a command."""
    g.frame(1, 3, 11, 11, OUTLINE, FACE)
    g.rect(2, 4, 10, 5, WHITE)
    g.rect(2, 4, 3, 10, WHITE)


def small_cross(g):
    g.polygon([(9, 10), (10, 9), (15.5, 14.5), (14.5, 15.5)], RED)
    g.polygon([(14.5, 9), (15.5, 10), (10, 15.5), (9, 14.5)], RED)


def question_mark(g):
    g.disc(8, 8, 7.5, BLUE)
    # The hook: the upper half of a ring and its right shoulder, then the stem and the dot.
    g.fill(lambda x, y: 1.9 ** 2 <= (x - 8) ** 2 + (y - 6) ** 2 <= 3.6 ** 2 and (y <= 6 or x >= 8 and y <= 8.2),
           WHITE)
    g.rect(7, 8, 9, 10.5, WHITE)
    g.polygon([(7, 9), (9, 8), (10.8, 7.2), (9.4, 6.8), (7, 8)], WHITE)
    g.disc(8, 12.6, 1.2, WHITE)


ACTIONS = [
    lambda g: (group(g), plus(g)),
    lambda g: (group(g), small_cross(g)),
    lambda g: arrow(g, True),
    lambda g: arrow(g, False),
    lambda g: (button(g), plus(g)),
    cross,
]


def main():
    for size in (16, 24):
        write_bmp("kxBarCustomizeActions%d.bmp" % size, strip(ACTIONS, size), HERE)
        write_bmp("kxBarCustomizeHelp%d.bmp" % size, strip([question_mark], size), HERE)


if __name__ == "__main__":
    main()
