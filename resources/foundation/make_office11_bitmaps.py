#!/usr/bin/env python3
"""Draws the three small bitmaps of the Office 2003 look as 24-bit BMP files in this folder."""
import os

from make_control_cursors import write_bmp

HERE = os.path.dirname(os.path.abspath(__file__))


def sub_menu_expand():
    # Two stacked chevrons pointing down, black, with grey shading beside each stroke.
    bk, black, light, mid = (255, 0, 255), (0, 0, 0), (200, 200, 200), (120, 120, 120)
    w, h = 7, 8
    rows = [[bk] * w for _ in range(h)]
    for top in (0, 4):
        for i in range(3):
            y = top + i
            rows[y][i + 0] = black
            rows[y][w - 1 - i] = black
            if i + 1 < w - 1 - i:
                rows[y][i + 1] = mid
                rows[y][w - 2 - i] = light
        rows[top + 3][3] = black
    return rows


def expand_button(plus):
    border, face, sign = (158, 174, 191), (255, 255, 255), (46, 70, 95)
    n = 11
    rows = [[face] * n for _ in range(n)]
    for i in range(n):
        rows[0][i] = rows[n - 1][i] = rows[i][0] = rows[i][n - 1] = border
    for i in range(3, n - 3):
        rows[n // 2][i] = sign
        if plus:
            rows[i][n // 2] = sign
    return rows


write_bmp("kxSubMenuExpand.bmp", sub_menu_expand())
write_bmp("kxExpandButtonMinus.bmp", expand_button(False))
write_bmp("kxExpandButtonPlus.bmp", expand_button(True))
