#!/usr/bin/env python3
"""Draws the wallboard client's pictures into this folder as RGBA PNG files with smoothed edges:

- wbLogo.png, 140 x 64: the logo at the top of the menu column, a white board with three queue bars
  (green, yellow, red) and a history line, on a transparent ground;
- wbState0.png ... wbState6.png, 19 x 19: the agent state icons in the order of the state image list:
  0 pause (amber, two bars), 1 offline or logging on (grey ring), 2 busy or ringing (red, handset),
  3 free (green, tick), 4 do not disturb (red, white bar), 5 locked (padlock), 6 time-out or error
  (orange triangle with "!");
- wbCallHash.png, wbCallDelivered.png, wbCallVIP.png, 16 x 16: the row icons of the waiting-calls
  window: a call delivered to a "#" target, a call being delivered, a VIP call.

Shapes are tested per sub-pixel (4 x 4 per pixel) and the coverage becomes the alpha. A run writes the
same bytes every time."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SUB = 4


def png(name, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, top row first."""
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def render(width, height, layers):
    """layers: list of (test(x, y) -> bool, colour) painted in order over a transparent ground; x and y
    are pixel coordinates of the sub-pixel's centre."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUB):
                for sx in range(SUB):
                    x, y = px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB
                    colour = None
                    for test, c in layers:
                        if test(x, y):
                            colour = c
                    if colour:
                        for i in range(3):
                            acc[i] += colour[i]
                        acc[3] += 1
            n = acc[3]
            if n == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(acc[i] / n)) for i in range(3)) + (int(round(255 * n / SUB / SUB)),))
        rows.append(row)
    return rows


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def round_rect(x0, y0, x1, y1, r):
    def test(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return test


def segment(ax, ay, bx, by, half_width):
    """A thick line with round ends."""
    def test(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        qx, qy = ax + t * dx, ay + t * dy
        return (x - qx) ** 2 + (y - qy) ** 2 <= half_width * half_width
    return test


def polygon(points):
    def test(x, y):
        inside = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                inside = not inside
            j = i
        return inside
    return test


def any_of(*tests):
    return lambda x, y: any(t(x, y) for t in tests)


WHITE = (255, 255, 255)
C = 9.5  # centre of a 19 x 19 icon
R = 8.6


def disc(colour, edge):
    """A filled disc with a darker rim."""
    return [(circle(C, C, R), edge), (circle(C, C, R - 1.1), colour)]


STATES = {
    # 0 pause: amber disc with two white bars
    "wbState0.png": disc((240, 170, 30), (176, 112, 0)) + [
        (round_rect(6.0, 5.5, 8.4, 13.5, 0.6), WHITE), (round_rect(10.6, 5.5, 13.0, 13.5, 0.6), WHITE)],
    # 1 offline / logging on: grey ring with a light centre
    "wbState1.png": [(circle(C, C, R), (120, 120, 120)), (circle(C, C, R - 1.1), (170, 170, 170)),
                     (circle(C, C, 4.2), (230, 230, 230))],
    # 2 busy / ringing: red disc with a white handset
    "wbState2.png": disc((220, 40, 40), (150, 10, 10)) + [
        (any_of(
            lambda x, y: 3.2 ** 2 <= (x - C) ** 2 + (y - 11.0) ** 2 <= 5.0 ** 2 and y <= 10.0,
            round_rect(3.8, 9.2, 7.4, 12.6, 1.2),
            round_rect(11.6, 9.2, 15.2, 12.6, 1.2)), WHITE)],
    # 3 free: green disc with a white tick
    "wbState3.png": disc((40, 170, 60), (10, 110, 30)) + [
        (any_of(segment(5.4, 9.8, 8.2, 12.6, 1.25), segment(8.2, 12.6, 13.6, 6.6, 1.25)), WHITE)],
    # 4 do not disturb: red disc with a white bar
    "wbState4.png": disc((210, 30, 30), (140, 0, 0)) + [(round_rect(4.5, 8.2, 14.5, 10.8, 0.8), WHITE)],
    # 5 locked: padlock
    "wbState5.png": [
        (ring(C, 7.8, 4.4, 2.6), (90, 96, 110)),
        (lambda x, y: y > 7.8 and (5.1 <= x < 6.9 or 12.1 <= x < 13.9) and y < 10, (90, 96, 110)),
        (round_rect(3.5, 9.0, 15.5, 17.5, 1.5), (70, 80, 100)),
        (round_rect(4.5, 10.0, 14.5, 16.5, 1.0), (200, 160, 40)),
        (any_of(circle(C, 12.4, 1.3), rect(8.9, 12.4, 10.1, 15.0)), (70, 60, 30))],
    # 6 time-out / error: orange triangle with a white "!"
    "wbState6.png": [
        (polygon([(C, 0.8), (18.4, 17.6), (0.6, 17.6)]), (190, 90, 0)),
        (polygon([(C, 2.9), (16.5, 16.5), (2.5, 16.5)]), (250, 140, 20)),
        (any_of(round_rect(8.5, 6.5, 10.5, 12.6, 0.8), circle(C, 14.5, 1.1)), WHITE)],
}

ROW_ICONS = {
    # a call delivered to a "#" target: blue tile with a white "#"
    "wbCallHash.png": [
        (round_rect(0.5, 0.5, 15.5, 15.5, 2.5), (30, 80, 160)),
        (round_rect(1.5, 1.5, 14.5, 14.5, 1.8), (60, 120, 210)),
        (any_of(segment(6.4, 3.6, 5.4, 12.4, 0.75), segment(10.6, 3.6, 9.6, 12.4, 0.75),
                segment(3.6, 6.2, 12.8, 6.2, 0.75), segment(3.2, 9.8, 12.4, 9.8, 0.75)), WHITE)],
    # a call being delivered: green arrow to the right
    "wbCallDelivered.png": [
        (polygon([(1.0, 5.0), (8.5, 5.0), (8.5, 1.5), (15.2, 8.0), (8.5, 14.5), (8.5, 11.0), (1.0, 11.0)]),
         (20, 120, 40)),
        (polygon([(2.2, 6.2), (9.7, 6.2), (9.7, 4.3), (13.5, 8.0), (9.7, 11.7), (9.7, 9.8), (2.2, 9.8)]),
         (70, 190, 80))],
    # a VIP call: gold star
    "wbCallVIP.png": [
        (polygon([(8 + 7.6 * math.sin(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45),
                   8.4 - 7.6 * math.cos(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45)) for i in range(10)]),
         (200, 130, 0)),
        (polygon([(8 + 6.0 * math.sin(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45),
                   8.4 - 6.0 * math.cos(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45)) for i in range(10)]),
         (255, 205, 40))],
}

LOGO_W, LOGO_H = 140, 64
LOGO = [
    (round_rect(1, 1, LOGO_W - 1, LOGO_H - 1, 8), (220, 228, 240)),
    (round_rect(3, 3, LOGO_W - 3, LOGO_H - 3, 6.5), WHITE),
    (round_rect(10, 11, 84, 19, 2.5), (40, 170, 60)),
    (round_rect(10, 28, 64, 36, 2.5), (240, 170, 30)),
    (round_rect(10, 45, 104, 53, 2.5), (220, 40, 40)),
    (any_of(segment(94, 34, 104, 22, 1.4), segment(104, 22, 114, 28, 1.4), segment(114, 28, 128, 10, 1.4)),
     (0, 111, 164)),
    (any_of(circle(94, 34, 2.6), circle(104, 22, 2.6), circle(114, 28, 2.6), circle(128, 10, 2.6)), (0, 111, 164)),
]


def main():
    for name, layers in STATES.items():
        png(name, 19, 19, render(19, 19, layers))
    for name, layers in ROW_ICONS.items():
        png(name, 16, 16, render(16, 16, layers))
    png("wbLogo.png", LOGO_W, LOGO_H, render(LOGO_W, LOGO_H, LOGO))


if __name__ == "__main__":
    main()
