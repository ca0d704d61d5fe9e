#!/usr/bin/env python3
"""The campaign's courses: the terrain of every level, drawn from a few shapes, cut into chunks and
written out as chunk templates and level scenes.

The first level of each world (Level_Desert, Level_Ice, Level_Factory) is the world's own scene and is
edited by hand: its camera, background, HUD and windows are the world's. The other levels of a world
are written by this tool from that scene: everything but the course (terrain, flags, the session's
level, start and finish) is copied, the background and the ground are tinted for the place, and the
course is laid out from the shapes below. Run it again after changing a world's scene:

    tools/levels/courses.py            # writes the scenes and their chunks
    tools/levels/courses.py --check    # exits 1 when a written scene no longer matches its world

Every chunk starts where the one before it ends (equal vertices), and every join is on level ground
or on the same slope from both sides.
"""
import copy
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
STEP = 0.5  # path point spacing, world units


# ---------------------------------------------------------------------------------------- shapes
# Each shape is (length, f) with f(t) the height change at t in [0, 1] of the shape; f(0) = 0.

def flat(length):
    return (length, lambda t: 0.0)


def slope(length, dh):
    """A smooth climb (dh > 0) or descent (dh < 0), level at both ends."""
    return (length, lambda t: dh * (1 - math.cos(math.pi * t)) / 2)


def bumps(length, height, count):
    """count round bumps of the given height, level ground between and at both ends."""
    return (length, lambda t: height * math.sin(math.pi * count * t) ** 2)


def jump(run_up, lip, fall, drop):
    """A kicker: a ramp that steepens up to the lip (height lip over run_up), then the ground falls
    away by lip + drop over `fall` units, so a fast rover flies and lands on the ground beyond, drop
    units below where the ramp began."""
    length = run_up + fall
    a = run_up / length

    def f(t):
        if t <= a:
            u = t / a
            return lip * u * u
        u = (t - a) / (1 - a)
        return lip - (lip + drop) * (1 - math.cos(math.pi * u)) / 2
    return (length, f)


def pit(length, depth):
    """A dip: steep sides, a flat floor."""
    def f(t):
        if t < 0.3:
            return -depth * (1 - math.cos(math.pi * t / 0.3)) / 2
        if t > 0.7:
            return -depth * (1 - math.cos(math.pi * (1 - t) / 0.3)) / 2
        return -depth
    return (length, f)


def ledge(length, rise):
    """A short steep step up (rise > 0) or down (rise < 0)."""
    return slope(length, rise)


def profile(shapes, y0=0.0):
    """The path of a chunk: points every STEP units from (0, 0); returns (points, end height)."""
    pts = [(0.0, 0.0)]
    x, y = 0.0, 0.0
    for length, f in shapes:
        n = max(1, int(round(length / STEP)))
        for i in range(1, n + 1):
            t = i / n
            pts.append((x + length * t, y + f(t)))
        x += length
        y += f(1.0)
    return pts, y


# ------------------------------------------------------------------------------------ the worlds
WORLDS = {
    "Desert": {"fill": "art/terrain/fill_rock.svg", "edge": "art/terrain/edge_rock.svg", "edgeOffset": -0.104},
    "Ice": {"fill": "art/terrain/fill_ice.svg", "edge": "art/terrain/edge_ice.svg", "edgeOffset": -0.104},
    "Factory": {"fill": "art/terrain/fill_metal.svg", "edge": "art/terrain/edge_metal.svg", "edgeOffset": -0.125},
}

# The start chunk (a wall behind the start line, then level ground) and the finish chunk (level
# ground, then a wall past the flag) are the same in every course.
START = [(0, 7), (0.6, 6.8), (1.2, 1.2), (2, 0.3), (3, 0.05), (4, 0.0)]
START_FLAT = 36  # level ground from the wall; the rover stands at 30
FINISH_LENGTH = 84
FLAG_IN = 6  # the finish flag stands this far into the finish chunk

# The courses written by this tool. "opening" is what follows the start line in the start chunk (24
# units long at most), "chunks" lists the middle chunks, each a list of shapes; the finish chunk
# closes the course. "things" places enemies and breakable objects: chunk index (0 the start chunk) ->
# [(kind, x in the chunk)], kind one of THINGS or "crate2" (two crates stacked). "tint" colours the background layers, "ground" the terrain.
COURSES = [
    {
        "scene": "Level_Dunes", "world": "Desert", "level": "level_2", "rover": "scout",
        "friction": 0.8, "tint": "#ffae7a", "ground": "#ff9a70",
        "opening": [bumps(24, 1.3, 1)],
        "things": {
            0: [('crate', 52)],
            1: [('roller', 36)],
            2: [('crate', 62)],
            3: [('roller', 36), ('barrel', 60)],
            4: [('barrel', 41), ('crate', 66)],
            5: [('roller', 45), ('roller', 60)],
        },
        "chunks": [
            [flat(6), bumps(60, 1.6, 2)],
            [slope(30, 3.5), flat(4), slope(30, -3.5)],
            [bumps(72, 2.4, 2)],
            [flat(4), slope(34, 5.0), flat(6), jump(14, 1.0, 4, 1.5), flat(6)],
            [slope(40, -3.5), bumps(30, 0.6, 4)],
        ],
    },
    {
        "scene": "Level_Canyon", "world": "Desert", "level": "level_3", "rover": "scout",
        "friction": 0.95, "tint": "#b7a8d8", "ground": "#c2aee0",
        "opening": [ledge(4, 1.2), flat(8), ledge(3, -1.2), flat(9)],
        "things": {
            0: [('barrel', 44)],
            1: [('roller', 30), ('crate', 50)],
            2: [('heavy', 30), ('crate2', 50)],
            3: [('roller', 10), ('barrel', 24)],
            4: [('roller', 27), ('crate', 45)],
            5: [('heavy', 36), ('barrel', 46)],
            6: [('roller', 20), ('crate', 60)],
        },
        "chunks": [
            [flat(6), jump(14, 1.2, 4, 2.0), flat(10), bumps(30, 0.5, 5)],
            [slope(36, 6.0), flat(6), ledge(3, -1.8), flat(10), bumps(12, 0.7, 2)],
            [pit(20, 2.5), flat(8), slope(30, 3.0), flat(4)],
            [jump(16, 1.6, 5, 4.0), flat(12), bumps(28, 0.8, 3), flat(6)],
            [slope(42, 7.0), flat(8), slope(24, -5.0)],
            [bumps(36, 0.9, 6), jump(14, 1.2, 4, 3.0), flat(12)],
        ],
    },
    {
        "scene": "Level_Glacier", "world": "Ice", "level": "level_5", "rover": "hauler",
        "friction": 0.28, "tint": "#9fe6ff", "ground": "#c0f4ff",
        "opening": [slope(24, 2.0)],
        "things": {
            0: [('ice', 50)],
            1: [('roller', 4), ('ice', 50), ('roller', 70)],
            2: [('ice', 20), ('barrel', 36)],
            3: [('heavy', 44), ('ice', 54)],
            4: [('roller', 39), ('ice', 68)],
            5: [('heavy', 48), ('ice', 59)],
        },
        "chunks": [
            [flat(6), slope(40, 4.0), flat(10), slope(20, -2.0)],
            [bumps(40, 1.2, 3), jump(16, 1.4, 5, 2.0), flat(10)],
            [slope(50, 7.0), flat(8), slope(16, -2.0)],
            [slope(36, -6.0), flat(6), jump(16, 1.6, 5, 2.5), flat(12)],
            [slope(56, 8.0), flat(6), slope(20, -3.0)],
        ],
    },
    {
        "scene": "Level_Aurora", "world": "Ice", "level": "level_6", "rover": "hauler",
        "friction": 0.45, "tint": "#b6ffd8", "ground": "#b8c8ff",
        "opening": [bumps(12, 0.6, 2), slope(12, -1.0)],
        "things": {
            0: [('ice', 44)],
            1: [('roller', 18), ('heavy', 50)],
            2: [('barrel', 2), ('roller', 33), ('ice', 50)],
            3: [('heavy', 40), ('heavy', 58), ('ice', 63)],
            4: [('roller', 28), ('ice', 45), ('roller', 70)],
            5: [('roller', 66)],
            6: [('heavy', 40), ('ice', 53)],
        },
        "chunks": [
            [flat(6), bumps(24, 1.0, 2), slope(30, 5.0)],
            [flat(4), jump(18, 2.0, 6, 4.0), flat(10), bumps(18, 1.2, 1)],
            [slope(60, 10.0), flat(6), slope(14, -2.5)],
            [jump(18, 1.8, 6, 5.0), flat(8), pit(24, 3.5), flat(6), bumps(18, 0.8, 2)],
            [slope(40, -8.0), jump(16, 1.4, 5, 2.0), flat(10)],
            [slope(50, 8.0), flat(6), slope(24, -5.0)],
        ],
    },
    {
        "scene": "Level_Core", "world": "Factory", "level": "level_8", "rover": "crawler",
        "friction": 0.65, "tint": "#ffb0a0", "ground": "#ff9f8f",
        "opening": [flat(4), pit(12, 1.2), flat(8)],
        "things": {
            0: [('crate', 44), ('roller', 46)],
            1: [('crate', 14), ('crate2', 27), ('barrel', 41)],
            2: [('roller', 11), ('crate', 25), ('heavy', 50)],
            3: [('roller', 29), ('barrel', 45)],
            4: [('heavy', 40), ('crate', 59), ('barrel', 70)],
            5: [('crate', 7), ('crate', 18), ('barrel', 29)],
            6: [('heavy', 36), ('crate2', 51)],
        },
        "chunks": [
            [flat(6), ledge(3, 0.8), flat(10), ledge(3, 0.8), flat(10), ledge(3, -1.6), bumps(12, 0.6, 2)],
            [pit(22, 3.0), flat(6), slope(34, 5.0), flat(6)],
            [jump(18, 1.8, 6, 4.0), flat(10), bumps(18, 0.8, 3)],
            [slope(56, 9.0), flat(6), ledge(4, -2.5), flat(8)],
            [ledge(3, 1.0), flat(8), ledge(3, 1.0), flat(8), ledge(3, 1.0), flat(8), jump(16, 1.6, 5, 5.0), flat(12)],
            [slope(48, 8.0), flat(6), slope(16, -3.0)],
        ],
    },
]


# ---------------------------------------------------------------------------------------- output
def fmt(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, float):
        r = round(value, 3)
        if r == 0:
            r = 0.0
        return repr(r)
    return json.dumps(value, ensure_ascii=False)


def dump(value, indent=0):
    """The repository's JSON layout: one-space indent, arrays of plain values on one line."""
    pad = " " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [pad + " " + json.dumps(k, ensure_ascii=False) + ": " + dump(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[ " + ", ".join(fmt(v) for v in value) + " ]" if value else "[]"
        items = [pad + " " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return fmt(value)


# What can stand on the ground, by the name used in the courses: the object template and how high its
# origin sits over the ground it rests on.
THINGS = {
    "roller": ("Objects/World/enemy_roller", 0.6),
    "heavy": ("Objects/World/enemy_heavy", 0.86),
    "crate": ("Objects/World/crate", 0.63),
    "barrel": ("Objects/World/barrel", 0.62),
    "ice": ("Objects/World/ice_block", 0.55),
}
CRATE_STACK = 1.2  # a second crate on top of the first ("crate2")


def ground_at(points, x):
    """Height and slope of a chunk's path at local x."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1 and x1 > x0:
            k = (y1 - y0) / (x1 - x0)
            return y0 + k * (x - x0), k
    return points[-1][1], 0.0


def placements(points, things):
    """Children of a chunk: every (kind, x) of the course set on the ground at local x."""
    children = []
    counts = {}
    for kind, x in things:
        stack = kind == "crate2"
        base = "crate" if stack else kind
        template, lift = THINGS[base]
        gy, k = ground_at(points, x)
        y = gy + lift + 0.5 * abs(k)
        for level in range(2 if stack else 1):
            counts[base] = counts.get(base, 0) + 1
            name = "%s_%d" % (base.capitalize(), counts[base])
            children.append({"name": name, "template": template,
                             "position": [round(x, 3), round(y + level * CRATE_STACK, 3)]})
    return children


def chunk_template(name, world, points, friction, ground, things=()):
    w = WORLDS[world]
    builder = {
        "type": "TerrainBuilder",
        "points": [[round(x, 3), round(y, 3)] for x, y in points],
        "fillBottom": -16,
        "fillTexture": w["fill"],
        "fillTileSize": 4,
        "fillColor": ground,
        "edgeTexture": w["edge"],
        "edgeHeight": 0.5,
        "edgeTileLength": 2.667,
        "edgeOffset": w["edgeOffset"],
        "edgeColor": ground,
        "friction": friction,
        "bounciness": 0,
    }
    root = {"name": name, "tag": "Ground", "components": [builder, {"type": "MeshRenderer", "sortingOrder": -20}]}
    if things:
        root["children"] = placements(points, things)
    return {"root": root}


def tint_sprites(obj, colour):
    for c in obj.get("components", []):
        if c.get("type") == "SpriteRenderer":
            c["color"] = colour
    for ch in obj.get("children", []):
        tint_sprites(ch, colour)


def build_course(course):
    """Chunk templates (path -> document) and the scene's course objects."""
    world = course["world"]
    base = course["scene"][len("Level_"):].lower()
    chunks = []
    # The start line stands 30 units into the start chunk; the course's own opening follows a few
    # units of level ground after it, so every level looks its own from the first frame.
    opening, _ = profile([flat(START_FLAT - 4)] + course["opening"])
    start_pts = [(float(x), float(y)) for x, y in START] + [(x + 4, y) for x, y in opening[1:]]
    chunks.append(("start", start_pts))
    for i, shapes in enumerate(course["chunks"]):
        pts, _ = profile(shapes)
        chunks.append(("stretch%d" % (i + 1), pts))
    finish_pts, _ = profile([flat(FINISH_LENGTH - 2)])
    finish_pts += [(FINISH_LENGTH, 0.6), (FINISH_LENGTH + 2, 2.5), (FINISH_LENGTH + 3, 7), (FINISH_LENGTH + 6, 7)]
    chunks.append(("finish", finish_pts))

    templates = {}
    children = []
    x, y = -30.0, 0.0
    for i, (suffix, pts) in enumerate(chunks):
        name = "%s_%s" % (base, suffix)
        path = "Objects/Terrain/%s/%s" % (world, name)
        things = course.get("things", {}).get(i, ())
        templates[path] = chunk_template(name, world, pts, course["friction"], course["ground"], things)
        children.append({"id": "chunk%d" % i, "template": path, "name": "Chunk%d_%s" % (i, name),
                         "position": [round(x, 3), round(y, 3), 0]})
        if i < len(chunks) - 1:
            x += pts[-1][0]
            y += pts[-1][1]
    finish_x = round(x + FLAG_IN, 3)
    return templates, children, (finish_x, round(y, 3))


def scene_for(course):
    world_scene = os.path.join(ASSETS, "scenes", "Level_%s.json" % course["world"])
    with open(world_scene) as fh:
        scene = json.load(fh)
    templates, children, (finish_x, finish_y) = build_course(course)
    for obj in scene["objects"]:
        name = obj.get("name") or obj.get("id")
        if name == "Terrain":
            obj["children"] = children
            for c in obj["components"]:
                if c["type"] == "TerrainController":
                    c["Chunks"] = ["#" + ch["id"] for ch in children]
        elif name == "Background":
            tint_sprites(obj, course["tint"])
        elif obj.get("id") == "finishFlag":
            obj["position"] = [finish_x, finish_y, 0]
        elif name == "Gameplay":
            for c in obj["components"]:
                if c["type"] == "GameplayController":
                    c["_roverInfo"] = course["rover"]
                    c["_levelInfo"] = course["level"]
                    c["_finishPosition"] = [finish_x, 0, 0]
    return templates, scene


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for course in COURSES:
        templates, scene = scene_for(course)
        outputs = {os.path.join(ASSETS, p + ".json"): d for p, d in templates.items()}
        outputs[os.path.join(ASSETS, "scenes", course["scene"] + ".json")] = scene
        for path, doc in outputs.items():
            text = dump(doc) + "\n"
            if check:
                try:
                    with open(path) as fh:
                        if fh.read() != text:
                            stale.append(path)
                except FileNotFoundError:
                    stale.append(path)
            else:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as fh:
                    fh.write(text)
    if stale:
        for path in stale:
            print("out of date: " + os.path.relpath(path, ROOT) + " (run tools/levels/courses.py)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
