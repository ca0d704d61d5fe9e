"""Things in a level: flags, breakable objects with their pieces, enemies and their debris, shots, the barrier."""
import math
import random
from svgkit import *


def ol(w=4, **kw):
    kw.update(stroke=INK, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")
    return kw


def start_flag():
    s = Svg(128, 256)
    pole = s.lin([(0, MET_D), (0.4, WHITE), (1, MET_D)], 0, 0, 100, 0)
    s.ellipse(24, 248, 22, 6, fill=INK, opacity=0.25)
    s.rect(8, 234, 32, 16, rx=4, fill=MET_DD, **ol(3.5))
    s.rect(19, 18, 10, 220, rx=4, fill=pole, **ol(3.5))
    s.circle(24, 14, 9, fill=YEL, **ol(3.5))
    cloth = s.lin([(0, GRN_L), (0.5, GRN), (1, GRN_D)])
    s.path("M29 26 C56 16 76 40 120 26 L120 104 C80 118 58 92 29 102 Z", fill=cloth, **ol(4))
    s.path("M29 26 C56 16 76 40 120 26 L120 40 C80 54 58 30 29 40 Z", fill=WHITE, opacity=0.25)
    # two chevrons pointing the way
    for dx in (0, 26):
        s.path("M%d 46 L%d 64 L%d 82" % (50 + dx, 66 + dx, 50 + dx), fill="none", stroke=WHITE, stroke_width=9,
               stroke_linecap="round", stroke_linejoin="round")
    s.save(out("world/start_flag.svg"))


def finish_flag():
    s = Svg(384, 320)
    post = s.lin([(0, RED_D), (0.4, RED_L), (1, RED_D)], 0, 0, 100, 0)
    s.ellipse(192, 314, 180, 8, fill=INK, opacity=0.2)
    for x in (34, 350):
        s.rect(x - 20, 296, 40, 20, rx=4, fill=MET_DD, **ol(3.5))
        s.rect(x - 10, 40, 20, 260, rx=5, fill=post, **ol(3.5))
        for y in (140, 200, 260):
            s.rect(x - 10, y, 20, 10, fill=WHITE, opacity=0.85)
        s.circle(x, 34, 13, fill=YEL, **ol(3.5))
        s.circle(x - 4, 30, 4, fill=WHITE, opacity=0.8)
    # checkered banner with a slight sag
    sq = 22
    x0, x1 = 46, 338
    cols = int((x1 - x0) / sq)
    sq = (x1 - x0) / cols
    for i in range(cols):
        for j in range(3):
            xa = x0 + i * sq
            sag = lambda x: 10 * math.sin(math.pi * (x - x0) / (x1 - x0))
            ya, yb = 50 + j * sq, 50 + (j + 1) * sq
            p = [(xa, ya + sag(xa)), (xa + sq, ya + sag(xa + sq)), (xa + sq, yb + sag(xa + sq)), (xa, yb + sag(xa))]
            s.poly(p, fill=INK2 if (i + j) % 2 else WHITE)
    band = [(x0 + i * 4, 50 + 10 * math.sin(math.pi * i * 4 / (x1 - x0))) for i in range(int((x1 - x0) / 4) + 1)]
    bot = [(x, y + 3 * sq) for x, y in reversed(band)]
    s.path(poly_d(band + bot), fill="none", **ol(4))
    s.path(poly_d([(x, y + 4) for x, y in band], close=False), fill="none", stroke=WHITE, stroke_width=3,
           opacity=0.5)
    s.save(out("world/finish_flag.svg"))


def crate():
    s = Svg(128, 128)
    wood = s.lin([(0, "#f2b060"), (0.5, "#d98a3e"), (1, "#b06a2c")])
    s.rect(6, 6, 116, 116, rx=8, fill=wood, **ol(4.5))
    for y in (30, 52, 76, 98):
        s.line(14, y, 114, y, stroke="#8a4f22", stroke_width=2.5, opacity=0.6)
    s.path("M22 22 L106 106 M106 22 L22 106", stroke="#8a4f22", stroke_width=12, stroke_linecap="round", opacity=0.35)
    s.path("M22 22 L106 106", stroke="#e89c50", stroke_width=9, stroke_linecap="round")
    s.path("M22 22 L106 106", fill="none", stroke=INK, stroke_width=2, opacity=0.4)
    s.rect(6, 6, 116, 16, rx=6, fill="#c57a36", **ol(3.5))
    s.rect(6, 106, 116, 16, rx=6, fill="#c57a36", **ol(3.5))
    metal = s.lin([(0, MET_L), (1, MET_D)])
    for x, y in ((6, 6), (98, 6), (6, 98), (98, 98)):
        s.rect(x, y, 24, 24, rx=5, fill=metal, **ol(3.5))
        s.circle(x + 12, y + 12, 3, fill=INK2)
    s.circle(64, 64, 14, fill=YEL, **ol(3))
    s.path("M66 54 L57 66 L64 66 L60 75 L71 62 L64 62 L68 54 Z", fill=INK)
    s.rect(12, 10, 60, 4, rx=2, fill=WHITE, opacity=0.4)
    s.save(out("world/crate.svg"))


def crate_piece(i):
    wood = None
    if i == 1:
        s = Svg(112, 32)
        wood = s.lin([(0, "#f2b060"), (1, "#b06a2c")])
        s.poly([(4, 6), (92, 4), (100, 10), (94, 14), (108, 18), (96, 26), (4, 26)], fill=wood, **ol(3.5))
        s.line(10, 15, 80, 15, stroke="#8a4f22", stroke_width=2, opacity=0.6)
        s.rect(4, 4, 22, 24, rx=4, fill=MET, **ol(3))
        s.circle(15, 16, 2.5, fill=INK2)
    elif i == 2:
        s = Svg(64, 64)
        wood = s.lin([(0, "#f2b060"), (1, "#b06a2c")])
        s.poly([(4, 4), (58, 4), (58, 20), (46, 24), (52, 34), (22, 30), (20, 58), (12, 50), (4, 60)], fill=wood,
               **ol(3.5))
        s.rect(4, 4, 24, 24, rx=5, fill=MET, **ol(3))
        s.circle(16, 16, 3, fill=INK2)
    else:
        s = Svg(80, 64)
        wood = s.lin([(0, "#f2b060"), (1, "#b06a2c")])
        s.poly([(6, 10), (30, 4), (70, 12), (74, 36), (60, 40), (64, 58), (20, 56), (8, 40)], fill=wood, **ol(3.5))
        s.line(14, 30, 66, 28, stroke="#8a4f22", stroke_width=2, opacity=0.6)
        s.path("M30 10 L56 44", stroke="#e89c50", stroke_width=8, stroke_linecap="round")
    s.save(out("world/crate_piece_%d.svg" % i))


def barrel():
    s = Svg(96, 128)
    body = s.lin([(0, TEAL_D), (0.25, TEAL_L), (0.55, TEAL), (1, TEAL_D)], 0, 0, 100, 0)
    s.path("M14 12 Q48 4 82 12 L86 116 Q48 126 10 116 Z", fill=body, **ol(4.5))
    for y in (38, 90):
        s.path("M12 %d Q48 %d 84 %d" % (y, y + 8, y), fill="none", stroke=INK, stroke_width=8)
        s.path("M12 %d Q48 %d 84 %d" % (y, y + 8, y), fill="none", stroke=MET, stroke_width=4)
    s.ellipse(48, 12, 34, 7, fill=s.lin([(0, MET_L), (1, MET_D)]), **ol(3.5))
    s.ellipse(62, 11, 6, 2.5, fill=INK2)
    # hazard badge
    s.poly([(48, 46), (68, 80), (28, 80)], fill=YEL, **ol(3.5))
    s.path("M49 54 L42 67 L48 67 L45 76 L55 63 L49 63 L52 54 Z", fill=INK)
    s.rect(22, 16, 6, 94, rx=3, fill=WHITE, opacity=0.35)
    s.save(out("world/barrel.svg"))


def barrel_piece(i):
    body = None
    if i == 1:
        s = Svg(80, 24)
        s.ellipse(40, 12, 36, 8, fill=s.lin([(0, MET_L), (1, MET_D)]), **ol(3.5))
        s.ellipse(52, 11, 6, 2.5, fill=INK2)
    elif i == 2:
        s = Svg(56, 96)
        body = s.lin([(0, TEAL_D), (0.4, TEAL_L), (1, TEAL)], 0, 0, 100, 0)
        s.poly([(8, 6), (40, 4), (48, 20), (38, 34), (50, 52), (42, 90), (10, 88), (6, 60), (14, 40)], fill=body,
               **ol(3.5))
        s.path("M7 36 Q28 42 46 36", fill="none", stroke=MET, stroke_width=4)
        s.rect(14, 10, 5, 70, rx=2, fill=WHITE, opacity=0.35)
    else:
        s = Svg(56, 80)
        body = s.lin([(0, TEAL), (1, TEAL_D)], 0, 0, 100, 0)
        s.poly([(6, 8), (26, 14), (48, 6), (50, 70), (30, 76), (8, 70), (14, 44)], fill=body, **ol(3.5))
        s.poly([(22, 28), (38, 56), (10, 56)], fill=YEL, **ol(2.5))
    s.save(out("world/barrel_piece_%d.svg" % i))


def roller_eye(s, cx, cy, r, look=-1):
    s.circle(cx, cy, r, fill=INK2, **ol(3.5))
    s.circle(cx, cy, r * 0.78, fill=WHITE)
    iris = s.rad([(0, "#ffe08a"), (0.5, "#ff6a3a"), (1, "#b8203a")], 50, 50, 50)
    s.circle(cx + look * r * 0.22, cy, r * 0.48, fill=iris)
    s.circle(cx + look * r * 0.25, cy, r * 0.2, fill=INK)
    s.circle(cx + look * r * 0.05, cy - r * 0.25, r * 0.12, fill=WHITE)
    # an angry lid: the part of the eye above a slanted line, darker towards the front
    lid = clip_convex([(cx - 2 * r, cy - 2 * r), (cx + 2 * r, cy - 2 * r), (cx + 2 * r, cy - r * 0.8),
                       (cx - 2 * r, cy - r * 0.2)][::1], circle_pts(cx, cy, r * 0.8, 40))
    if lid:
        s.path(poly_d(lid), fill=INK2)
        s.path("M%s %s L%s %s" % (f(cx - r * 0.8), f(cy - r * 0.3), f(cx + r * 0.8), f(cy - r * 0.7)), stroke=INK,
               stroke_width=3, stroke_linecap="round")


def enemy_roller():
    s = Svg(128, 128)
    s.ellipse(64, 122, 40, 5, fill=INK, opacity=0.25)
    shell = s.rad([(0, "#ff9ad0"), (0.35, PUR), (1, PUR_D)], 35, 28, 80)
    s.line(78, 14, 90, 2, stroke=INK, stroke_width=3)
    s.circle(90, 4, 4, fill=RED, **ol(2))
    s.circle(64, 66, 54, fill=shell, **ol(5))
    # armour seam and bolts
    s.path("M16 80 Q64 100 112 80", fill="none", stroke=INK, stroke_width=3, opacity=0.5)
    s.path("M30 28 Q64 14 98 28", fill="none", stroke=WHITE, stroke_width=4, opacity=0.35, stroke_linecap="round")
    for x, y in ((28, 86), (48, 92), (80, 92), (100, 86)):
        s.circle(x, y, 3, fill=PUR_L, **ol(1.5))
    roller_eye(s, 52, 58, 24)
    s.save(out("world/enemy_roller.svg"))


def enemy_roller_big():
    s = Svg(192, 192)
    s.ellipse(96, 184, 64, 7, fill=INK, opacity=0.25)
    metal = s.lin([(0, MET_L), (1, MET_D)])
    # Spikes over the top and the sides only: the shell's underside is what it rolls and lands on, and
    # every tip stays inside the picture (the hit area's radius, 0.95, reaches them).
    for a in range(-120, 121, 40):
        r = math.radians(a - 90)
        cx, cy = 96 + 79 * math.cos(r), 98 + 79 * math.sin(r)
        p = rot_pts([(cx - 12, cy + 6), (cx, cy - 16), (cx + 12, cy + 6)], cx, cy, a)
        s.poly(p, fill=metal, **ol(3.5))
    shell = s.rad([(0, "#ff9a9a"), (0.35, RED), (1, RED_D)], 35, 28, 80)
    s.circle(96, 98, 80, fill=shell, **ol(6))
    # dark armour band around the middle
    band = s.lin([(0, MET_DD), (1, "#23253a")])
    circ = circle_pts(96, 98, 78, 64)
    s.path(poly_d(clip_convex([(0, 112), (192, 112), (192, 146), (0, 146)], circ)), fill=band)
    for x in range(34, 170, 22):
        s.circle(x, 129, 3.5, fill=MET, **ol(1.5))
    s.path("M40 48 Q96 14 150 44", fill="none", stroke=WHITE, stroke_width=6, opacity=0.35, stroke_linecap="round")
    roller_eye(s, 78, 78, 32)
    s.circle(96, 98, 80, fill="none", **ol(6))
    s.save(out("world/enemy_roller_big.svg"))


def enemy_piece(i):
    if i == 1 or i == 2:  # shell halves
        s = Svg(96, 64)
        shell = s.rad([(0, "#ff9ad0"), (0.35, PUR), (1, PUR_D)], 35, 28, 80)
        base = [(6, 56), (6, 40)]
        arc = arc_pts = [(48 + 42 * math.cos(math.radians(a)), 56 + 42 * math.sin(math.radians(a))) for a in
                         range(180, 361, 15)]
        jag = [(90, 56), (76, 48), (64, 58), (50, 46), (36, 58), (22, 48)] if i == 1 else \
              [(90, 56), (80, 60), (66, 50), (48, 60), (30, 50), (16, 60)]
        p = arc + jag
        s.poly(p if i == 1 else [(96 - x, y) for x, y in p], fill=shell, **ol(3.5))
        s.path("M24 30 Q48 16 72 30", fill="none", stroke=WHITE, stroke_width=3, opacity=0.35,
               stroke_linecap="round")
    elif i == 3:  # the eye
        s = Svg(56, 56)
        roller_eye(s, 28, 28, 22)
        s.path("M14 36 L42 22", stroke=INK, stroke_width=2.5, stroke_linecap="round")
    else:  # bolt, spring and gear bits
        s = Svg(64, 48)
        g = s.rad([(0, WHITE), (0.4, MET), (1, MET_D)], 35, 30, 75)
        s.poly(gear_pts(22, 24, 18, 13, 7), fill=g, **ol(3))
        s.circle(22, 24, 5, fill=INK2)
        s.path("M40 10 L56 14 L46 22 L58 28 L44 36", fill="none", stroke=INK, stroke_width=6, stroke_linecap="round",
               stroke_linejoin="round")
        s.path("M40 10 L56 14 L46 22 L58 28 L44 36", fill="none", stroke=YEL, stroke_width=3, stroke_linecap="round",
               stroke_linejoin="round")
    s.save(out("world/enemy_piece_%d.svg" % i))


def bullet():
    s = Svg(32, 12)
    glow = s.lin([(0, VOLT, 0), (0.6, VOLT, 0.6), (1, WHITE)], 0, 0, 100, 0)
    s.path("M0 6 L20 1 Q32 1 32 6 Q32 11 20 11 Z", fill=glow)
    s.path("M12 6 L22 3 Q29 3 29 6 Q29 9 22 9 Z", fill=WHITE)
    s.save(out("world/bullet.svg"))


def muzzle_flash():
    s = Svg(64, 48)
    outer = s.rad([(0, WHITE), (0.4, YEL_L), (1, ORA)], 8, 24, 60, user=True)
    s.poly([(2, 16), (18, 12), (26, 2), (32, 14), (62, 24), (32, 34), (26, 46), (18, 36), (2, 32)], fill=outer,
           stroke=ORA_D, stroke_width=2, stroke_linejoin="round")
    s.poly([(4, 20), (20, 18), (40, 24), (20, 30), (4, 28)], fill=WHITE, opacity=0.9)
    s.save(out("world/muzzle_flash.svg"))


def bound():
    s = Svg(96, 512)
    field = s.lin([(0, BLU, 0), (0.3, VOLT, 0.55), (0.5, WHITE, 0.85), (0.7, VOLT, 0.55), (1, BLU, 0)], 0, 0, 100, 0)
    s.rect(8, 0, 80, 480, fill=field)
    for y in range(16, 480, 48):
        s.rect(14, y, 68, 5, rx=2, fill=VOLT_L, opacity=0.5)
    rng = random.Random(2)
    d = "M48 0"
    y = 0
    while y < 470:
        y += rng.uniform(18, 34)
        d += " L%s %s" % (f(48 + rng.uniform(-22, 22)), f(min(y, 476)))
    s.path(d, fill="none", stroke=BLU, stroke_width=7, stroke_linejoin="round", opacity=0.5)
    s.path(d, fill="none", stroke=WHITE, stroke_width=3, stroke_linejoin="round")
    # emitter on the ground
    s.rect(6, 470, 84, 38, rx=8, fill=s.lin([(0, MET), (1, MET_DD)]), **ol(4))
    s.rect(18, 464, 60, 12, rx=4, fill=VOLT, **ol(3))
    for x in (22, 48, 74):
        s.circle(x, 492, 4, fill=YEL, **ol(2))
    s.save(out("world/bound.svg"))


def main():
    start_flag(); finish_flag()
    crate()
    for i in (1, 2, 3):
        crate_piece(i)
        barrel_piece(i)
    barrel()
    enemy_roller(); enemy_roller_big()
    for i in (1, 2, 3, 4):
        enemy_piece(i)
    bullet(); muzzle_flash(); bound()


if __name__ == "__main__":
    main()
