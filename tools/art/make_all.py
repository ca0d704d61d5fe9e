"""Regenerate every picture under assets/art and write assets/art/manifest.json (size, pivot and use notes of
each file). Run from anywhere: python3 tools/art/make_all.py"""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import backgrounds  # noqa: E402
import flags  # noqa: E402
import menus  # noqa: E402
import rover  # noqa: E402
import scenes  # noqa: E402
import terrain  # noqa: E402
import title  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402
from svgkit import ART_ROOT, write_json  # noqa: E402

# Pivots in the picture's own pixels (origin top left, y down). Files not listed pivot at their centre.
PIVOTS = {
    "world/start_flag.svg": ([24, 250], "pole foot stands on the ground"),
    "world/finish_flag.svg": ([192, 316], "gate stands on the ground; the finish line runs through x=192"),
    "world/bound.svg": ([48, 508], "emitter foot on the ground; the field rises 480 px"),
    "world/enemy_roller.svg": ([64, 66], "centre of the rolling sphere, radius 54 (56.5 to the outline's rim, "
                                         "the collider's radius)"),
    "world/enemy_roller_big.svg": ([96, 98], "centre of the rolling sphere, radius 80 (83 to the outline's rim, "
                                             "the collider's radius); the spikes over the top and the sides "
                                             "reach 95, the hit area's radius"),
    "world/bullet.svg": ([28, 6], "the bright head; the tail trails to the left"),
    "world/muzzle_flash.svg": ([2, 24], "left edge sits on the gun muzzle, flash points right"),
    "world/crate.svg": ([64, 64], "collider box 116x116 centred"),
    "world/barrel.svg": ([48, 66], "collider box 76x112 centred"),
    "ui/tachometer.svg": ([110, 110], "needle turns about the centre: 0 at 135 degrees (lower left), full at "
                                      "405 degrees (lower right), clockwise"),
    "ui/tachometer_needle.svg": ([18, 12], "hub; the needle points along +x at rotation 0"),
    "ui/trip_pointer.svg": ([24, 54], "tip of the marker touches the bar"),
    "rover/turbo_flame.svg": ([128, 24], "right edge on the thruster nozzle, flame points left"),
}

NOTES = {
    "world/enemy_burst.svg": "flash of a dying enemy, centred on it",
    "world/dust_puff.svg": "puff left where a breakable object burst",
    "world/glint.svg": "idle sparkle on breakable objects",
    "world/ice_block.svg": "collider box 112x100 centred",
    "ui/window_panel.svg": "9-slice: left 56, right 56, top 104, bottom 56; header band is the top 96 px",
    "ui/talk_panel.svg": "talk dialog panel: header band the top 70 px (speaker name), portrait at the left "
                         "x 20..260, text well x 272..1152, y 86..270",
    "ui/button_green.svg": "9-slice: 44 on every side; face is the top 80 px, the darker base shows 8 px below",
    "ui/button_blue.svg": "9-slice: 44 on every side",
    "ui/button_red.svg": "9-slice: 44 on every side",
    "ui/button_gray.svg": "9-slice: 44 on every side",
    "ui/slider_track.svg": "9-slice: 16 left and right",
    "ui/slider_fill.svg": "9-slice: 16 left and right; same outline as the track, drawn over it",
    "ui/progress_bar_frame.svg": "9-slice: 24 left and right",
    "ui/progress_bar_fill.svg": "9-slice: 24 left and right; fill area x 9..491, y 9..37 inside the frame",
    "ui/gauge_battery_frame.svg": "segments go in the slot x 74..346, y 19..55: ten 24x40 segments at 0.8 scale, "
                                  "one every 27 px from x 79, y 21",
    "ui/gauge_turbo_frame.svg": "same slot as the battery frame: x 74..346, y 19..55",
    "ui/trip_bar.svg": "the pointer runs from x 18 (start dot) to x 582 (checkered finish)",
    "ui/level_card.svg": "level picture window x 24..256, y 36..236; name plate x 24..256, y 252..324",
    "ui/level_card_locked.svg": "same layout as level_card, window darkened with a lock",
    "ui/level_card_done.svg": "same layout as level_card, green frame and a check badge",
    "ui/upgrade_button.svg": "category icon area x 22..178, y 22..126; pips and price strip x 22..178, y 136..174",
    "ui/dim.svg": "plain black, stretch over the screen and set alpha",
    "ui/white.svg": "plain white, for fades and tinted bars",
    "ui/hangar_bg.svg": "rover stands on the turntable centred at x 960, floor line y 870",
    "ui/menu_sky.svg": "the menu picture without its stars, planet and rover, which the main menu lays over it",
    "ui/menu_stars_a.svg": "the menu's top 440 px: every other star (they twinkle in turn with menu_stars_b)",
    "ui/menu_stars_b.svg": "the menu's top 440 px: the other stars",
    "ui/menu_planet.svg": "the menu's planet; its centre is the menu picture's (1500, 380)",
    "ui/menu_ring_back.svg": "the half of the planet's ring behind it, centred on the planet (turns about it)",
    "ui/menu_ring_front.svg": "the half of the planet's ring in front of it, centred on the planet",
    "ui/menu_rover.svg": "the menu's rover without its wheels: the menu picture's box x 1230..1920, y 590..880; "
                         "the wheels (rover/wheel_offroad.svg, 98 px) turn about (1417.5, 815.5) and (1620, "
                         "815.5), their lowest point on the ground at y 863",
    "title/splash_sky.svg": "the splash picture without its stars, planet and mesas, which the splash lays over it",
    "title/splash_stars_a.svg": "the splash's top 630 px: every other star (they twinkle in turn with "
                                "splash_stars_b)",
    "title/splash_stars_b.svg": "the splash's top 630 px: the other stars",
    "title/splash_planet.svg": "the splash's planet; its centre is the splash picture's (960, 720)",
    "title/splash_ring_back.svg": "the half of the planet's ring behind it, centred on the planet (turns about it)",
    "title/splash_ring_front.svg": "the half of the planet's ring in front of it, centred on the planet",
    "title/splash_front.svg": "the mesas and the ground: the splash picture below y 740",
}


def size_of(path):
    head = open(path).read(400)
    w = float(re.search(r'width="([\d.]+)(?:px)?"', head).group(1))
    h = float(re.search(r'height="([\d.]+)(?:px)?"', head).group(1))
    return [int(w) if w == int(w) else w, int(h) if h == int(h) else h]


def manifest():
    files = {}
    for p in sorted(glob.glob(os.path.join(ART_ROOT, "*", "*.svg"))):
        rel = os.path.relpath(p, ART_ROOT).replace(os.sep, "/")
        w, h = size_of(p)
        entry = {"size": [w, h], "pivot": [w / 2, h / 2]}
        if rel in PIVOTS:
            entry["pivot"], entry["note"] = PIVOTS[rel]
        folder = rel.split("/")[0]
        if folder == "backgrounds":
            entry["note"] = "parallax layer, tiles horizontally every %d px" % w
            entry["pivot"] = [0, h]
        elif folder == "terrain":
            entry["note"] = ("fill texture, tiles in x and y" if "fill_" in rel else
                             "surface strip, tiles in x; the ground line is y=12 (metal) / y=14 (rock, ice), "
                             "grass or frost pokes above it and the lower edge fades into the fill")
        elif folder == "flags":
            entry["note"] = "language picture"
        if rel in NOTES:
            entry["note"] = NOTES[rel]
        if rel.startswith("ui/pedal_"):
            entry["note"] = "thumb pedal; the _pressed picture has the same size and the face moved down"
        files[rel] = entry
    data = {"_about": "Every picture of the game: base size in px (the game rasterises at draw size), pivot in "
                      "the picture's own px (origin top left, y down) and how it is meant to be used. Rover part "
                      "placement is in rover/attach_points.json.", "files": files}
    write_json(os.path.join(ART_ROOT, "manifest.json"), data)
    return len(files)


def main():
    # rover first (scenes reuse its parts and attach points), world before scenes (story screens show enemies)
    for mod in (rover, terrain, backgrounds, world, ui, flags, title, scenes, menus):
        mod.main()
    print("%d pictures" % manifest())


if __name__ == "__main__":
    main()
