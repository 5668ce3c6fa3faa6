#!/usr/bin/env python3
"""Draws the pictures of the battle's result popups: the lose screen's skull and the rate-us star
(white, tinted by the popup). Run from the repository root: python3 data/Sprites/make_result_pictures.py
(the same bytes on every run)."""
import math

import png_file

SIZE = 128
BONE = (0.95, 0.92, 0.84)
SHADE = (0.18, 0.14, 0.12)


def inside(poly, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def coords(x, y):
    c = (SIZE - 1) / 2
    return (x - c) / c, (c - y) / c


def skull_shape(dx, dy, grow):
    cranium = dx * dx + ((dy - 0.18) / 0.82) ** 2 <= (0.72 + grow) ** 2
    jaw = abs(dx) <= 0.42 + grow and -0.78 - grow <= dy <= -0.2
    return cranium or jaw


def skull(x, y):
    dx, dy = coords(x, y)
    if not skull_shape(dx, dy, 0.06):
        return (0, 0, 0, 0)
    # A dark rim keeps the bone apart from a light panel.
    if not skull_shape(dx, dy, 0.0):
        return tuple(round(v * 255) for v in SHADE) + (255,)
    eye = min((dx - s * 0.3) ** 2 + (dy - 0.1) ** 2 for s in (-1, 1)) <= 0.2 ** 2
    nose = inside([(0.0, -0.06), (-0.1, -0.26), (0.1, -0.26)], dx, dy)
    teeth = -0.78 <= dy <= -0.5 and abs(dx) <= 0.36 and (abs(dx) % 0.18) < 0.03
    rgb = SHADE if (eye or nose or teeth) else BONE
    return tuple(round(v * 255) for v in rgb) + (255,)


STAR = [(math.cos(math.pi / 2 + i * math.pi / 5) * (0.95 if i % 2 == 0 else 0.42),
         math.sin(math.pi / 2 + i * math.pi / 5) * (0.95 if i % 2 == 0 else 0.42) - 0.06) for i in range(10)]


def star(x, y):
    dx, dy = coords(x, y)
    return (255, 255, 255, 255) if inside(STAR, dx, dy) else (0, 0, 0, 0)


if __name__ == "__main__":
    for name, pixel in (("skull", skull), ("star", star)):
        with open(f"data/Sprites/{name}.png", "wb") as f:
            f.write(png_file.encode(SIZE, pixel))
