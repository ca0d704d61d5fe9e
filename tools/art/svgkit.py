"""Tiny SVG writer for the game's art.

The game rasterises SVG with nanosvg, so everything here sticks to what it
draws correctly: gradients are declared before the shapes that use them,
bounding-box gradients use percentage coordinates (plain numbers are read
as pixels), and there is no text, filter, clip, mask or <use>.
"""
import math
import os
import re

# One palette for the whole game so every screen feels like the same product.
INK = "#1e1b3a"        # bold outline colour
INK2 = "#2e2a52"
WHITE = "#ffffff"
YEL_L, YEL, YEL_D = "#ffe680", "#ffc933", "#f08c1c"
ORA_L, ORA, ORA_D = "#ffb15c", "#ff7a2e", "#c94a1a"
TEAL_L, TEAL, TEAL_D = "#7ff0ea", "#23c4c9", "#12809a"
VOLT_L, VOLT = "#d9fdff", "#58f2ff"
MET_L, MET, MET_D, MET_DD = "#eef2f8", "#b4bfd0", "#717d96", "#434a63"
RED_L, RED, RED_D = "#ff8a8a", "#ff4d5e", "#b8203a"
GRN_L, GRN, GRN_D = "#9af28a", "#46d16a", "#1f8f45"
BLU_L, BLU, BLU_D = "#8fd0ff", "#3a9bff", "#1d5fd6"
PUR_L, PUR, PUR_D = "#c9a2ff", "#8d5cf6", "#5630b8"
TIRE, TIRE_D, TIRE_L = "#3a3d52", "#23253a", "#5b5f7a"


def f(v):
    """Short number text: files stay small."""
    if isinstance(v, str):
        return v
    r = round(v, 1)
    if r == int(r):
        return str(int(r))
    return ("%.1f" % r)


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v)))
    return " ".join(out)


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def poly_d(points, close=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + ("Z" if close else "")


def smooth_d(points, close=True, t=0.5):
    """Catmull-Rom through the points as cubic Beziers: soft cartoon blobs."""
    n = len(points)
    if n < 3:
        return poly_d(points, close)
    d = "M%s %s" % (f(points[0][0]), f(points[0][1]))
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (close or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (close or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 3, p1[1] + (p2[1] - p0[1]) * t / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 3, p2[1] - (p3[1] - p1[1]) * t / 3)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + ("Z" if close else "")


def star_pts(cx, cy, r1, r2, n, rot=-90.0, jitter=None):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = r1 if i % 2 == 0 else r2
        if jitter:
            r *= jitter[i % len(jitter)]
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def circle_pts(cx, cy, r, n=48, a0=0.0):
    return [(cx + r * math.cos(a0 + 2 * math.pi * i / n), cy + r * math.sin(a0 + 2 * math.pi * i / n)) for i in range(n)]


def gear_pts(cx, cy, ro, ri, teeth, rot=0.0):
    out = []
    for i in range(teeth):
        a = math.radians(rot) + 2 * math.pi * i / teeth
        s = 2 * math.pi / teeth
        for fr, r in ((0.0, ri), (0.18, ro), (0.5, ro), (0.68, ri)):
            out.append((cx + r * math.cos(a + fr * s), cy + r * math.sin(a + fr * s)))
    return out


def rot_pts(points, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def rr_pts(x, y, w, h, r, seg=6):
    """A rounded rectangle as a convex polygon (for clipping)."""
    out = []
    corners = ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180))
    for cx, cy, a0 in corners:
        for i in range(seg + 1):
            a = math.radians(a0 + 90.0 * i / seg)
            out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def clip_convex(subject, clip):
    """Sutherland-Hodgman: clip any polygon against a convex one (clockwise in screen space)."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def inter(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        if abs(den) < 1e-9:
            return q
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = list(subject)
    n = len(clip)
    for i in range(n):
        a, b = clip[i], clip[(i + 1) % n]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if inside(e, a, b):
                if not inside(s, a, b):
                    out.append(inter(s, e, a, b))
                out.append(e)
            elif inside(s, a, b):
                out.append(inter(s, e, a, b))
            s = e
    return out


class Svg:
    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw, self.vh = (vw or w), (vh or h)
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self):
        self._n += 1
        return "g%d" % self._n

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            extra = ' stop-opacity="%s"' % f(op) if op is not None else ""
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(off), col, extra))
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=100, user=False):
        """Linear gradient. Bounding-box coordinates in percent unless user=True."""
        gid = self._id()
        if user:
            co = 'gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s"' % (f(x1), f(y1), f(x2), f(y2))
        else:
            co = 'x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%"' % (f(x1), f(y1), f(x2), f(y2))
        self.defs.append('<linearGradient id="%s" %s>%s</linearGradient>' % (gid, co, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=50, cy=50, r=50, user=False, transform=None):
        gid = self._id()
        if user:
            co = 'gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"' % (f(cx), f(cy), f(r))
        else:
            co = 'cx="%s%%" cy="%s%%" r="%s%%"' % (f(cx), f(cy), f(r))
        if transform:
            co += ' gradientTransform="%s"' % transform
        self.defs.append('<radialGradient id="%s" %s>%s</radialGradient>' % (gid, co, self._stops(stops)))
        return "url(#%s)" % gid

    def add(self, s):
        self.body.append(s)

    def el(self, tag, **kw):
        self.body.append("<%s %s/>" % (tag, attrs(kw)))

    def path(self, d, **kw):
        self.el("path", d=d, **kw)

    def poly(self, points, **kw):
        self.el("polygon", points=pts(points), **kw)

    def rect(self, x, y, w, h, **kw):
        self.el("rect", x=x, y=y, width=w, height=h, **kw)

    def circle(self, cx, cy, r, **kw):
        self.el("circle", cx=cx, cy=cy, r=r, **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)

    def line(self, x1, y1, x2, y2, **kw):
        self.el("line", x1=x1, y1=y1, x2=x2, y2=y2, **kw)

    def g(self, **kw):
        self.body.append("<g %s>" % attrs(kw))

    def end(self):
        self.body.append("</g>")

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%spx" height="%spx" viewBox="0 0 %s %s">' % (
            f(self.w), f(self.h), f(self.vw), f(self.vh))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(self.text())


ART_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art"))


def out(rel):
    return os.path.join(ART_ROOT, rel)


_inline_n = [0]


def inline(path, x, y, scale=1.0, rot=0.0, pivot=(0, 0), opacity=None):
    """Another finished file's drawing as (defs, group) placed with its pivot at (x, y). Ids are renamed so
    several copies can live in one file (the renderer has no <use>)."""
    txt = open(path).read()
    _inline_n[0] += 1
    pre = "i%d" % _inline_n[0]
    txt = re.sub(r'id="(\w+)"', lambda m: 'id="%s%s"' % (pre, m.group(1)), txt)
    txt = re.sub(r'url\(#(\w+)\)', lambda m: 'url(#%s%s)' % (pre, m.group(1)), txt)
    defs = re.findall(r"<defs>(.*?)</defs>", txt, re.S)
    body = re.sub(r"<defs>.*?</defs>", "", txt, flags=re.S)
    body = re.sub(r"^.*?<svg[^>]*>", "", body, flags=re.S).replace("</svg>", "").strip()
    tr = "translate(%s %s)" % (f(x), f(y))
    if rot:
        tr += " rotate(%s)" % f(rot)
    if scale != 1.0:
        tr += " scale(%s)" % f(round(scale, 3)) if isinstance(scale, float) else " scale(%s)" % scale
    if pivot != (0, 0):
        tr += " translate(%s %s)" % (f(-pivot[0]), f(-pivot[1]))
    op = ' opacity="%s"' % f(opacity) if opacity is not None else ""
    return "".join(defs), '<g transform="%s"%s>%s</g>' % (tr, op, body)


def place(svg, path, x, y, scale=1.0, rot=0.0, pivot=(0, 0), opacity=None):
    d, b = inline(path, x, y, scale, rot, pivot, opacity)
    svg.defs.append(d)
    svg.add(b)


def write_json(path, data):
    """Indented JSON with short number lists kept on one line, so the files stay easy to read."""
    import json
    txt = json.dumps(data, indent=1)
    txt = re.sub(r"\[\s*([-\d.]+),\s*([-\d.]+)\s*\]", r"[\1, \2]", txt)
    txt = re.sub(r"\[\s*(\[[-\d., ]+\]),\s*(\[[-\d., ]+\])\s*\]", r"[\1, \2]", txt)
    with open(path, "w") as fh:
        fh.write(txt + "\n")
