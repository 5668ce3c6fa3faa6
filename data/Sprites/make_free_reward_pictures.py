#!/usr/bin/env python3
"""Draws the logos of the free daily reward tiles: a coin, a gem, a chest and the big main chest,
each in colour for an open tile and in grey for one still locked. Run from the repository root:
python3 data/Sprites/make_free_reward_pictures.py (the same bytes on every run)."""
import png_file

SIZE = 128
C = (SIZE - 1) / 2


def coin(x, y):
    r = ((x - C) ** 2 + (y - C) ** 2) ** 0.5
    if r > C * 0.9:
        return None
    if r > C * 0.72:
        return (0.8, 0.6, 0.1)
    return (0.98, 0.82, 0.25) if abs(x - C) > C * 0.12 or abs(y - C) > C * 0.45 else (0.85, 0.65, 0.15)


def gem(x, y):
    dx, dy = abs(x - C), y - C
    if dy < -C * 0.35 or dy > C * 0.85:
        return None
    half = C * 0.8 if dy < 0 else C * 0.8 * (1 - dy / (C * 0.85))
    if dx > half:
        return None
    return (0.55, 0.9, 1.0) if dy < 0 else (0.2, 0.6, 0.95)


def chest(x, y, scale=1.0):
    dx, dy = abs(x - C), y - C
    w, h = C * 0.85 * scale, C * 0.65 * scale
    if dx > w or abs(dy) > h:
        return None
    if abs(dy + h * 0.15) < h * 0.12 or dx > w * 0.85:
        return (0.98, 0.8, 0.25)
    if dx < w * 0.12 and abs(dy + h * 0.15) < h * 0.3:
        return (0.98, 0.8, 0.25)
    return (0.55, 0.3, 0.12) if dy > -h * 0.15 else (0.65, 0.38, 0.16)


def main_chest(x, y):
    # The big chest with a star over its lid.
    dx, dy = x - C, y - C + C * 0.55
    if abs(dx) + abs(dy) * 1.4 < C * 0.3:
        return (1.0, 0.95, 0.5)
    return chest(x, y + C * 0.12, 1.0)


SHAPES = {"gold": coin, "gem": gem, "chest": chest, "main": main_chest}


def pixel(shape, x, y, grey):
    rgb = shape(x, y)
    if rgb is None:
        return (0, 0, 0, 0)
    if grey:
        v = 0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2]
        rgb = (v * 0.8, v * 0.8, v * 0.8)
    return tuple(round(v * 255) for v in rgb) + (255,)


if __name__ == "__main__":
    for name, shape in SHAPES.items():
        for grey, suffix in ((False, ""), (True, "_off")):
            with open(f"data/Sprites/free_reward_{name}{suffix}.png", "wb") as f:
                f.write(png_file.encode(SIZE, lambda x, y: pixel(shape, x, y, grey)))
