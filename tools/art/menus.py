"""Level map pictures, 232x200 each (the picture window of ui/level_card.svg): the level's world, its
light and a hint of its course. The game loads them as "Objects/Levels/<level id>.svg"."""
import math
import os
from svgkit import *

W, H = 232, 200
LEVELS_DIR = os.path.join(os.path.dirname(ART_ROOT), "Objects", "Levels")

# world palettes: sky top, sky bottom, far hills, near ground, ground rim
WORLDS = {
    "desert": ("#3b2a7a", "#ff9a6a", "#b85a6e", "#e07a3e", "#ffb15c"),
    "ice": ("#1d2f6e", "#7fd4ff", "#7b9cd8", "#dff4ff", "#ffffff"),
    "factory": ("#1a1438", "#6a4aa8", "#4a3d70", "#717d96", "#b4bfd0"),
}

# (id, world, hill seed, course steepness, light: sun or moon, where it stands)
LEVELS = [
    ("level_1", "desert", 0.3, 0.35, "sun", 0.74),
    ("level_2", "desert", 1.7, 0.55, "sun", 0.24),
    ("level_3", "desert", 2.9, 0.8, "moon", 0.7),
    ("level_4", "ice", 0.9, 0.4, "sun", 0.3),
    ("level_5", "ice", 2.2, 0.65, "moon", 0.76),
    ("level_6", "ice", 3.4, 0.9, "sun", 0.5),
    ("level_7", "factory", 1.1, 0.6, "moon", 0.28),
    ("level_8", "factory", 2.6, 1.0, "moon", 0.72),
]


def ridge(seed, base, amp, k1, k2):
    return [(x, base - amp * (0.6 * math.sin(x / W * math.pi * k1 + seed) + 0.4 * math.sin(x / W * math.pi * k2 + 2 * seed)))
            for x in range(0, W + 1, 8)]


def picture(level_id, world, seed, steep, light, light_x):
    top, bottom, far, near, rim = WORLDS[world]
    s = Svg(W, H)
    s.rect(0, 0, W, H, fill=s.lin([(0, top), (1, bottom)]))
    lx, ly = W * light_x, 52
    if light == "sun":
        s.circle(lx, ly, 34, fill=YEL_L, opacity=0.25)
        s.circle(lx, ly, 22, fill=s.lin([(0, YEL_L), (1, YEL)]), **{"stroke": INK, "stroke_width": 3})
    else:
        s.circle(lx, ly, 18, fill=MET_L, **{"stroke": INK, "stroke_width": 3})
        s.circle(lx + 6, ly - 4, 4, fill=MET, opacity=0.7)
        s.circle(lx - 6, ly + 6, 3, fill=MET, opacity=0.7)
    for i in range(7):
        sx = (seed * 97 + i * 37) % W
        sy = 12 + (i * 23 + seed * 11) % 50
        s.circle(sx, sy, 1.6, fill=WHITE, opacity=0.8)
    if world == "factory":
        for i, (x, h) in enumerate(((26, 70), (70, 96), (150, 84), (196, 110))):
            s.rect(x, H - 40 - h, 26, h + 40, fill=far, **{"stroke": INK, "stroke_width": 3})
            s.rect(x + 8, H - 52 - h, 10, 14, fill=far, **{"stroke": INK, "stroke_width": 3})
            s.rect(x + 7, H - 20 - h, 12, 8, fill=YEL, opacity=0.8)
    far_line = ridge(seed, 128, 16, 3, 5)
    s.path(poly_d(far_line + [(W, H), (0, H)]), fill=far, stroke=INK, stroke_width=3, stroke_linejoin="round")
    near_line = ridge(seed + 1.3, 160, 22 * steep, 2, 4)
    s.path(poly_d(near_line + [(W, H), (0, H)]), fill=near)
    s.path(poly_d([(x, y + 5) for x, y in near_line], close=False), fill="none", stroke=rim, stroke_width=4,
           opacity=0.75, stroke_linecap="round")
    s.path(poly_d(near_line, close=False), fill="none", stroke=INK, stroke_width=4, stroke_linejoin="round")
    # the finish gate where the course ends
    fx = W - 34
    fy = min(y for x, y in near_line if abs(x - fx) < 8)
    s.rect(fx - 2, fy - 44, 5, 44, fill=MET_D, **{"stroke": INK, "stroke_width": 2})
    for r in range(3):
        for c in range(3):
            s.rect(fx + 3 + c * 7, fy - 44 + r * 7, 7, 7, fill=WHITE if (r + c) % 2 == 0 else INK)
    s.rect(fx + 3, fy - 44, 21, 21, fill="none", stroke=INK, stroke_width=2)
    os.makedirs(LEVELS_DIR, exist_ok=True)
    s.save(os.path.join(LEVELS_DIR, level_id + ".svg"))


def main():
    for args in LEVELS:
        picture(*args)


if __name__ == "__main__":
    main()
