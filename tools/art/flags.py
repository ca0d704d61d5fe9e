"""Language pictures: simplified flags on rounded 128x88 tiles. Shapes are clipped to the rounded tile by
geometry, since the renderer has no clip paths."""
import math
from svgkit import *

FW, FH, R = 128, 88, 14
M = 4  # margin for the outline
TILE = rr_pts(M, M, FW - 2 * M, FH - 2 * M, R, seg=8)
X0, Y0, X1, Y1 = M, M, FW - M, FH - M


class Flag:
    def __init__(self):
        self.s = Svg(FW, FH)
        self.s.rect(M, M + 3, FW - 2 * M, FH - 2 * M, rx=R, fill=INK, opacity=0.3)

    def area(self, pts_, col):
        c = clip_convex(pts_, TILE)
        if len(c) >= 3:
            self.s.path(poly_d(c), fill=col)

    def box(self, x, y, w, h, col):
        self.area([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], col)

    def hstripes(self, cols, weights=None):
        weights = weights or [1] * len(cols)
        tot = sum(weights)
        y = Y0
        for c, w in zip(cols, weights):
            h = (Y1 - Y0) * w / tot
            self.box(X0 - 1, y - 0.5, X1 - X0 + 2, h + 1, c)
            y += h

    def vstripes(self, cols, weights=None):
        weights = weights or [1] * len(cols)
        tot = sum(weights)
        x = X0
        for c, w in zip(cols, weights):
            wd = (X1 - X0) * w / tot
            self.box(x - 0.5, Y0 - 1, wd + 1, Y1 - Y0 + 2, c)
            x += wd

    def band(self, p0, p1, width, col):
        (ax, ay), (bx, by) = p0, p1
        dx, dy = bx - ax, by - ay
        L = math.hypot(dx, dy)
        nx, ny = -dy / L * width / 2, dx / L * width / 2
        self.area([(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)], col)

    def save(self, name):
        s = self.s
        gl = s.lin([(0, WHITE, 0.4), (0.5, WHITE, 0.08), (1, WHITE, 0)])
        self.area([(X0, Y0), (X1, Y0), (X1, Y0 + 30), (X0, Y0 + 38)], gl)
        s.rect(M, M, FW - 2 * M, FH - 2 * M, rx=R, fill="none", stroke=INK, stroke_width=4)
        s.save(out("flags/%s.svg" % name))


def uk():
    f = Flag()
    f.box(X0 - 1, Y0 - 1, X1 - X0 + 2, Y1 - Y0 + 2, "#1f3f9a")
    f.band((X0 - 10, Y0 - 7), (X1 + 10, Y1 + 7), 18, WHITE)
    f.band((X0 - 10, Y1 + 7), (X1 + 10, Y0 - 7), 18, WHITE)
    cx, cy = FW / 2, FH / 2
    # the thin red diagonals, offset the way the real flag counterchanges them
    f.band((X0 - 10, Y0 - 7 + 3), (cx, cy + 3), 6, "#d3203a")
    f.band((cx, cy - 3), (X1 + 10, Y1 + 7 - 3), 6, "#d3203a")
    f.band((X0 - 10, Y1 + 7 - 3), (cx, cy - 3), 6, "#d3203a")
    f.band((cx, cy + 3), (X1 + 10, Y0 - 7 + 3), 6, "#d3203a")
    f.box(X0 - 1, cy - 14, X1 - X0 + 2, 28, WHITE)
    f.box(cx - 14, Y0 - 1, 28, Y1 - Y0 + 2, WHITE)
    f.box(X0 - 1, cy - 8, X1 - X0 + 2, 16, "#d3203a")
    f.box(cx - 8, Y0 - 1, 16, Y1 - Y0 + 2, "#d3203a")
    f.save("en")


def de():
    f = Flag()
    f.hstripes(["#1c1c24", "#dd1f2a", "#ffcc1c"])
    f.save("de")


def fr():
    f = Flag()
    f.vstripes(["#1f4fb8", WHITE, "#e1283a"])
    f.save("fr")


def it():
    f = Flag()
    f.vstripes(["#169a4a", WHITE, "#dd2a36"])
    f.save("it")


def ru():
    f = Flag()
    f.hstripes([WHITE, "#1f4fb8", "#d8263a"])
    f.save("ru")


def pl():
    f = Flag()
    f.hstripes([WHITE, "#dc1f3c"])
    f.save("pl")


def es_es():
    f = Flag()
    f.hstripes(["#c8102e", "#ffc400", "#c8102e"], [1, 2, 1])
    # simplified emblem: a crowned shield flanked by two pillars
    s = f.s
    x, y = 36, 44
    s.rect(x - 16, y - 10, 4, 22, fill="#c8102e", stroke="#8a1020", stroke_width=1)
    s.rect(x + 12, y - 10, 4, 22, fill="#c8102e", stroke="#8a1020", stroke_width=1)
    s.path("M%d %d L%d %d L%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x - 9, y - 8, x + 9, y - 8, x + 9, y + 4, x + 9, y + 12,
                                                               x, y + 13, x - 9, y + 12, x - 9, y + 4),
           fill="#c8102e", stroke="#8a1020", stroke_width=1.5)
    s.rect(x - 9, y - 8, 9, 10, fill="#e8b830")
    s.rect(x - 8, y - 15, 16, 6, rx=2, fill="#e8b830", stroke="#8a6010", stroke_width=1)
    f.save("es-ES")


def mx():
    f = Flag()
    f.vstripes(["#0b7a43", WHITE, "#cc1f36"])
    s = f.s
    cx, cy = 64, 45
    # simplified emblem: a brown bird on a green cactus pad inside a leaf wreath
    s.path("M50 50 Q64 66 78 50", fill="none", stroke="#2f8a3a", stroke_width=3, stroke_linecap="round")
    s.ellipse(cx, cy + 6, 8, 4, fill="#3a9a48")
    s.path("M54 44 Q58 32 66 34 Q74 30 76 38 L70 40 Q72 46 66 50 L58 50 Z", fill="#8a5a2a", stroke="#5a3818",
           stroke_width=1.2, stroke_linejoin="round")
    s.circle(70, 35, 1.5, fill=WHITE)
    f.save("es")


def pt():
    f = Flag()
    f.vstripes(["#0a6a38", "#d81f2a"], [2, 3])
    s = f.s
    cx, cy = X0 + (X1 - X0) * 0.4, FH / 2
    s.circle(cx, cy, 17, fill="none", stroke="#ffd21c", stroke_width=4)
    s.path("M%s %s L%s %s" % (f_(cx - 17), f_(cy), f_(cx + 17), f_(cy)), stroke="#ffd21c", stroke_width=2)
    s.path("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
        f_(cx - 9), f_(cy - 10), f_(cx + 9), f_(cy - 10), f_(cx + 9), f_(cy + 6), f_(cx), f_(cy + 12), f_(cx - 9),
        f_(cy + 6), f_(cx - 9), f_(cy - 10), f_(cx - 9), f_(cy - 10)), fill="#d81f2a", stroke=WHITE, stroke_width=2.5)
    s.path("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f_(cx - 5), f_(cy - 6), f_(cx + 5), f_(cy - 6), f_(cx + 5), f_(cy + 3), f_(cx), f_(cy + 7), f_(cx - 5),
        f_(cy + 3), f_(cx - 5), f_(cy - 6)), fill=WHITE)
    for dx, dy in ((0, -2), (-2.5, 1), (2.5, 1)):
        s.circle(cx + dx, cy + dy, 1.3, fill="#1f3f9a")
    f.save("pt")


def f_(v):
    return f(v)


def br():
    f = Flag()
    f.box(X0 - 1, Y0 - 1, X1 - X0 + 2, Y1 - Y0 + 2, "#12954a")
    cx, cy = FW / 2, FH / 2
    f.area([(cx, Y0 + 8), (X1 - 10, cy), (cx, Y1 - 8), (X0 + 10, cy)], "#ffd21c")
    s = f.s
    s.circle(cx, cy, 17, fill="#1f3f9a")
    band = clip_convex([(cx - 30, cy - 4), (cx + 30, cy + 2), (cx + 30, cy + 7), (cx - 30, cy + 1)],
                       circle_pts(cx, cy, 17, 40))
    s.path(poly_d(band), fill=WHITE)
    for dx, dy in ((-6, 8), (2, 10), (8, 6), (-2, 5), (5, -8)):
        s.circle(cx + dx, cy + dy, 1.2, fill=WHITE)
    f.save("pt-BR")


def tr():
    f = Flag()
    f.box(X0 - 1, Y0 - 1, X1 - X0 + 2, Y1 - Y0 + 2, "#e30a17")
    s = f.s
    cx, cy = 50, 44
    # crescent: white disc, then a red disc offset to the right
    s.circle(cx, cy, 20, fill=WHITE)
    s.circle(cx + 6, cy, 16, fill="#e30a17")
    s.poly(star_pts(cx + 28, cy, 10, 4, 5, rot=180), fill=WHITE)
    f.save("tr")


def main():
    uk(); de(); fr(); es_es(); mx(); it(); pt(); br(); tr(); ru(); pl()


if __name__ == "__main__":
    main()
