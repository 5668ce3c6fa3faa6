#!/usr/bin/env python3
"""Draws the pictures of the features that open as the player goes on (shop, heroes, gods, skins,
slingshot): a white sign on a disc of the feature's colour inside a gold ring. Run from the
repository root: python3 data/Sprites/make_feature_icons.py (the same bytes on every run)."""
import png_file

SIZE = 128
GOLD = (0.98, 0.8, 0.25)
WHITE = (1.0, 1.0, 1.0)

# Signs as polygons in a -1..1 square (y up).
SIGNS = {
    # A market stall: an awning over a counter.
    "shop": [[(-0.6, 0.1), (0.6, 0.1), (0.5, 0.45), (-0.5, 0.45)],
             [(-0.5, -0.55), (0.5, -0.55), (0.5, 0.0), (-0.5, 0.0)]],
    # A helmet with its plume.
    "heroes": [[(-0.5, -0.5), (0.5, -0.5), (0.5, 0.05), (0.3, 0.35), (-0.3, 0.35), (-0.5, 0.05)],
               [(-0.08, 0.35), (0.08, 0.35), (0.2, 0.65), (-0.2, 0.65)]],
    # A lightning bolt.
    "gods": [[(0.15, 0.7), (-0.35, -0.05), (-0.02, -0.05), (-0.2, -0.7), (0.35, 0.1), (0.02, 0.1)]],
    # A brush: handle and bristles.
    "skins": [[(0.45, 0.65), (0.6, 0.5), (0.0, -0.1), (-0.15, 0.05)],
              [(-0.15, 0.05), (0.0, -0.1), (-0.35, -0.6), (-0.6, -0.35)]],
    # A slingshot's fork.
    "slingshot": [[(-0.1, -0.65), (0.1, -0.65), (0.1, -0.05), (-0.1, -0.05)],
                  [(-0.1, -0.05), (0.1, -0.05), (-0.35, 0.6), (-0.55, 0.5)],
                  [(-0.1, -0.05), (0.1, -0.05), (0.55, 0.5), (0.35, 0.6)]],
}
COLOURS = {
    "shop": (0.55, 0.3, 0.75),
    "heroes": (0.8, 0.3, 0.2),
    "gods": (0.2, 0.45, 0.85),
    "skins": (0.25, 0.65, 0.45),
    "slingshot": (0.85, 0.55, 0.15),
}


def inside(poly, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def pixel(x, y, sign, inner):
    c = (SIZE - 1) / 2
    dx, dy = (x - c) / c, (c - y) / c
    r = (dx * dx + dy * dy) ** 0.5
    if r > 1.0:
        return (0, 0, 0, 0)
    if r > 0.82:
        rgb = GOLD
    elif any(inside(poly, dx, dy) for poly in sign):
        rgb = WHITE
    else:
        rgb = tuple(v * (1.0 - 0.35 * r) for v in inner)
    return tuple(round(v * 255) for v in rgb) + (255,)


def png(sign, inner):
    return png_file.encode(SIZE, lambda x, y: pixel(x, y, sign, inner))


if __name__ == "__main__":
    for name, sign in SIGNS.items():
        with open(f"data/Sprites/feature_{name}.png", "wb") as f:
            f.write(png(sign, COLOURS[name]))
