#!/usr/bin/env python3
"""Draws the navigation bar's cursors into this folder: the drag cursor, the drag-copy cursor and the
links' hand, as 32 x 32 cursor files with hot spots.

The shapes and the cursor writer are the component layer's (resources/foundation/make_control_cursors.py,
read without its own writing at the end), so the nav bar's cursors look like the rest. Everything is
computed, so a run writes the same bytes every time."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FOUNDATION = os.path.join(HERE, "..", "foundation", "make_control_cursors.py")

with open(FOUNDATION, encoding="utf-8") as f:
    source = f.read()
shapes = {"__file__": FOUNDATION}
exec(compile(source[:source.index("\nfor file_name, cur in CURSORS:")], FOUNDATION, "exec"), shapes)
shapes["HERE"] = HERE

NAVBAR_CURSORS = [
    ("kxNavBarDrag.cur", shapes["drag_cursor"]()),
    ("kxNavBarDragCopy.cur", shapes["drag_cursor"](copy=True)),
    ("kxNavBarLinks.cur", shapes["hand"](False)),
]

for file_name, cur in NAVBAR_CURSORS:
    shapes["write_cursor"](file_name, cur)
