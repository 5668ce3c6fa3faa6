#!/usr/bin/env python3
"""Draws the tavern's pictures: a portrait per hero (a robed figure with its own colours, hat or
weapon on a round backdrop), the card's backdrop and the card's frame. Run from the repository
root: python3 data/Sprites/make_hero_pictures.py (the same bytes on every run)."""
import png_file

SIZE = 256

# robe, skin, backdrop, and what the hero carries
HEROES = {
    "merlin": ((0.35, 0.2, 0.6), (0.95, 0.8, 0.65), (0.2, 0.15, 0.35), "hat"),
    "odysseus": ((0.15, 0.35, 0.7), (0.85, 0.65, 0.5), (0.12, 0.22, 0.4), "spear"),
    "hercules": ((0.6, 0.3, 0.12), (0.9, 0.7, 0.5), (0.35, 0.2, 0.1), "club"),
    "artemis": ((0.2, 0.55, 0.3), (0.95, 0.82, 0.7), (0.1, 0.3, 0.18), "bow"),
}


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def portrait_pixel(x, y, robe, skin, back, item):
    c = (SIZE - 1) / 2
    dx, dy = x - c, y - c
    r = (dx * dx + dy * dy) ** 0.5
    if r > c:
        return None
    rgb = mix(back, (0.0, 0.0, 0.0), 0.4 * r / c)
    if r > c * 0.93:
        rgb = (0.95, 0.78, 0.3)
    # robe: a trapezoid from the shoulders down
    if 150 <= y <= 240 and abs(dx) < 40 + (y - 150) * 0.55:
        rgb = mix(robe, (0, 0, 0), 0.25 * (y - 150) / 90)
    # head
    hx, hy = dx, y - 112
    if hx * hx + hy * hy < 34 * 34:
        rgb = skin
        if abs(hx - 12) < 4 and abs(hy + 4) < 4 or abs(hx + 12) < 4 and abs(hy + 4) < 4:
            rgb = (0.1, 0.1, 0.1)
    if item == "hat" and 30 <= y <= 86 and abs(dx) < (y - 30) * 0.9:
        rgb = robe
    if item == "hat" and 80 <= y <= 92 and abs(dx) < 62:
        rgb = mix(robe, (0, 0, 0), 0.3)
    if item == "spear":
        if 40 <= y <= 230 and abs(dx - 78) < 4:
            rgb = (0.55, 0.4, 0.25)
        if 22 <= y < 40 and abs(dx - 78) < (y - 22) * 0.5:
            rgb = (0.8, 0.82, 0.85)
    if item == "club" and 60 <= y <= 215 and abs(dx + 80) < 6 + (215 - y) * 0.08:
        rgb = (0.45, 0.28, 0.12)
    if item == "bow":
        bx, by = dx + 70, y - 140
        rr = (bx * bx + by * by) ** 0.5
        if abs(rr - 70) < 5 and bx > 0:
            rgb = (0.6, 0.42, 0.2)
        if abs(dx + 70) < 1.5 and abs(by) < 68:
            rgb = (0.9, 0.9, 0.9)
    return rgb + (1.0,)


def back_pixel(x, y):
    t = y / (SIZE - 1)
    rgb = mix((0.93, 0.84, 0.64), (0.78, 0.62, 0.4), t)
    edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
    if edge < 10:
        rgb = (0.45, 0.28, 0.14)
    elif edge < 14:
        rgb = (0.95, 0.78, 0.3)
    return rgb + (1.0,)


def button_pixel(x, y):
    edge = min(x, y, SIZE - 1 - x, SIZE - 1 - y)
    t = y / (SIZE - 1)
    rgb = mix((0.55, 0.36, 0.2), (0.36, 0.22, 0.11), t)
    # plank lines
    if y % 64 in (0, 1):
        rgb = mix(rgb, (0, 0, 0), 0.3)
    if edge < 8:
        rgb = (0.95, 0.78, 0.3)
    return rgb + (1.0,)


def png(draw):
    def pixel(x, y):
        p = draw(x, y)
        return (0, 0, 0, 0) if p is None else tuple(round(v * 255) for v in p)

    return png_file.encode(SIZE, pixel)


if __name__ == "__main__":
    for name, (robe, skin, back, item) in HEROES.items():
        with open(f"data/Sprites/hero_{name}.png", "wb") as f:
            f.write(png(lambda x, y: portrait_pixel(x, y, robe, skin, back, item)))
    with open("data/Sprites/hero_card_back.png", "wb") as f:
        f.write(png(back_pixel))
    with open("data/Sprites/hero_card_button.png", "wb") as f:
        f.write(png(button_pixel))
