"""Parallax layers, 2048x1024 each, tileable horizontally: left and right edges meet exactly.

Ridge lines are sums of whole-period sines or shapes drawn again one width over when they cross an edge."""
import math
import random
from svgkit import *

W, H = 2048, 1024


def per(x, terms):
    return sum(a * math.sin(2 * math.pi * k * x / W + ph) for k, a, ph in terms)


def rnd_terms(rng, waves):
    return [(k, a, rng.uniform(0, 2 * math.pi)) for k, a in waves]


def ridge_poly(fn, step=16, bottom=H):
    p = [(x, fn(x)) for x in range(0, W + 1, step)]
    return p + [(W, bottom), (0, bottom)]


def ground(s, fn, fill, rim=None, rim_w=6, ink_w=4, step=16):
    """A filled silhouette with its outline only along the top, so the tile edges carry no stroke."""
    # sampled a little past both edges: the line is periodic, so strokes run through the seam unbroken
    line = [(x, fn(x)) for x in range(-2 * step, W + 2 * step + 1, step)]
    s.path(poly_d(line + [(W + 2 * step, H), (-2 * step, H)]), fill=fill)
    if rim:
        s.path(poly_d([(x, y + rim_w + 2) for x, y in line], close=False), fill="none", stroke=rim, stroke_width=rim_w,
               opacity=0.75, stroke_linecap="round")
    s.path(poly_d(line, close=False), fill="none", stroke=INK, stroke_width=ink_w, stroke_linejoin="round")


def copies(x, reach):
    """x positions at which a feature at x must be drawn so the layer wraps."""
    xs = [x]
    if x - reach < 0:
        xs.append(x + W)
    if x + reach > W:
        xs.append(x - W)
    return xs


def shifted(points, dx):
    return [(x + dx, y) for x, y in points]


def mesa_fn(features):
    """Flat-topped mesas on a base line: features = (centre, half width, height, shoulder)."""
    def fn(x, base):
        y = base(x)
        for cx, hw, h, sh in features:
            for c in copies(cx, hw + sh):
                d = abs(x - c)
                if d < hw:
                    t = 1.0
                elif d < hw + sh:
                    u = (d - hw) / sh
                    t = 1 - u * u * (3 - 2 * u)
                else:
                    continue
                top = base(c) - h
                y = min(y, base(x) + (top - base(x)) * t)
        return y
    return fn


# ------------------------------------------------------------------ desert
def desert_sky():
    s = Svg(W, H)
    sky = s.lin([(0, "#3a2a7a"), (0.35, "#9a3f8e"), (0.62, "#f0706a"), (0.8, "#ffb36b"), (1, "#ffe3a0")])
    s.rect(0, 0, W, H, fill=sky)
    glow = s.rad([(0, "#fff6c8", 0.9), (0.25, "#ffd27a", 0.55), (1, "#ff9a5a", 0)], 1320, 600, 520, user=True)
    s.circle(1320, 600, 520, fill=glow)
    sun = s.rad([(0, "#fffbe6"), (0.7, "#fff0a8"), (1, "#ffd06a")], 1320, 600, 130, user=True)
    s.circle(1320, 600, 130, fill=sun)
    for y, hgt in ((600, 10), (630, 8), (656, 6)):
        s.rect(1180, y, 280, hgt, fill="#ff9a6a", opacity=0.5)
    # a pale moon high up
    s.circle(420, 190, 46, fill="#f6c9d8", opacity=0.85)
    s.circle(404, 178, 10, fill="#e3a5bd", opacity=0.8)
    s.circle(436, 206, 7, fill="#e3a5bd", opacity=0.8)
    rng = random.Random(3)
    # long soft cloud streaks
    for i in range(9):
        cx, cy = rng.uniform(0, W), rng.uniform(220, 560)
        rx, ry = rng.uniform(140, 300), rng.uniform(12, 26)
        for c in copies(cx, rx):
            s.ellipse(c, cy, rx, ry, fill="#ffd2c0", opacity=0.35)
            s.ellipse(c + rx * 0.2, cy - ry * 0.6, rx * 0.6, ry * 0.8, fill="#fff0e0", opacity=0.3)
    for i in range(40):
        x, y = rng.uniform(4, W - 4), rng.uniform(10, 300)
        s.circle(x, y, rng.uniform(1, 2.5), fill=WHITE, opacity=rng.uniform(0.3, 0.8))
    s.save(out("backgrounds/desert_sky.svg"))


def desert_far():
    s = Svg(W, H)
    rng = random.Random(7)
    base_t = rnd_terms(rng, [(2, 14), (5, 8), (9, 4)])
    base = lambda x: 700 + per(x, base_t)
    feats = [(220, 120, 150, 40), (640, 70, 110, 30), (1020, 160, 180, 50), (1420, 90, 120, 30),
             (1760, 130, 160, 40), (1960, 50, 90, 25)]
    fn = mesa_fn(feats)
    g = s.lin([(0, "#b8608e"), (1, "#e48c8c")])
    s.path(poly_d(ridge_poly(lambda x: fn(x, base))), fill=g)
    # sunlit rims on the mesa tops
    for cx, hw, h, sh in feats:
        for c in copies(cx, hw + sh):
            y = base(c) - h
            s.rect(c - hw + 4, y, 2 * hw - 8, 6, fill="#f4b0a8", opacity=0.7)
            for k in range(3):
                s.rect(c - hw + 10, y + 26 + k * 28, 2 * hw - 20, 4, fill="#a04e80", opacity=0.45)
    s.save(out("backgrounds/desert_far.svg"))


def desert_mid():
    s = Svg(W, H)
    rng = random.Random(13)
    base_t = rnd_terms(rng, [(1, 18), (3, 14), (7, 6)])
    base = lambda x: 820 + per(x, base_t)
    feats = [(120, 60, 200, 20), (420, 150, 120, 70), (880, 40, 260, 16), (1000, 30, 180, 12),
             (1400, 180, 150, 60), (1800, 50, 230, 18)]
    fn = mesa_fn(feats)
    body = s.lin([(0, "#d86a44"), (0.5, "#b84a3a"), (1, "#8c3440")])
    ground(s, lambda x: fn(x, base), body, step=8)
    # natural rock arch
    for c in copies(640, 160):
        y0 = base(640)
        s.path("M%s %s L%s %s Q%s %s %s %s L%s %s L%s %s Q%s %s %s %s Z" % (
            f(c - 150), f(y0 + 20), f(c - 130), f(y0 - 190), f(c), f(y0 - 270), f(c + 130), f(y0 - 190),
            f(c + 150), f(y0 + 20), f(c + 92), f(y0 + 20), f(c), f(y0 - 200), f(c - 92), f(y0 + 20)),
            fill=body, stroke=INK, stroke_width=4, stroke_linejoin="round")
        s.path("M%s %s Q%s %s %s %s" % (f(c - 120), f(y0 - 196), f(c), f(y0 - 262), f(c + 110), f(y0 - 200)),
               fill="none", stroke="#ffb07a", stroke_width=6, opacity=0.7, stroke_linecap="round")
    # lit left edges and strata
    for cx, hw, h, sh in feats:
        for c in copies(cx, hw + sh):
            y = base(c) - h
            s.path("M%s %s L%s %s" % (f(c - hw + 6), f(y + 5), f(c + hw - 6), f(y + 5)), stroke="#ffb07a",
                   stroke_width=6, opacity=0.75, stroke_linecap="round")
            for k in range(int(h / 45)):
                yy = y + 30 + k * 42
                s.path("M%s %s L%s %s" % (f(c - hw + 10), f(yy), f(c + hw - 10), f(yy + 3)), stroke="#8c3440",
                       stroke_width=5, opacity=0.5, stroke_linecap="round")
    s.save(out("backgrounds/desert_mid.svg"))


def alien_cactus(s, x, y, h, rng, col, dark):
    w = h * 0.16
    s.path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (f(x - w), f(y), f(x - w), f(y - h + w), f(x), f(y - h - w),
                                                     f(x + w), f(y - h + w), f(x + w), f(y)),
           fill=col, stroke=INK, stroke_width=4, stroke_linejoin="round")
    for side in (-1, 1):
        ah = h * rng.uniform(0.35, 0.6)
        ay = y - h * rng.uniform(0.3, 0.5)
        ax = x + side * (w + h * 0.18)
        s.path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s" % (
            f(x + side * w * 0.6), f(ay), f(ax), f(ay), f(ax), f(ay - ah * 0.3), f(ax), f(ay - ah),
            f(ax), f(ay - ah), f(ax), f(ay - ah)), fill="none", stroke=INK, stroke_width=w * 1.2 + 8,
            stroke_linecap="round")
        s.path("M%s %s Q%s %s %s %s L%s %s" % (f(x + side * w * 0.6), f(ay), f(ax), f(ay), f(ax), f(ay - ah * 0.3),
                                               f(ax), f(ay - ah)), fill="none", stroke=col, stroke_width=w * 1.2,
               stroke_linecap="round")
    s.path("M%s %s L%s %s" % (f(x - w * 0.4), f(y - 6), f(x - w * 0.4), f(y - h + w)), stroke=dark,
           stroke_width=w * 0.35, stroke_linecap="round", opacity=0.6)
    s.circle(x, y - h - w * 0.4, w * 0.55, fill="#ff6fa8", stroke=INK, stroke_width=3)


def desert_near():
    s = Svg(W, H)
    rng = random.Random(17)
    t = rnd_terms(rng, [(2, 26), (4, 16), (9, 6)])
    fn = lambda x: 820 + per(x, t)
    g = s.lin([(0, "#8a3448"), (1, "#4a1d3a")])
    ground(s, fn, g, "#c85a5a", 6, 5)
    for cx, h in ((180, 150), (760, 110), (1300, 170), (1720, 120)):
        for c in copies(cx, 80):
            alien_cactus(s, c, fn(cx) + 14, h, random.Random(cx), "#3f8a6a", "#24594a")
    for cx, r in ((460, 60), (980, 44), (1540, 70), (2000, 40)):
        for c in copies(cx, r):
            y = fn(cx) + 10
            p = [(c - r, y + 8), (c - r * 0.8, y - r * 0.7), (c - r * 0.1, y - r), (c + r * 0.7, y - r * 0.6),
                 (c + r, y + 8)]
            s.path(smooth_d(p + [(c, y + 20)], t=0.4), fill="#6e2a44", stroke=INK, stroke_width=4)
            s.path("M%s %s Q%s %s %s %s" % (f(c - r * 0.6), f(y - r * 0.55), f(c - r * 0.1), f(y - r * 0.9),
                                            f(c + r * 0.4), f(y - r * 0.6)), fill="none", stroke="#c85a5a",
                   stroke_width=6, stroke_linecap="round", opacity=0.8)
    s.save(out("backgrounds/desert_near.svg"))


# ------------------------------------------------------------------ moon
def moon_sky():
    s = Svg(W, H)
    sky = s.lin([(0, "#090c2a"), (0.4, "#1b2263"), (0.75, "#3a3f9e"), (1, "#7a78d0")])
    s.rect(0, 0, W, H, fill=sky)
    rng = random.Random(31)
    for cx, cy, rx, ry in ((500, 300, 420, 160), (1700, 200, 380, 140)):
        for c in copies(cx, rx):
            neb = s.rad([(0, "#b45cc8", 0.35), (1, "#b45cc8", 0)], 0, 0, 1, user=True,
                        transform="translate(%s %s) scale(%s %s)" % (f(c), f(cy), f(rx), f(ry)))
            s.ellipse(c, cy, rx, ry, fill=neb)
    for i in range(150):
        x, y = rng.uniform(0, W), rng.uniform(0, 760)
        r = rng.choice([1, 1, 1.5, 2, 2.5])
        op = rng.uniform(0.35, 1)
        for c in copies(x, r):
            s.circle(c, y, r, fill=WHITE, opacity=op)
    for i in range(10):
        x, y = rng.uniform(40, W - 40), rng.uniform(40, 600)
        s.path("M%s %s l4 12 l12 4 l-12 4 l-4 12 l-4 -12 l-12 -4 l12 -4 Z" % (f(x), f(y - 16)), fill=WHITE,
               opacity=0.9)
    # ringed planet: back half of the ring, the globe with bands, then the front half
    cx, cy, R = 1420, 330, 170
    ring = s.lin([(0, "#ffd3a8"), (0.5, "#f49ac1"), (1, "#b48cf0")], 0, 0, 100, 0)
    tilt = -16

    def ring_half(front):
        a0, a1 = (0, 180) if front else (180, 360)
        for rr, wd, op in ((300, 34, 0.9), (262, 12, 0.7), (340, 10, 0.55)):
            p = []
            for i in range(41):
                a = math.radians(a0 + (a1 - a0) * i / 40)
                p.append((cx + rr * math.cos(a), cy + rr * 0.26 * math.sin(a)))
            p = rot_pts(p, cx, cy, tilt)
            s.path(poly_d(p, close=False), fill="none", stroke=ring, stroke_width=wd, opacity=op,
                   stroke_linecap="round")
    ring_half(False)
    globe = s.rad([(0, "#ffe2c2"), (0.55, "#f08aa8"), (1, "#7a3f9a")], 38, 32, 75)
    s.circle(cx, cy, R, fill=globe)
    circ = circle_pts(cx, cy, R - 1, 64)
    for off, hgt, col, op in ((-90, 26, "#ffd0b0", 0.6), (-30, 40, "#c8609a", 0.45), (40, 22, "#ffd0b0", 0.5),
                              (90, 34, "#9a4a9a", 0.45)):
        band = rot_pts([(cx - 400, cy + off), (cx + 400, cy + off), (cx + 400, cy + off + hgt),
                        (cx - 400, cy + off + hgt)], cx, cy, tilt)
        cl = clip_convex(band, circ)
        if cl:
            s.path(poly_d(cl), fill=col, opacity=op)
    shade = s.rad([(0, "#000000", 0), (0.7, "#000000", 0), (1, "#120a3a", 0.55)], 30, 25, 85)
    s.circle(cx, cy, R, fill=shade)
    s.circle(cx, cy, R, fill="none", stroke="#ffe8d8", stroke_width=3, opacity=0.5)
    ring_half(True)
    # small cratered moon
    s.circle(380, 210, 48, fill="#c9d4f2")
    for x, y, r in ((366, 196, 10), (398, 222, 8), (372, 232, 6), (400, 192, 5)):
        s.circle(x, y, r, fill="#a3b0da")
    s.circle(380, 210, 48, fill=s.rad([(0, "#000", 0), (0.75, "#000", 0), (1, "#1b2263", 0.6)], 35, 30, 80))
    s.save(out("backgrounds/moon_sky.svg"))


def spiky_ridge(peaks, slope_rng, base):
    def fn(x):
        y = base
        for px, py, sl in peaks:
            for c in copies(px, 1000):
                y = min(y, py + sl * abs(x - c))
        return y
    return fn


def moon_far():
    s = Svg(W, H)
    rng = random.Random(41)
    peaks = []
    for i in range(9):
        px = i * W / 9 + rng.uniform(-60, 60)
        peaks.append((px, rng.uniform(430, 590), rng.uniform(0.9, 1.5)))
    fn = spiky_ridge(peaks, None, 760)
    g = s.lin([(0, "#7f8fd8"), (1, "#a9b6ec")])
    s.path(poly_d(ridge_poly(fn, step=8)), fill=g)
    for px, py, sl in peaks:
        for c in copies(px, 120):
            if abs(fn(c) - py) > 2:
                continue
            cap = 60
            half = cap / sl
            p = [(c - half, py + cap)]
            for k in range(1, 6):
                xx = c - half + 2 * half * k / 6
                p.append((xx, py + cap - (14 if k % 2 else 0)))
            p.append((c + half, py + cap))
            p.append((c, py))
            p = [(x, min(y, fn(x) + (y - fn(x)) if y > fn(x) else fn(x))) for x, y in p]
            s.path(poly_d(p), fill="#eef4ff", opacity=0.95)
            s.path("M%s %s L%s %s" % (f(c), f(py), f(c + half * 0.6), f(py + cap * 0.6)), stroke="#c6d2f6",
                   stroke_width=8, opacity=0.7)
    s.save(out("backgrounds/moon_far.svg"))


def crystal(s, x, y, h, w, ang, col, light, dark):
    p = [(x - w, y), (x - w, y - h * 0.8), (x, y - h), (x + w, y - h * 0.8), (x + w, y)]
    p = rot_pts(p, x, y, ang)
    s.poly(p, fill=col, stroke=INK, stroke_width=4, stroke_linejoin="round")
    lp = rot_pts([(x - w, y), (x - w, y - h * 0.8), (x, y - h), (x - w * 0.15, y)], x, y, ang)
    s.poly(lp, fill=light, opacity=0.8)
    dp = rot_pts([(x + w * 0.35, y), (x + w * 0.35, y - h * 0.86), (x + w, y - h * 0.8), (x + w, y)], x, y, ang)
    s.poly(dp, fill=dark, opacity=0.5)


def moon_mid():
    s = Svg(W, H)
    rng = random.Random(43)
    t = rnd_terms(rng, [(1, 20), (3, 18), (6, 8)])
    fn = lambda x: 800 + per(x, t)
    g = s.lin([(0, "#5068c0"), (1, "#2c3a86")])
    clusters = [(150, 1.0), (560, 0.8), (900, 1.2), (1300, 0.7), (1650, 1.1), (1960, 0.6)]
    for cx, sc in clusters:
        r2 = random.Random(int(cx))
        for c in copies(cx, 140 * sc):
            y = fn(cx) + 30
            for k, (dx, hh, ww, ang) in enumerate(((-70, 160, 26, -18), (60, 180, 24, 14), (-20, 260, 36, -4),
                                                    (30, 210, 30, 8))):
                crystal(s, c + dx * sc, y, hh * sc * r2.uniform(0.85, 1.1), ww * sc, ang, "#7fc8f0", "#d6f4ff",
                        "#3a6fb8")
    ground(s, fn, g, "#a9c8ff", 6, 4)
    for i in range(12):
        cx = rng.uniform(0, W)
        rx = rng.uniform(40, 90)
        y = fn(cx) + rng.uniform(60, 160)
        for c in copies(cx, rx):
            s.ellipse(c, y, rx, rx * 0.22, fill="#25306e", opacity=0.7)
            s.path("M%s %s A%s %s 0 0 1 %s %s" % (f(c - rx), f(y), f(rx), f(rx * 0.22), f(c + rx), f(y)),
                   fill="none", stroke="#7f97e0", stroke_width=3, opacity=0.6)
    s.save(out("backgrounds/moon_mid.svg"))


def moon_near():
    s = Svg(W, H)
    rng = random.Random(47)
    t = rnd_terms(rng, [(2, 30), (5, 14), (11, 5)])
    fn = lambda x: 850 + per(x, t)
    g = s.lin([(0, "#2a3a88"), (1, "#141a48")])
    ground(s, fn, g, "#8fb0ff", 7, 5)
    for cx in (240, 700, 1180, 1500, 1880):
        r2 = random.Random(cx)
        for c in copies(cx, 80):
            y = fn(cx) + 16
            crystal(s, c - 22, y, 90 * r2.uniform(0.8, 1.2), 16, -20, "#58c8e8", "#c8f4ff", "#2a70a8")
            crystal(s, c + 14, y, 130 * r2.uniform(0.8, 1.2), 20, 10, "#58c8e8", "#c8f4ff", "#2a70a8")
    for i in range(30):
        x = rng.uniform(6, W - 6)
        s.circle(x, fn(x) + rng.uniform(30, 110), rng.uniform(2, 4), fill="#8fb0ff", opacity=0.5)
    s.save(out("backgrounds/moon_near.svg"))


# ------------------------------------------------------------------ factory
def factory_sky():
    s = Svg(W, H)
    sky = s.lin([(0, "#231a40"), (0.4, "#5a2f66"), (0.72, "#c45a4e"), (1, "#f2a65a")])
    s.rect(0, 0, W, H, fill=sky)
    glow = s.rad([(0, "#ffe0a0", 0.7), (1, "#ff8a4a", 0)], 640, 640, 360, user=True)
    s.circle(640, 640, 360, fill=glow)
    s.circle(640, 640, 110, fill="#ffd890", opacity=0.9)
    rng = random.Random(53)
    for i in range(14):
        cx, cy = rng.uniform(0, W), rng.uniform(250, 700)
        rx, ry = rng.uniform(160, 360), rng.uniform(20, 50)
        col = rng.choice(["#7a3f6e", "#9a4a66", "#3f2a5a"])
        for c in copies(cx, rx):
            s.ellipse(c, cy, rx, ry, fill=col, opacity=0.35)
    for i in range(25):
        x, y = rng.uniform(4, W - 4), rng.uniform(10, 260)
        s.circle(x, y, rng.uniform(1, 2), fill=WHITE, opacity=rng.uniform(0.2, 0.6))
    s.save(out("backgrounds/factory_sky.svg"))


def factory_far():
    s = Svg(W, H)
    rng = random.Random(59)
    col, lit = "#4a3668", "#ffc86a"
    base = 760
    s.rect(0, base, W, H - base, fill=col)
    seq = ["tower", "block", "chimney", "chimney", "block", "tank", "block", "tower", "block", "chimney",
           "tank", "block", "block", "chimney"]
    items = []
    x = 30
    for kind in seq:
        w = {"block": rng.uniform(90, 170), "tower": 170, "chimney": 38, "tank": 140}[kind]
        items.append((kind, x + w / 2, w))
        x += w + rng.uniform(8, 30)
    sc = W / x
    items = [(k, c * sc, w) for k, c, w in items]
    haze = s.lin([(0, "#6a4a80"), (1, col)])
    for kind, cx, w in items:
        for c in copies(cx, w):
            rng = random.Random(int(cx))  # the same random look for both copies of a wrapped building
            if kind == "block":
                h = rng.uniform(120, 260)
                s.rect(c - w / 2, base - h, w, h + 2, fill=col)
                for wy in range(int(base - h + 20), base - 20, 34):
                    for wx in range(int(c - w / 2 + 14), int(c + w / 2 - 14), 26):
                        if rng.random() < 0.45:
                            s.rect(wx, wy, 10, 14, fill=lit, opacity=0.8)
            elif kind == "tower":
                h = 300
                s.ellipse(c - 10, base - h - 50, w * 0.42, 40, fill="#d9a0b4", opacity=0.45)
                s.ellipse(c + 30, base - h - 110, w * 0.5, 46, fill="#d9a0b4", opacity=0.3)
                s.ellipse(c + 80, base - h - 170, w * 0.55, 50, fill="#d9a0b4", opacity=0.18)
                s.path("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                    f(c - w / 2), f(base), f(c - w * 0.2), f(base - h * 0.5), f(c - w * 0.35), f(base - h),
                    f(c + w * 0.35), f(base - h), f(c + w * 0.2), f(base - h * 0.5), f(c + w / 2), f(base)), fill=haze)
                s.rect(c - w * 0.3, base - h * 0.72, w * 0.6, 10, fill="#6a4a80")
            elif kind == "chimney":
                h = rng.uniform(320, 420)
                s.rect(c - w / 2, base - h, w, h, fill=col)
                for k in range(3):
                    s.rect(c - w / 2 - 4, base - h + 20 + k * 60, w + 8, 8, fill="#5e4478")
                s.circle(c, base - h - 6, 7, fill="#ff4d5e")
                s.circle(c, base - h - 6, 16, fill="#ff4d5e", opacity=0.3)
            else:
                s.path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z" % (
                    f(c - w / 2), f(base), f(c - w / 2), f(base - 90), f(w / 2), f(w / 3), f(c + w / 2), f(base - 90),
                    f(c + w / 2), f(base)), fill=col)
                s.rect(c - w / 2, base - 70, w, 6, fill="#5e4478")
    s.save(out("backgrounds/factory_far.svg"))


def factory_mid():
    s = Svg(W, H)
    rng = random.Random(61)
    steel, dark, rim = "#2f3556", "#1f2340", "#7f8fc0"
    base = 860
    # big storage spheres on legs
    for cx, r in ((300, 120), (1400, 100)):
        for c in copies(cx, r + 20):
            for lx in (-0.7, -0.25, 0.25, 0.7):
                s.rect(c + lx * r - 7, base - r * 1.1, 14, r * 1.1 + 4, fill=dark, stroke=INK, stroke_width=3)
            sph = s.rad([(0, "#5a6390"), (0.6, steel), (1, dark)], 35, 30, 75)
            s.circle(c, base - r * 1.3, r, fill=sph, stroke=INK, stroke_width=4)
            s.path("M%s %s A%s %s 0 0 1 %s %s" % (f(c - r * 0.7), f(base - r * 1.6), f(r * 0.8), f(r * 0.8),
                                                  f(c), f(base - r * 2.15)), fill="none", stroke=rim, stroke_width=6,
                   opacity=0.6, stroke_linecap="round")
            s.rect(c - r, base - r * 1.3 - 5, 2 * r, 10, fill=YEL, opacity=0.85)
    # lattice gantries
    for cx, w, h in ((820, 120, 420), (1820, 100, 360)):
        for c in copies(cx, w):
            x0, x1, top = c - w / 2, c + w / 2, base - h
            s.rect(x0 - 6, top, 12, h, fill=steel, stroke=INK, stroke_width=3)
            s.rect(x1 - 6, top, 12, h, fill=steel, stroke=INK, stroke_width=3)
            n = int(h / w)
            for k in range(n):
                y0 = top + k * w
                s.path("M%s %s L%s %s M%s %s L%s %s M%s %s L%s %s" % (
                    f(x0), f(y0), f(x1), f(y0 + w), f(x1), f(y0), f(x0), f(y0 + w), f(x0), f(y0), f(x1), f(y0)),
                    stroke=steel, stroke_width=8)
            s.rect(x0 - 60, top - 16, w + 200, 18, fill=steel, stroke=INK, stroke_width=3)
            s.line(x1 + 120, top - 2, x1 + 120, top + 110, stroke=INK, stroke_width=3)
            s.rect(x1 + 104, top + 110, 32, 24, rx=4, fill=YEL, stroke=INK, stroke_width=3)
            s.circle(x0, top - 24, 8, fill="#ff4d5e", stroke=INK, stroke_width=2)
    # pipe runs across the whole width (tile by construction)
    for y, th, col in ((690, 26, "#3c4470"), (740, 18, "#4a3a66")):
        s.rect(0, y, W, th, fill=col, stroke=INK, stroke_width=3)
        s.rect(0, y + 4, W, 4, fill=rim, opacity=0.5)
        for x in range(64, W, 256):
            s.rect(x - 8, y - 5, 16, th + 10, rx=3, fill=dark, stroke=INK, stroke_width=2)
        for x in range(192, W, 256):
            s.rect(x - 4, y + th, 8, base - y - th, fill=dark)
    s.rect(0, base, W, H - base, fill=dark)
    s.rect(0, base, W, 8, fill=rim, opacity=0.6)
    s.line(0, base, W, base, stroke=INK, stroke_width=4)
    for x in range(0, W, 128):
        s.rect(x + 30, base + 30, 60, 8, fill=TEAL, opacity=0.6)
    s.save(out("backgrounds/factory_mid.svg"))


def main():
    desert_sky(); desert_far(); desert_mid(); desert_near()
    moon_sky(); moon_far(); moon_mid(); moon_near()
    factory_sky(); factory_far(); factory_mid()


if __name__ == "__main__":
    main()
