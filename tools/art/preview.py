"""Compose preview pictures (outside the repository) from the finished SVG files, so part placement and
seams can be checked by eye. Usage: preview.py OUTDIR"""
import json
import os
import re
import sys
from svgkit import out

_n = [0]


def inline(path, x, y, scale=1.0, rot=0.0, pivot=(0, 0)):
    """The file's drawing as a group placed with its pivot at (x, y); ids are renamed to stay unique."""
    txt = open(path).read()
    _n[0] += 1
    pre = "p%d" % _n[0]
    txt = re.sub(r'id="(\w+)"', lambda m: 'id="%s%s"' % (pre, m.group(1)), txt)
    txt = re.sub(r'url\(#(\w+)\)', lambda m: 'url(#%s%s)' % (pre, m.group(1)), txt)
    defs = re.findall(r"<defs>(.*?)</defs>", txt, re.S)
    body = re.sub(r"<defs>.*?</defs>", "", txt, flags=re.S)
    body = re.sub(r"^.*?<svg[^>]*>", "", body, flags=re.S).replace("</svg>", "")
    tr = "translate(%s %s) rotate(%s) scale(%s) translate(%s %s)" % (x, y, rot, scale, -pivot[0], -pivot[1])
    return "".join(defs), '<g transform="%s">%s</g>' % (tr, body)


def rover(name, wheel, levels, outdir):
    ap = json.load(open(out("rover/attach_points.json")))
    ch = ap["chassis"][name]
    k = ch["partScale"]
    W, H = ch["size"]
    pad = 80
    defs, body = [], []

    def put(rel, x, y, scale=1.0, pivot=(0, 0), rot=0):
        d, b = inline(out(rel), x + pad, y + pad, scale, rot, pivot)
        defs.append(d)
        body.append(b)
    wr = ch["wheelRadius"]
    ws = wr / ap["wheels"][wheel]["tireRadius"]
    for ax in ch["axles"]:
        a, w = ax["anchor"], ax["wheelRest"]
        put("rover/axle_closed.svg", a[0], a[1], (w[1] - a[1]) / 100.0 * 1.0, (20, 14))
    p = ap["parts"]
    lv = levels
    put("rover/turbo_flame.svg", ch["slots"]["turbo"][0] - p["turbo_%d" % lv]["size"][0] * k, ch["slots"]["turbo"][1], k,
        (128, 24))
    for part in ("turbo", "motor", "stabilizer" if lv < 4 else "stabilizer", "gun", "ram"):
        n = "%s_%d" % (part, min(lv, 3) if part == "stabilizer" else lv)
        slot = ch["slots"][part]
        put("rover/%s.svg" % n, slot[0], slot[1], k, p[n]["pivot"])
    put("rover/%s.svg" % name, 0, 0)
    n = "battery_%d" % lv
    put("rover/%s.svg" % n, ch["slots"]["battery"][0], ch["slots"]["battery"][1], k, p[n]["pivot"])
    for ax in ch["axles"]:
        w = ax["wheelRest"]
        put("rover/%s.svg" % wheel, w[0], w[1], ws, (64, 64))
    tw, th = W + 2 * pad, H + 2 * pad
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="%dpx" height="%dpx" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>' % (
        tw * 2, th * 2, tw, th, "".join(defs), "".join(body))
    path = os.path.join(outdir, "%s_L%d.svg" % (name, lv))
    open(path, "w").write(svg)
    return path


if __name__ == "__main__":
    od = sys.argv[1] if len(sys.argv) > 1 else "/tmp/art_preview"
    os.makedirs(od, exist_ok=True)
    wheels = ["wheel_basic", "wheel_offroad", "wheel_spiked", "wheel_racing"]
    for lv in range(1, 5):
        print(rover("scout_chassis", wheels[lv - 1], lv, od))
        print(rover("hauler_chassis", wheels[(lv + 1) % 4], lv, od))
