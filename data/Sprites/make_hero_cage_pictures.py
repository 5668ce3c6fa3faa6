#!/usr/bin/env python3
"""Draws the hero cage's pictures: the menu button of each cage (the hero's colour behind iron
bars in a gold ring), the popup's padlock and its key. Run from the repository root:
python3 data/Sprites/make_hero_cage_pictures.py (the same bytes on every run)."""
import os

import png_file

SIZE = 128
HERE = os.path.dirname(os.path.abspath(__file__))
GOLD = (0.98, 0.8, 0.25)
IRON = (0.32, 0.33, 0.37)
# The colours the hero pictures use for the caged heroes.
CAGES = {"hercules": (0.75, 0.45, 0.2), "artemis": (0.35, 0.65, 0.4)}


def to_bytes(rgb, a=255):
    return tuple(round(max(0.0, min(1.0, v)) * 255) for v in rgb) + (a,)


def coords(x, y):
    c = (SIZE - 1) / 2
    return (x - c) / c, (c - y) / c


def cage(colour):
    def pixel(x, y):
        dx, dy = coords(x, y)
        r = (dx * dx + dy * dy) ** 0.5
        if r > 1.0:
            return (0, 0, 0, 0)
        if r > 0.84:
            return to_bytes(GOLD)
        # Five upright bars and two cross bars.
        bar = abs((dx + 1.0) % 0.36 - 0.18) < 0.045 or abs(abs(dy) - 0.45) < 0.05
        if bar:
            return to_bytes(IRON)
        return to_bytes(tuple(v * (1.0 - 0.3 * r) for v in colour))
    return pixel


def padlock(x, y):
    dx, dy = coords(x, y)
    body = abs(dx) < 0.55 and -0.75 < dy < 0.1
    ring = 0.3 < (dx * dx + (dy - 0.1) ** 2) ** 0.5 < 0.45 and dy > 0.1
    hole = (dx * dx + (dy + 0.3) ** 2) ** 0.5 < 0.1 or (abs(dx) < 0.04 and -0.6 < dy < -0.3)
    if body and not hole:
        return to_bytes(tuple(v * (0.85 + 0.15 * dy) for v in GOLD))
    if hole:
        return to_bytes((0.2, 0.15, 0.1))
    if ring:
        return to_bytes(IRON)
    return (0, 0, 0, 0)


def key(x, y):
    dx, dy = coords(x, y)
    bow = 0.12 < ((dx + 0.45) ** 2 + dy * dy) ** 0.5 < 0.32
    shaft = -0.2 < dx < 0.75 and abs(dy) < 0.07
    teeth = (0.45 < dx < 0.55 or 0.62 < dx < 0.72) and -0.25 < dy < 0.0
    if bow or shaft or teeth:
        return to_bytes(GOLD)
    return (0, 0, 0, 0)


def write(name, pixel):
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(png_file.encode(SIZE, pixel))


for hero, colour in CAGES.items():
    write("hero_cage_" + hero, cage(colour))
write("hero_cage_lock", padlock)
write("hero_cage_key", key)
