#!/usr/bin/env python3
"""Draws `spotlight_hand`, the pointing hand of the hero balloon's spotlight and of the start-buffs
tutorial: a fist with its index finger pointing to the upper left and a cuff at the lower right,
white with a grey outline, so the image tints it with its own colour. Run from the repository
root: python3 data/Sprites/make_hand_pictures.py (the same bytes on every run)."""
import math

import png_file

SIZE = 256
OUTLINE = 7.0


def capsule(x, y, ax, ay, bx, by, r):
    """Signed distance from (x, y) to the capsule from (ax, ay) to (bx, by) of radius r."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) - r


def ellipse(x, y, cx, cy, rx, ry):
    """An approximate signed distance to an ellipse, good enough for a smooth outline."""
    k = math.hypot((x - cx) / rx, (y - cy) / ry)
    return (k - 1.0) * min(rx, ry)


def hand(x, y):
    """The grey level at (x, y), or None outside the hand."""
    parts = [
        capsule(x, y, 150, 150, 62, 62, 24),  # the index finger
        ellipse(x, y, 160, 165, 62, 54),  # the fist
        capsule(x, y, 118, 178, 150, 200, 22),  # the thumb folded over it
        capsule(x, y, 200, 205, 228, 233, 34),  # the cuff
    ]
    d = min(parts)
    if d > 0:
        return None
    if d > -OUTLINE:
        return 0.45
    # The cuff a shade darker than the hand; the thumb's edge drawn across the fist.
    if parts[3] <= 0 and parts[1] > -OUTLINE / 2:
        return 0.8
    if abs(parts[2]) < OUTLINE / 2 and parts[2] <= 0:
        return 0.45
    return 1.0


def pixel(x, y):
    inside, total = 0, 0.0
    for i in range(4):
        for j in range(4):
            v = hand(x + (i + 0.5) / 4, y + (j + 0.5) / 4)
            if v is not None:
                inside += 1
                total += v
    if inside == 0:
        return (255, 255, 255, 0)
    g = round(total / inside * 255)
    return (g, g, g, round(inside / 16 * 255))


if __name__ == "__main__":
    with open("data/Sprites/spotlight_hand.png", "wb") as f:
        f.write(png_file.encode(SIZE, pixel))
