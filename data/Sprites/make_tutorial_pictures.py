#!/usr/bin/env python3
"""Draws the shooting lesson's pictures: `tutorial_hand`, a white pointing hand with a dark
outline whose index finger points up at the top of the square (the lesson puts it below the
button it points at), and `tutorial_finger`, a fingertip pressing on a ring, for the aiming hint.
Run from the repository root: python3 data/Sprites/make_tutorial_pictures.py (the same bytes on
every run)."""
import png_file

SIZE = 128
OUTLINE = (0.12, 0.12, 0.16)
SKIN = (1.0, 1.0, 1.0)


def capsule(x, y, ax, ay, bx, by, r):
    """Whether (x, y) lies within r of the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= r * r


def hand_shape(x, y, grow):
    """The hand's parts, each widened by `grow` (the outline is the shape grown by a few pixels)."""
    finger = capsule(x, y, 52, 14, 52, 70, 11 + grow)
    fists = [capsule(x, y, 62 + 12 * i, 62, 62 + 12 * i, 74, 10 + grow) for i in range(3)]
    thumb = capsule(x, y, 30, 86, 42, 72, 9 + grow)
    palm = capsule(x, y, 52, 84, 84, 84, 22 + grow) or capsule(x, y, 56, 100, 80, 100, 20 + grow)
    return finger or any(fists) or thumb or palm


def hand(x, y):
    inside, outline = 0, 0
    for sx in range(4):
        for sy in range(4):
            px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
            if hand_shape(px, py, 0):
                inside += 1
            elif hand_shape(px, py, 4):
                outline += 1
    if inside + outline == 0:
        return (0, 0, 0, 0)
    body = SKIN
    rgb = tuple((inside * b + outline * o) / (inside + outline) for b, o in zip(body, OUTLINE))
    return tuple(round(v * 255) for v in rgb) + (round(255 * (inside + outline) / 16),)


def finger(x, y):
    c = (SIZE - 1) / 2
    r = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
    if c * 0.78 < r <= c * 0.95:
        return (255, 255, 255, 200)
    if r <= c * 0.5:
        shade = 1.0 - 0.2 * r / (c * 0.5)
        return tuple(round(255 * shade * v) for v in SKIN) + (255,)
    if r <= c * 0.58:
        return tuple(round(255 * v) for v in OUTLINE) + (255,)
    return (0, 0, 0, 0)


if __name__ == "__main__":
    with open("data/Sprites/tutorial_hand.png", "wb") as f:
        f.write(png_file.encode(SIZE, hand))
    with open("data/Sprites/tutorial_finger.png", "wb") as f:
        f.write(png_file.encode(SIZE, finger))
