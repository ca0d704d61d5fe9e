"""The title logo (letters built from thick strokes, since the renderer draws no text) and the splash backdrop."""
import math
import random
from svgkit import *


def rr_line(x, y, w, h, r, seg=6):
    p = rr_pts(x, y, w, h, r, seg)
    return p + [p[0], p[1]]


LETTERS = {
    "V": (110, lambda w: [[(0, 0), (w / 2, 100), (w, 0)]]),
    "O": (112, lambda w: [rr_line(0, 0, w, 100, 34)]),
    "L": (78, lambda w: [[(0, 0), (0, 100), (w, 100)]]),
    "T": (100, lambda w: [[(0, 0), (w, 0)], [(w / 2, 0), (w / 2, 100)]]),
    "R": (98, lambda w: [[(0, 100), (0, 0), (w - 30, 0)] +
                         [(w - 30 + 27 * math.cos(math.radians(a)), 27 + 27 * math.sin(math.radians(a)))
                          for a in range(-90, 91, 15)] + [(w - 30, 54), (0, 54)],
                         [(w * 0.42, 54), (w, 100)]]),
    "E": (84, lambda w: [[(w, 0), (0, 0), (0, 100), (w, 100)], [(0, 50), (w * 0.78, 50)]]),
}


def word(text, x0, y0, scale, sw, gap):
    """Stroke lines of a word, each point already placed; returns (lines, right edge, letter boxes)."""
    lines, boxes = [], []
    x = x0 + sw / 2
    for ch in text:
        w, fn = LETTERS[ch]
        for ln in fn(w):
            lines.append([(x + px * scale, y0 + py * scale) for px, py in ln])
        boxes.append((x, y0, w * scale, 100 * scale))
        x += w * scale + sw + gap
    return lines, x - gap - sw / 2, boxes


def word_width(text, scale, sw, gap):
    return sum(LETTERS[c][0] * scale for c in text) + len(text) * sw + (len(text) - 1) * gap


def draw_word(s, lines, sw, face, extrude, depth):
    d = " ".join(poly_d(ln, close=False) for ln in lines)
    common = dict(fill="none", stroke_linejoin="round", stroke_linecap="square")
    s.path(d, stroke=INK, stroke_width=sw + 22, opacity=0.35, transform="translate(0 %d)" % (depth + 10), **common)
    s.path(d, stroke=INK, stroke_width=sw + 18, transform="translate(0 %d)" % depth, **common)
    s.path(d, stroke=extrude, stroke_width=sw, transform="translate(0 %d)" % depth, **common)
    s.path(d, stroke=INK, stroke_width=sw + 18, **common)
    s.path(d, stroke=face, stroke_width=sw, **common)


def bolt_pts(x, y, sc):
    base = [(30, 0), (0, 58), (22, 58), (8, 110), (52, 40), (30, 40), (44, 0)]
    return [(x + px * sc, y + py * sc) for px, py in base]


def logo():
    W, H = 1200, 620
    s = Svg(W, H)
    k = math.tan(math.radians(9))  # the italic lean, used to keep each word centred after the skew
    # a big bolt behind both words
    bp = [(1010, 18), (1140, 18), (1030, 236), (1118, 236), (640, 606), (800, 326), (718, 326)]
    glow = s.rad([(0, VOLT, 0.5), (1, VOLT, 0)], 0, 0, 1, user=True, transform="translate(830 330) scale(360 280)")
    s.ellipse(830, 330, 360, 280, fill=glow)
    s.poly([(x, y + 14) for x, y in bp], fill=INK, opacity=0.35)
    s.poly(bp, fill=s.lin([(0, WHITE), (0.3, VOLT_L), (1, VOLT)]), stroke=INK, stroke_width=10, stroke_linejoin="round")
    s.poly([(1024, 30), (1060, 30), (760, 310)], fill=WHITE, opacity=0.6)
    s.g(transform="skewX(-9)")
    sc1, sw1, g1, y1 = 1.3, 40, 22, 56
    w1 = word_width("VOLT", sc1, sw1, g1)
    l1, _, b1 = word("VOLT", (W - w1) / 2 + k * (y1 + 65), y1, sc1, sw1, g1)
    face1 = s.lin([(0, "#fffbd0"), (0.45, YEL), (1, ORA)], 0, y1 - 20, 0, y1 + 130 + 20, user=True)
    draw_word(s, l1, sw1, face1, "#b24a12", 12)
    ox, oy, ow, oh = b1[1]
    s.poly(bolt_pts(ox + ow / 2 - 24, oy + 14, 0.95), fill=VOLT, stroke=INK, stroke_width=5, stroke_linejoin="round")
    sc2, sw2, g2 = 1.38, 46, 20
    y2 = y1 + 130 + 78
    w2 = word_width("ROVER", sc2, sw2, g2)
    l2, _, _ = word("ROVER", (W - w2) / 2 + k * (y2 + 69), y2, sc2, sw2, g2)
    face2 = s.lin([(0, WHITE), (0.45, TEAL_L), (1, "#1a9ac0")], 0, y2 - 23, 0, y2 + 138 + 23, user=True)
    draw_word(s, l2, sw2, face2, "#0f4f74", 14)
    # gloss on the top strokes
    for ln_set, sw, y in ((l1, sw1, y1), (l2, sw2, y2)):
        for ln in ln_set:
            for (ax, ay), (bx, by) in zip(ln, ln[1:]):
                if abs(ay - by) < 0.5 and abs(ay - y) < 1 and abs(bx - ax) > 20:
                    s.line(min(ax, bx) + 4, ay - sw * 0.25, max(ax, bx) - 4, by - sw * 0.25, stroke=WHITE,
                           stroke_width=sw * 0.16, opacity=0.65, stroke_linecap="round")
    s.end()
    for x, y, r in ((170, 110, 10), (110, 470, 8), (1140, 420, 11), (300, 580, 6)):
        s.poly(star_pts(x, y, r * 2.2, r * 0.5, 4), fill=WHITE, stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.save(out("title/logo.svg"))


SPLASH_STARS_H = 630
SPLASH_PLANET = (960, 720, 270)
SPLASH_FRONT_Y = 740  # the mesas and the ground below this line


def splash_scene(s, stars_to, planet_to, front_to):
    """The splash picture; its stars, planet and foreground go to the Svgs given (its own, or layers)."""
    W, H = 1920, 1080
    sky = s.lin([(0, "#1a1446"), (0.45, "#4a2a86"), (0.75, "#c2478a"), (1, "#ff9a5a")])
    s.rect(0, 0, W, H, fill=sky)
    # light rays from behind the horizon
    cx, cy = 960, 860
    for i in range(16):
        a0 = math.radians(180 + i * 180 / 16)
        a1 = a0 + math.radians(5.5)
        s.poly([(cx, cy), (cx + 2400 * math.cos(a0), cy + 2400 * math.sin(a0)),
                (cx + 2400 * math.cos(a1), cy + 2400 * math.sin(a1))], fill=WHITE, opacity=0.05)
    rng = random.Random(8)
    for i in range(120):
        stars_to.circle(rng.uniform(0, W), rng.uniform(0, 620), rng.choice([1, 1.5, 2, 3]), fill=WHITE,
                        opacity=rng.uniform(0.3, 0.9))
    # ringed planet rising
    glow = s.rad([(0, "#ffd2a0", 0.5), (1, "#ffd2a0", 0)], 0, 0, 1, user=True,
                 transform="translate(960 900) scale(760 520)")
    s.ellipse(960, 900, 760, 520, fill=glow)
    p = planet_to
    ring = p.lin([(0, "#ffd3a8", 0.2), (0.5, "#ffd3a8", 0.95), (1, "#b48cf0", 0.2)], 0, 0, 100, 0)
    pcx, pcy, pr = SPLASH_PLANET
    back = [(pcx + 600 * math.cos(math.radians(a)), pcy + 80 * math.sin(math.radians(a))) for a in range(180, 361, 6)]
    front = [(pcx + 600 * math.cos(math.radians(a)), pcy + 80 * math.sin(math.radians(a))) for a in range(0, 181, 6)]
    p.path(poly_d(rot_pts(back, pcx, pcy, -8), close=False), fill="none", stroke=ring, stroke_width=28)
    p.circle(pcx, pcy, pr, fill=p.rad([(0, "#ffe2c2"), (0.6, "#f08aa8"), (1, "#6a3a8a")], 40, 25, 80))
    p.circle(pcx, pcy, pr, fill=p.rad([(0, "#000", 0), (0.7, "#000", 0), (1, "#1a1446", 0.5)], 35, 30, 80))
    p.path(poly_d(rot_pts(front, pcx, pcy, -8), close=False), fill="none", stroke=ring, stroke_width=28)
    # mesas in front
    front_to.path(smooth_d([(0, 900), (180, 870), (260, 780), (420, 780), (470, 880), (700, 930), (960, 950),
                            (1300, 920), (1420, 800), (1600, 800), (1660, 890), (1920, 880), (1920, 1080),
                            (0, 1080)], t=0.2), fill="#3a1d4a")
    front_to.path("M0 1000 Q480 930 960 990 Q1440 1050 1920 980 L1920 1080 L0 1080 Z", fill="#24112e")
    vig = s.rad([(0, "#000", 0), (0.7, "#000", 0), (1, "#0a0620", 0.7)], 0, 0, 1, user=True,
                transform="translate(960 540) scale(1150 760)")
    s.rect(0, 0, W, H, fill=vig)


def save_piece(src, elements, x0, y0, w, h, path):
    """Some of a drawing's elements as a picture of their own: the box at (x0, y0) of size w x h."""
    p = Svg(w, h)
    p.defs = list(src.defs)
    p.g(transform="translate(%s %s)" % (f(-x0), f(-y0)))
    for e in elements:
        p.add(e)
    p.end()
    p.save(path)


def splash_bg():
    s = Svg(1920, 1080)
    splash_scene(s, s, s, s)
    s.save(out("title/splash_bg.svg"))
    # The splash itself shows it in layers: the sky, two sets of stars that twinkle in turn, the planet
    # between the halves of its swaying ring, and the mesas in front.
    sky, st, pl, fr = Svg(1920, 1080), Svg(1920, 1080), Svg(1920, 1080), Svg(1920, 1080)
    splash_scene(sky, st, pl, fr)
    sky.save(out("title/splash_sky.svg"))
    save_piece(st, st.body[0::2], 0, 0, 1920, SPLASH_STARS_H, out("title/splash_stars_a.svg"))
    save_piece(st, st.body[1::2], 0, 0, 1920, SPLASH_STARS_H, out("title/splash_stars_b.svg"))
    cx, cy, r = SPLASH_PLANET
    save_piece(pl, pl.body[:1], cx - 620, cy - 200, 1240, 400, out("title/splash_ring_back.svg"))
    save_piece(pl, pl.body[1:3], cx - r - 4, cy - r - 4, 2 * r + 8, 2 * r + 8, out("title/splash_planet.svg"))
    save_piece(pl, pl.body[3:], cx - 620, cy - 200, 1240, 400, out("title/splash_ring_front.svg"))
    save_piece(fr, fr.body, 0, SPLASH_FRONT_Y, 1920, 1080 - SPLASH_FRONT_Y, out("title/splash_front.svg"))


def main():
    logo()
    splash_bg()


if __name__ == "__main__":
    main()
