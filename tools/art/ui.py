"""Interface art: pedals, HUD gauges, windows, buttons, icons, menu tiles."""
import math
from svgkit import *

BTN = {
    "green": (GRN_L, GRN, GRN_D, "#17693a"),
    "blue": (BLU_L, BLU, BLU_D, "#143f9a"),
    "red": (RED_L, RED, RED_D, "#7e1530"),
    "gray": ("#e4e8f0", "#a9b2c4", "#6f7990", "#464d63"),
    "yellow": (YEL_L, YEL, YEL_D, "#a95a12"),
    "purple": (PUR_L, PUR, PUR_D, "#3a1d86"),
    "orange": (ORA_L, ORA, ORA_D, "#8a2e10"),
    "teal": (TEAL_L, TEAL, TEAL_D, "#0b5566"),
}


def ol(w=5, **kw):
    kw.update(stroke=INK, stroke_width=w, stroke_linejoin="round", stroke_linecap="round")
    return kw


def raised(s, x, y, w, h, r, col, pressed=False, lip=8, outline_w=5):
    """A chunky button face on a darker base: the base shows below the face unless pressed."""
    L, M, D, B = BTN[col]
    dy = lip - 2 if pressed else 0
    s.rect(x, y + lip, w, h - lip, rx=r, fill=B, **ol(outline_w))
    face = s.lin([(0, D if pressed else L), (0.5, M), (1, D)])
    s.rect(x, y + dy, w, h - lip, rx=r, fill=face, **ol(outline_w))
    if not pressed:
        gl = s.lin([(0, WHITE, 0.55), (1, WHITE, 0.05)])
        s.rect(x + r * 0.5, y + 6, w - r, (h - lip) * 0.36, rx=min(r * 0.7, (h - lip) * 0.18), fill=gl)
    return dy


def button(col):
    s = Svg(320, 96)
    raised(s, 4, 4, 312, 88, 30, col)
    s.save(out("ui/button_%s.svg" % col))


def button_round():
    s = Svg(128, 128)
    L, M, D, B = BTN["yellow"]
    s.circle(64, 70, 56, fill=B, **ol(5))
    s.circle(64, 62, 56, fill=s.lin([(0, L), (0.5, M), (1, D)]), **ol(5))
    s.ellipse(64, 36, 36, 18, fill=s.lin([(0, WHITE, 0.6), (1, WHITE, 0.05)]))
    s.save(out("ui/button_round.svg"))


# ------------------------------------------------------------- glyphs
def glyph(s, d, w=10, fill=WHITE):
    s.path(d, fill=fill, **ol(w))


def stroke_glyph(s, d, w=12, col=WHITE, ink=8):
    s.path(d, fill="none", stroke=INK, stroke_width=w + 2 * ink, stroke_linecap="round", stroke_linejoin="round")
    s.path(d, fill="none", stroke=col, stroke_width=w, stroke_linecap="round", stroke_linejoin="round")


def shadow(s, d, dy=5):
    s.path(d, fill=INK, opacity=0.25, transform="translate(0 %d)" % dy)


def icon(name, draw, size=96):
    s = Svg(size, size)
    draw(s)
    s.save(out("ui/icon_%s.svg" % name))


def i_play(s):
    d = "M32 18 L78 44 Q84 48 78 52 L32 78 Q26 81 26 74 L26 22 Q26 15 32 18 Z"
    shadow(s, d)
    glyph(s, d, 8)


def i_next(s):
    for dx in (0, 30):
        d = "M%d 22 L%d 48 L%d 74" % (22 + dx, 48 + dx, 22 + dx)
        stroke_glyph(s, d, 14, ink=5)


def i_close(s):
    stroke_glyph(s, "M26 26 L70 70 M70 26 L26 70", 16, ink=5)


def i_restart(s):
    a = [(48 + 28 * math.cos(math.radians(t)), 50 + 28 * math.sin(math.radians(t))) for t in range(-60, 215, 15)]
    d = poly_d(a, close=False)
    stroke_glyph(s, d, 13, ink=5)
    ex, ey = a[0]
    tip = [(ex + 16, ey - 18), (ex + 8, ey + 14), (ex - 20, ey - 2)]
    glyph(s, poly_d(tip), 5)


def i_home(s):
    d = "M48 14 L86 46 L76 46 L76 82 L58 82 L58 60 L38 60 L38 82 L20 82 L20 46 L10 46 Z"
    shadow(s, d)
    s.rect(64, 16, 12, 24, fill=WHITE, **ol(6))
    glyph(s, d, 8)


def i_settings(s):
    p = gear_pts(48, 48, 40, 30, 8, 8)
    d = poly_d(p) + " M62 48 A14 14 0 1 0 34 48 A14 14 0 1 0 62 48 Z"
    s.path(d, fill=INK, opacity=0.25, transform="translate(0 5)", fill_rule="evenodd")
    s.path(d, fill=WHITE, fill_rule="evenodd", **ol(6))


def i_music(s):
    d = "M34 22 L80 12 L80 66 A12 10 0 1 1 70 56 L70 30 L44 36 L44 74 A12 10 0 1 1 34 64 Z"
    shadow(s, d)
    glyph(s, d, 6)


def i_sfx(s):
    d = "M12 36 L30 36 L52 16 L52 80 L30 60 L12 60 Z"
    shadow(s, d)
    glyph(s, d, 7)
    stroke_glyph(s, "M64 36 Q72 48 64 60", 7, ink=4)
    stroke_glyph(s, "M74 26 Q90 48 74 70", 7, ink=4)


def i_lock(s):
    stroke_glyph(s, "M32 44 L32 32 Q32 14 48 14 Q64 14 64 32 L64 44", 10, MET_L, 5)
    g = s.lin([(0, YEL_L), (0.5, YEL), (1, YEL_D)])
    s.rect(18, 40, 60, 46, rx=10, fill=g, **ol(6))
    s.rect(24, 44, 48, 8, rx=4, fill=WHITE, opacity=0.45)
    s.circle(48, 60, 7, fill=INK)
    s.rect(45, 62, 6, 14, rx=3, fill=INK)


def i_check(s):
    stroke_glyph(s, "M18 50 L40 72 L80 26", 16, GRN, 6)
    s.path("M22 46 L40 64 L76 24", fill="none", stroke=WHITE, stroke_width=4, opacity=0.5, stroke_linecap="round")


def i_star(s):
    p = star_pts(48, 50, 44, 20, 5)
    d = smooth_d(p, t=0.12)
    shadow(s, d, 4)
    g = s.lin([(0, "#fff2a0"), (0.5, YEL), (1, ORA)])
    s.path(d, fill=g, **ol(6))
    s.path(smooth_d(star_pts(44, 42, 22, 10, 5), t=0.1), fill=WHITE, opacity=0.35)


def i_credit(s):
    s.circle(48, 52, 40, fill="#a95a12", **ol(5))
    g = s.rad([(0, "#fff2a0"), (0.55, YEL), (1, YEL_D)], 38, 32, 70)
    s.circle(48, 46, 40, fill=g, **ol(5))
    s.circle(48, 46, 31, fill="none", stroke="#d4871c", stroke_width=4)
    # the letters C and R as strokes
    c = [(40 + 13 * math.cos(math.radians(t)), 46 + 14 * math.sin(math.radians(t))) for t in range(50, 311, 20)]
    s.path(poly_d(c, close=False), fill="none", stroke="#8a4410", stroke_width=7, stroke_linecap="round")
    s.path("M56 60 L56 32 L64 32 Q72 32 72 39 Q72 46 64 46 L58 46 L72 60", fill="none", stroke="#8a4410",
           stroke_width=7, stroke_linecap="round", stroke_linejoin="round")
    s.path("M22 36 Q30 18 50 14", fill="none", stroke=WHITE, stroke_width=5, opacity=0.6, stroke_linecap="round")


def i_garage(s):
    d = "M8 40 L48 12 L88 40 L88 86 L8 86 Z"
    shadow(s, d)
    g = s.lin([(0, TEAL_L), (1, TEAL_D)])
    s.path(d, fill=g, **ol(6))
    s.rect(20, 46, 56, 40, fill=MET_L, **ol(4))
    for y in (56, 66, 76):
        s.line(22, y, 74, y, stroke=MET_D, stroke_width=3)
    s.circle(48, 30, 6, fill=YEL, **ol(3))


# ------------------------------------------------------------- pedals
def pedal(name, col, icon_fn, w, h, round_=False):
    for pressed in (False, True):
        s = Svg(w, h)
        if round_:
            L, M, D, B = BTN[col]
            dy = 8 if pressed else 0
            s.ellipse(w / 2, h - 10, w * 0.38, 8, fill=INK, opacity=0.2 if pressed else 0.3)
            s.circle(w / 2, h / 2 + 8, w / 2 - 8, fill=B, **ol(6))
            s.circle(w / 2, h / 2 + dy, w / 2 - 8, fill=s.lin([(0, D if pressed else L), (0.5, M), (1, D)]), **ol(6))
            s.circle(w / 2, h / 2 + dy, w / 2 - 22, fill="none", stroke=WHITE, stroke_width=4, opacity=0.3)
            if not pressed:
                s.ellipse(w / 2, h / 2 - w * 0.22, w * 0.26, w * 0.12, fill=WHITE, opacity=0.35)
            s.g(transform="translate(%s %s)" % (f(w / 2 - 48), f(h / 2 - 48 + dy)))
            icon_fn(s)
            s.end()
        else:
            s.ellipse(w / 2, h - 10, w * 0.42, 9, fill=INK, opacity=0.2 if pressed else 0.3)
            dy = raised(s, 8, 8, w - 16, h - 16, 34, col, pressed, lip=14, outline_w=6)
            # rubber grip ridges
            for i in range(5):
                y = 50 + i * (h - 120) / 4 + dy
                s.rect(30, y, w - 60, 12, rx=6, fill=INK, opacity=0.22)
            s.g(transform="translate(%s %s)" % (f(w / 2 - 48), f(h / 2 - 56 + dy)))
            icon_fn(s)
            s.end()
        s.save(out("ui/%s%s.svg" % (name, "_pressed" if pressed else "")))


def p_gas(s):
    for dx in (0, 28):
        stroke_glyph(s, "M%d 24 L%d 48 L%d 72" % (22 + dx, 46 + dx, 22 + dx), 13, ink=5)


def p_brake(s):
    for dx in (0, 28):
        stroke_glyph(s, "M%d 24 L%d 48 L%d 72" % (74 - dx, 50 - dx, 74 - dx), 13, ink=5)


def p_turbo(s):
    d = "M48 8 C66 30 74 44 70 62 C66 80 56 88 48 88 C38 88 26 80 24 62 C22 48 32 40 36 28 C42 38 44 44 48 46 Z"
    glyph(s, d, 6, fill=YEL)
    s.path("M48 46 C56 56 60 66 56 76 C54 82 50 84 48 84 C42 84 38 78 38 70 C38 62 44 58 48 46 Z", fill=WHITE)


def rot_arrow(s, cw):
    """A curved arrow over the top of a little rover, turning it nose-up (back) or nose-down (forward)."""
    ang = -20 if not cw else 20
    s.g(transform="rotate(%d 48 64)" % ang)
    s.path("M26 62 L34 54 L58 53 L66 60 L70 61 L70 68 L26 68 Z", fill=WHITE, **ol(4))
    s.circle(35, 70, 6, fill=INK)
    s.circle(62, 70, 6, fill=INK)
    s.end()
    span = range(200, 341, 10)
    a = [(48 + 34 * math.cos(math.radians(t)), 54 + 30 * math.sin(math.radians(t))) for t in span]
    if not cw:
        a = a[::-1]
    stroke_glyph(s, poly_d(a, close=False), 9, YEL, 4)
    ex, ey = a[-1]
    px, py = a[-2]
    an = math.atan2(ey - py, ex - px)
    tip = [(ex + 15 * math.cos(an), ey + 15 * math.sin(an)),
           (ex + 13 * math.cos(an + 2.1), ey + 13 * math.sin(an + 2.1)),
           (ex + 13 * math.cos(an - 2.1), ey + 13 * math.sin(an - 2.1))]
    s.path(poly_d(tip), fill=YEL, **ol(4))


def p_tilt_back(s):
    rot_arrow(s, False)


def p_tilt_forward(s):
    rot_arrow(s, True)


# ------------------------------------------------------------- HUD
def gauge_frame(name, badge_col, badge_icon):
    s = Svg(360, 72)
    s.rect(36, 12, 318, 50, rx=16, fill=INK, opacity=0.25, transform="translate(0 4)")
    s.rect(36, 12, 318, 50, rx=16, fill=s.lin([(0, "#3b3f66"), (1, "#23264a")]), **ol(5))
    s.rect(74, 19, 272, 36, rx=10, fill="#151733")
    L, M, D, B = BTN[badge_col]
    s.circle(36, 36, 32, fill=s.lin([(0, L), (0.5, M), (1, D)]), **ol(5))
    s.ellipse(36, 20, 18, 8, fill=WHITE, opacity=0.35)
    badge_icon(s)
    s.save(out("ui/%s.svg" % name))


def badge_battery(s):
    s.rect(22, 24, 26, 26, rx=4, fill=WHITE, **ol(3.5))
    s.rect(30, 19, 10, 6, rx=2, fill=WHITE, **ol(3))
    s.path("M37 28 L29 38 L35 38 L32 46 L41 35 L35 35 L38 28 Z", fill=INK)


def badge_turbo(s):
    s.path("M36 12 C46 24 50 32 48 42 C46 52 40 56 36 56 C30 56 24 52 23 42 C22 34 28 28 30 20 C33 27 34 30 36 32 Z",
           fill=YEL, **ol(3.5))
    s.path("M36 32 C40 38 42 44 40 50 C38 53 36 54 35 54 C32 54 30 50 30 46 C30 42 34 38 36 32 Z", fill=WHITE)


def gauge_segment(on):
    s = Svg(24, 40)
    if on:
        g = s.lin([(0, "#d6fff0"), (0.4, "#5cf2a8"), (1, "#1fb87a")])
        s.rect(2, 2, 20, 36, rx=5, fill=g, stroke="#0f5a3e", stroke_width=2)
        s.rect(5, 5, 6, 26, rx=3, fill=WHITE, opacity=0.5)
    else:
        s.rect(2, 2, 20, 36, rx=5, fill="#2b2e55", stroke="#0e1030", stroke_width=2)
        s.rect(5, 5, 6, 26, rx=3, fill=WHITE, opacity=0.06)
    s.save(out("ui/gauge_segment%s.svg" % ("" if on else "_off")))


def tachometer():
    s = Svg(220, 220)
    cx = cy = 110
    s.circle(cx, cy + 5, 104, fill=INK, opacity=0.25)
    s.circle(cx, cy, 104, fill=s.lin([(0, MET_L), (1, MET_D)]), **ol(5))
    s.circle(cx, cy, 90, fill=s.rad([(0, "#3b3f70"), (1, "#171938")], 50, 40, 60), **ol(3))
    # coloured band from green through yellow to red, 270 degrees clockwise from lower left
    n = 27
    for i in range(n):
        t0, t1 = i / n, (i + 1) / n
        a0, a1 = 135 + 270 * t0, 135 + 270 * t1 + 0.6
        col = GRN if t0 < 0.55 else (YEL if t0 < 0.8 else RED)
        p = [(cx + 78 * math.cos(math.radians(a0)), cy + 78 * math.sin(math.radians(a0))),
             (cx + 78 * math.cos(math.radians(a1)), cy + 78 * math.sin(math.radians(a1))),
             (cx + 64 * math.cos(math.radians(a1)), cy + 64 * math.sin(math.radians(a1))),
             (cx + 64 * math.cos(math.radians(a0)), cy + 64 * math.sin(math.radians(a0)))]
        s.poly(p, fill=col)
    for i in range(11):
        a = math.radians(135 + 27 * i)
        r0 = 50 if i % 2 == 0 else 56
        s.line(cx + r0 * math.cos(a), cy + r0 * math.sin(a), cx + 62 * math.cos(a), cy + 62 * math.sin(a),
               stroke=WHITE, stroke_width=4 if i % 2 == 0 else 2.5, stroke_linecap="round")
    s.path("M%s %s A64 64 0 1 1 %s %s" % (f(cx + 64 * math.cos(math.radians(135))), f(cy + 64 * math.sin(math.radians(135))),
                                          f(cx + 64 * math.cos(math.radians(45))), f(cy + 64 * math.sin(math.radians(45)))),
           fill="none", stroke=INK, stroke_width=2.5)
    s.path("M118 150 L104 168 L112 168 L106 182 L122 164 L113 164 L120 150 Z", fill=VOLT, **ol(2.5))
    s.ellipse(cx - 20, 48, 44, 18, fill=WHITE, opacity=0.12)
    s.save(out("ui/tachometer.svg"))


def tachometer_needle():
    s = Svg(110, 24)
    s.path("M18 4 L104 11 Q108 12 104 13 L18 20 Z", fill=RED, **ol(3))
    s.path("M20 8 L96 11.5", stroke=WHITE, stroke_width=2, opacity=0.6)
    s.circle(18, 12, 10, fill=s.rad([(0, WHITE), (1, MET_D)], 40, 35, 70), **ol(3))
    s.save(out("ui/tachometer_needle.svg"))


def light(name, col, colD, glow):
    s = Svg(48, 48)
    s.circle(24, 24, 21, fill=s.lin([(0, MET_L), (1, MET_DD)]), **ol(3))
    if glow:
        s.circle(24, 24, 15, fill=s.rad([(0, WHITE), (0.35, col), (1, colD)], 40, 35, 70), stroke=INK, stroke_width=2)
    else:
        s.circle(24, 24, 15, fill=s.rad([(0, "#5a5f80"), (1, "#23263f")], 40, 35, 70), stroke=INK, stroke_width=2)
    s.ellipse(20, 16, 7, 4, fill=WHITE, opacity=0.6 if glow else 0.25)
    s.save(out("ui/%s.svg" % name))


def ammo_icon():
    s = Svg(64, 64)
    brass = s.lin([(0, "#fff0a0"), (0.5, YEL), (1, YEL_D)], 0, 0, 100, 0)
    tip = s.lin([(0, MET_L), (1, MET_D)], 0, 0, 100, 0)
    for x in (10, 26, 42):
        s.path("M%d 24 Q%d 6 %d 6 Q%d 6 %d 24 Z" % (x, x, x + 6, x + 12, x + 12), fill=tip, **ol(3))
        s.rect(x, 24, 12, 30, rx=2, fill=brass, **ol(3))
        s.rect(x - 1, 52, 14, 6, rx=2, fill=YEL_D, **ol(2.5))
        s.rect(x + 2, 27, 3, 22, rx=1.5, fill=WHITE, opacity=0.5)
    s.save(out("ui/ammo_icon.svg"))


def trip_bar():
    s = Svg(600, 40)
    s.rect(14, 10, 572, 22, rx=11, fill=INK, opacity=0.25, transform="translate(0 3)")
    s.rect(14, 10, 572, 22, rx=11, fill="#23264a", **ol(4))
    s.rect(22, 16, 556, 6, rx=3, fill=WHITE, opacity=0.12)
    for i in range(1, 10):
        x = 14 + 572 * i / 10
        s.line(x, 14, x, 28, stroke=WHITE, stroke_width=2, opacity=0.35)
    s.circle(18, 21, 14, fill=GRN, **ol(4))
    sq = 6
    for i in range(4):
        for j in range(4):
            s.rect(570 + i * sq, 9 + j * sq, sq, sq, fill=INK2 if (i + j) % 2 else WHITE)
    s.rect(570, 9, 24, 24, rx=3, fill="none", **ol(3.5))
    s.save(out("ui/trip_bar.svg"))


def trip_pointer():
    s = Svg(48, 56)
    d = "M24 54 L12 36 A18 18 0 1 1 36 36 Z"
    s.path(d, fill=INK, opacity=0.25, transform="translate(0 3)")
    s.path(d, fill=s.lin([(0, YEL_L), (1, YEL_D)]), **ol(4))
    # a tiny rover: body and two wheels
    s.path("M12 24 L16 17 L28 16 L33 22 L36 23 L36 28 L12 28 Z", fill=TEAL, stroke=INK, stroke_width=2,
           stroke_linejoin="round")
    s.circle(17, 29, 4, fill=INK)
    s.circle(31, 29, 4, fill=INK)
    s.save(out("ui/trip_pointer.svg"))


def upside_down_tip():
    s = Svg(160, 160)
    s.circle(80, 84, 74, fill=INK, opacity=0.25)
    s.circle(80, 80, 74, fill=s.lin([(0, "#4a4f8a"), (1, "#262a55")]), **ol(5))
    # two arrows chasing each other round the rover
    for a0 in (200, 20):
        pts_ = [(80 + 52 * math.cos(math.radians(t)), 80 + 52 * math.sin(math.radians(t))) for t in range(a0, a0 + 121, 12)]
        stroke_glyph(s, poly_d(pts_, close=False), 10, YEL, 4)
        ex, ey = pts_[-1]
        px, py = pts_[-2]
        ang = math.atan2(ey - py, ex - px)
        tip = [(ex + 16 * math.cos(ang), ey + 16 * math.sin(ang)),
               (ex + 13 * math.cos(ang + 2.1), ey + 13 * math.sin(ang + 2.1)),
               (ex + 13 * math.cos(ang - 2.1), ey + 13 * math.sin(ang - 2.1))]
        s.path(poly_d(tip), fill=YEL, **ol(4))
    # rover on its back
    s.path("M50 74 L110 74 L110 84 L96 84 L90 96 L64 96 L60 84 L50 84 Z", fill=YEL, **ol(3.5))
    s.circle(62, 70, 9, fill=TIRE, **ol(3))
    s.circle(98, 70, 9, fill=TIRE, **ol(3))
    s.circle(62, 70, 3, fill=MET)
    s.circle(98, 70, 3, fill=MET)
    s.save(out("ui/upside_down_tip.svg"))


def pause_button():
    s = Svg(96, 96)
    L, M, D, B = BTN["blue"]
    s.circle(48, 52, 42, fill=B, **ol(5))
    s.circle(48, 46, 42, fill=s.lin([(0, L), (0.5, M), (1, D)]), **ol(5))
    s.ellipse(48, 24, 26, 11, fill=WHITE, opacity=0.35)
    for x in (34, 52):
        s.rect(x, 28, 11, 36, rx=4, fill=WHITE, **ol(4))
    s.save(out("ui/pause_button.svg"))


# ------------------------------------------------------------- windows & controls
def window_panel():
    s = Svg(600, 420)
    s.rect(8, 18, 584, 396, rx=40, fill=INK, opacity=0.3)
    s.rect(8, 8, 584, 396, rx=40, fill=s.lin([(0, "#fbf9ff"), (1, "#d9d4f2")]), **ol(6))
    # header band with rounded top corners and a straight lower edge
    hd = "M8 96 L8 48 Q8 8 48 8 L552 8 Q592 8 592 48 L592 96 Z"
    s.path(hd, fill=s.lin([(0, BLU_L), (0.5, BLU), (1, BLU_D)]))
    s.rect(40, 16, 520, 26, rx=13, fill=WHITE, opacity=0.25)
    s.line(8, 96, 592, 96, stroke=INK, stroke_width=5)
    s.rect(28, 116, 544, 268, rx=24, fill="#c9c3ea", opacity=0.6)
    s.rect(8, 8, 584, 396, rx=40, fill="none", **ol(6))
    for x, y in ((30, 392), (570, 392)):
        s.circle(x, y - 2, 5, fill="#b3abde")
    s.save(out("ui/window_panel.svg"))


def talk_panel():
    """The talk dialog's wide panel: the window's look at 1180 x 300, a slimmer header for the speaker's
    name and a text well to the right of the portrait."""
    s = Svg(1180, 300)
    s.rect(8, 16, 1164, 280, rx=34, fill=INK, opacity=0.3)
    s.rect(8, 8, 1164, 280, rx=34, fill=s.lin([(0, "#fbf9ff"), (1, "#d9d4f2")]), **ol(6))
    hd = "M8 70 L8 42 Q8 8 42 8 L1138 8 Q1172 8 1172 42 L1172 70 Z"
    s.path(hd, fill=s.lin([(0, BLU_L), (0.5, BLU), (1, BLU_D)]))
    s.rect(36, 15, 1108, 20, rx=10, fill=WHITE, opacity=0.25)
    s.line(8, 70, 1172, 70, stroke=INK, stroke_width=5)
    s.rect(272, 86, 880, 184, rx=22, fill="#c9c3ea", opacity=0.55)
    s.rect(8, 8, 1164, 280, rx=34, fill="none", **ol(6))
    for x in (30, 1150):
        s.circle(x, 274, 5, fill="#b3abde")
    s.save(out("ui/talk_panel.svg"))


def shade_band():
    """A black band that fades in from the top: laid under text over a full-screen picture."""
    s = Svg(16, 256)
    s.rect(0, 0, 16, 256, fill=s.lin([(0, "#000000", 0.0), (0.35, "#000000", 0.55), (1, "#000000", 0.85)]))
    s.save(out("ui/shade_band.svg"))


def options_panel():
    """A settings panel without a header band: the window's face and well, sized for a column of rows."""
    s = Svg(520, 460)
    s.rect(6, 16, 508, 438, rx=36, fill=INK, opacity=0.3)
    s.rect(6, 6, 508, 438, rx=36, fill=s.lin([(0, "#fbf9ff"), (1, "#d9d4f2")]), **ol(6))
    s.rect(32, 14, 456, 22, rx=11, fill=s.lin([(0, WHITE, 0.7), (1, WHITE, 0.1)]))
    s.rect(24, 24, 472, 402, rx=24, fill="#c9c3ea", opacity=0.45)
    for x in (28, 492):
        s.circle(x, 428, 5, fill="#b3abde")
    s.save(out("ui/options_panel.svg"))


def key_cap():
    """A keyboard key seen from the front: the key a player action is bound to is written on it."""
    s = Svg(220, 56)
    s.rect(4, 9, 212, 43, rx=12, fill="#8a91a8", **ol(4))
    s.rect(4, 4, 212, 41, rx=12, fill=s.lin([(0, WHITE), (1, "#dfe3ee")]), **ol(4))
    s.rect(14, 9, 192, 10, rx=5, fill=WHITE, opacity=0.8)
    s.save(out("ui/key_cap.svg"))


def slider_track():
    s = Svg(400, 32)
    s.rect(3, 3, 394, 26, rx=13, fill="#23264a", **ol(4))
    s.rect(10, 8, 380, 5, rx=2.5, fill=INK, opacity=0.5)
    s.save(out("ui/slider_track.svg"))


def slider_fill():
    s = Svg(400, 32)
    s.rect(3, 3, 394, 26, rx=13, fill=s.lin([(0, "#b6fff0"), (0.5, TEAL), (1, TEAL_D)]), **ol(4))
    s.rect(14, 8, 372, 5, rx=2.5, fill=WHITE, opacity=0.55)
    s.save(out("ui/slider_fill.svg"))


def slider_knob():
    s = Svg(56, 56)
    s.circle(28, 31, 24, fill=INK, opacity=0.3)
    s.circle(28, 28, 24, fill=s.rad([(0, WHITE), (0.5, YEL_L), (1, YEL_D)], 40, 30, 70), **ol(4))
    s.circle(28, 28, 10, fill=YEL, stroke=YEL_D, stroke_width=2)
    s.ellipse(22, 18, 8, 4, fill=WHITE, opacity=0.7)
    s.save(out("ui/slider_knob.svg"))


def progress_frame():
    s = Svg(500, 48)
    s.rect(3, 6, 494, 40, rx=20, fill=INK, opacity=0.25)
    s.rect(3, 3, 494, 40, rx=20, fill="#23264a", **ol(5))
    s.rect(14, 10, 472, 6, rx=3, fill=INK, opacity=0.5)
    s.save(out("ui/progress_bar_frame.svg"))


def progress_fill():
    s = Svg(500, 48)
    s.rect(9, 9, 482, 28, rx=14, fill=s.lin([(0, "#fff2a0"), (0.5, YEL), (1, ORA)]), stroke="#8a4410", stroke_width=2)
    s.rect(22, 13, 456, 7, rx=3.5, fill=WHITE, opacity=0.6)
    for x in range(40, 480, 40):
        s.path("M%d 36 L%d 36 L%d 10 L%d 10 Z" % (x, x + 14, x + 26, x + 12), fill=WHITE, opacity=0.15)
    s.save(out("ui/progress_bar_fill.svg"))


def plain(name, col):
    s = Svg(8, 8)
    s.rect(0, 0, 8, 8, fill=col)
    s.save(out("ui/%s.svg" % name))


# ------------------------------------------------------------- menu tiles
def level_card(kind):
    s = Svg(280, 360)
    frame = {"open": ("blue",), "locked": ("gray",), "done": ("green",)}[kind][0]
    L, M, D, B = BTN[frame]
    s.rect(8, 18, 264, 336, rx=30, fill=INK, opacity=0.3)
    s.rect(8, 8, 264, 336, rx=30, fill=s.lin([(0, L), (0.45, M), (1, D)]), **ol(6))
    s.rect(24, 14, 232, 18, rx=9, fill=WHITE, opacity=0.3)
    # picture window
    s.rect(24, 36, 232, 200, rx=18, fill=s.lin([(0, "#2c3370"), (1, "#141838")]), **ol(4))
    if kind != "locked":
        s.rect(32, 44, 216, 10, rx=5, fill=WHITE, opacity=0.15)
    # name plate
    s.rect(24, 252, 232, 72, rx=18, fill="#f6f4ff" if kind != "locked" else "#c5c9d6", **ol(4))
    if kind == "locked":
        s.rect(24, 36, 232, 200, rx=18, fill=INK, opacity=0.45)
        s.g(transform="translate(92 88) scale(1)")
        i_lock(s)
        s.end()
    if kind == "done":
        s.circle(240, 36, 30, fill=s.lin([(0, GRN_L), (1, GRN_D)]), **ol(5))
        s.path("M226 36 L236 46 L254 26", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round",
               stroke_linejoin="round")
    s.save(out("ui/level_card%s.svg" % ("" if kind == "open" else "_" + kind)))


def upgrade_button():
    s = Svg(200, 200)
    s.rect(6, 14, 188, 180, rx=28, fill=INK, opacity=0.3)
    s.rect(6, 6, 188, 180, rx=28, fill=s.lin([(0, "#5a6adf"), (0.5, "#3b48b8"), (1, "#27318a")]), **ol(5))
    s.rect(20, 12, 160, 14, rx=7, fill=WHITE, opacity=0.25)
    s.rect(22, 22, 156, 104, rx=20, fill="#1c2260", opacity=0.65)
    s.rect(22, 136, 156, 38, rx=14, fill="#1c2260", opacity=0.65)
    s.save(out("ui/upgrade_button.svg"))


def pip(on):
    s = Svg(28, 28)
    if on:
        s.circle(14, 14, 11, fill=s.rad([(0, WHITE), (0.4, YEL), (1, ORA)], 40, 35, 70), **ol(3))
        s.ellipse(11, 9, 4, 2.5, fill=WHITE, opacity=0.8)
    else:
        s.circle(14, 14, 11, fill="#2b2e55", **ol(3))
        s.ellipse(14, 18, 6, 3, fill=WHITE, opacity=0.08)
    s.save(out("ui/upgrade_pip_%s.svg" % ("on" if on else "off")))


# ------------------------------------------------------------- category icons (128x128)
def cat(name, draw):
    s = Svg(128, 128)
    draw(s)
    s.save(out("ui/cat_%s.svg" % name))


def c_motor(s):
    g = s.lin([(0, MET_L), (0.5, MET), (1, MET_D)])
    s.rect(14, 40, 78, 56, rx=12, fill=g, **ol(5))
    for x in (28, 40, 52, 64, 76):
        s.line(x, 48, x, 88, stroke=INK, stroke_width=3, opacity=0.35)
    s.circle(94, 68, 26, fill=s.rad([(0, WHITE), (0.45, TEAL), (1, TEAL_D)], 35, 35, 70), **ol(5))
    s.circle(94, 68, 10, fill=VOLT, **ol(3))
    s.rect(20, 96, 70, 14, rx=4, fill=MET_DD, **ol(4))
    s.path("M60 14 L44 38 L56 38 L48 58 L72 30 L60 30 L68 14 Z", fill=YEL, **ol(4))


def c_transmission(s):
    g = s.rad([(0, WHITE), (0.45, MET), (1, MET_D)], 35, 30, 75)
    s.poly(gear_pts(48, 74, 38, 29, 10), fill=g, **ol(5))
    s.circle(48, 74, 12, fill=INK2)
    g2 = s.rad([(0, YEL_L), (0.5, YEL), (1, YEL_D)], 35, 30, 75)
    s.poly(gear_pts(92, 40, 28, 21, 8, 12), fill=g2, **ol(5))
    s.circle(92, 40, 8, fill=INK2)


def c_suspension(s):
    for i in range(6):
        y = 26 + i * 13
        s.line(42, y, 86, y + 6.5, stroke=INK, stroke_width=11, stroke_linecap="round")
        s.line(86, y + 6.5, 42, y + 13, stroke=INK, stroke_width=11, stroke_linecap="round")
    for i in range(6):
        y = 26 + i * 13
        s.line(42, y, 86, y + 6.5, stroke=YEL, stroke_width=5, stroke_linecap="round")
        s.line(86, y + 6.5, 42, y + 13, stroke=YEL, stroke_width=5, stroke_linecap="round")
    s.rect(30, 12, 68, 16, rx=5, fill=RED, **ol(4))
    s.rect(30, 102, 68, 16, rx=5, fill=RED, **ol(4))


def c_wheels(s):
    s.circle(64, 64, 54, fill=s.rad([(0, TIRE_L), (0.75, TIRE), (1, TIRE_D)], 50, 50, 50), **ol(5))
    for i in range(12):
        a = math.radians(30 * i)
        s.line(64 + 46 * math.cos(a), 64 + 46 * math.sin(a), 64 + 54 * math.cos(a), 64 + 54 * math.sin(a),
               stroke=INK, stroke_width=5)
    s.circle(64, 64, 32, fill=s.rad([(0, WHITE), (0.5, MET), (1, MET_D)], 40, 35, 70), **ol(4))
    for i in range(5):
        a = math.radians(72 * i - 90)
        s.circle(64 + 18 * math.cos(a), 64 + 18 * math.sin(a), 5, fill=INK2)
    s.circle(64, 64, 10, fill=YEL, **ol(3))


def c_battery(s):
    s.rect(48, 10, 32, 14, rx=4, fill=MET, **ol(4))
    s.rect(26, 20, 76, 98, rx=14, fill=s.lin([(0, GRN_L), (0.5, GRN), (1, GRN_D)], 0, 0, 100, 0), **ol(5))
    s.rect(34, 28, 12, 80, rx=6, fill=WHITE, opacity=0.35)
    s.path("M70 34 L48 70 L62 70 L54 100 L82 60 L67 60 L76 34 Z", fill=YEL, **ol(4))


def c_gun(s):
    g = s.lin([(0, MET_L), (0.5, MET), (1, MET_D)])
    s.rect(56, 44, 64, 16, rx=4, fill=g, **ol(4))
    s.rect(106, 40, 14, 24, rx=3, fill=MET_D, **ol(4))
    s.path("M12 100 A40 40 0 0 1 92 100 Z", fill=s.rad([(0, WHITE), (0.35, RED), (1, RED_D)], 35, 30, 75), **ol(5))
    s.rect(6, 98, 92, 18, rx=5, fill=MET_DD, **ol(4))
    s.circle(44, 80, 10, fill=VOLT, **ol(3))


def c_ram(s):
    s.rect(10, 40, 24, 48, fill=MET_DD, **ol(4))
    s.path("M26 14 L60 20 L66 108 L26 114 Z", fill=s.lin([(0, RED_L), (0.5, RED), (1, RED_D)], 0, 0, 100, 0), **ol(5))
    sp = s.lin([(0, WHITE), (0.5, MET_L), (1, MET_D)])
    for y in (34, 64, 94):
        s.path("M60 %d L118 %d L60 %d Z" % (y - 14, y, y + 14), fill=sp, **ol(4))


def c_turbo(s):
    fl = s.lin([(0, BLU, 0), (0.5, VOLT), (1, WHITE)], 0, 0, 100, 0)
    s.path("M60 40 C40 38 20 50 4 64 C20 78 40 90 60 88 Z", fill=fl)
    s.rect(48, 36, 52, 56, rx=12, fill=s.lin([(0, MET_L), (0.5, MET), (1, MET_D)]), **ol(5))
    s.path("M52 40 L38 32 L38 96 L52 88 Z", fill=s.lin([(0, "#ffd27a"), (1, "#c9552a")]), **ol(4))
    s.rect(98, 52, 20, 24, fill=MET_DD, **ol(4))
    s.path("M70 36 L84 18 L92 36 Z M70 92 L84 110 L92 92 Z", fill=YEL, **ol(4))


def c_stabilizer(s):
    s.circle(64, 68, 40, fill=s.rad([(0, WHITE), (0.45, MET), (1, MET_D)], 35, 30, 75), **ol(5))
    s.ellipse(64, 68, 30, 11, fill=VOLT, **ol(3))
    s.circle(64, 68, 6, fill=WHITE)
    for a0 in (190, 10):
        p = [(64 + 54 * math.cos(math.radians(t)), 68 + 54 * math.sin(math.radians(t))) for t in range(a0, a0 + 81, 10)]
        stroke_glyph(s, poly_d(p, close=False), 7, YEL, 4)
        ex, ey = p[-1]
        px, py = p[-2]
        ang = math.atan2(ey - py, ex - px)
        tip = [(ex + 12 * math.cos(ang), ey + 12 * math.sin(ang)),
               (ex + 10 * math.cos(ang + 2.1), ey + 10 * math.sin(ang + 2.1)),
               (ex + 10 * math.cos(ang - 2.1), ey + 10 * math.sin(ang - 2.1))]
        s.path(poly_d(tip), fill=YEL, **ol(3))


def main():
    for c in ("green", "blue", "red", "gray"):
        button(c)
    button_round()
    for n, fn in (("play", i_play), ("restart", i_restart), ("home", i_home), ("next", i_next), ("close", i_close),
                  ("settings", i_settings), ("music", i_music), ("sfx", i_sfx), ("lock", i_lock), ("check", i_check),
                  ("star", i_star), ("credit", i_credit), ("garage", i_garage)):
        icon(n, fn)
    pedal("pedal_gas", "green", p_gas, 180, 230)
    pedal("pedal_brake", "red", p_brake, 180, 230)
    pedal("pedal_turbo", "orange", p_turbo, 160, 168, True)
    pedal("pedal_tilt_back", "purple", p_tilt_back, 140, 148, True)
    pedal("pedal_tilt_forward", "purple", p_tilt_forward, 140, 148, True)
    gauge_frame("gauge_battery_frame", "green", badge_battery)
    gauge_frame("gauge_turbo_frame", "orange", badge_turbo)
    gauge_segment(True); gauge_segment(False)
    tachometer(); tachometer_needle()
    light("light_green", GRN_L, GRN_D, True)
    light("light_red", RED_L, RED_D, True)
    light("light_off", MET, MET_DD, False)
    ammo_icon(); trip_bar(); trip_pointer(); upside_down_tip(); pause_button()
    window_panel(); options_panel(); key_cap(); talk_panel(); shade_band(); slider_track(); slider_fill(); slider_knob(); progress_frame(); progress_fill()
    plain("dim", "#000000"); plain("white", "#ffffff")
    for k in ("open", "locked", "done"):
        level_card(k)
    upgrade_button(); pip(True); pip(False)
    for n, fn in (("motor", c_motor), ("transmission", c_transmission), ("suspension", c_suspension),
                  ("wheels", c_wheels), ("battery", c_battery), ("gun", c_gun), ("ram", c_ram), ("turbo", c_turbo),
                  ("stabilizer", c_stabilizer)):
        cat(n, fn)


if __name__ == "__main__":
    main()
