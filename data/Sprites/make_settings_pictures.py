#!/usr/bin/env python3
"""Draws the settings' white icons, which the popup and the menu tint: `settings_gear` (the menu's
settings button), `settings_sound` (a speaker with two waves), `settings_music` (a pair of notes),
`settings_vibration` (a phone between shaking marks) and `settings_check` (the switches' tick).
Run from the repository root: python3 data/Sprites/make_settings_pictures.py (the same bytes on
every run)."""
import math

import png_file

UNIT = 128
SIZE = 128


def smoothed(inside):
    """A pixel function from inside(x, y) -> bool over 4 x 4 samples: white, soft edges."""
    def pixel(x, y):
        hits = 0
        for i in range(4):
            for j in range(4):
                if inside((x + (i + 0.5) / 4) * UNIT / SIZE, (y + (j + 0.5) / 4) * UNIT / SIZE):
                    hits += 1
        return (255, 255, 255, round(hits / 16 * 255))
    return pixel


def near_segment(x, y, ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= width / 2


def in_arc(x, y, cx, cy, radius, width, half_angle):
    r = math.hypot(x - cx, y - cy)
    angle = abs(math.atan2(y - cy, x - cx))
    return abs(r - radius) <= width / 2 and angle <= half_angle


@smoothed
def settings_gear(x, y):
    cx = cy = 64
    r = math.hypot(x - cx, y - cy)
    a = math.atan2(y - cy, x - cx)
    teeth = 8
    tooth = (math.cos(a * teeth) > 0.35)
    outer = 52 if tooth else 42
    return 18 <= r <= outer


@smoothed
def settings_sound(x, y):
    body = 22 <= x <= 44 and 46 <= y <= 82
    cone = 44 <= x <= 70 and abs(y - 64) <= 18 + (x - 44) * 1.1
    waves = in_arc(x, y, 70, 64, 22, 8, 0.9) or in_arc(x, y, 70, 64, 40, 8, 0.9)
    return body or cone or waves


@smoothed
def settings_music(x, y):
    heads = math.hypot((x - 38) / 1.3, y - 96) <= 13 or math.hypot((x - 90) / 1.3, y - 84) <= 13
    stems = (48 <= x <= 56 and 30 <= y <= 96) or (100 <= x <= 108 and 18 <= y <= 84)
    beam = near_segment(x, y, 52, 32, 104, 20, 14)
    return heads or stems or beam


@smoothed
def settings_vibration(x, y):
    frame = 40 <= x <= 88 and 16 <= y <= 112
    screen = 48 <= x <= 80 and 26 <= y <= 96
    button = math.hypot(x - 64, y - 104) <= 4
    phone = frame and (not screen) and not button
    marks = any(near_segment(x, y, sx, 44, sx + d, 64, 7) or near_segment(x, y, sx + d, 64, sx, 84, 7)
                for sx, d in ((24, -10), (104, 10)))
    return phone or marks


@smoothed
def settings_check(x, y):
    return near_segment(x, y, 24, 66, 52, 94, 18) or near_segment(x, y, 52, 94, 104, 34, 18)


PICTURES = {
    "settings_gear": settings_gear,
    "settings_sound": settings_sound,
    "settings_music": settings_music,
    "settings_vibration": settings_vibration,
    "settings_check": settings_check,
}

if __name__ == "__main__":
    for name, pixel in PICTURES.items():
        with open(f"data/Sprites/{name}.png", "wb") as f:
            f.write(png_file.encode(SIZE, pixel))
