"""Seamless ground textures (256x256, tile both ways) and surface strips (256x48, tile horizontally).

Every feature that crosses a tile border is drawn again one tile over, so copies meet exactly."""
import math
import random
from svgkit import *

T = 256


def wrapped(s, x, y, r, draw, tw=T, th=T, wrap_y=True):
    """Call draw(dx, dy) for every copy of a feature at (x, y) with reach r that shows inside the tile."""
    xs = [0] + ([-tw] if x + r > tw else []) + ([tw] if x - r < 0 else [])
    ys = [0]
    if wrap_y:
        ys += ([-th] if y + r > th else []) + ([th] if y - r < 0 else [])
    for dx in xs:
        for dy in ys:
            draw(x + dx, y + dy)


def blob(cx, cy, r, rng, n=7, squash=0.75):
    p = []
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.2, 0.2)
        rr = r * rng.uniform(0.8, 1.15)
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * squash))
    return p


def periodic(x, terms, period=T):
    return sum(a * math.sin(2 * math.pi * k * x / period + ph) for k, a, ph in terms)


def wave_path(y0, terms, period, top=True, step=8, bottom=None):
    """Closed band from a periodic line down (or up) to a fixed edge; exactly periodic over [0, period]."""
    p = [(x, y0 + periodic(x, terms, period)) for x in range(0, period + 1, step)]
    if bottom is None:
        return p
    return p + [(period, bottom), (0, bottom)]


def fill_rock():
    s = Svg(T, T)
    rng = random.Random(11)
    s.rect(0, 0, T, T, fill="#c9553a")
    # strata: wavy bands that repeat exactly every tile in x and sit inside the tile in y
    for y0, col, th in ((30, "#b84a33", 22), (96, "#d8683f", 14), (150, "#b04430", 26), (214, "#d2603c", 16)):
        terms = [(1, 5, rng.uniform(0, 6)), (2, 3, rng.uniform(0, 6)), (3, 1.5, rng.uniform(0, 6))]
        top = [(x, y0 + periodic(x, terms)) for x in range(-16, T + 17, 16)]
        bot = [(x, y + th + 2 * math.sin(x / 20.0)) for x, y in reversed(top)]
        s.path(smooth_d(top + bot, t=0.5), fill=col)
    # cracks
    for x0, y0 in ((40, 70), (180, 120), (110, 200), (230, 20)):
        def crack(x, y):
            s.path("M%s %s l10 6 l-4 10 l12 8" % (f(x), f(y)), fill="none", stroke="#7d2a22", stroke_width=2,
                   stroke_linecap="round", stroke_linejoin="round", opacity=0.6)
        wrapped(s, x0, y0, 34, crack)
    # pebbles with a lit top and a shaded bottom
    for i in range(13):
        cx, cy, r = rng.uniform(0, T), rng.uniform(0, T), rng.uniform(6, 16)
        shape = blob(0, 0, r, rng, n=6)

        def peb(x, y, shape=shape, r=r):
            p = [(x + a, y + b) for a, b in shape]
            s.ellipse(x + 1.5, y + 3, r * 1.05, r * 0.8, fill="#7d2a22", opacity=0.45)
            s.path(smooth_d(p), fill="#e88450", stroke="#8a3427", stroke_width=1.5)
            s.ellipse(x - r * 0.25, y - r * 0.3, r * 0.45, r * 0.22, fill="#ffc08a", opacity=0.7)
        wrapped(s, cx, cy, r + 4, peb)
    for i in range(40):
        cx, cy = rng.uniform(0, T), rng.uniform(0, T)
        s.circle(cx, cy, rng.uniform(1, 2.2), fill=rng.choice(["#f0a070", "#8a3427"]), opacity=0.7)
    s.save(out("terrain/fill_rock.svg"))


def fill_ice():
    s = Svg(T, T)
    rng = random.Random(23)
    s.rect(0, 0, T, T, fill="#4f7fcf")
    for y0, col, th in ((20, "#5a8bd8", 40), (110, "#4674c2", 30), (180, "#5d90dc", 36)):
        terms = [(1, 6, rng.uniform(0, 6)), (2, 3, rng.uniform(0, 6))]
        top = [(x, y0 + periodic(x, terms)) for x in range(-16, T + 17, 16)]
        bot = [(x, y + th) for x, y in reversed(top)]
        s.path(smooth_d(top + bot), fill=col)
    # crystal shards
    for i in range(11):
        cx, cy, r = rng.uniform(0, T), rng.uniform(0, T), rng.uniform(10, 22)
        ang = rng.uniform(0, 180)

        def shard(x, y, r=r, ang=ang):
            p = rot_pts([(x, y - r), (x + r * 0.4, y - r * 0.2), (x + r * 0.25, y + r * 0.8), (x - r * 0.35, y + r * 0.6),
                         (x - r * 0.45, y - r * 0.1)], x, y, ang)
            s.poly(p, fill="#a9dcff", stroke="#2c55a0", stroke_width=1.5, stroke_linejoin="round", opacity=0.9)
            s.poly([p[0], p[1], (x, y)], fill=WHITE, opacity=0.55)
        wrapped(s, cx, cy, r + 3, shard)
    # frozen bubbles and frost cracks
    for i in range(14):
        cx, cy, r = rng.uniform(0, T), rng.uniform(0, T), rng.uniform(2, 5)

        def bub(x, y, r=r):
            s.circle(x, y, r, fill="none", stroke="#c8ecff", stroke_width=1.2, opacity=0.8)
            s.circle(x - r * 0.35, y - r * 0.35, r * 0.3, fill=WHITE, opacity=0.8)
        wrapped(s, cx, cy, r + 2, bub)
    for x0, y0 in ((60, 40), (200, 90), (30, 170), (150, 230)):
        def crack(x, y):
            s.path("M%s %s l14 -4 l6 10 l14 -2 m-20 8 l-4 12" % (f(x), f(y)), fill="none", stroke="#d8f2ff",
                   stroke_width=1.5, opacity=0.6, stroke_linecap="round")
        wrapped(s, x0, y0, 40, crack)
    s.save(out("terrain/fill_ice.svg"))


def fill_metal():
    s = Svg(T, T)
    plate = s.lin([(0, "#6a7590"), (1, "#545e78")])
    s.rect(0, 0, T, T, fill="#3a4058")
    for px in (0, 128):
        for py in (0, 128):
            s.rect(px + 3, py + 3, 122, 122, rx=6, fill=plate, stroke="#2a2f45", stroke_width=2)
            s.path("M%d %d L%d %d" % (px + 8, py + 6, px + 120, py + 6), stroke="#9aa6c0", stroke_width=2.5,
                   opacity=0.6, stroke_linecap="round")
            s.path("M%d %d L%d %d" % (px + 8, py + 122, px + 120, py + 122), stroke="#2a2f45", stroke_width=2.5,
                   opacity=0.6, stroke_linecap="round")
            for rx_, ry_ in ((12, 14), (116, 14), (12, 114), (116, 114)):
                s.circle(px + rx_, py + ry_, 4, fill="#8b96b0", stroke="#2a2f45", stroke_width=1.5)
                s.circle(px + rx_ - 1, py + ry_ - 1, 1.4, fill=WHITE, opacity=0.6)
    # one plate carries a vent grille, another a worn hazard corner
    for i in range(5):
        s.rect(24, 34 + i * 13, 80, 6, rx=3, fill="#262b40")
    for i in range(4):
        x = 140 + i * 26
        s.path("M%d 230 L%d 230 L%d 250 L%d 250 Z" % (x, x + 13, x + 3, x - 10), fill=YEL, opacity=0.75)
    s.path("M150 150 l30 12 l20 -6 M40 170 l24 20", stroke="#8b96b0", stroke_width=1.5, opacity=0.5, fill="none")
    s.save(out("terrain/fill_metal.svg"))


EH = 48


def edge_common(s, band_top, band_col, band_dark, lip_col, bottom_terms, seed):
    """Surface band: crisp outline at the ground line, a lit lip and a wavy bottom that blends into the fill."""
    bot = wave_path(34, bottom_terms, T)
    band = [(0, band_top), (T, band_top)] + list(reversed(bot))
    shadow = [(x, y + 5) for x, y in bot]
    s.path(poly_d(list(bot) + [(T, band_top + 10), (0, band_top + 10)]), fill=band_dark, opacity=0.55)
    s.path(poly_d([(0, band_top + 10), (T, band_top + 10)] + list(reversed(shadow))), fill=band_dark, opacity=0.35)
    s.path(poly_d(band), fill=band_col)
    s.rect(0, band_top, T, 5, fill=lip_col)
    s.line(-2, band_top, T + 2, band_top, stroke=INK, stroke_width=3)


def edge_rock():
    s = Svg(T, EH)
    rng = random.Random(5)
    edge_common(s, 14, "#e89a4e", "#8a3427", "#ffd08a", [(2, 3, 0.3), (5, 2, 1.1), (9, 1.2, 2.0)], 5)
    # pebbles in the crust
    for i in range(9):
        x, y, r = rng.uniform(0, T), rng.uniform(22, 30), rng.uniform(3, 6)
        wrapped(s, x, y, r + 2, lambda X, Y, r=r: (s.ellipse(X, Y, r, r * 0.7, fill="#c9553a", stroke="#8a3427",
                                                              stroke_width=1),
                                                    s.ellipse(X - r * 0.3, Y - r * 0.3, r * 0.4, r * 0.2, fill="#ffc08a")),
                wrap_y=False)
    # alien grass tufts poking above the ground line
    for i in range(7):
        x = 18 + i * (T / 7) + rng.uniform(-10, 10)
        h = rng.uniform(8, 13)
        col = rng.choice(["#d6486e", "#b43a8a", "#e0604a"])

        def tuft(X, Y, h=h, col=col):
            d = "M%s 15 Q%s %s %s %s Q%s 12 %s 15 Q%s %s %s %s Q%s 12 %s 15 Z" % (
                f(X - 6), f(X - 6), f(15 - h * 0.6), f(X - 9), f(15 - h), f(X - 2), f(X), f(X + 1), f(15 - h * 0.8),
                f(X + 4), f(15 - h * 1.1), f(X + 3), f(X + 6))
            s.path(d, fill=col, stroke=INK, stroke_width=1.5, stroke_linejoin="round")
        wrapped(s, x, 10, 12, tuft, wrap_y=False)
    s.save(out("terrain/edge_rock.svg"))


def edge_ice():
    s = Svg(T, EH)
    rng = random.Random(9)
    # icicles under the snow crust
    for i in range(10):
        x = 10 + i * T / 10 + rng.uniform(-6, 6)
        L = rng.uniform(8, 14)
        wrapped(s, x, 30, 6, lambda X, Y, L=L: s.poly([(X - 4, 30), (X + 4, 30), (X + 0.5, 30 + L)], fill="#bfe7ff",
                                                        stroke="#3b6fb6", stroke_width=1.2,
                                                        stroke_linejoin="round"), wrap_y=False)
    edge_common(s, 14, "#eaf7ff", "#3b6fb6", WHITE, [(3, 2.5, 0.7), (7, 1.5, 2.2), (11, 1, 0.1)], 9)
    s.path(poly_d(wave_path(24, [(4, 1.5, 0.5), (9, 1, 1.5)], T) + [(T, 30), (0, 30)]), fill="#bfe0fa", opacity=0.8)
    # frost crystals on top
    for i in range(6):
        x = 20 + i * T / 6 + rng.uniform(-12, 12)
        h = rng.uniform(6, 11)
        wrapped(s, x, 10, 8, lambda X, Y, h=h: s.poly([(X - 4, 15), (X - 1, 15 - h), (X + 1.5, 15 - h * 0.6),
                                                       (X + 3, 15 - h * 0.9), (X + 5, 15)], fill="#d8f4ff",
                                                      stroke=INK, stroke_width=1.5, stroke_linejoin="round"),
                wrap_y=False)
    for i in range(8):
        x, y = rng.uniform(0, T), rng.uniform(19, 28)
        s.circle(x, y, 1.3, fill=WHITE)
    s.save(out("terrain/edge_ice.svg"))


def edge_metal():
    s = Svg(T, EH)
    s.rect(0, 36, T, 6, fill="#1c2033", opacity=0.5)
    s.rect(0, 12, T, 26, fill="#7d89a6")
    s.rect(0, 12, T, 5, fill="#c3ccde")
    s.rect(0, 30, T, 8, fill="#566080")
    # hazard stripe inlay
    for i in range(9):
        x = i * 32
        s.path("M%d 19 L%d 19 L%d 29 L%d 29 Z" % (x, x + 16, x + 6, x - 10), fill=YEL)
    s.path("M%d 19 L%d 19 L%d 29 L%d 29 Z" % (256, 272, 262, 246), fill=YEL)
    s.rect(0, 18, T, 1.5, fill=INK, opacity=0.6)
    s.rect(0, 29, T, 1.5, fill=INK, opacity=0.6)
    for x in range(16, T, 32):
        s.circle(x, 34, 2.2, fill="#aab4ca", stroke=INK, stroke_width=1)
    s.line(-2, 12, T + 2, 12, stroke=INK, stroke_width=3)
    s.line(-2, 38, T + 2, 38, stroke=INK, stroke_width=2, opacity=0.8)
    s.save(out("terrain/edge_metal.svg"))


def main():
    fill_rock(); fill_ice(); fill_metal()
    edge_rock(); edge_ice(); edge_metal()


if __name__ == "__main__":
    main()
