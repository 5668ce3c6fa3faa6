#!/usr/bin/env python3
"""Draws the currency logos the counters, popups and price tags show for the god tokens, the
slingshot's tickets and coins and the shop's ad and free prices: the coin (or ticket) of the
currency's loot picture, in its colour with its dark rim, its shade towards the lower right and
its white gleam, carrying the currency's white sign outlined in the rim colour. The token of a god
drawn at random (the god cards offer's random pack) is a coin of the three gods' colours with a
question mark. Run from the repository root: python3 data/Sprites/make_currency_icons.py (the same
bytes on every run)."""
import math

import png_file

SIZE = 128
C = (SIZE - 1) / 2
WHITE = (255, 255, 255)

# Signs as polygons in a -1..1 square (y up), drawn over the coin's face.
SIGNS = {
    # Zeus: a lightning bolt.
    "token_zeus": [[(0.12, 0.62), (-0.34, -0.04), (-0.04, -0.04), (-0.18, -0.62), (0.34, 0.1), (0.04, 0.1)]],
    # Ares: a sword, point up: blade, guard and grip.
    "token_ares": [[(0.0, 0.66), (0.1, 0.5), (0.1, -0.2), (-0.1, -0.2), (-0.1, 0.5)],
                   [(-0.34, -0.2), (0.34, -0.2), (0.34, -0.32), (-0.34, -0.32)],
                   [(-0.07, -0.32), (0.07, -0.32), (0.07, -0.6), (-0.07, -0.6)]],
    # Ymir: a snowflake of three crossed bars.
    "token_ymir": [[(-0.6, -0.08), (0.6, -0.08), (0.6, 0.08), (-0.6, 0.08)],
                   [(-0.37, -0.44), (-0.23, -0.52), (0.37, 0.44), (0.23, 0.52)],
                   [(0.37, -0.44), (0.23, -0.52), (-0.37, 0.44), (-0.23, 0.52)]],
    # The slingshot's coin: the slingshot's fork.
    "slingshot_coin": [[(-0.08, -0.6), (0.08, -0.6), (0.08, -0.05), (-0.08, -0.05)],
                       [(-0.08, -0.05), (0.08, -0.05), (-0.3, 0.55), (-0.46, 0.47)],
                       [(-0.08, -0.05), (0.08, -0.05), (0.46, 0.47), (0.3, 0.55)]],
    # The slingshot's ticket: a star.
    "slingshot_ticket": [[(0.0, 0.5), (0.12, 0.16), (0.48, 0.15), (0.19, -0.06), (0.3, -0.4), (0.0, -0.19),
                          (-0.3, -0.4), (-0.19, -0.06), (-0.48, 0.15), (-0.12, 0.16)]],
    # A price paid by watching an advertisement: a play sign.
    "ad": [[(-0.22, 0.4), (0.42, 0.0), (-0.22, -0.4)]],
    # A god drawn at random: a question mark (its hook, its stem and its dot).
    "token_random": [[(-0.36, 0.3), (-0.3, 0.5), (-0.12, 0.62), (0.12, 0.62), (0.32, 0.5), (0.38, 0.3),
                      (0.32, 0.12), (0.1, -0.04), (0.1, -0.2), (-0.1, -0.2), (-0.1, 0.04), (0.14, 0.22),
                      (0.16, 0.34), (0.08, 0.44), (-0.08, 0.44), (-0.16, 0.3)],
                     [(-0.1, -0.34), (0.1, -0.34), (0.1, -0.54), (-0.1, -0.54)]],
    # A price of nothing: a tick.
    "free": [[(-0.5, 0.02), (-0.32, 0.2), (-0.1, -0.02), (0.36, 0.46), (0.54, 0.28), (-0.1, -0.38)]],
}
# The colours of the loot pictures (loot_token_zeus, ...); the ad and free prices have their own.
COLOURS = {
    "token_zeus": (90, 150, 255),
    "token_ares": (230, 70, 60),
    "token_ymir": (180, 235, 255),
    "slingshot_coin": (200, 200, 210),
    "slingshot_ticket": (240, 150, 60),
    "token_random": (150, 150, 150),
    "ad": (235, 95, 150),
    "free": (80, 190, 110),
}
# How large a sign is drawn on the face.
SIGN_SCALE = 0.78
# The random token's face is split three ways among the gods' colours, from the top clockwise.
SECTORS = {"token_random": [COLOURS["token_zeus"], COLOURS["token_ares"], COLOURS["token_ymir"]]}
# The ticket is a ticket; the rest are coins.
TICKETS = {"slingshot_ticket"}


def inside(poly, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def in_sign(sign, x, y, grow=0.0):
    """Whether (x, y) is on the sign, or within `grow` of it (its outline)."""
    if grow == 0.0:
        return any(inside(poly, x, y) for poly in sign)
    steps = [(grow * dx, grow * dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7),
                                                    (0.7, -0.7), (-0.7, -0.7))]
    return any(inside(poly, x + sx, y + sy) for poly in sign for sx, sy in steps + [(0, 0)])


def shape(kind, x, y):
    """'out', 'rim' or 'face' for a pixel of the coin or the ticket."""
    dx, dy = x - C, y - C
    if kind == "ticket":
        ax, ay = abs(dx), abs(dy)
        if ax > 61.5 or ay > 46.5:
            return "out"
        return "rim" if ax > 52.5 or ay > 37.5 else "face"
    r = (dx * dx + dy * dy) ** 0.5
    if r > 58.9:
        return "out"
    return "rim" if r > 49.9 else "face"


def face_colour(name, dx, dy):
    """The face's colour at (dx, dy) from the middle: the currency's, or its sector's."""
    if name not in SECTORS:
        return COLOURS[name]
    sectors = SECTORS[name]
    turn = (math.atan2(dx, -dy) / (2 * math.pi)) % 1.0
    return sectors[int(turn * len(sectors)) % len(sectors)]


def pixel(x, y, name):
    base = COLOURS[name]
    rim = tuple(int(v * 0.62) for v in base)
    part = shape("ticket" if name in TICKETS else "coin", x, y)
    if part == "out":
        return (0, 0, 0, 0)
    if part == "rim":
        return rim + (255,)
    dx, dy = x - C, y - C
    # The sign sits a little right of and below the middle, clear of the gleam.
    sx, sy = (dx / C - 0.08) / SIGN_SCALE, (-dy / C + 0.08) / SIGN_SCALE
    sign = SIGNS[name]
    if in_sign(sign, sx, sy):
        return WHITE + (255,)
    if in_sign(sign, sx, sy, grow=0.08):
        return rim + (255,)
    # The gleam at the upper left.
    if (dx + 19.25) ** 2 + (dy + 19.25) ** 2 <= 11.45 ** 2:
        return WHITE + (255,)
    shade = 1.0 - 0.25 * max(0.0, (dx + dy) / 2 ** 0.5) / 64
    return tuple(int(v * shade) for v in face_colour(name, dx, dy)) + (255,)


def png(name):
    return png_file.encode(SIZE, lambda x, y: pixel(x, y, name))


if __name__ == "__main__":
    for name in SIGNS:
        with open(f"data/Sprites/icon_{name}.png", "wb") as f:
            f.write(png(name))
