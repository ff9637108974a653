#!/usr/bin/env python3
"""Draws the docking guides' pictures into this folder (24-bit BMP files):

- kxDockingGuideTarget.bmp (89 x 89): the plate of the centre guide, a cross with bevelled inner
  corners; magenta ($FF00FF) everywhere outside it, so that the guide's window takes the plate's shape;
- one picture per arrow, three frames of equal height stacked from the top: normal, hot (under the
  cursor) and disabled (the arrow cannot take the dragged control):
  the centre guide's left and right arrows (29 x 27 a frame), top and bottom (25 x 28), the middle
  button that docks as a tab (29 x 29), and the edge guides' left and right (31 x 29) and top and
  bottom (29 x 31).

An arrow shows a small window with the part that the drop fills coloured and a triangle pointing to the
side; the edge guides' pictures show a bar along the side of the whole site instead of the window.
Everything is computed, so a run writes the same bytes every time."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "foundation"))
from make_control_cursors import write_bmp  # noqa: E402

MAGENTA = (255, 0, 255)
RIM = (96, 104, 120)
PLATE_LIGHT, PLATE_DARK = (236, 238, 242), (200, 205, 214)
# Per frame: face, face edge, window outline, filled part, arrow.
FRAMES = [
    ((248, 248, 250), (150, 156, 168), (70, 78, 96), (92, 134, 204), (44, 86, 160)),  # normal
    ((255, 236, 184), (214, 160, 60), (70, 60, 40), (240, 170, 60), (176, 100, 10)),  # hot
    ((238, 238, 238), (190, 190, 190), (170, 170, 170), (205, 205, 205), (160, 160, 160)),  # disabled
]


def fill(rows, left, top, right, bottom, colour):
    for y in range(max(top, 0), min(bottom, len(rows))):
        for x in range(max(left, 0), min(right, len(rows[0]))):
            rows[y][x] = colour


def frame_rect(rows, left, top, right, bottom, colour):
    fill(rows, left, top, right, top + 1, colour)
    fill(rows, left, bottom - 1, right, bottom, colour)
    fill(rows, left, top, left + 1, bottom, colour)
    fill(rows, right - 1, top, right, bottom, colour)


def triangle(rows, cx, cy, direction, size, colour):
    """A filled triangle with its tip size pixels from (cx, cy) towards direction ('l', 'r', 'u', 'd')."""
    for i in range(size):
        for j in range(-(size - 1 - i), size - i):
            if direction == "l":
                x, y = cx - i, cy + j
            elif direction == "r":
                x, y = cx + i, cy + j
            elif direction == "u":
                x, y = cx + j, cy - i
            else:
                x, y = cx + j, cy + i
            if 0 <= y < len(rows) and 0 <= x < len(rows[0]):
                rows[y][x] = colour


def face(width, height, state):
    bg, edge = FRAMES[state][0], FRAMES[state][1]
    rows = [[bg] * width for _ in range(height)]
    frame_rect(rows, 0, 0, width, height, edge)
    return rows


def window(rows, left, top, right, bottom, side, state):
    """A small window: outline, a title line, and the part a drop on side fills."""
    outline, filled = FRAMES[state][2], FRAMES[state][3]
    frame_rect(rows, left, top, right, bottom, outline)
    fill(rows, left, top + 1, right, top + 2, outline)
    inner = (left + 1, top + 2, right - 1, bottom - 1)
    w, h = inner[2] - inner[0], inner[3] - inner[1]
    part = {
        "l": (inner[0], inner[1], inner[0] + w // 2, inner[3]),
        "r": (inner[2] - w // 2, inner[1], inner[2], inner[3]),
        "u": (inner[0], inner[1], inner[2], inner[1] + h // 2),
        "d": (inner[0], inner[3] - h // 2, inner[2], inner[3]),
        "c": (inner[0] + 1, inner[1] + 1, inner[2] - 1, inner[3] - 1),
    }[side]
    fill(rows, *part, filled)
    if side == "c":
        # A tab below the filled middle: the drop joins the control as a tab.
        fill(rows, inner[0] + 1, inner[3] - 1, inner[0] + 5, inner[3], outline)


def centre_arrow(width, height, side, state):
    """A frame of the centre guide's arrows: the window towards the middle, the triangle outwards."""
    rows = face(width, height, state)
    arrow = FRAMES[state][4]
    if side in "lr":
        win = (8, 6, 21, 19) if width == 29 else (6, 6, width - 6, height - 6)
        window(rows, win[0], win[1] + (height - 27) // 2, win[2], win[3] + (height - 27) // 2, side, state)
        tx = 5 if side == "l" else width - 6
        triangle(rows, tx, height // 2, side, 4, arrow)
    elif side in "ud":
        win = (6, 8, 19, 20)
        window(rows, *win, side, state)
        ty = 5 if side == "u" else height - 6
        triangle(rows, width // 2, ty, side, 4, arrow)
    else:
        window(rows, 5, 5, width - 5, height - 5, "c", state)
    return rows


def site_arrow(width, height, side, state):
    """A frame of an edge guide: a bar along the site's side and a triangle pointing at it."""
    rows = face(width, height, state)
    filled, arrow = FRAMES[state][3], FRAMES[state][4]
    if side == "l":
        fill(rows, 4, 4, 9, height - 4, filled)
        triangle(rows, 11, height // 2, "l", 6, arrow)
        fill(rows, 16, height // 2 - 2, width - 5, height // 2 + 3, arrow)
    elif side == "r":
        fill(rows, width - 9, 4, width - 4, height - 4, filled)
        triangle(rows, width - 12, height // 2, "r", 6, arrow)
        fill(rows, 5, height // 2 - 2, width - 16, height // 2 + 3, arrow)
    elif side == "u":
        fill(rows, 4, 4, width - 4, 9, filled)
        triangle(rows, width // 2, 11, "u", 6, arrow)
        fill(rows, width // 2 - 2, 16, width // 2 + 3, height - 5, arrow)
    else:
        fill(rows, 4, height - 9, width - 4, height - 4, filled)
        triangle(rows, width // 2, height - 12, "d", 6, arrow)
        fill(rows, width // 2 - 2, 5, width // 2 + 3, height - 16, arrow)
    return rows


def stacked(make, width, height, side):
    rows = []
    for state in range(3):
        rows += make(width, height, side, state)
    return rows


def inside_plate(x, y):
    """The centre guide's plate: a cross of two bars 31 wide, with the corners between the arms bevelled."""
    cross = (0 <= x < 89 and 29 <= y < 60) or (29 <= x < 60 and 0 <= y < 89)
    bevel = abs(x - 44) + abs(y - 44) <= 52
    return cross or bevel


def plate():
    rows = [[MAGENTA] * 89 for _ in range(89)]
    for y in range(89):
        for x in range(89):
            if not inside_plate(x, y):
                continue
            edge = any(
                not (0 <= x + dx < 89 and 0 <= y + dy < 89) or not inside_plate(x + dx, y + dy)
                for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1))
            )
            if edge:
                rows[y][x] = RIM
            else:
                # A soft gradient from the top left to the bottom right.
                t = (x + y) / 176
                rows[y][x] = tuple(round(a + (b - a) * t) for a, b in zip(PLATE_LIGHT, PLATE_DARK))
    return rows


PICTURES = [
    ("kxDockingGuideTarget.bmp", plate),
    ("kxDockingGuideTargetLeft.bmp", lambda: stacked(centre_arrow, 29, 27, "l")),
    ("kxDockingGuideTargetRight.bmp", lambda: stacked(centre_arrow, 29, 27, "r")),
    ("kxDockingGuideTargetTop.bmp", lambda: stacked(centre_arrow, 25, 28, "u")),
    ("kxDockingGuideTargetBottom.bmp", lambda: stacked(centre_arrow, 25, 28, "d")),
    ("kxDockingGuideTargetClient.bmp", lambda: stacked(centre_arrow, 29, 29, "c")),
    ("kxDockingGuideSiteLeft.bmp", lambda: stacked(site_arrow, 31, 29, "l")),
    ("kxDockingGuideSiteRight.bmp", lambda: stacked(site_arrow, 31, 29, "r")),
    ("kxDockingGuideSiteTop.bmp", lambda: stacked(site_arrow, 29, 31, "u")),
    ("kxDockingGuideSiteBottom.bmp", lambda: stacked(site_arrow, 29, 31, "d")),
]

if __name__ == "__main__":
    for name, make in PICTURES:
        write_bmp(name, make(), HERE)
