#!/usr/bin/env python3
"""Draws the skin cards' pictures: a bust per armament (the archer in that armament's colours with
its helmet, hat or horns), a swatch per colour skin (a shining disc of the colour on a dark round)
and a streak per projectile trail (an arrow flying up and to the right with a fading trail of its
colour). Run from anywhere: python3 data/Sprites/make_skin_pictures.py (the same bytes on every
run)."""
import math
import os

import png_file

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 128
FRAME = (0.95, 0.78, 0.3)
SKIN = (0.95, 0.8, 0.65)

# picture name: cloth, trim, backdrop, head mark
ARMAMENTS = {
    "skin_archer": ((0.2, 0.4, 0.85), (0.45, 0.3, 0.15), (0.16, 0.22, 0.36), "bow"),
    "skin_roman": ((0.72, 0.14, 0.12), (0.82, 0.66, 0.26), (0.34, 0.14, 0.12), "galea"),
    "skin_asian": ((0.12, 0.32, 0.3), (0.86, 0.74, 0.42), (0.1, 0.24, 0.22), "kasa"),
    "skin_viking": ((0.36, 0.42, 0.24), (0.58, 0.58, 0.62), (0.22, 0.26, 0.16), "horns"),
}
# picture name: the colour of the skin's material
COLOURS = {
    "skin_blue": (0.2, 0.4, 0.85),
    "skin_green": (0.22, 0.62, 0.28),
    "skin_yellow": (0.95, 0.8, 0.2),
    "skin_mint": (0.45, 0.88, 0.74),
    "skin_purple": (0.55, 0.3, 0.8),
}
# picture name: the colour of the trail's glow
TRAILS = {
    "trail_default": (0.95, 0.95, 0.9),
    "trail_emerald": (0.2, 0.85, 0.45),
    "trail_golden": (1.0, 0.8, 0.2),
    "trail_frost": (0.6, 0.88, 1.0),
    "trail_inferno": (1.0, 0.4, 0.1),
}


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def round_card(x, y, back):
    """The round backdrop every picture shares, darker towards its golden rim; None outside."""
    c = (SIZE - 1) / 2
    r = math.hypot(x - c, y - c)
    if r > c:
        return None
    if r > c * 0.92:
        return FRAME
    return mix(back, (0.0, 0.0, 0.0), 0.45 * r / c)


def bust_pixel(x, y, cloth, trim, back, mark):
    rgb = round_card(x, y, back)
    if rgb is None:
        return None
    dx = x - (SIZE - 1) / 2
    # shoulders: a trapezoid from the neck down
    if 78 <= y <= 118 and abs(dx) < 20 + (y - 78) * 0.6:
        rgb = mix(cloth, (0, 0, 0), 0.25 * (y - 78) / 40)
    hx, hy = dx, y - 58
    if hx * hx + hy * hy < 18 * 18:
        rgb = SKIN
        if abs(abs(hx) - 6) < 2 and abs(hy + 1) < 2:
            rgb = (0.1, 0.1, 0.1)
    if mark == "galea":
        if hy < -4 and hx * hx + (hy + 2) * (hy + 2) < 20 * 20:
            rgb = trim
        # the crest seen from the front: a tall strip over the helmet
        if 24 <= y < 42 and abs(dx) < 5:
            rgb = cloth
    if mark == "kasa":
        if 30 <= y <= 46 and abs(dx) < (y - 30) * 2.6:
            rgb = trim
        if 44 <= y <= 47 and abs(dx) < 44:
            rgb = mix(trim, (0, 0, 0), 0.3)
    if mark == "horns":
        if hy < -4 and hx * hx + (hy + 2) * (hy + 2) < 20 * 20:
            rgb = trim
        for side in (-1, 1):
            t = (46 - y) / 18
            if 0 <= t <= 1 and abs(dx - side * (20 + 8 * t)) < 4 * (1 - t) + 1:
                rgb = (0.94, 0.9, 0.78)
    if mark == "bow":
        bx, by = dx + 34, y - 80
        if abs(math.hypot(bx, by) - 34) < 2.5 and bx > 0:
            rgb = trim
        if abs(dx + 34) < 1 and abs(by) < 33:
            rgb = (0.9, 0.9, 0.9)
    return rgb


def swatch_pixel(x, y, colour):
    rgb = round_card(x, y, (0.14, 0.14, 0.18))
    if rgb is None:
        return None
    c = (SIZE - 1) / 2
    r = math.hypot(x - c, y - c)
    if r < c * 0.7:
        # lit from the upper left: lighter there, darker at the lower right
        light = ((c - x) + (c - y)) / (2 * c * 0.7)
        rgb = mix(colour, (1, 1, 1), 0.25 * light) if light > 0 else mix(colour, (0, 0, 0), -0.3 * light)
        if math.hypot(x - c * 0.72, y - c * 0.72) < c * 0.12:
            rgb = mix(rgb, (1, 1, 1), 0.7)
    return rgb


def trail_pixel(x, y, colour):
    rgb = round_card(x, y, (0.12, 0.16, 0.26))
    if rgb is None:
        return None
    # along the diagonal from the lower left (u = 0) to the upper right (u = 1)
    u = (x + (SIZE - 1 - y)) / (2 * (SIZE - 1))
    v = (x - (SIZE - 1 - y)) / math.sqrt(2)
    if 0.18 <= u <= 0.62 and abs(v) < 2 + 9 * (u - 0.18):
        rgb = mix(rgb, colour, 0.3 + 0.7 * (u - 0.18) / 0.44)
    if 0.6 <= u <= 0.8 and abs(v) < 2:
        rgb = (0.5, 0.35, 0.2)
    if 0.8 < u <= 0.86 and abs(v) < (0.86 - u) * 100:
        rgb = (0.8, 0.82, 0.85)
    return rgb


def png(draw):
    def pixel(x, y):
        p = draw(x, y)
        return (0, 0, 0, 0) if p is None else tuple(round(v * 255) for v in p) + (255,)

    return png_file.encode(SIZE, pixel)


def save(name, draw):
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(png(draw))


if __name__ == "__main__":
    for name, (cloth, trim, back, mark) in ARMAMENTS.items():
        save(name, lambda x, y: bust_pixel(x, y, cloth, trim, back, mark))
    for name, colour in COLOURS.items():
        save(name, lambda x, y: swatch_pixel(x, y, colour))
    for name, colour in TRAILS.items():
        save(name, lambda x, y: trail_pixel(x, y, colour))
