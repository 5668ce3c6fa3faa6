#!/usr/bin/env python3
"""Draws the plain shapes the screens tint with their own colours: `button` (a rounded face on a
darker lip), `panel` (a rounded sheet with a thin darker edge), `pill` (a counter's capsule) and
the progress bar's fill, `bar` and the full bar's `bar_full` (with light stripes). Each is white
where the tint shows as it is and grey where it darkens it, so a label over the middle keeps the
colour it is read against. Images stretch their sprite over their rectangle, so the corners are
rounded for the shapes' usual proportions. Run from the repository root:
python3 data/Sprites/make_ui_pictures.py (the same bytes on every run)."""
import png_file

SIZE = 128


def in_rounded(x, y, rx, ry):
    """Whether pixel (x, y) lies in the square with corners rounded by the ellipse rx x ry."""
    px, py = x + 0.5, y + 0.5
    cx = min(max(px, rx), SIZE - rx)
    cy = min(max(py, ry), SIZE - ry)
    return ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0


def grey(v):
    g = round(v * 255)
    return (g, g, g, 255)


def button(x, y):
    if not in_rounded(x, y, 16, 16):
        return (0, 0, 0, 0)
    # The lip along the bottom edge.
    return grey(0.8 if y >= SIZE - 10 else 1.0)


def panel(x, y):
    if not in_rounded(x, y, 12, 12):
        return (0, 0, 0, 0)
    edge = not in_rounded(x - 2, y - 2, 12, 12) or not in_rounded(x + 2, y + 2, 12, 12) or \
        not in_rounded(x - 2, y + 2, 12, 12) or not in_rounded(x + 2, y - 2, 12, 12)
    return grey(0.8 if edge else 1.0)


def pill(x, y):
    return grey(1.0) if in_rounded(x, y, 24, 48) else (0, 0, 0, 0)


def bar_shade(y):
    # Bright along the top third, darkening towards the bottom.
    t = (y + 0.5) / SIZE
    return 1.0 if t < 0.35 else 1.0 - 0.25 * (t - 0.35) / 0.65


def bar(x, y):
    return grey(bar_shade(y)) if in_rounded(x, y, 6, 40) else (0, 0, 0, 0)


def bar_full(x, y):
    if not in_rounded(x, y, 6, 40):
        return (0, 0, 0, 0)
    stripe = ((x + y) // 16) % 2 == 0
    return grey(bar_shade(y) * (1.0 if stripe else 0.85))


PICTURES = {"button": button, "panel": panel, "pill": pill, "bar": bar, "bar_full": bar_full}

if __name__ == "__main__":
    for name, pixel in PICTURES.items():
        with open(f"data/Sprites/{name}.png", "wb") as f:
            f.write(png_file.encode(SIZE, pixel))
