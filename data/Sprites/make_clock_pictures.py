#!/usr/bin/env python3
"""Draws the clock that marks running, time-limited access (the slingshot's jetpack): a white face in
a blue rim with two hands at ten to two. Run from the repository root:
python3 data/Sprites/make_clock_pictures.py (the same bytes on every run)."""
import math

import png_file
from make_calendar_pictures import near_segment

SIZE = 128
RIM = (0.16, 0.42, 0.85)
FACE = (0.97, 0.97, 1.0)
HAND = (0.12, 0.14, 0.22)


def hand(angle_degrees, length):
    # Angles clockwise from twelve; y grows downwards in the picture.
    a = math.radians(angle_degrees)
    c = (SIZE - 1) / 2
    return c + math.sin(a) * length, c - math.cos(a) * length


def pixel(x, y):
    c = (SIZE - 1) / 2
    dx, dy = x - c, y - c
    r = (dx * dx + dy * dy) ** 0.5
    if r > c:
        return (0, 0, 0, 0)
    if r > c * 0.82:
        rgb = RIM
    else:
        rgb = FACE
        # The twelve hour marks.
        for i in range(12):
            mx, my = hand(i * 30, c * 0.68)
            if (x - mx) ** 2 + (y - my) ** 2 <= 16:
                rgb = HAND
        hx, hy = hand(-60, c * 0.42)
        mx, my = hand(60, c * 0.62)
        if near_segment(x, y, c, c, hx, hy, 6) or near_segment(x, y, c, c, mx, my, 4) or r <= 7:
            rgb = HAND
    return tuple(round(v * 255) for v in rgb) + (255,)


if __name__ == "__main__":
    with open("data/Sprites/clock.png", "wb") as f:
        f.write(png_file.encode(SIZE, pixel))
