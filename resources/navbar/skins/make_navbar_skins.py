#!/usr/bin/env python3
"""Draws the shape masks of the nav bar's own skins (the *.kxskin descriptions beside this script), which
the skin compiler (tools/kavrin-skinc) paints with each skin's palette.

The masks follow the look-and-feel skins' convention (resources/skins/kxskins/make_skin_masks.py, whose
shapes and PNG writer this script uses): red is the fill, green the line and blue the mark. The nav bar's
buttons also carry a sheen: their upper half mixes part of the mark role into the fill, so a skin that
paints the mark in a light colour gets glassy buttons and one that leaves it out gets plain gradients.
The output is the same bytes on every run.

Usage: make_navbar_skins.py [OUTPUT_DIR]   (defaults to images/ beside this script)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "skins", "kxskins"))

import make_skin_masks as m  # noqa: E402

FILL, LINE, MARK = m.FILL, m.LINE, m.MARK


def covered(mask, shape, role, strength):
    """Paints a role over a shape at a share of each pixel (strength 0..1), leaving the rest beneath."""
    step = 1.0 / m.SAMPLES
    offsets = [(k + 0.5) * step for k in range(m.SAMPLES)]
    for y in range(mask.height):
        for x in range(mask.width):
            hits = sum(1 for oy in offsets for ox in offsets if shape(x + ox, y + oy))
            if not hits:
                continue
            cover = strength * hits / (m.SAMPLES * m.SAMPLES)
            p = mask.px[y * mask.width + x]
            total = p[0] + p[1] + p[2]
            for r in range(3):
                p[r] *= 1.0 - cover
            p[role] += cover * total
    return mask


def pane_button(w, h):
    """A pane band: a line along the top edge, the fill below it and a sheen over the upper half, with a
    brighter first row under the line."""
    mask = m.Mask(w, h).paint(m.rect(0, 0, w, 1), LINE).paint(m.rect(0, 1, w, h), FILL)
    covered(mask, m.rect(0, 1, w, h // 2), MARK, 0.45)
    return covered(mask, m.rect(0, 1, w, 2), MARK, 0.5)


def caption_band(w, h):
    """The pane's caption: the fill with a line along the bottom edge and a light sheen on top."""
    mask = m.Mask(w, h).paint(m.rect(0, 0, w, h - 1), FILL).paint(m.rect(0, h - 1, w, h), LINE)
    return covered(mask, m.rect(0, 0, w, h * 2 // 5), MARK, 0.3)


def soft_frame(size, r):
    """A rounded frame with a sheen over the upper half and a highlight row inside the top line."""
    mask = m.framed(size, size, r)
    inner = m.round_rect(1, 1, size - 1, size - 1, max(0, r - 1))
    covered(mask, lambda x, y: inner(x, y) and y < size / 2, MARK, 0.35)
    return covered(mask, lambda x, y: inner(x, y) and y < 2, MARK, 0.4)


def square_frame(size):
    """A one-pixel line around a fill, no sheen (the collapsed pane's strip and its items)."""
    return m.framed(size, size, 0)


def chevron_shape(size, direction, centre=None):
    """Two open arrow heads one behind the other, pointing the given way, about a size x size square
    centred at centre (the square's own centre by default)."""
    c = size / 2.0 if centre is None else centre
    a, w = size * 0.22, 1.4
    heads = []
    for shift in (-a, a):
        if direction in ("left", "right"):
            s = 1 if direction == "right" else -1
            x = c + shift - s * a / 2
            heads += [m.segment(x, c - 2 * a, x + s * a * 1.2, c, w), m.segment(x + s * a * 1.2, c, x, c + 2 * a, w)]
        else:
            s = 1 if direction == "down" else -1
            y = c + shift - s * a / 2
            heads += [m.segment(c - 2 * a, y, c, y + s * a * 1.2, w), m.segment(c, y + s * a * 1.2, c + 2 * a, y, w)]
    return m.union(*heads)


def chevrons(size, direction):
    return m.glyph(size, chevron_shape(size, direction))


def group_sign(size, direction):
    """An explorer bar group's sign: a ring with a filled inside and two arrow heads on it."""
    c = size / 2.0
    mask = m.Mask(size, size)
    mask.paint(m.circle(c, c, c - 0.5), LINE)
    mask.paint(m.circle(c, c, c - 1.5), FILL)
    return mask.paint(chevron_shape(size * 0.55, direction, c), MARK)


def drop_target(w, h):
    """Where a dragged link lands: a bar across with an arrow head pointing in at each end."""
    c = h / 2.0
    bar = m.rect(2, c - 1, w - 2, c + 1)
    left = m.polygon([(0, 0), (0, h), (h * 0.7, c)])
    right = m.polygon([(w, 0), (w, h), (w - h * 0.7, c)])
    return m.Mask(w, h).paint(m.union(bar, left, right), MARK)


def separator(w):
    """A one-pixel line that fades in and out at its ends."""
    mask = m.Mask(w, 1).paint(m.rect(0, 0, w, 1), LINE)
    fade = 6
    for x in range(fade):
        for p in (mask.px[x], mask.px[w - 1 - x]):
            p[LINE] = (x + 0.5) / fade
    return mask


def splitter_grip(w, h):
    """Two frames: none while the pane is collapsed, a row of five dots while it is expanded."""
    c = h / 2.0
    expanded = m.Mask(w, h).paint(m.dots([(w / 2.0 + 4 * k, c) for k in range(-2, 3)], 1.0), MARK)
    return m.strip([m.Mask(w, h), expanded])


def overflow_item(size, r):
    """An overflow panel button. Both images share the paint of each state, so they take different
    roles inside: image 0 (a group) the mark, image 1 (the active group) the fill, and a skin can leave
    a group's button clear while the active group's shows."""
    group = m.Mask(size, size).paint(m.round_rect(0, 0, size, size, r), LINE)
    group.paint(m.round_rect(1, 1, size - 1, size - 1, max(0, r - 1)), MARK)
    return m.strip([group, m.framed(size, size, r)])


def thumb_grip(w, h):
    """Three short lines across the middle of a scroll thumb."""
    return m.Mask(w, h).paint(m.union(*[m.rect(0, y, w, y + 1) for y in (1, 3, 5)]), MARK)


def masks():
    out = {}
    out["pane_button"] = pane_button(8, 24)
    out["caption_band"] = caption_band(8, 26)
    out["soft_frame"] = soft_frame(12, 2.5)
    out["square_frame"] = square_frame(8)
    out["overflow_item"] = overflow_item(12, 2.5)
    out["chevron_left"] = chevrons(10, "left")
    out["chevron_right"] = chevrons(10, "right")
    out["chevron_up"] = chevrons(9, "up")
    out["chevron_down"] = chevrons(9, "down")
    out["sign_open"] = group_sign(16, "down")
    out["sign_close"] = group_sign(16, "up")
    out["drop_target"] = drop_target(24, 6)
    out["separator"] = separator(16)
    out["splitter_grip"] = splitter_grip(24, 4)
    out["thumb_grip_vert"] = thumb_grip(6, 7)
    out["thumb_grip_horz"] = m.Mask(7, 6).paint(m.union(*[m.rect(x, 0, x + 1, 6) for x in (1, 3, 5)]), MARK)
    return out


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "images")
    os.makedirs(out_dir, exist_ok=True)
    for name, mask in sorted(masks().items()):
        m.write_png(os.path.join(out_dir, name + ".png"), mask)


if __name__ == "__main__":
    main()
