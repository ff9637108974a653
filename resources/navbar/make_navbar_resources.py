#!/usr/bin/env python3
"""Draws the navigation bar's cursors into this folder: the drag cursor, the drag-copy cursor and the
links' hand, as 32 x 32 cursor files with hot spots.

The shapes and the cursor writer are the component layer's (resources/foundation/make_control_cursors.py),
so the nav bar's cursors look like the rest. Everything is computed, so a run writes the same bytes every
time."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "foundation"))
from make_control_cursors import drag_cursor, hand, write_cursor  # noqa: E402

NAVBAR_CURSORS = [
    ("kxNavBarDrag.cur", drag_cursor()),
    ("kxNavBarDragCopy.cur", drag_cursor(copy=True)),
    ("kxNavBarLinks.cur", hand(False)),
]

for file_name, cur in NAVBAR_CURSORS:
    write_cursor(file_name, cur, HERE)
