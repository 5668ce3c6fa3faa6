#!/usr/bin/env python3
"""Draws the pictures that fly from an opened booster chest to its ability's button: a gold ring
around a disc in the ability's colour with a white plus. Run from the repository root:
python3 data/Sprites/make_reward_pictures.py (the same bytes on every run)."""
import png_file

SIZE = 128
KINDS = {
    "bomb": (0.85, 0.25, 0.15),
    "double": (0.2, 0.55, 0.9),
    "army": (0.35, 0.65, 0.25),
    "pig": (0.95, 0.55, 0.65),
    "meteor": (0.95, 0.5, 0.1),
}
GOLD = (0.98, 0.8, 0.25)


def pixel(x, y, inner):
    c = (SIZE - 1) / 2
    dx, dy = x - c, y - c
    r = (dx * dx + dy * dy) ** 0.5
    if r > c:
        return (0, 0, 0, 0)
    if r > c * 0.8:
        rgb = GOLD
    elif abs(dx) < c * 0.12 and abs(dy) < c * 0.5 or abs(dy) < c * 0.12 and abs(dx) < c * 0.5:
        rgb = (1.0, 1.0, 1.0)
    else:
        shade = 1.0 - 0.35 * r / c
        rgb = tuple(v * shade for v in inner)
    return tuple(round(v * 255) for v in rgb) + (255,)


def png(inner):
    return png_file.encode(SIZE, lambda x, y: pixel(x, y, inner))


if __name__ == "__main__":
    for kind, inner in KINDS.items():
        with open(f"data/Sprites/reward_{kind}.png", "wb") as f:
            f.write(png(inner))
