"""Rover art: chassis, wheels, suspension and the upgrade parts that sit on them."""
import math
from svgkit import *

SW = 4  # outline width at the chassis' base size


def outline(**kw):
    kw.setdefault("stroke", INK)
    kw.setdefault("stroke_width", SW)
    kw.setdefault("stroke_linejoin", "round")
    kw.setdefault("stroke_linecap", "round")
    return kw


# ----------------------------------------------------------------- chassis
def arc_pts(cx, cy, r, a0, a1, n=14):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def hull_shape(top_pts, bottom, arches, rear_pts):
    """Hull outline: top_pts run rear-to-front along the top and down the nose, then the bottom edge at y=bottom
    runs back with a wheel arch cut out for every (cx, r), and rear_pts close the tail.
    Returns (path text with real arcs, sampled polygon for clipping)."""
    d = poly_d(top_pts, close=False)
    poly = list(top_pts)
    for cx, r in sorted(arches, reverse=True):
        d += " L%s %s A%s %s 0 0 0 %s %s" % (f(cx + r), f(bottom), f(r), f(r), f(cx - r), f(bottom))
        poly += arc_pts(cx, bottom, r, 0, -180)
    d += " " + " ".join("L%s %s" % (f(x), f(y)) for x, y in rear_pts) + " Z"
    poly += rear_pts
    return d, poly


def below(poly, y0):
    """The part of a hull polygon below y0, as a fill path (for the dark skirt)."""
    big = [(-1000, y0), (3000, y0), (3000, 3000), (-1000, 3000)]
    return poly_d(clip_convex(poly, big))


def wheel_wells(s, bottom, arches):
    """Dark housings behind the arch cut-outs, so a sprung-out wheel never shows daylight through the body."""
    well = s.lin([(0, "#14132a"), (1, "#2d2b4a")])
    for cx, r in arches:
        s.path("M%s %s A%s %s 0 0 1 %s %s Z" % (f(cx - r), f(bottom), f(r), f(r), f(cx + r), f(bottom)), fill=well)


def scout_chassis():
    s = Svg(300, 140)
    body = s.lin([(0, YEL_L), (0.4, YEL), (1, YEL_D)])
    cab = s.lin([(0, YEL_L), (1, YEL)])
    glass = s.lin([(0, "#2b6f9e"), (0.55, "#184a78"), (1, "#102f55")])
    stripe = s.lin([(0, TEAL_L), (1, TEAL)])
    arches = [(70, 42), (232, 42)]
    hull, poly = hull_shape([(12, 56), (234, 56), (268, 62), (292, 76), (292, 98), (281, 110), (276, 112)], 112,
                            arches, [(18, 112), (8, 102), (8, 64)])
    wheel_wells(s, 112, arches)
    s.path(hull, fill=body)
    s.path(below(poly, 96), fill=s.lin([(0, MET_DD), (1, "#2a2e44")]))
    s.path("M10 61 L262 61 L278 68 L10 68 Z", fill=stripe)
    s.path("M254 58 L246 66 L252 66 L247 74 L260 63 L254 63 L259 58 Z", fill=VOLT_L, stroke=INK, stroke_width=1.8,
           stroke_linejoin="round")
    for cx, r in arches:
        s.path("M%s 112 A%s %s 0 0 1 %s 112" % (f(cx - r + 3), f(r - 3), f(r - 3), f(cx + r - 3)), fill="none",
               stroke=MET_DD, stroke_width=6)
    s.path(hull, fill="none", **outline())
    # cab
    s.path("M108 58 L120 24 Q122 18 128 18 L198 16 Q204 16 207 20 L238 54 L240 58 Z", fill=cab, **outline())
    s.path("M126 28 L180 26 L180 52 L120 52 Z", fill=glass, stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.path("M188 26 L200 25 L223 52 L188 52 Z", fill=glass, stroke=INK, stroke_width=3, stroke_linejoin="round")
    # pilot in the side window: helmet and visor
    s.path("M142 52 Q142 44 152 42 L164 42 Q172 44 172 52 Z", fill=TEAL_D)
    s.circle(157, 36, 10, fill=WHITE, stroke=INK, stroke_width=2.5)
    s.path("M156 31 L167 32 Q168 39 162 41 L156 40 Z", fill="#ff9e3d", stroke=INK, stroke_width=1.5)
    s.path("M132 30 L146 29 L132 48 L126 48 Z", fill=WHITE, opacity=0.28)
    s.path("M194 28 L199 28 L212 43 L206 45 Z", fill=WHITE, opacity=0.35)
    # panel seams, rivets, highlights
    s.path("M190 70 L190 96 M112 70 L112 96", stroke=INK, stroke_width=2, opacity=0.35, fill="none")
    for x in (18, 120, 182, 284):
        s.circle(x, 90, 2.2, fill=YEL_L, stroke=YEL_D, stroke_width=1)
    s.path("M14 58.5 L106 58.5", stroke=WHITE, stroke_width=2.5, opacity=0.55, stroke_linecap="round")
    s.path("M242 59 L266 64", stroke=WHITE, stroke_width=2.5, opacity=0.55, stroke_linecap="round")
    s.path("M127 21 L196 19", stroke=WHITE, stroke_width=3, opacity=0.55, stroke_linecap="round")
    # head and tail lights, antenna
    s.ellipse(282, 80, 6, 6, fill=VOLT, stroke=INK, stroke_width=2.5)
    s.circle(280, 78, 2.2, fill=WHITE)
    s.rect(8, 72, 7, 12, rx=2, fill=RED, stroke=INK, stroke_width=2)
    s.line(18, 56, 12, 24, stroke=INK, stroke_width=2.5, stroke_linecap="round")
    s.circle(12, 22, 4, fill=RED, stroke=INK, stroke_width=2)
    s.save(out("rover/scout_chassis.svg"))


def hauler_chassis():
    s = Svg(440, 200)
    body = s.lin([(0, TEAL_L), (0.4, TEAL), (1, TEAL_D)])
    box = s.lin([(0, YEL_L), (0.5, YEL), (1, YEL_D)])
    glass = s.lin([(0, "#2b6f9e"), (0.55, "#184a78"), (1, "#102f55")])
    arches = [(82, 50), (200, 50), (352, 50)]
    hull, poly = hull_shape([(10, 96), (408, 96), (430, 112), (434, 142), (424, 156), (404, 160)], 160, arches,
                            [(18, 160), (8, 148)])
    wheel_wells(s, 160, arches)
    s.path(hull, fill=body)
    s.path(below(poly, 140), fill=s.lin([(0, MET_DD), (1, "#2a2e44")]))
    s.path("M10 112 L428 112 L431 120 L10 120 Z", fill=YEL, opacity=0.9)
    for cx, r in arches:
        s.path("M%s 160 A%s %s 0 0 1 %s 160" % (f(cx - r + 3), f(r - 3), f(r - 3), f(cx + r - 3)), fill="none",
               stroke=MET_DD, stroke_width=7)
    s.path(hull, fill="none", **outline())
    # cargo container on the bed, ribbed, with a hazard band
    s.path("M18 96 L18 44 Q18 38 24 38 L236 38 Q242 38 242 44 L242 96 Z", fill=box, **outline())
    for x in range(42, 236, 24):
        s.rect(x - 3, 46, 6, 44, rx=3, fill=YEL_D, opacity=0.55)
    for i in range(10):
        x = 26 + i * 22
        s.path("M%d 80 L%d 80 L%d 92 L%d 92 Z" % (x, x + 10, x + 4, x - 6), fill=INK, opacity=0.85)
    s.path("M22 42 L238 42 L238 47 L22 47 Z", fill=WHITE, opacity=0.5)
    s.path("M18 96 L18 44 Q18 38 24 38 L236 38 Q242 38 242 44 L242 96 Z", fill="none", **outline())
    # cab
    s.path("M252 96 L262 30 Q264 22 272 22 L350 20 Q358 20 362 26 L404 90 L408 96 Z", fill=body, **outline())
    s.path("M274 32 L330 30 L330 84 L268 84 Z", fill=glass, stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.path("M340 30 L352 30 L390 84 L340 84 Z", fill=glass, stroke=INK, stroke_width=3, stroke_linejoin="round")
    s.path("M290 84 Q290 70 302 68 L314 68 Q324 70 324 84 Z", fill=YEL_D)
    s.circle(307, 58, 12, fill=WHITE, stroke=INK, stroke_width=2.5)
    s.path("M305 52 L319 53 Q320 61 313 64 L305 62 Z", fill="#ff9e3d", stroke=INK, stroke_width=1.5)
    s.path("M280 34 L296 33 L280 60 L273 60 Z", fill=WHITE, opacity=0.28)
    s.path("M346 32 L352 32 L370 56 L363 58 Z", fill=WHITE, opacity=0.35)
    s.path("M268 26 L350 24", stroke=WHITE, stroke_width=3, opacity=0.55, stroke_linecap="round")
    s.path("M14 100 L250 100", stroke=WHITE, stroke_width=3, opacity=0.45, stroke_linecap="round")
    # grille, lights, seams
    for y in (124, 131):
        s.line(414, y, 428, y + 1, stroke=INK, stroke_width=2.5, opacity=0.6)
    s.ellipse(422, 106, 6, 5, fill=VOLT, stroke=INK, stroke_width=2.5)
    s.rect(8, 124, 8, 14, rx=2, fill=RED, stroke=INK, stroke_width=2)
    s.path("M252 100 L252 140 M140 120 L140 140 M276 120 L276 140", stroke=INK, stroke_width=2, opacity=0.35,
           fill="none")
    for x in (22, 146, 258, 296, 412):
        s.circle(x, 130, 2.6, fill=TEAL_L, stroke=TEAL_D, stroke_width=1)
    # exhaust stack and beacon
    s.rect(246, 10, 10, 30, rx=3, fill=MET, stroke=INK, stroke_width=3)
    s.path("M298 20 L298 12 Q298 6 304 6 L314 6 Q320 6 320 12 L320 20 Z", fill=ORA, stroke=INK, stroke_width=3,
           stroke_linejoin="round")
    s.rect(302, 9, 5, 6, rx=2, fill=WHITE, opacity=0.7)
    s.save(out("rover/hauler_chassis.svg"))


def crawler_chassis():
    """The crawler: a low armoured tractor with a wedge nose, track guards over its three wheels, a domed
    cab with slit windows at the back and an engine deck of vents in front of it. Same size and wheel
    places as the hauler's body, so the two share their part slots."""
    s = Svg(440, 200)
    body = s.lin([(0, GRN_L), (0.45, GRN), (1, GRN_D)])
    armour = s.lin([(0, "#6f7f4a"), (1, "#3f4a2a")])
    plate = s.lin([(0, ORA_L), (0.5, ORA), (1, ORA_D)])
    glass = s.lin([(0, "#2b6f9e"), (0.55, "#184a78"), (1, "#102f55")])
    arches = [(82, 50), (200, 50), (352, 50)]
    hull, poly = hull_shape([(14, 92), (300, 92), (392, 98), (432, 128), (434, 146), (420, 158), (404, 160)], 160,
                            arches, [(20, 160), (8, 150), (8, 104)])
    wheel_wells(s, 160, arches)
    s.path(hull, fill=body)
    s.path(below(poly, 138), fill=s.lin([(0, MET_DD), (1, "#2a2e44")]))
    # track guard: one band of riveted plates over all three arches
    s.path("M14 104 L396 104 L424 124 L424 132 L14 132 Z", fill=armour, stroke=INK, stroke_width=3,
           stroke_linejoin="round")
    for x in range(30, 400, 34):
        s.line(x, 106, x, 130, stroke=INK, stroke_width=2, opacity=0.45)
        s.circle(x + 17, 118, 2.6, fill="#9aa86a", stroke=INK, stroke_width=1)
    for cx, r in arches:
        s.path("M%s 160 A%s %s 0 0 1 %s 160" % (f(cx - r + 3), f(r - 3), f(r - 3), f(cx + r - 3)), fill="none",
               stroke=MET_DD, stroke_width=7)
    s.path(hull, fill="none", **outline())
    # wedge nose: sloped armour with hazard chevrons and a push bar
    s.path("M392 98 L432 128 L434 146 L404 146 L380 104 Z", fill=plate, **outline(stroke_width=3))
    for i in range(3):
        x = 394 + i * 12
        s.path("M%d 108 L%d 108 L%d 142 L%d 142 Z" % (x, x + 6, x + 18, x + 12), fill=INK, opacity=0.8)
    s.rect(404, 146, 32, 8, rx=3, fill=MET, stroke=INK, stroke_width=2.5)
    # engine deck in front of the cab: vents and a stubby exhaust
    s.path("M236 92 L236 70 Q236 64 242 64 L352 66 Q360 66 366 72 L384 92 Z", fill=body, **outline())
    for x in range(252, 350, 14):
        s.rect(x, 72, 8, 16, rx=2, fill=GRN_D, stroke=INK, stroke_width=1.5)
    s.rect(352, 40, 10, 28, rx=3, fill=MET, stroke=INK, stroke_width=3)
    s.rect(350, 36, 14, 6, rx=2, fill=MET_D, stroke=INK, stroke_width=2)
    # domed cab at the back with slit windows
    s.path("M30 92 L30 52 Q30 18 84 14 L150 14 Q212 18 226 58 L230 92 Z", fill=body, **outline())
    s.path("M52 50 Q56 30 90 28 L146 28 Q190 30 204 52 Z", fill=glass, stroke=INK, stroke_width=3,
           stroke_linejoin="round")
    s.path("M110 52 Q110 42 120 40 L134 40 Q144 42 144 52 Z", fill=ORA_D)
    s.circle(127, 36, 10, fill=WHITE, stroke=INK, stroke_width=2.5)
    s.path("M126 31 L137 32 Q138 39 132 41 L126 40 Z", fill="#ff9e3d", stroke=INK, stroke_width=1.5)
    s.path("M66 46 Q72 34 92 32 L98 32 L76 48 Z", fill=WHITE, opacity=0.3)
    s.path("M44 62 L214 62 L216 72 L42 72 Z", fill=plate, stroke=INK, stroke_width=2.5, stroke_linejoin="round")
    s.path("M58 20 Q82 16 118 17", stroke=WHITE, stroke_width=3, opacity=0.5, fill="none", stroke_linecap="round")
    # roof beacon, lights
    s.path("M108 14 L108 6 Q108 2 113 2 L123 2 Q128 2 128 6 L128 14 Z", fill=YEL, stroke=INK, stroke_width=2.5,
           stroke_linejoin="round")
    s.ellipse(416, 112, 6, 5, fill=VOLT, stroke=INK, stroke_width=2.5)
    s.rect(8, 112, 8, 14, rx=2, fill=RED, stroke=INK, stroke_width=2)
    s.path("M16 96 L296 96", stroke=WHITE, stroke_width=3, opacity=0.45, stroke_linecap="round")
    s.save(out("rover/crawler_chassis.svg"))


# ----------------------------------------------------------------- wheels
def _tire_base(s, r_out, r_in):
    tire = s.rad([(0, TIRE_L), (0.75, TIRE), (1, TIRE_D)], 64, 64, r_out, user=True)
    s.circle(64, 64, r_out, fill=tire, **outline(stroke_width=4))
    s.circle(64, 64, r_in, fill=TIRE_D)
    # sidewall highlight arc at the top left
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (f(64 - (r_out - 6) * 0.8), f(64 - (r_out - 6) * 0.6), f(r_out - 6),
                                          f(r_out - 6), f(64 + (r_out - 6) * 0.2), f(64 - (r_out - 6) * 0.98)),
           fill="none", stroke=WHITE, stroke_width=3, opacity=0.25, stroke_linecap="round")


def _rim_holes(s, r_rim, r_hub, n, col, width_frac=0.55, rot=0):
    """Dark windows between spokes, so rotation reads at a glance."""
    for i in range(n):
        a0 = math.radians(rot + 360.0 * i / n)
        da = 2 * math.pi / n * width_frac / 2
        ri, ro = r_hub + 5, r_rim - 5
        p = [(64 + ri * math.cos(a0 - da * 0.6), 64 + ri * math.sin(a0 - da * 0.6)),
             (64 + ro * math.cos(a0 - da), 64 + ro * math.sin(a0 - da)),
             (64 + ro * math.cos(a0 + da), 64 + ro * math.sin(a0 + da)),
             (64 + ri * math.cos(a0 + da * 0.6), 64 + ri * math.sin(a0 + da * 0.6))]
        s.path(smooth_d(p, t=0.3), fill=col, stroke=INK, stroke_width=2, stroke_linejoin="round")


def _hub(s, r, col, colD, bolts=5, rb=None):
    hub = s.rad([(0, WHITE), (0.35, col), (1, colD)], 40, 35, 70)
    s.circle(64, 64, r, fill=hub, **outline(stroke_width=3))
    rb = rb or r * 0.55
    for i in range(bolts):
        a = 2 * math.pi * i / bolts - math.pi / 2
        s.circle(64 + rb * math.cos(a), 64 + rb * math.sin(a), 2.2, fill=INK2)
    s.circle(64, 64, r * 0.25, fill=INK2)


def wheel_basic():
    s = Svg(128, 128)
    # tread bumps
    for i in range(18):
        a = 360.0 * i / 18
        s.g(transform="rotate(%s 64 64)" % f(a))
        s.rect(58, 1, 12, 8, rx=3, fill=TIRE, stroke=INK, stroke_width=3)
        s.end()
    _tire_base(s, 59, 42)
    rim = s.rad([(0, MET_L), (0.7, MET), (1, MET_D)], 40, 35, 70)
    s.circle(64, 64, 38, fill=rim, **outline(stroke_width=3))
    _rim_holes(s, 38, 16, 5, MET_DD)
    _hub(s, 16, YEL, YEL_D)
    s.path("M40 46 A30 30 0 0 1 60 34", fill="none", stroke=WHITE, stroke_width=3, opacity=0.6, stroke_linecap="round")
    s.save(out("rover/wheel_basic.svg"))


def wheel_offroad():
    s = Svg(128, 128)
    for i in range(12):
        a = 360.0 * i / 12
        s.g(transform="rotate(%s 64 64)" % f(a))
        s.path("M52 12 L55 1 L73 1 L76 12 Z", fill=TIRE, stroke=INK, stroke_width=3, stroke_linejoin="round")
        s.end()
    _tire_base(s, 55, 36)
    # chevron grooves on the tire face
    for i in range(12):
        a = 360.0 * i / 12 + 15
        s.g(transform="rotate(%s 64 64)" % f(a))
        s.path("M60 16 L64 22 L68 16", fill="none", stroke=TIRE_D, stroke_width=3, stroke_linecap="round")
        s.end()
    rim = s.rad([(0, TEAL_L), (0.6, TEAL), (1, TEAL_D)], 40, 35, 70)
    s.circle(64, 64, 33, fill=rim, **outline(stroke_width=3))
    for i in range(6):
        a = 2 * math.pi * i / 6
        s.circle(64 + 22 * math.cos(a), 64 + 22 * math.sin(a), 5.5, fill=INK2, stroke=INK, stroke_width=1.5)
    _hub(s, 13, YEL, YEL_D, bolts=4)
    s.path("M42 50 A24 24 0 0 1 56 40", fill="none", stroke=WHITE, stroke_width=3, opacity=0.6, stroke_linecap="round")
    s.save(out("rover/wheel_offroad.svg"))


def wheel_spiked():
    s = Svg(128, 128)
    spike = s.lin([(0, MET_L), (1, MET_D)], 0, 0, 100, 0)
    for i in range(8):
        a = 360.0 * i / 8
        s.g(transform="rotate(%s 64 64)" % f(a))
        s.path("M49 30 L64 0 L79 30 Z", fill=spike, stroke=INK, stroke_width=3, stroke_linejoin="round")
        s.end()
    _tire_base(s, 45, 33)
    for i in range(8):
        a = 2 * math.pi * (i + 0.5) / 8
        s.circle(64 + 39 * math.cos(a), 64 + 39 * math.sin(a), 2.5, fill=MET, stroke=INK, stroke_width=1.2)
    rim = s.rad([(0, MET), (0.6, MET_D), (1, MET_DD)], 40, 35, 70)
    s.circle(64, 64, 31, fill=rim, **outline(stroke_width=3))
    _rim_holes(s, 31, 14, 3, "#25283c", width_frac=0.6, rot=-90)
    _hub(s, 14, RED, RED_D, bolts=3)
    s.path("M44 48 A24 24 0 0 1 58 40", fill="none", stroke=WHITE, stroke_width=3, opacity=0.45, stroke_linecap="round")
    s.save(out("rover/wheel_spiked.svg"))


def wheel_racing():
    s = Svg(128, 128)
    _tire_base(s, 61, 50)
    rim = s.rad([(0, WHITE), (0.45, MET_L), (0.85, MET), (1, MET_D)], 38, 32, 75)
    s.circle(64, 64, 49, fill=rim, **outline(stroke_width=3))
    s.circle(64, 64, 44, fill="none", stroke=RED, stroke_width=3)
    _rim_holes(s, 44, 14, 6, "#2a2d44", width_frac=0.62)
    _hub(s, 14, RED, RED_D, bolts=6, rb=9)
    s.path("M30 44 A40 40 0 0 1 54 26", fill="none", stroke=WHITE, stroke_width=4, opacity=0.7, stroke_linecap="round")
    s.save(out("rover/wheel_racing.svg"))


# ----------------------------------------------------------------- suspension
def axle_closed():
    s = Svg(40, 128)
    body = s.lin([(0, RED_L), (0.5, RED), (1, RED_D)], 0, 0, 100, 0)
    rod = s.lin([(0, MET_D), (0.35, WHITE), (1, MET_D)], 0, 0, 100, 0)
    s.rect(15, 60, 10, 54, rx=4, fill=rod, stroke=INK, stroke_width=3)
    s.rect(8, 14, 24, 56, rx=7, fill=body, stroke=INK, stroke_width=3)
    s.rect(11, 62, 18, 6, rx=2, fill=MET_DD)
    s.rect(12, 20, 4, 40, rx=2, fill=WHITE, opacity=0.45)
    for y in (14, 114):
        s.circle(20, y, 10, fill=MET, stroke=INK, stroke_width=3)
        s.circle(20, y, 4, fill=INK2)
    s.save(out("rover/axle_closed.svg"))


def axle_open_arm():
    s = Svg(180, 48)
    arm = s.lin([(0, MET), (0.5, MET_D), (1, MET_DD)])
    s.path("M22 8 L158 14 Q172 24 158 34 L22 40 Q6 24 22 8 Z", fill=arm, **outline(stroke_width=3.5))
    for x, r in ((62, 7), (94, 6), (124, 5)):
        s.ellipse(x, 24, r + 3, r, fill=INK2, stroke=INK, stroke_width=1.5)
    s.path("M30 13 L150 18", stroke=WHITE, stroke_width=2.5, opacity=0.45, stroke_linecap="round")
    s.path("M40 36 L140 32", stroke=YEL, stroke_width=3, stroke_linecap="round")
    for x, r in ((22, 14), (158, 12)):
        hub = s.rad([(0, MET_L), (1, MET_D)], 40, 35, 70)
        s.circle(x, 24, r, fill=hub, stroke=INK, stroke_width=3)
        s.circle(x, 24, r * 0.4, fill=INK2)
    s.save(out("rover/axle_open_arm.svg"))


def spring():
    s = Svg(40, 120)
    n = 7
    top, bot = 12, 108
    pts_front, pts_back = [], []
    step = (bot - top) / n
    for i in range(n):
        y = top + i * step
        pts_back.append(((6, y + step * 0.5), (34, y)))
        pts_front.append(((34, y), (6, y + step * 0.5), (34, y + step)))
    for a, b in pts_back:
        s.line(a[0], a[1], b[0], b[1], stroke=INK, stroke_width=7, stroke_linecap="round")
        s.line(a[0], a[1], b[0], b[1], stroke=MET_DD, stroke_width=3.5, stroke_linecap="round")
    for i in range(n):
        y = top + i * step
        s.line(34, y, 6, y + step * 0.5, stroke=INK, stroke_width=7, stroke_linecap="round")
        s.line(6, y + step * 0.5, 34, y + step, stroke=INK, stroke_width=7, stroke_linecap="round")
    for i in range(n):
        y = top + i * step
        s.line(34, y, 6, y + step * 0.5, stroke=YEL, stroke_width=3.5, stroke_linecap="round")
        s.line(6, y + step * 0.5, 34, y + step, stroke=YEL, stroke_width=3.5, stroke_linecap="round")
        s.line(31, y + 1.5, 12, y + step * 0.5 - 1, stroke=WHITE, stroke_width=1.2, opacity=0.6)
    for y in (top, bot):
        s.rect(4, y - 5, 32, 10, rx=3, fill=MET, stroke=INK, stroke_width=3)
    s.save(out("rover/spring.svg"))


# ----------------------------------------------------------------- upgrade parts
def motor(level):
    W, H = ((76, 48), (84, 54), (92, 60), (100, 66))[level - 1]
    s = Svg(W, H)
    cols = [(MET_L, MET, MET_D), (TEAL_L, TEAL, TEAL_D), (ORA_L, ORA, ORA_D), (WHITE, MET_L, MET_D)][level - 1]
    g = s.lin([(0, cols[0]), (0.5, cols[1]), (1, cols[2])])
    # mounting bracket
    s.path("M%d %d L%d %d L%d %d L%d %d Z" % (8, H - 2, 14, H - 12, W - 14, H - 12, W - 8, H - 2), fill=MET_DD,
           **outline(stroke_width=3))
    body_top = 10 if level < 3 else 8
    bw0, bw1 = 10, W - 22
    s.rect(bw0, body_top, bw1 - bw0, H - 12 - body_top, rx=8, fill=g, **outline(stroke_width=3))
    # cooling fins
    nf = 3 + level
    for i in range(nf):
        x = bw0 + 8 + i * (bw1 - bw0 - 16) / (nf - 1)
        s.line(x, body_top + 5, x, H - 17, stroke=INK, stroke_width=2.5, opacity=0.35, stroke_linecap="round")
    s.rect(bw0 + 4, body_top + 3, bw1 - bw0 - 8, 4, rx=2, fill=WHITE, opacity=0.5)
    # end cap with the fan / coil window
    r = (H - 12 - body_top) / 2 + 3
    cx, cy = W - r - 3, body_top + (H - 12 - body_top) / 2
    cap = s.rad([(0, WHITE), (0.4, cols[1]), (1, cols[2])], 35, 35, 70)
    s.circle(cx, cy, r, fill=cap, **outline(stroke_width=3))
    if level >= 3:
        s.circle(cx, cy, r * 0.62, fill=VOLT if level == 4 else "#ffb347", stroke=INK, stroke_width=2)
        s.circle(cx, cy, r * 0.3, fill=WHITE, opacity=0.85)
    else:
        for i in range(3):
            a = 120 * i + 20
            s.g(transform="rotate(%d %s %s)" % (a, f(cx), f(cy)))
            s.path("M%s %s Q%s %s %s %s" % (f(cx), f(cy), f(cx + r * 0.7), f(cy - r * 0.4), f(cx + r * 0.6), f(cy + r * 0.2)),
                   fill=INK2, opacity=0.7)
            s.end()
        s.circle(cx, cy, 3, fill=INK2)
    if level >= 2:  # copper windings window
        s.rect(bw0 + 10, body_top + 12, (bw1 - bw0) * 0.45, H - 12 - body_top - 20, rx=4, fill="#a4542a",
               stroke=INK, stroke_width=2)
        for i in range(int((bw1 - bw0) * 0.45 / 5)):
            x = bw0 + 13 + i * 5
            s.line(x, body_top + 14, x, H - 22, stroke="#f3a25a", stroke_width=2)
    if level == 4:
        # glowing volt bolt decal and cable
        bx, by = bw0 + (bw1 - bw0) * 0.72, body_top + 6
        s.path("M%s %s l-8 12 h6 l-4 10 l12 -14 h-6 l4 -8 Z" % (f(bx), f(by)), fill=VOLT, stroke=INK, stroke_width=2,
               stroke_linejoin="round")
        s.path("M%d %d Q%d %d %d %d" % (bw0, H - 20, 2, H - 20, 4, H - 4), fill="none", stroke=INK, stroke_width=5)
        s.path("M%d %d Q%d %d %d %d" % (bw0, H - 20, 2, H - 20, 4, H - 4), fill="none", stroke=VOLT, stroke_width=2.5)
    s.save(out("rover/motor_%d.svg" % level))
    return (W, H)


def battery(level):
    W, H = ((56, 36), (64, 40), (72, 44), (80, 48))[level - 1]
    s = Svg(W, H)
    shell = [(GRN_L, GRN, GRN_D), (BLU_L, BLU, BLU_D), (PUR_L, PUR, PUR_D), (VOLT_L, TEAL, TEAL_D)][level - 1]
    g = s.lin([(0, shell[0]), (0.5, shell[1]), (1, shell[2])])
    s.rect(8, 2, 8, 6, rx=2, fill=MET, stroke=INK, stroke_width=2.5)
    s.rect(W - 16, 2, 8, 6, rx=2, fill=RED, stroke=INK, stroke_width=2.5)
    s.rect(3, 6, W - 6, H - 9, rx=7, fill=g, **outline(stroke_width=3))
    s.rect(7, 9, W - 14, 4, rx=2, fill=WHITE, opacity=0.5)
    # charge cells: more cells each step
    n = level + 1
    cw = (W - 34) / n
    for i in range(n):
        x = 24 + i * cw
        s.rect(x, 17, cw - 3, H - 27, rx=2, fill=INK2, stroke=INK, stroke_width=1.5)
        s.rect(x + 1.5, 18.5, cw - 6, H - 30, rx=1, fill=VOLT if level == 4 else GRN_L)
    # bolt badge
    s.circle(13, H / 2 + 3, 7, fill=YEL, stroke=INK, stroke_width=2)
    s.path("M14 %s l-4 5 h3 l-2 5 l6 -6 h-3 l2 -4 Z" % f(H / 2 - 2.5), fill=INK)
    if level >= 3:
        s.rect(3, H - 9, W - 6, 5, rx=2, fill=MET_DD, opacity=0.8)
    s.save(out("rover/battery_%d.svg" % level))
    return (W, H)


def gun(level):
    bx = 28  # turret centre
    blen = [30, 40, 46, 54][level - 1]
    W, H = bx + blen + 24, (48, 52, 56, 62)[level - 1]
    s = Svg(W, H)
    metal = s.lin([(0, MET_L), (0.5, MET), (1, MET_D)])
    dome = s.rad([(0, WHITE), (0.35, [RED, TEAL, ORA, PUR][level - 1]), (1, [RED_D, TEAL_D, ORA_D, PUR_D][level - 1])],
                 35, 30, 75)
    by = H - 22  # barrel height
    barrels = [1, 1, 2, 3][level - 1]
    for k in range(barrels):
        yy = by - (barrels - 1) * 3.5 + k * 7
        th = 8 if barrels == 1 else 6
        s.rect(bx + 6, yy - th / 2, blen + 12, th, rx=2, fill=metal, stroke=INK, stroke_width=2.5)
    if level == 2:
        s.rect(bx + blen + 8, by - 6, 12, 12, rx=2, fill=MET_D, stroke=INK, stroke_width=2.5)
    if level == 4:
        s.rect(bx + 22, by - 13, 10, 26, rx=3, fill=MET_D, stroke=INK, stroke_width=2.5)
        s.rect(bx + blen + 8, by - 12, 8, 24, rx=2, fill=MET_D, stroke=INK, stroke_width=2.5)
    # base ring + dome
    s.path("M%d %d L%d %d L%d %d L%d %d Z" % (bx - 22, H - 2, bx - 18, H - 10, bx + 18, H - 10, bx + 22, H - 2),
           fill=MET_DD, **outline(stroke_width=3))
    r = 18 + level
    s.path("M%s %s A%s %s 0 0 1 %s %s Z" % (f(bx - r), f(H - 10), f(r), f(r), f(bx + r), f(H - 10)), fill=dome,
           **outline(stroke_width=3))
    if level >= 3:  # armour shield
        s.path("M%s %s L%s %s L%s %s L%s %s Z" % (f(bx + 8), f(H - 10), f(bx + 14), f(H - 10 - r - 4),
                                                 f(bx + 24), f(H - 10 - r + 2), f(bx + 24), f(H - 10)),
               fill=metal, **outline(stroke_width=3))
    if level == 4:  # ammo box
        s.rect(bx - 24, H - 28, 14, 18, rx=2, fill="#6d7d3a", stroke=INK, stroke_width=2.5)
        s.rect(bx - 22, H - 24, 10, 3, fill=YEL)
    s.circle(bx - 4, H - 10 - r * 0.55, r * 0.28, fill=VOLT, stroke=INK, stroke_width=2)
    s.circle(bx - 5, H - 11 - r * 0.6, r * 0.1, fill=WHITE)
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (f(bx - r + 5), f(H - 14), f(r - 5), f(r - 5), f(bx - 2), f(H - 10 - r + 5)),
           fill="none", stroke=WHITE, stroke_width=2.5, opacity=0.5, stroke_linecap="round")
    s.save(out("rover/gun_%d.svg" % level))
    return (W, H, bx, H, bx + blen + 18, by)


def ram(level):
    W, H = ((28, 52), (38, 64), (46, 76), (60, 88))[level - 1]
    s = Svg(W, H)
    metal = s.lin([(0, MET_L), (0.5, MET), (1, MET_D)], 0, 0, 100, 0)
    if level == 1:
        s.rect(0, 14, 8, 24, fill=MET_DD, stroke=INK, stroke_width=3)
        s.rect(6, 4, 18, 44, rx=7, fill=metal, **outline(stroke_width=3))
        s.rect(10, 8, 4, 36, rx=2, fill=WHITE, opacity=0.5)
        for y in (14, 38):
            s.circle(18, y, 2.5, fill=INK2)
    elif level == 2:
        s.rect(0, 18, 10, 28, fill=MET_DD, stroke=INK, stroke_width=3)
        s.path("M6 4 L26 8 L36 32 L26 56 L6 60 Z", fill=metal, **outline(stroke_width=3))
        s.path("M12 10 L22 12 L29 30 L12 30 Z", fill=WHITE, opacity=0.35)
        for i in range(4):
            s.path("M%d %d L%d %d" % (10, 16 + i * 11, 24, 18 + i * 9), stroke=YEL, stroke_width=4)
        s.path("M6 4 L26 8 L36 32 L26 56 L6 60 Z", fill="none", **outline(stroke_width=3))
    elif level == 3:
        s.rect(0, 22, 12, 32, fill=MET_DD, stroke=INK, stroke_width=3)
        teeth = []
        for i in range(5):
            y0 = 6 + i * 13
            teeth += [(28, y0), (44, y0 + 6.5)]
        d = "M8 4 L28 4 " + " ".join("L%s %s" % (f(x), f(y)) for x, y in teeth) + " L28 72 L8 72 Z"
        s.path(d, fill=s.lin([(0, ORA_L), (0.5, ORA), (1, ORA_D)], 0, 0, 100, 0), **outline(stroke_width=3))
        s.rect(12, 8, 5, 60, rx=2, fill=WHITE, opacity=0.4)
        for y in (14, 38, 62):
            s.circle(20, y, 2.5, fill=INK2)
    else:
        s.rect(0, 26, 14, 36, fill=MET_DD, stroke=INK, stroke_width=3)
        s.path("M8 6 L30 10 L34 78 L8 82 Z", fill=s.lin([(0, RED_L), (0.5, RED), (1, RED_D)], 0, 0, 100, 0),
               **outline(stroke_width=3))
        spike = s.lin([(0, WHITE), (0.5, MET_L), (1, MET_D)], 0, 0, 0, 100)
        for y in (20, 44, 68):
            s.path("M30 %d L58 %d L30 %d Z" % (y - 10, y, y + 10), fill=spike, **outline(stroke_width=3))
            s.circle(31, y, 3, fill=INK2)
        s.rect(12, 12, 5, 64, rx=2, fill=WHITE, opacity=0.4)
    s.save(out("rover/ram_%d.svg" % level))
    return (W, H)


def turbo(level):
    W, H = ((48, 32), (60, 38), (70, 44), (82, 52))[level - 1]
    s = Svg(W, H)
    body = s.lin([(0, MET_L), (0.5, MET), (1, MET_D)])
    hot = s.lin([(0, "#ffd27a"), (1, "#c9552a")])
    cy = H / 2
    s.rect(W - 14, cy - 7, 14, 14, fill=MET_DD, stroke=INK, stroke_width=3)
    nozzles = 2 if level == 4 else 1
    for k in range(nozzles):
        yy = cy if nozzles == 1 else cy - 12 + k * 24
        nh = H * (0.62 if nozzles == 1 else 0.4)
        s.rect(14, yy - nh / 2 + 2, W - 28, nh - 4, rx=6, fill=body, **outline(stroke_width=3))
        s.path("M16 %s L2 %s L2 %s L16 %s Z" % (f(yy - nh / 2 + 3), f(yy - nh / 2), f(yy + nh / 2), f(yy + nh / 2 - 3)),
               fill=hot, **outline(stroke_width=3))
        s.ellipse(3, yy, 2.5, nh / 2 - 3, fill=VOLT if level >= 3 else "#ff9a3c", stroke=INK, stroke_width=1.5)
        s.rect(18, yy - nh / 2 + 4, W - 36, 3, rx=1.5, fill=WHITE, opacity=0.55)
    if level >= 3:
        s.path("M%d %s L%d %s L%d %s Z" % (W - 28, f(cy - H * 0.3), W - 18, f(cy - H / 2 + 1), W - 14, f(cy - H * 0.3)),
               fill=YEL, **outline(stroke_width=2.5))
        s.path("M%d %s L%d %s L%d %s Z" % (W - 28, f(cy + H * 0.3), W - 18, f(cy + H / 2 - 1), W - 14, f(cy + H * 0.3)),
               fill=YEL, **outline(stroke_width=2.5))
    for i in range(level + 1):
        x = 22 + i * (W - 44) / max(1, level)
        s.line(x, cy - 3, x, cy + 3, stroke=INK, stroke_width=2, opacity=0.4)
    s.save(out("rover/turbo_%d.svg" % level))
    return (W, H)


def turbo_flame():
    s = Svg(128, 48)
    o = s.lin([(0, BLU, 0), (0.5, BLU, 0.7), (1, BLU_L, 0.95)], 0, 0, 100, 0)
    m = s.lin([(0, VOLT, 0), (0.6, VOLT, 0.9), (1, VOLT_L)], 0, 0, 100, 0)
    c = s.lin([(0, WHITE, 0), (1, WHITE)], 0, 0, 100, 0)
    s.path("M128 6 C96 4 60 10 2 24 C60 38 96 44 128 42 Z", fill=o)
    s.path("M128 12 C100 12 70 16 30 24 C70 32 100 36 128 36 Z", fill=m)
    s.path("M128 18 C110 18 92 20 68 24 C92 28 110 30 128 30 Z", fill=c)
    s.save(out("rover/turbo_flame.svg"))


def stabilizer(level):
    W, H = ((44, 40), (60, 56), (72, 66))[level - 1]
    s = Svg(W, H)
    cx = W / 2
    r = [13, 15, 17][level - 1]
    gy = H - 6 - r
    fin = s.lin([(0, YEL_L), (0.6, YEL), (1, YEL_D)])

    def swept_fin(x0, top, width):
        # a tail fin rising from the gyro and swept back (the rover faces right)
        p = [(x0 - width * 0.4, gy - r * 0.4), (x0 - width * 1.1, top + 3), (x0 - width * 0.9, top),
             (x0 - width * 0.25, top), (x0 + width * 0.6, gy - r * 0.4)]
        s.poly(p, fill=fin, **outline(stroke_width=3))
        s.path("M%s %s L%s %s" % (f(x0 - width * 0.75), f(top + 4), f(x0 - width * 0.1), f(gy - r * 0.5)),
               stroke=WHITE, stroke_width=2, opacity=0.5, stroke_linecap="round")
    if level == 3:
        swept_fin(cx + 16, 14, 14)
    if level >= 2:
        swept_fin(cx + 6, 3, 18)
    # gyro housing with the spinning disc showing through a window
    r = [13, 15, 17][level - 1]
    gy = H - 6 - r
    s.rect(cx - r - 4, H - 8, 2 * r + 8, 8, rx=2, fill=MET_DD, stroke=INK, stroke_width=3)
    hous = s.rad([(0, WHITE), (0.4, MET), (1, MET_D)], 35, 30, 75)
    s.circle(cx, gy, r, fill=hous, **outline(stroke_width=3))
    ring = [TEAL, BLU, VOLT][level - 1]
    s.ellipse(cx, gy, r * 0.75, r * 0.28, fill=ring, stroke=INK, stroke_width=2)
    s.circle(cx, gy, r * 0.18, fill=WHITE)
    s.path("M%s %s A%s %s 0 0 1 %s %s" % (f(cx - r + 4), f(gy - 2), f(r - 4), f(r - 4), f(cx), f(gy - r + 4)), fill="none",
           stroke=WHITE, stroke_width=2.5, opacity=0.6, stroke_linecap="round")
    s.save(out("rover/stabilizer_%d.svg" % level))
    return (W, H)


# ----------------------------------------------------------------- wreck
DEBRIS = [
    # (w, h, polygon, colour ramp, extra)
    (96, 56, [(4, 10), (40, 4), (92, 8), (86, 30), (70, 26), (60, 50), (30, 44), (8, 52)], "yel"),
    (72, 64, [(6, 20), (20, 4), (66, 8), (60, 40), (44, 36), (36, 60), (10, 52)], "glass"),
    (64, 48, [(4, 6), (58, 4), (60, 22), (48, 28), (56, 44), (6, 42)], "teal"),
    (56, 56, None, "gear"),
    (88, 40, [(4, 12), (30, 4), (84, 10), (80, 26), (58, 24), (50, 36), (8, 34)], "skirt"),
    (48, 48, [(6, 8), (42, 4), (44, 20), (32, 24), (40, 44), (8, 40)], "yel"),
]


def debris(i):
    W, H, poly, kind = DEBRIS[i - 1]
    s = Svg(W, H)
    if kind == "gear":
        g = s.rad([(0, WHITE), (0.4, MET), (1, MET_D)], 35, 30, 75)
        s.poly(gear_pts(28, 28, 26, 20, 8, 10), fill=g, **outline(stroke_width=3))
        s.circle(28, 28, 8, fill=INK2)
        s.circle(28, 28, 13, fill="none", stroke=MET_D, stroke_width=2)
        s.save(out("rover/debris_%d.svg" % i))
        return (W, H)
    ramp = {"yel": (YEL_L, YEL, YEL_D), "teal": (TEAL_L, TEAL, TEAL_D), "skirt": (MET_D, MET_DD, "#2a2e44"),
            "glass": ("#2b6f9e", "#184a78", "#102f55")}[kind]
    g = s.lin([(0, ramp[0]), (0.5, ramp[1]), (1, ramp[2])])
    s.poly(poly, fill=g, **outline(stroke_width=3))
    # scorch marks and bent edges so the pieces read as wreckage
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
    s.ellipse(mx + 6, my + 4, W * 0.18, H * 0.14, fill=INK, opacity=0.25)
    if kind == "glass":
        s.path("M24 12 L40 10 L22 36 Z", fill=WHITE, opacity=0.35)
        s.path("M30 26 L44 20 M34 30 L46 34", stroke=WHITE, stroke_width=1.5, opacity=0.7)
    else:
        s.path("M%s %s L%s %s" % (f(poly[0][0] + 4), f(poly[0][1] + 4), f(poly[1][0]), f(poly[1][1] + 4)),
               stroke=WHITE, stroke_width=2.5, opacity=0.5, stroke_linecap="round")
        s.circle(mx - 8, my - 2, 2.5, fill=INK2)
        s.circle(mx + 12, my - 4, 2.5, fill=INK2)
    s.save(out("rover/debris_%d.svg" % i))
    return (W, H)


def bang():
    s = Svg(256, 256)
    smoke = s.rad([(0, "#8a84a8", 0.9), (1, "#4a4566", 0.85)], 40, 35, 70)
    for cx, cy, r in ((70, 80, 38), (186, 74, 34), (60, 176, 32), (194, 182, 36), (128, 50, 30), (128, 212, 28)):
        s.circle(cx, cy, r, fill=smoke, **outline(stroke_width=4))
    outer = s.rad([(0, YEL_L), (0.6, ORA), (1, RED_D)], 128, 128, 112, user=True)
    s.poly(star_pts(128, 128, 118, 70, 11, jitter=[1, 1, 0.86, 0.95, 1.05, 0.9]), fill=outer,
           **outline(stroke_width=5))
    mid = s.rad([(0, WHITE), (0.5, YEL_L), (1, YEL)], 128, 128, 80, user=True)
    s.poly(star_pts(128, 128, 80, 50, 9, rot=-70, jitter=[1, 0.9, 1.08, 0.95]), fill=mid)
    s.circle(128, 128, 30, fill=WHITE, opacity=0.9)
    for cx, cy, r in ((40, 40, 7), (222, 46, 6), (30, 214, 5), (230, 220, 8), (20, 128, 5), (238, 128, 6)):
        s.circle(cx, cy, r, fill=ORA, **outline(stroke_width=2.5))
    s.save(out("rover/bang.svg"))


def main():
    scout_chassis()
    hauler_chassis()
    crawler_chassis()
    wheel_basic(); wheel_offroad(); wheel_spiked(); wheel_racing()
    axle_closed(); axle_open_arm(); spring()
    sizes = {}
    for l in range(1, 5):
        sizes["motor_%d" % l] = motor(l)
        sizes["battery_%d" % l] = battery(l)
        sizes["gun_%d" % l] = gun(l)
        sizes["ram_%d" % l] = ram(l)
        sizes["turbo_%d" % l] = turbo(l)
    for l in range(1, 4):
        sizes["stabilizer_%d" % l] = stabilizer(l)
    turbo_flame()
    for i in range(1, 7):
        sizes["debris_%d" % i] = debris(i)
    bang()
    write_attach_points(sizes)


def write_attach_points(sizes):
    """Where every part goes, in the chassis' own pixel coordinates (origin top left, y down)."""
    parts = {}
    for name, v in sizes.items():
        W, H = v[0], v[1]
        kind = name.split("_")[0]
        if kind in ("motor", "stabilizer"):
            pivot = [W / 2, H]
        elif kind == "gun":
            pivot = [v[2], v[3]]
        elif kind == "battery":
            pivot = [W / 2, H / 2]
        elif kind == "ram":
            pivot = [0, H / 2]
        elif kind == "turbo":
            pivot = [W, H / 2]
        else:
            pivot = [W / 2, H / 2]
        entry = {"size": [W, H], "pivot": [round(pivot[0], 1), round(pivot[1], 1)]}
        if kind == "gun":
            entry["muzzle"] = [v[4], v[5]]
            entry["turnCentre"] = [v[2], v[3] - 12]
        if kind == "turbo":
            entry["flameAt"] = [0, H / 2]
        parts[name] = entry
    data = {
        "_about": "Pixel coordinates inside each picture, origin top left, y down. A part's pivot is placed on "
                  "the chassis point of its slot; parts are drawn at the chassis' scale times partScale. Draw order, "
                  "back to front: axles and springs, turbo flame, turbo, motor, stabilizer, gun, ram, chassis, "
                  "battery, wheels. wheelRest is the wheel centre with the suspension at rest; the chassis pivot is "
                  "its centre.",
        "chassis": {
            "scout_chassis": {
                "size": [300, 140], "pivot": [150, 70], "partScale": 1.0,
                "wheelRadius": 38,
                "axles": [{"anchor": [70, 92], "wheelRest": [70, 118]},
                          {"anchor": [232, 92], "wheelRest": [232, 118]}],
                "slots": {"motor": [66, 61], "battery": [150, 86], "gun": [176, 19], "stabilizer": [138, 21],
                          "ram": [290, 88], "turbo": [10, 86],
                          "stabilizerFlameFront": [270, 112], "stabilizerFlameRear": [22, 112],
                          "underside": [[26, 112], [276, 112]]}
            },
            "hauler_chassis": {
                "size": [440, 200], "pivot": [220, 100], "partScale": 1.3,
                "wheelRadius": 46,
                "axles": [{"anchor": [82, 130], "wheelRest": [82, 160]},
                          {"anchor": [200, 130], "wheelRest": [200, 160], "optional": True},
                          {"anchor": [352, 130], "wheelRest": [352, 160]}],
                "slots": {"motor": [70, 37], "battery": [180, 116], "gun": [318, 21], "stabilizer": [200, 37],
                          "ram": [432, 124], "turbo": [9, 116],
                          "stabilizerFlameFront": [420, 158], "stabilizerFlameRear": [20, 158],
                          "underside": [[30, 160], [404, 160]]}
            }
        },
        "wheels": {n: {"size": [128, 128], "centre": [64, 64], "tireRadius": r}
                   for n, r in (("wheel_basic", 61), ("wheel_offroad", 62), ("wheel_spiked", 45),
                                ("wheel_racing", 61))},
        "suspension": {
            "axle_closed": {"size": [40, 128], "top": [20, 14], "bottom": [20, 114],
                            "note": "stretch along y so top sits on the axle anchor and bottom on the wheel centre"},
            "axle_open_arm": {"size": [180, 48], "chassisPivot": [22, 24], "wheelHub": [158, 24]},
            "spring": {"size": [40, 120], "top": [20, 12], "bottom": [20, 108]}
        },
        "parts": parts,
        "effects": {"turbo_flame": {"size": [128, 48], "pivot": [128, 24],
                                    "note": "the turbo exhaust at partScale; the stabilizer's front and rear flames "
                                            "are the same picture at 0.4 of partScale turned to point down "
                                            "(rotate -90 degrees), pivot on stabilizerFlameFront / Rear"},
                    "bang": {"size": [256, 256], "pivot": [128, 128]}}
    }
    # the crawler's body has the hauler's size, wheel places and part slots
    data["chassis"]["crawler_chassis"] = data["chassis"]["hauler_chassis"]
    write_json(out("rover/attach_points.json"), data)


if __name__ == "__main__":
    main()
