#!/usr/bin/env python3
"""Draws the plain shapes the screens tint with their own colours: `button` (a rounded face on a
darker lip), `panel` (a rounded sheet with a thin darker edge), `pill` (a counter's capsule) and
the progress bar's fill, `bar` and the full bar's `bar_full` (with light stripes). Each is white
where the tint shows as it is and grey where it darkens it, so a label over the middle keeps the
colour it is read against. Images stretch their sprite over their rectangle, so the corners are
rounded for the shapes' usual proportions. Run from the repository root:
python3 data/Sprites/make_ui_pictures.py (the same bytes on every run)."""
import png_file

# The shapes are laid out on a 128 x 128 square and drawn at twice that, so a large panel's edge
# is magnified less.
UNIT = 128
SIZE = 256


def in_rounded(x, y, rx, ry, inset=0.0):
    """Whether the point (x, y) lies in the square, shrunk by `inset` on every side, with corners
    rounded by the ellipse rx x ry."""
    lo, hi = inset, UNIT - inset
    cx = min(max(x, lo + rx), hi - rx)
    cy = min(max(y, lo + ry), hi - ry)
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def smoothed(sample):
    """A pixel function from sample(x, y) -> grey level or None (outside), over 4 x 4 samples."""
    def pixel(x, y):
        inside, total = 0, 0.0
        scale = UNIT / SIZE
        for i in range(4):
            for j in range(4):
                v = sample((x + (i + 0.5) / 4) * scale, (y + (j + 0.5) / 4) * scale)
                if v is not None:
                    inside += 1
                    total += v
        if inside == 0:
            return (255, 255, 255, 0)
        g = round(total / inside * 255)
        return (g, g, g, round(inside / 16 * 255))
    return pixel


@smoothed
def button(x, y):
    if not in_rounded(x, y, 10, 14):
        return None
    # The lip along the bottom edge.
    return 0.8 if y >= UNIT - 10 else 1.0


@smoothed
def panel(x, y):
    if not in_rounded(x, y, 12, 12):
        return None
    # A thin darker edge just inside the outline.
    return 1.0 if in_rounded(x, y, 10.5, 10.5, inset=1.5) else 0.8


@smoothed
def pill(x, y):
    return 1.0 if in_rounded(x, y, 24, 48) else None


def bar_shade(y):
    # Bright along the top third, darkening towards the bottom.
    t = y / UNIT
    return 1.0 if t < 0.35 else 1.0 - 0.25 * (t - 0.35) / 0.65


@smoothed
def bar(x, y):
    return bar_shade(y) if in_rounded(x, y, 6, 40) else None


@smoothed
def bar_full(x, y):
    if not in_rounded(x, y, 6, 40):
        return None
    stripe = int((x + y) // 16) % 2 == 0
    return bar_shade(y) * (1.0 if stripe else 0.85)


PICTURES = {"button": button, "panel": panel, "pill": pill, "bar": bar, "bar_full": bar_full}

if __name__ == "__main__":
    for name, pixel in PICTURES.items():
        with open(f"data/Sprites/{name}.png", "wb") as f:
            f.write(png_file.encode(SIZE, pixel))
