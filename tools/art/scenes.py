"""Full-screen pictures (menu, hangar, story screens) and the dialog portraits."""
import json
import math
import random
from svgkit import *

SW, SH = 1920, 1080


def ol(w=5, **kw):
    kw.update(stroke=INK, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")
    return kw


def rover(s, x, y, scale, chassis="scout_chassis", wheel="wheel_offroad", lv=2, flame=False, wheels=True):
    """An assembled rover from the game's own parts; (x, y) is the chassis' top left corner."""
    ap = json.load(open(out("rover/attach_points.json")))
    ch = ap["chassis"][chassis]
    k = ch["partScale"]
    parts = ap["parts"]

    def put(name, px, py, sc=1.0, pivot=(0, 0)):
        place(s, out("rover/%s.svg" % name), x + px * scale, y + py * scale, scale * sc, 0, pivot)
    ws = ch["wheelRadius"] / ap["wheels"][wheel]["tireRadius"]
    t = "turbo_%d" % lv
    if flame:
        put("turbo_flame", ch["slots"]["turbo"][0] - parts[t]["size"][0] * k, ch["slots"]["turbo"][1], k, (128, 24))
    for part in ("turbo", "motor", "stabilizer", "gun", "ram"):
        n = "%s_%d" % (part, min(lv, 3) if part == "stabilizer" else lv)
        sl = ch["slots"][part]
        put(n, sl[0], sl[1], k, parts[n]["pivot"])
    put(chassis, 0, 0)
    n = "battery_%d" % lv
    put(n, ch["slots"]["battery"][0], ch["slots"]["battery"][1], k, parts[n]["pivot"])
    for ax in ch["axles"] if wheels else ():
        w = ax["wheelRest"]
        put(wheel, w[0], w[1], ws, (64, 64))


def stars(s, rng, n, x0, y0, x1, y1, sparkle=8):
    for i in range(n):
        s.circle(rng.uniform(x0, x1), rng.uniform(y0, y1), rng.choice([1, 1.5, 2, 2.5, 3]), fill=WHITE,
                 opacity=rng.uniform(0.3, 1))
    for i in range(sparkle):
        x, y, r = rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(8, 16)
        s.poly(star_pts(x, y, r, r * 0.22, 4), fill=WHITE, opacity=0.9)


def soft_ellipse(s, cx, cy, rx, ry, col, op):
    g = s.rad([(0, col, op), (1, col, 0)], 0, 0, 1, user=True,
              transform="translate(%s %s) scale(%s %s)" % (f(cx), f(cy), f(rx), f(ry)))
    s.ellipse(cx, cy, rx, ry, fill=g)


def ringed_planet(s, cx, cy, r, tilt=-12, body=("#ffe2c2", "#f08aa8", "#6a3a8a"), ring_col=("#ffd3a8", "#b48cf0")):
    ring = s.lin([(0, ring_col[0]), (1, ring_col[1])], 0, 0, 100, 0)

    def half(a0, a1):
        for rr, wd, op in ((r * 1.75, r * 0.2, 0.9), (r * 1.5, r * 0.07, 0.7)):
            p = [(cx + rr * math.cos(math.radians(a)), cy + rr * 0.25 * math.sin(math.radians(a)))
                 for a in range(a0, a1 + 1, 6)]
            s.path(poly_d(rot_pts(p, cx, cy, tilt), close=False), fill="none", stroke=ring, stroke_width=wd,
                   opacity=op, stroke_linecap="round")
    half(180, 360)
    s.circle(cx, cy, r, fill=s.rad([(0, body[0]), (0.55, body[1]), (1, body[2])], 38, 30, 75))
    circ = circle_pts(cx, cy, r - 1, 64)
    for off, h, op in ((-0.5, 0.15, 0.45), (-0.1, 0.22, 0.3), (0.3, 0.12, 0.4)):
        band = rot_pts([(cx - 3 * r, cy + off * r), (cx + 3 * r, cy + off * r), (cx + 3 * r, cy + (off + h) * r),
                        (cx - 3 * r, cy + (off + h) * r)], cx, cy, tilt)
        c = clip_convex(band, circ)
        if c:
            s.path(poly_d(c), fill=body[2], opacity=op)
    s.circle(cx, cy, r, fill=s.rad([(0, "#000", 0), (0.7, "#000", 0), (1, "#120a3a", 0.5)], 30, 25, 85))
    half(0, 180)


def mesas(s, y, col, rng, count=5, hmin=80, hmax=200):
    p = [(0, y)]
    x = 0
    while x < SW:
        w = rng.uniform(160, 380)
        h = rng.uniform(hmin, hmax)
        gap = rng.uniform(80, 240)
        p += [(x + gap, y + rng.uniform(-10, 10)), (x + gap + 30, y - h), (x + gap + w - 30, y - h),
              (x + gap + w, y + rng.uniform(-10, 10))]
        x += gap + w
    p += [(SW + 200, y), (SW + 200, SH), (0, SH)]
    s.path(poly_d(p), fill=col)


# ------------------------------------------------------------------ portraits
def portrait_frame(s, c0, c1):
    s.circle(128, 134, 118, fill=INK, opacity=0.3)
    s.circle(128, 128, 118, fill=s.rad([(0, c0), (1, c1)], 50, 35, 70))
    s.circle(128, 128, 100, fill="none", stroke=WHITE, stroke_width=6, opacity=0.15)


def portrait_ring(s):
    s.circle(128, 128, 118, fill="none", **ol(8))


def clipped(s, pts_, **kw):
    c = clip_convex(pts_, circle_pts(128, 128, 117, 72))
    if len(c) >= 3:
        s.path(poly_d(c), **kw)


def ell(cx, cy, rx, ry, n=40, a0=0, a1=360):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def face(s, cx, cy, skin, skin_d, eye_col="#3a2a1a"):
    s.ellipse(cx - 44, cy + 6, 10, 14, fill=skin, **ol(4))
    s.ellipse(cx + 44, cy + 6, 10, 14, fill=skin, **ol(4))
    s.ellipse(cx, cy, 46, 54, fill=s.rad([(0, skin), (1, skin_d)], 40, 35, 75), **ol(5))
    for dx in (-17, 17):
        s.ellipse(cx + dx, cy - 2, 8, 10, fill=WHITE, stroke=INK, stroke_width=2.5)
        s.circle(cx + dx + 2, cy, 5, fill=eye_col)
        s.circle(cx + dx + 3.5, cy - 2, 1.8, fill=WHITE)
    s.path("M%s %s Q%s %s %s %s" % (f(cx - 4), f(cy + 10), f(cx + 2), f(cy + 20), f(cx + 6), f(cy + 12)), fill="none",
           stroke=skin_d, stroke_width=3.5, stroke_linecap="round")
    s.ellipse(cx - 28, cy + 20, 8, 5, fill="#ff8a8a", opacity=0.45)
    s.ellipse(cx + 28, cy + 20, 8, 5, fill="#ff8a8a", opacity=0.45)


def portrait_captain():
    s = Svg(256, 256)
    portrait_frame(s, "#6fa8ff", "#2a4fb0")
    # uniform with gold epaulettes
    body = [(20, 260), (34, 206), (80, 184), (176, 184), (222, 206), (236, 260)]
    clipped(s, body, fill="#26306e", **ol(5))
    clipped(s, [(100, 184), (128, 226), (156, 184)], fill=WHITE, **ol(4))
    clipped(s, [(118, 196), (128, 232), (138, 196)], fill=RED, stroke=INK, stroke_width=2)
    for x in (58, 198):
        s.ellipse(x, 196, 26, 10, fill=YEL, **ol(3.5))
    s.circle(88, 222, 6, fill=YEL, **ol(2.5))
    face(s, 128, 118, "#f6c9a0", "#d8946a")
    # grey beard and moustache
    s.path("M86 124 Q92 176 128 178 Q164 176 170 124 Q160 150 128 150 Q96 150 86 124 Z", fill="#e8eaf2", **ol(4))
    s.path("M104 140 Q116 130 128 138 Q140 130 152 140 Q140 148 128 143 Q116 148 104 140 Z", fill="#d0d4e2",
           **ol(3))
    s.path("M110 152 Q128 160 146 152", fill="none", stroke=INK, stroke_width=3, stroke_linecap="round")
    for dx in (-17, 17):
        s.path("M%d 104 L%d 100" % (128 + dx - 9, 128 + dx + 9), stroke="#c8ccd8", stroke_width=6, stroke_linecap="round")
    # peaked cap
    s.path("M74 92 Q78 46 128 44 Q178 46 182 92 Z", fill="#26306e", **ol(5))
    s.path("M70 92 L186 92 Q190 104 178 104 L78 104 Q66 104 70 92 Z", fill="#1a2050", **ol(4))
    s.rect(78, 82, 100, 10, fill=YEL, stroke=INK, stroke_width=2.5)
    s.poly(star_pts(128, 66, 12, 5, 5), fill=YEL, **ol(2.5))
    portrait_ring(s)
    s.save(out("ui/portrait_captain.svg"))


def portrait_engineer():
    s = Svg(256, 256)
    portrait_frame(s, "#ffc07a", "#e0603a")
    # ponytail behind the head
    s.path("M150 70 Q206 70 204 130 Q200 170 176 186 Q186 140 160 110 Z", fill="#3a2030", **ol(5))
    body = [(20, 260), (34, 208), (84, 186), (172, 186), (222, 208), (236, 260)]
    clipped(s, body, fill=ORA, **ol(5))
    clipped(s, [(84, 186), (96, 260), (160, 260), (172, 186), (150, 200), (106, 200)], fill="#2a7a9a", **ol(4))
    s.circle(110, 220, 5, fill=YEL, **ol(2))
    s.circle(146, 220, 5, fill=YEL, **ol(2))
    # wrench over the shoulder
    s.path("M190 250 L216 176", stroke=INK, stroke_width=16, stroke_linecap="round")
    s.path("M190 250 L216 176", stroke=MET, stroke_width=9, stroke_linecap="round")
    s.path("M206 168 Q204 150 220 146 L218 160 L230 164 L238 152 Q244 170 226 180 Z", fill=MET, **ol(4))
    face(s, 128, 124, "#c98b62", "#9a5e3a")
    s.path("M112 150 Q128 162 144 150", fill="none", stroke=INK, stroke_width=3.5, stroke_linecap="round")
    for x, y in ((100, 134), (106, 138), (150, 134), (156, 138)):
        s.circle(x, y, 1.8, fill="#7a4428")
    s.ellipse(150, 148, 7, 3, fill="#4a4a5a", opacity=0.35)
    # hair fringe and goggles on the forehead
    s.path("M80 110 Q76 58 128 56 Q182 58 176 110 Q166 82 140 80 Q118 96 80 110 Z", fill="#3a2030", **ol(5))
    s.path("M78 90 L178 90", stroke=INK, stroke_width=14, stroke_linecap="round")
    s.path("M78 90 L178 90", stroke="#5a4a3a", stroke_width=7, stroke_linecap="round")
    for x in (106, 150):
        s.circle(x, 88, 17, fill=MET, **ol(4))
        s.circle(x, 88, 11, fill=s.rad([(0, WHITE), (0.4, TEAL_L), (1, TEAL_D)], 35, 30, 70), stroke=INK,
                 stroke_width=2)
    portrait_ring(s)
    s.save(out("ui/portrait_engineer.svg"))


def portrait_robot():
    s = Svg(256, 256)
    portrait_frame(s, "#9af2c8", "#1f8f7a")
    body = [(30, 260), (44, 206), (94, 192), (162, 192), (212, 206), (226, 260)]
    clipped(s, body, fill=s.lin([(0, MET_L), (1, MET_D)]), **ol(5))
    clipped(s, [(104, 210), (152, 210), (152, 240), (104, 240)], fill="#23264a", **ol(3))
    for i, c in enumerate((GRN, YEL, RED)):
        s.circle(116 + i * 12, 225, 4, fill=c)
    s.rect(112, 170, 32, 26, fill=MET_DD, **ol(4))
    # antenna
    s.line(128, 60, 128, 34, stroke=INK, stroke_width=5)
    s.circle(128, 30, 9, fill=RED, **ol(4))
    s.circle(125, 27, 3, fill=WHITE, opacity=0.8)
    # head
    s.rect(64, 58, 128, 118, rx=34, fill=s.lin([(0, WHITE), (0.5, MET_L), (1, MET)]), **ol(6))
    s.rect(50, 96, 16, 40, rx=6, fill=MET_D, **ol(4))
    s.rect(190, 96, 16, 40, rx=6, fill=MET_D, **ol(4))
    s.rect(80, 78, 96, 64, rx=22, fill="#1a1d3a", **ol(4))
    for x in (106, 150):
        s.circle(x, 108, 15, fill=s.rad([(0, WHITE), (0.35, VOLT), (1, TEAL_D)], 40, 35, 70))
        s.circle(x + 4, 104, 4, fill=WHITE)
    s.path("M100 130 Q128 140 156 130", fill="none", stroke=VOLT, stroke_width=4, stroke_linecap="round")
    s.rect(84, 152, 88, 12, rx=6, fill=MET_D)
    for x in range(92, 170, 12):
        s.rect(x, 154, 6, 8, rx=2, fill="#1a1d3a")
    s.path("M80 70 Q128 60 176 70", fill="none", stroke=WHITE, stroke_width=5, opacity=0.7, stroke_linecap="round")
    portrait_ring(s)
    s.save(out("ui/portrait_robot.svg"))


# ------------------------------------------------------------------ hangar
def hangar_interior(s, rng, lit=True):
    wall = s.lin([(0, "#2a2f55"), (0.6, "#3b4275"), (1, "#4a5288")])
    s.rect(0, 0, SW, SH, fill=wall)
    for x in range(0, SW + 1, 160):
        s.rect(x, 120, 6, 640, fill="#23284a")
    for y in (260, 420, 580):
        s.rect(0, y, SW, 4, fill="#23284a", opacity=0.8)
    # roof truss
    s.rect(0, 0, SW, 120, fill="#1c2040")
    for x in range(0, SW, 120):
        s.path("M%d 110 L%d 20 L%d 110" % (x, x + 60, x + 120), fill="none", stroke="#3a4070", stroke_width=10)
    s.rect(0, 104, SW, 18, fill="#3a4070", **ol(4))
    s.rect(0, 12, SW, 14, fill="#3a4070", **ol(4))
    # big hangar door behind the rover
    dx0, dx1, dy0, dy1 = 560, 1360, 200, 800
    s.rect(dx0 - 30, dy0 - 30, dx1 - dx0 + 60, dy1 - dy0 + 30, fill="#1c2040", **ol(5))
    for i in range(int((dx1 - dx0 + 60) / 40) + 1):
        x = dx0 - 30 + i * 40
        s.path("M%d %d L%d %d L%d %d L%d %d Z" % (x, dy0 - 30, x + 20, dy0 - 30, x + 8, dy0 - 8, x - 12, dy0 - 8),
               fill=YEL)
    door = s.lin([(0, "#5a6498"), (1, "#3a4275")])
    s.rect(dx0, dy0, dx1 - dx0, dy1 - dy0, fill=door, **ol(4))
    for y in range(dy0 + 40, dy1, 40):
        s.line(dx0, y, dx1, y, stroke="#2a3060", stroke_width=4)
        s.line(dx0, y + 4, dx1, y + 4, stroke="#7a84b8", stroke_width=2, opacity=0.5)
    s.rect(dx0 + 320, dy0 + 60, 160, 70, rx=10, fill="#1c2040", **ol(4))
    s.path("M%d %d L%d %d L%d %d L%d %d L%d %d L%d %d Z" % (
        dx0 + 408, dy0 + 70, dx0 + 386, dy0 + 100, dx0 + 400, dy0 + 100, dx0 + 392, dy0 + 122, dx0 + 418, dy0 + 92,
        dx0 + 404, dy0 + 92), fill=VOLT)
    # lamps with light cones
    for x in (360, 960, 1560):
        s.line(x, 120, x, 170, stroke=INK, stroke_width=4)
        s.path("M%d 170 L%d 170 L%d 200 L%d 200 Z" % (x - 20, x + 20, x + 44, x - 44), fill=MET_D, **ol(4))
        if lit:
            s.poly([(x - 44, 200), (x + 44, 200), (x + 260, 860), (x - 260, 860)], fill="#fff4c8", opacity=0.1)
            s.ellipse(x, 202, 40, 8, fill="#fff4c8")
    # tool wall on the left
    s.rect(80, 300, 360, 300, rx=12, fill="#31386a", **ol(4))
    for i in range(6):
        x = 120 + i * 52
        s.line(x, 320, x, 340, stroke=INK, stroke_width=3)
    s.path("M120 340 L120 460", stroke=MET, stroke_width=10, stroke_linecap="round")
    s.path("M108 462 Q104 486 120 490 Q136 486 132 462 Z", fill=MET, **ol(3))
    s.path("M172 340 L172 470", stroke=RED, stroke_width=10, stroke_linecap="round")
    s.path("M224 340 L224 420", stroke=MET, stroke_width=8, stroke_linecap="round")
    s.circle(224, 440, 22, fill="none", stroke=MET, stroke_width=8)
    s.rect(262, 350, 40, 110, rx=8, fill=YEL, **ol(3))
    s.rect(320, 340, 90, 40, rx=6, fill=TEAL, **ol(3))
    s.rect(320, 400, 90, 40, rx=6, fill=ORA, **ol(3))
    s.rect(320, 460, 90, 40, rx=6, fill=PUR, **ol(3))
    # crates and barrels on the right
    place(s, out("world/crate.svg"), 1560, 640, 1.2)
    place(s, out("world/crate.svg"), 1720, 640, 1.2)
    place(s, out("world/crate.svg"), 1640, 488, 1.2)
    place(s, out("world/barrel.svg"), 1460, 652, 1.15)
    # floor
    fl = s.lin([(0, "#4a4f7a"), (1, "#23264a")])
    s.rect(0, 800, SW, 280, fill=fl)
    s.line(0, 800, SW, 800, stroke=INK, stroke_width=6)
    for x in range(-400, SW + 400, 160):
        s.line(SW / 2 + (x - SW / 2) * 0.6, 800, x, SH, stroke="#2a2f55", stroke_width=3)
    for i in range(24):
        x = i * 80
        s.path("M%d 808 L%d 808 L%d 828 L%d 828 Z" % (x, x + 40, x + 28, x - 12), fill=YEL, opacity=0.8)
    # the turntable the rover stands on
    s.ellipse(960, 880, 420, 70, fill="#1c2040", **ol(5))
    s.ellipse(960, 870, 400, 60, fill=s.lin([(0, "#7a84b8"), (1, "#4a5288")]), **ol(4))
    s.ellipse(960, 870, 300, 42, fill="none", stroke=VOLT, stroke_width=4, opacity=0.7)


def hangar_bg():
    s = Svg(SW, SH)
    hangar_interior(s, random.Random(4))
    s.save(out("ui/hangar_bg.svg"))


# ------------------------------------------------------------------ menu
# The main menu's moving parts, in the menu picture's own px: the rover stands on the ledge with its
# wheels' lowest point on MENU_GROUND, the ringed planet turns about its centre.
MENU_STARS_H = 440
MENU_PLANET = (1500, 380, 150)
MENU_ROVER = (1330, 668, 1.25)       # chassis top left and scale
MENU_ROVER_BOX = (1230, 590, 690, 290)  # x, y, w, h of the rover body's picture
MENU_GROUND = (1520, 863)


def menu_scene(s, rng, stars_to, planet_to, rover_to):
    """The menu picture; its stars, planet and rover go to the Svgs given (the menu's own, or layers)."""
    s.rect(0, 0, SW, SH, fill=s.lin([(0, "#2a1f66"), (0.5, "#a2408e"), (0.8, "#ff7a5a"), (1, "#ffc27a")]))
    stars(stars_to, rng, 90, 0, 0, SW, 420, 10)
    soft_ellipse(s, 1500, 600, 700, 420, "#ffd2a0", 0.45)
    ringed_planet(planet_to, *MENU_PLANET)
    s.circle(300, 200, 40, fill="#f6c9d8", opacity=0.8)
    mesas(s, 780, "#b8608e", rng, hmin=90, hmax=200)
    mesas(s, 880, "#8c3448", rng, hmin=60, hmax=140)
    # foreground ledge and the rover on it
    ledge = smooth_d([(-40, 1000), (300, 930), (900, 960), (1200, 900), (1420, 860), (1900, 850), (1990, 870),
                      (1990, 1120), (-40, 1120)], t=0.3)
    s.path(ledge, fill=s.lin([(0, "#c9553a"), (1, "#6e2a44")]), **ol(6))
    s.path(smooth_d([(1200, 912), (1420, 872), (1900, 862)], close=False, t=0.3), fill="none", stroke="#ffb07a",
           stroke_width=8, opacity=0.7, stroke_linecap="round")
    x, y, sc = MENU_ROVER
    rover(rover_to, x, y, sc, "scout_chassis", "wheel_offroad", 3, wheels=rover_to is s)
    soft_ellipse(rover_to, 1720, 770, 180, 40, "#d9fdff", 0.35)
    vig = s.rad([(0, "#000", 0), (0.75, "#000", 0), (1, "#0a0620", 0.6)], 0, 0, 1, user=True,
                transform="translate(960 540) scale(1150 760)")
    s.rect(0, 0, SW, SH, fill=vig)


def save_piece(src, elements, x0, y0, w, h, path):
    """Some of a drawing's elements as a picture of their own: the box at (x0, y0) of size w x h."""
    p = Svg(w, h)
    p.defs = list(src.defs)
    p.g(transform="translate(%s %s)" % (f(-x0), f(-y0)))
    for e in elements:
        p.add(e)
    p.end()
    p.save(path)


def menu_bg():
    # The whole menu picture (the level map, options and loader screens show it still).
    s = Svg(SW, SH)
    menu_scene(s, random.Random(12), s, s, s)
    s.save(out("ui/menu_bg.svg"))


def menu_layers():
    # The main menu shows the same picture in layers: the sky without its stars, planet and rover, and
    # those as pictures of their own that move (stars twinkle in two sets, the ring sways, the wheels turn).
    sky, st, pl, rv = Svg(SW, SH), Svg(SW, SH), Svg(SW, SH), Svg(SW, SH)
    menu_scene(sky, random.Random(12), st, pl, rv)
    sky.save(out("ui/menu_sky.svg"))
    save_piece(st, st.body[0::2], 0, 0, SW, MENU_STARS_H, out("ui/menu_stars_a.svg"))
    save_piece(st, st.body[1::2], 0, 0, SW, MENU_STARS_H, out("ui/menu_stars_b.svg"))
    cx, cy, r = MENU_PLANET
    save_piece(pl, pl.body[:2], cx - 300, cy - 150, 600, 300, out("ui/menu_ring_back.svg"))
    save_piece(pl, pl.body[2:-2], cx - r - 4, cy - r - 4, 2 * r + 8, 2 * r + 8, out("ui/menu_planet.svg"))
    save_piece(pl, pl.body[-2:], cx - 300, cy - 150, 600, 300, out("ui/menu_ring_front.svg"))
    save_piece(rv, rv.body, *MENU_ROVER_BOX, out("ui/menu_rover.svg"))


# ------------------------------------------------------------------ story
def ring_half(s, c, sc, front):
    """The habitat ring seen edge-on: the back half goes behind the hull, the front half over it."""
    a0, a1 = (-90, 90) if front else (90, 270)
    p = [(c[0] + 60 * sc * math.cos(math.radians(a)), c[1] + 150 * sc * math.sin(math.radians(a)))
         for a in range(a0, a1 + 1, 10)]
    d = poly_d(p, close=False)
    s.path(d, fill="none", stroke=INK, stroke_width=38 * sc, stroke_linecap="round")
    s.path(d, fill="none", stroke=MET_L if front else MET, stroke_width=26 * sc, stroke_linecap="round")
    s.path(d, fill="none", stroke=VOLT, stroke_width=5 * sc, opacity=0.7)


def colony_ship(s, x, y, sc):
    """Side view of the colony ship facing right, (x, y) its nose-height centre line start (rear)."""
    def P(px, py):
        return (x + px * sc, y + py * sc)
    hull = s.lin([(0, WHITE), (0.45, MET_L), (1, MET_D)])
    # engine flames
    for dy in (-50, 0, 50):
        fl = s.lin([(0, BLU, 0), (0.6, VOLT, 0.9), (1, WHITE)], 0, 0, 100, 0)
        a, b = P(-260, dy - 22), P(0, dy + 22)
        s.path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(b[0]), f(a[1]), f(b[0] - 100 * sc), f(a[1]), f(a[0] + 80 * sc), f(y + dy * sc), f(a[0]), f(y + dy * sc),
            f(a[0] + 80 * sc), f(y + dy * sc), f(b[0] - 100 * sc), f(b[1]), f(b[0]), f(b[1])), fill=fl)
    for dy in (-50, 0, 50):
        s.rect(x - 30 * sc, y + (dy - 22) * sc, 60 * sc, 44 * sc, rx=8 * sc, fill=MET_D, **ol(5))
    # solar wings
    for sign in (-1, 1):
        p = [P(160, sign * 60), P(260, sign * 60), P(200, sign * 200), P(120, sign * 200)]
        s.poly(p, fill="#2a4fb0", **ol(5))
        for k in range(1, 4):
            a = P(160 - 10 * k, sign * (60 + 35 * k))
            b = P(260 - 15 * k, sign * (60 + 35 * k))
            s.line(a[0], a[1], b[0], b[1], stroke=BLU_L, stroke_width=3, opacity=0.7)
    ring_half(s, P(400, 0), sc, False)
    # hull
    body = [P(20, -90), P(620, -90), P(820, -40), P(880, 0), P(820, 40), P(620, 90), P(20, 90)]
    s.path(smooth_d(body, t=0.15), fill=hull, **ol(6))
    s.path(poly_d([P(40, 20), P(800, 20), P(780, 36), P(40, 36)]), fill=TEAL)
    s.path(poly_d([P(40, 44), P(760, 44), P(740, 52), P(40, 52)]), fill=YEL)
    for i in range(14):
        c = P(80 + i * 44, -40)
        s.circle(c[0], c[1], 10 * sc, fill="#2b6f9e", stroke=INK, stroke_width=3)
        s.circle(c[0] - 3 * sc, c[1] - 3 * sc, 3 * sc, fill=WHITE, opacity=0.8)
    cp = [P(700, -60), P(800, -34), P(830, -8), P(720, -8)]
    s.poly(cp, fill="#184a78", **ol(4))
    s.poly([P(712, -52), P(760, -40), P(730, -16)], fill=WHITE, opacity=0.4)
    ring_half(s, P(400, 0), sc, True)
    s.path("M%s %s L%s %s" % (f(P(90, -80)[0]), f(P(90, -80)[1]), f(P(600, -80)[0]), f(P(600, -80)[1])),
           stroke=WHITE, stroke_width=6, opacity=0.8, stroke_linecap="round")


def story_1():
    s = Svg(SW, SH)
    s.rect(0, 0, SW, SH, fill=s.lin([(0, "#070a26"), (0.6, "#1b1f5a"), (1, "#3a2a7a")]))
    rng = random.Random(21)
    soft_ellipse(s, 1400, 300, 600, 260, "#b45cc8", 0.35)
    soft_ellipse(s, 500, 200, 500, 200, "#3a8ad8", 0.3)
    stars(s, rng, 220, 0, 0, SW, SH, 16)
    # the desert planet below
    soft_ellipse(s, 420, 1260, 1000, 700, "#ff9a5a", 0.45)
    s.circle(420, 1380, 700, fill=s.rad([(0, "#ffb36b"), (0.6, "#d8663f"), (1, "#7a2e3a")], 45, 20, 70))
    for r, op in ((640, 0.2), (560, 0.15)):
        s.path("M%s %s A%s %s 0 0 1 %s %s" % (f(420 - r), f(1380), f(r), f(r * 0.9), f(420 + r), f(1380)),
               fill="none", stroke="#8a3427", stroke_width=26, opacity=op)
    ringed_planet(s, 1640, 180, 70, body=("#d9f0ff", "#7cc4f2", "#3b6fb6"), ring_col=("#e8f6ff", "#7f8fd8"))
    colony_ship(s, 700, 460, 1.0)
    s.save(out("ui/story_1.svg"))


def smoke(s, x, y, rng, n=7, col="#5a4a66"):
    for i in range(n):
        r = 40 + i * 14
        cx = x + i * 26 + rng.uniform(-20, 20)
        cy = y - i * 70
        s.circle(cx, cy, r, fill=col, opacity=max(0.15, 0.75 - i * 0.09), **ol(4))


def story_2():
    s = Svg(SW, SH)
    s.rect(0, 0, SW, SH, fill=s.lin([(0, "#3a2a7a"), (0.45, "#c2478a"), (0.75, "#ff8a5b"), (1, "#ffd27a")]))
    rng = random.Random(22)
    stars(s, rng, 40, 0, 0, SW, 300, 4)
    s.circle(1500, 560, 140, fill="#fff0a8", opacity=0.9)
    soft_ellipse(s, 1500, 560, 420, 300, "#ffd27a", 0.4)
    mesas(s, 760, "#b8608e", rng, hmin=100, hmax=230)
    mesas(s, 840, "#b84a3a", rng, hmin=60, hmax=150)
    s.path(smooth_d([(-40, 860), (500, 820), (1000, 870), (1500, 830), (1990, 860), (1990, 1120), (-40, 1120)],
                    t=0.3), fill=s.lin([(0, "#e89a4e"), (1, "#b84a3a")]), **ol(6))
    # skid trail
    s.path("M200 930 Q600 900 860 880", fill="none", stroke="#8a3427", stroke_width=26, opacity=0.5,
           stroke_linecap="round")
    # crashed ship, nose into the sand
    s.g(transform="translate(1060 760) rotate(16)")
    hull = s.lin([(0, WHITE), (0.45, MET_L), (1, MET_D)])
    s.path(smooth_d([(-420, -80), (160, -80), (300, -30), (340, 20), (300, 70), (-420, 80)], t=0.15), fill=hull,
           **ol(6))
    s.rect(-420, 10, 700, 16, fill=TEAL)
    for i in range(9):
        s.circle(-360 + i * 56, -36, 11, fill="#2b6f9e", stroke=INK, stroke_width=3)
    s.poly([(-160, -80), (-80, -200), (-20, -200), (-60, -80)], fill="#2a4fb0", **ol(5))
    s.poly([(-430, -70), (-470, -40), (-470, 40), (-430, 70)], fill=MET_DD, **ol(5))
    s.poly([(-300, -80), (-280, -104), (-240, -96), (-250, -80)], fill=MET_DD, **ol(4))
    s.end()
    # sand heaped over the nose
    s.path(smooth_d([(1180, 900), (1300, 820), (1420, 830), (1500, 900)], t=0.3), fill="#e89a4e", **ol(5))
    # fire and smoke
    smoke(s, 720, 610, rng)
    smoke(s, 980, 640, rng, 6, "#6a5a76")
    for x, y, sc in ((760, 700, 1.0), (1000, 740, 0.8)):
        s.poly(star_pts(x, y, 70 * sc, 34 * sc, 7, jitter=[1, 0.8, 1.1]), fill=ORA, **ol(4))
        s.poly(star_pts(x, y + 6, 40 * sc, 20 * sc, 6), fill=YEL_L)
    # debris on the sand
    for i, (x, y, a) in enumerate(((420, 920, 20), (560, 960, -30), (1600, 950, 50), (1720, 910, -10))):
        place(s, out("rover/debris_%d.svg" % (i % 6 + 1)), x, y, 0.9, a, (40, 24))
    s.save(out("ui/story_2.svg"))


def story_3():
    s = Svg(SW, SH)
    rng = random.Random(23)
    hangar_interior(s, rng)
    # overhead robot arms working on the rover
    for x0, side in ((700, -1), (1240, 1)):
        s.rect(x0 - 40, 120, 80, 40, rx=8, fill=MET_DD, **ol(4))
        j1 = (x0, 160)
        j2 = (x0 + side * -60, 360)
        j3 = (x0 + side * -140, 480)
        for a, b, w in ((j1, j2, 34), (j2, j3, 26)):
            s.line(a[0], a[1], b[0], b[1], stroke=INK, stroke_width=w + 10, stroke_linecap="round")
            s.line(a[0], a[1], b[0], b[1], stroke=YEL, stroke_width=w, stroke_linecap="round")
        for j in (j1, j2, j3):
            s.circle(j[0], j[1], 18, fill=MET, **ol(4))
        tip = (j3[0] + side * -30, j3[1] + 60)
        s.line(j3[0], j3[1], tip[0], tip[1], stroke=INK, stroke_width=12, stroke_linecap="round")
        s.poly(star_pts(tip[0], tip[1] + 10, 40, 10, 6), fill="#fff4a0", opacity=0.9)
        for k in range(8):
            a = math.radians(rng.uniform(200, 340))
            L = rng.uniform(30, 90)
            s.line(tip[0], tip[1] + 10, tip[0] + L * math.cos(a) * -1, tip[1] + 10 - L * math.sin(a) * -1,
                   stroke=YEL_L, stroke_width=3, stroke_linecap="round")
    rover(s, 960 - 2.1 * 150, 872 - 2.1 * 156, 2.1, "scout_chassis", "wheel_basic", 1)
    s.save(out("ui/story_3.svg"))


def mini_roller(s, x, y, r, shell, big):
    """A distant enemy: the same look as the level sprite, drawn with shared gradients to keep the file small."""
    s.circle(x, y - r, r, fill=shell, **ol(max(2, r * 0.09)))
    ex, ey, er = x - r * 0.22, y - r * 1.1, r * 0.42
    s.circle(ex, ey, er, fill=INK2)
    s.circle(ex, ey, er * 0.75, fill=WHITE)
    s.circle(ex - er * 0.2, ey, er * 0.4, fill="#ff6a3a")
    s.circle(ex - er * 0.22, ey, er * 0.17, fill=INK)
    lid = clip_convex([(ex - 2 * er, ey - 2 * er), (ex + 2 * er, ey - 2 * er), (ex + 2 * er, ey - er * 0.8),
                       (ex - 2 * er, ey - er * 0.2)], circle_pts(ex, ey, er * 0.76, 20))
    if lid:
        s.path(poly_d(lid), fill=INK2)
    if big:
        s.rect(x - r * 0.95, y - r * 0.75, r * 1.9, r * 0.3, fill=MET_DD)


def story_4():
    s = Svg(SW, SH)
    s.rect(0, 0, SW, SH, fill=s.lin([(0, "#1a1038"), (0.55, "#6a2450"), (0.85, "#d8463a"), (1, "#ff9a5a")]))
    rng = random.Random(24)
    stars(s, rng, 60, 0, 0, SW, 400, 5)
    s.circle(420, 300, 90, fill="#ffd0c0", opacity=0.85)
    purple = s.rad([(0, "#ff9ad0"), (0.35, PUR), (1, PUR_D)], 35, 28, 80)
    red = s.rad([(0, "#ff9a9a"), (0.35, RED), (1, RED_D)], 35, 28, 80)
    dust = s.rad([(0, "#c8a0a0", 0.4), (1, "#c8a0a0", 0)], 50, 50, 50)
    for k, (y, col) in enumerate(((640, "#7a2e4a"), (760, "#5a2040"), (900, "#3a1530"))):
        p = [(x, y + 60 * math.sin(x / (260 + 80 * k) + k)) for x in range(-40, SW + 81, 40)]
        s.path(poly_d(p + [(SW + 80, SH), (-40, SH)]), fill=col)
        s.path(poly_d(p, close=False), fill="none", stroke=INK, stroke_width=4 + k)
        n = [13, 9, 5][k]
        for i in range(n):
            x = 80 + i * (SW - 160) / max(1, n - 1) + rng.uniform(-40, 40)
            j = min(range(len(p)), key=lambda q: abs(p[q][0] - x))
            y = p[j][1] + 4
            big = rng.random() < 0.3
            s.ellipse(x + 50 * (k + 1) * 0.4, y - 4, 70 * (k + 1) * 0.45, 14 * (k + 1) * 0.45, fill=dust)
            if k < 2:
                mini_roller(s, x, y, (24, 40)[k] * (1.4 if big else 1.0), red if big else purple, big)
            else:
                name, size = ("enemy_roller_big", 192) if big else ("enemy_roller", 128)
                place(s, out("world/%s.svg" % name), x, y, 1.2 if big else 1.3, 0, (size / 2, size - 6))
    s.save(out("ui/story_4.svg"))


def main():
    portrait_captain(); portrait_engineer(); portrait_robot()
    hangar_bg(); menu_bg()
    story_1(); story_2(); story_3(); story_4()
    menu_layers()


if __name__ == "__main__":
    main()
