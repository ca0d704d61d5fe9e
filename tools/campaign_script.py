#!/usr/bin/env python3
"""Writes assets/scripts/campaign.script: the whole story played from a fresh data folder as a player
would, with taps and keys only. Run it again after a change to the campaign (levels, prices, rewards)
and check the run with tools/campaign_check.sh.

The script is timed in game seconds (headless runs advance by a fixed frame time, so a run repeats
exactly). On every menu screen it first taps an empty spot at the top of the screen for a while: each
tap moves a talk dialog on by one step and does nothing when no dialog is shown."""
import os

# (level id, seconds of full gas that bring it home, the category buttons pressed in the hangar first)
PLAN = [
    ("level_1", 44, []),
    ("level_2", 44, ["Motor"]),
    ("level_3", 44, ["Battery", "Transmission"]),
    ("level_4", 60, ["Motor"]),
    ("level_5", 60, ["Battery"]),
    ("level_6", 60, ["Transmission", "Suspension"]),
    ("level_7", 60, ["Motor"]),
    ("level_8", 60, ["Battery", "Transmission"]),
]
# Window pixels of a spot where every menu shows only its background, both in the default 1280x720
# window and in the 640x360 one of the smoke run (where it is the top centre).
EMPTY_SPOT = (320, 12)
DIALOG_TAPS_SECONDS = 6.0
TAP_EVERY = 0.4


class Script:
    def __init__(self):
        self.t = 0.0
        self.lines = []

    def wait(self, seconds):
        self.t += seconds

    def at(self, seconds, text):
        self.t += seconds
        self.lines.append("%.2f %s" % (self.t, text))

    def note(self, text):
        self.lines.append("# " + text)

    def tap_through_dialogs(self):
        for _ in range(int(DIALOG_TAPS_SECONDS / TAP_EVERY)):
            self.at(TAP_EVERY, "touch 9 %d %d" % EMPTY_SPOT)
            self.at(0.05, "lift 9")


def main():
    s = Script()
    s.lines += [
        "# scene: Splash",
        "# frames: 60000",
        "# The whole story from a fresh data folder, as a player plays it: the main menu's story mode, the",
        "# level map, the hangar (buying upgrades with the credits each run pays), each level driven with",
        "# the keys only, the result window's way on, and at the end back to the main menu.",
        "# Written by tools/campaign_script.py; tools/campaign_check.sh checks the save file it leaves.",
    ]
    s.at(0.5, "expect-scene Splash")
    s.at(3.4, "expect-scene MainMenu")
    s.at(0.2, "click Canvas/ModePanel/StoryButton")
    s.wait(5.0)
    for level, drive, buys in PLAN:
        s.note("%s: the level map opens on it" % level)
        s.at(0.0, "expect-scene LevelsMenu")
        s.tap_through_dialogs()
        s.at(0.5, "click Canvas/PlayButton")
        s.at(2.0, "expect-scene HangarMenu")
        s.tap_through_dialogs()
        for category in buys:
            s.at(0.4, "click Canvas/Upgrades/%sButton" % category)
            s.at(0.6, "click Canvas/UpgradePanel/Window/BuyButton")
            s.at(0.5, "click Canvas/UpgradePanel/Window/CloseButton")
        s.at(0.5, "click Canvas/StartButton")
        s.wait(6.0)
        s.note("%s: full gas to the finish" % level)
        s.at(0.0, "key Right down")
        s.at(drive, "key Right up")
        s.at(1.0, "click Windows/ResultWindow/Inner/ContinueButton")
        s.wait(6.0)
    s.note("the story is over: the level map once more, then home")
    s.at(0.0, "expect-scene LevelsMenu")
    s.tap_through_dialogs()
    s.at(0.5, "click Canvas/HomeButton")
    s.at(2.0, "expect-scene MainMenu")
    s.at(0.5, "quit")
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(root, "assets", "scripts", "campaign.script"), "w") as out:
        out.write("\n".join(s.lines) + "\n")


if __name__ == "__main__":
    main()
