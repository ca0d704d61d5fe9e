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


def world_stack(world, layers, outdir, shift=0):
    """All layers of one world stacked, twice side by side so the wrap seam sits in the middle."""
    defs, body = [], []
    for i, l in enumerate(layers):
        for k in (0, 1):
            d, b = inline(out("backgrounds/%s_%s.svg" % (world, l)), k * 2048 - shift * i, 0)
            defs.append(d)
            body.append(b)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="1600px" height="200px" viewBox="0 0 4096 1024">'
           '<defs>%s</defs>%s</svg>') % ("".join(defs), "".join(body))
    p = os.path.join(outdir, "world_%s.svg" % world)
    open(p, "w").write(svg)
    return p


def level_mock(world_name, layers, ground, outdir, chassis="scout_chassis", lv=2):
    """A level screen put together from the finished pictures: parallax, ground, rover, things and the HUD."""
    import scenes
    from svgkit import Svg, place
    s = Svg(1920, 1080)
    for l in layers:
        place(s, out("backgrounds/%s_%s.svg" % (world_name, l)), -60, 1080 - 1024 * 1.06, 1.06)
    gy = 820  # ground line
    for ty in range(gy + 20, 1080 + 256, 256):
        for tx in range(0, 1920 + 256, 256):
            place(s, out("terrain/fill_%s.svg" % ground), tx, ty)
    for tx in range(0, 1920 + 256, 256):
        place(s, out("terrain/edge_%s.svg" % ground), tx, gy - (12 if ground == "metal" else 14))
    place(s, out("world/start_flag.svg"), 200, gy, 1.0, 0, (24, 250))
    place(s, out("world/finish_flag.svg"), 1720, gy, 1.0, 0, (192, 316))
    place(s, out("world/crate.svg"), 1080, gy, 0.9, 0, (64, 122))
    place(s, out("world/barrel.svg"), 1200, gy, 0.9, 0, (48, 124))
    place(s, out("world/enemy_roller.svg"), 1380, gy, 1.0, 0, (64, 120))
    place(s, out("world/enemy_roller_big.svg"), 1560, gy, 0.9, 0, (96, 178))
    sc = 1.15 if chassis == "scout_chassis" else 0.9
    wheel_bottom = 156 if chassis == "scout_chassis" else 206
    scenes.rover(s, 460, gy - wheel_bottom * sc, sc, chassis, "wheel_offroad", lv, flame=True)
    place(s, out("world/bullet.svg"), 900, gy - 160)
    place(s, out("world/bullet.svg"), 1000, gy - 160)
    # HUD
    place(s, out("ui/gauge_battery_frame.svg"), 30, 30)
    place(s, out("ui/gauge_turbo_frame.svg"), 30, 112)
    for frame_y, lit in ((30, 7), (112, 4)):
        for i in range(10):
            place(s, out("ui/gauge_segment%s.svg" % ("" if i < lit else "_off")), 30 + 79 + i * 27, frame_y + 21,
                  0.8)
    place(s, out("ui/trip_bar.svg"), 660, 30)
    place(s, out("ui/trip_pointer.svg"), 660 + 18 + 0.35 * 564, 56, 1.0, 0, (24, 54))
    place(s, out("ui/tachometer.svg"), 1560, 20, 0.8)
    place(s, out("ui/tachometer_needle.svg"), 1560 + 88, 20 + 88, 0.8, 135 + 270 * 0.6, (18, 12))
    place(s, out("ui/pause_button.svg"), 1800, 24)
    place(s, out("ui/light_green.svg"), 404, 42)
    place(s, out("ui/light_off.svg"), 404, 124)
    place(s, out("ui/ammo_icon.svg"), 30, 196, 0.8)
    place(s, out("ui/pedal_brake.svg"), 40, 830)
    place(s, out("ui/pedal_tilt_back.svg"), 250, 910)
    place(s, out("ui/pedal_tilt_forward.svg"), 1530, 910)
    place(s, out("ui/pedal_turbo.svg"), 1700, 650)
    place(s, out("ui/pedal_gas_pressed.svg"), 1700, 830)
    p = os.path.join(outdir, "mock_%s.svg" % world_name)
    s.save(p)
    return p
