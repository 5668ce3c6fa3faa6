#!/usr/bin/env python3
"""Draws the main menu's upgrade pictures: the buttons' faces `upgrade_face` (blue, to buy) and
`upgrade_face_grey` (dark grey, when a tap cannot buy; white and the red of a price too high
both read on it), the icons `upgrade_army` (a bow with its arrow),
`upgrade_castle` (a tower), `upgrade_gear` (a shield) and `upgrade_gold` (a coin stack), and the
archer's gear tier badges `archer_tier_1` .. `archer_tier_4` (a helmet whose crest grows with the
tier). Run from the repository root: python3 data/Sprites/make_upgrade_pictures.py (the same bytes
on every run)."""
import math
import os

import png_file

SIZE = 128
HERE = os.path.dirname(os.path.abspath(__file__))


def supersampled(sample):
    """A pixel function from sample(x, y) -> (r, g, b) or None (outside), over 4 x 4 samples in a
    0..1 square."""
    def pixel(x, y):
        acc = [0.0, 0.0, 0.0]
        inside = 0
        for i in range(4):
            for j in range(4):
                c = sample((x + (i + 0.5) / 4) / SIZE, (y + (j + 0.5) / 4) / SIZE)
                if c is not None:
                    inside += 1
                    for k in range(3):
                        acc[k] += c[k]
        if inside == 0:
            return (255, 255, 255, 0)
        return tuple(round(a / inside) for a in acc) + (round(inside / 16 * 255),)
    return pixel


def rounded(x, y, r, inset=0.0):
    lo, hi = inset, 1.0 - inset
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def face(top, bottom, edge):
    def sample(x, y):
        if not rounded(x, y, 0.14):
            return None
        if not rounded(x, y, 0.12, inset=0.03):
            return edge
        t = y
        return tuple(top[k] + (bottom[k] - top[k]) * t for k in range(3))
    return sample


def army(x, y):
    # A bow: an arc on the left, its string, and an arrow across.
    d = math.hypot(x - 0.78, y - 0.5)
    if 0.50 <= d <= 0.58 and x < 0.45:
        return (150, 90, 40)
    if abs(x - 0.40) < 0.012 and 0.17 < y < 0.83:
        return (235, 235, 225)
    if abs(y - 0.5) < 0.025 and 0.25 < x < 0.85:
        return (120, 80, 40)
    if 0.82 <= x <= 0.95 and abs(y - 0.5) < (0.95 - x) * 0.9:
        return (200, 200, 210)
    if 0.2 < x < 0.3 and abs(y - 0.5) < 0.08 and (x * 40) % 2 < 1:
        return (220, 60, 50)
    return None


def castle(x, y):
    stone = (170, 165, 160)
    dark = (110, 105, 100)
    if 0.25 <= x <= 0.75 and 0.3 <= y <= 0.9:
        if 0.42 <= x <= 0.58 and y >= 0.68:
            return (70, 45, 30)
        if int(y * 10) % 2 == 0 and abs(x - 0.5) > 0.24:
            return dark
        return stone
    if 0.2 <= x <= 0.8 and 0.18 <= y < 0.3 and int((x - 0.2) / 0.12) % 2 == 0:
        return stone
    if 0.47 <= x <= 0.5 and 0.04 <= y < 0.18:
        return dark
    if 0.5 < x <= 0.66 and 0.04 <= y < 0.12:
        return (220, 60, 50)
    return None


def gear(x, y):
    # A shield: round at the top, pointed at the bottom, with a cross.
    cx = 0.5
    half = 0.36 if y < 0.55 else 0.36 * max(0.0, (0.92 - y) / 0.37)
    if 0.1 <= y <= 0.92 and abs(x - cx) <= half:
        if abs(x - cx) < 0.05 or abs(y - 0.42) < 0.05:
            return (245, 200, 60)
        if abs(x - cx) > half - 0.05 or y < 0.15:
            return (90, 90, 110)
        return (60, 110, 200)
    return None


def gold(x, y):
    for i, cy in enumerate((0.78, 0.62, 0.46, 0.30)):
        dx, dy = (x - 0.5) / 0.36, (y - cy) / 0.12
        if dx * dx + dy * dy <= 1.0:
            return (255, 214, 60) if dy < 0.2 or i == 3 else (200, 150, 30)
    return None


def tier(level):
    crest = (220, 60, 50)
    def sample(x, y):
        # A helmet dome with a visor slit, and a crest that rises with the tier.
        d = math.hypot(x - 0.5, (y - 0.62) * 1.1)
        if d <= 0.34 and y <= 0.86:
            if abs(y - 0.66) < 0.035 and abs(x - 0.5) < 0.24:
                return (30, 30, 40)
            return (175, 180, 195) if level < 3 else (235, 190, 60)
        height = 0.1 + 0.06 * level
        if abs(x - 0.5) < 0.05 + 0.01 * level and 0.28 - height <= y < 0.3:
            return crest
        return None
    return sample


PICTURES = {
    "upgrade_face": face((34, 110, 160), (22, 84, 128), (12, 50, 80)),
    "upgrade_face_grey": face((44, 44, 48), (34, 34, 38), (20, 20, 22)),
    "upgrade_army": army,
    "upgrade_castle": castle,
    "upgrade_gear": gear,
    "upgrade_gold": gold,
    "archer_tier_1": tier(1),
    "archer_tier_2": tier(2),
    "archer_tier_3": tier(3),
    "archer_tier_4": tier(4),
}

if __name__ == "__main__":
    for name, sample in PICTURES.items():
        with open(os.path.join(HERE, name + ".png"), "wb") as out:
            out.write(png_file.encode(SIZE, supersampled(sample)))
