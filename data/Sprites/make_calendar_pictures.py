#!/usr/bin/env python3
"""Draws the tick that marks a taken day in the calendar window: a green disc with a white tick.
Run from the repository root: python3 data/Sprites/make_calendar_pictures.py (the same bytes on
every run)."""
import png_file

SIZE = 128
GREEN = (0.25, 0.7, 0.3)
DARK = (0.12, 0.42, 0.16)


def near_segment(px, py, ax, ay, bx, by, width):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    dx, dy = px - (ax + t * vx), py - (ay + t * vy)
    return dx * dx + dy * dy <= width * width


def pixel(x, y):
    c = (SIZE - 1) / 2
    dx, dy = x - c, y - c
    r = (dx * dx + dy * dy) ** 0.5
    if r > c:
        return (0, 0, 0, 0)
    # The tick: a short stroke down to the right, then a long one up to the right.
    if near_segment(x, y, 34, 66, 56, 88, 9) or near_segment(x, y, 56, 88, 96, 42, 9):
        rgb = (1.0, 1.0, 1.0)
    elif r > c * 0.86:
        rgb = DARK
    else:
        rgb = GREEN
    return tuple(round(v * 255) for v in rgb) + (255,)


if __name__ == "__main__":
    with open("data/Sprites/calendar_check.png", "wb") as f:
        f.write(png_file.encode(SIZE, pixel))
