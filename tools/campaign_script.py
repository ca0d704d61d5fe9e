#!/usr/bin/env python3
"""Writes assets/scripts/campaign.script: the whole story played from a fresh data folder as a player
would, with taps and keys only. Run it again after a change to the campaign (levels, prices, rewards)
and check the run with tools/campaign_check.sh.

The script is timed in game seconds (headless runs advance by a fixed frame time, so a run repeats
exactly). On every menu screen it first taps an empty spot at the top of the screen for a while: each
tap moves a talk dialog on by one step and does nothing when no dialog is shown."""
import json
import os

# Seconds of full gas that bring each level home with the parts bought by then, a few seconds more
# than the finish time the save file records for the level (its best time) after a run of this script.
DRIVE_SECONDS = {
    "level_1": 50, "level_2": 56, "level_3": 62, "level_4": 50,
    "level_5": 54, "level_6": 60, "level_7": 52, "level_8": 60,
}
# The player's shopping rule: before a level, upgrade the level's rover one category at a time, in
# turn through this list, each time the next step of the next category; when that step costs more
# than the credits at hand, save up for it. The turn goes on from there next time. A won level pays
# twice its reward.
TURNS = [("Battery", "BatteryUpgradesInfo"), ("Motor", "EngineUpgradesInfo"), ("Wheels", "WheelsUpgradesInfo"),
         ("Turbo", "TurboUpgradesInfo"), ("Transmission", "TransmissionUpgradesInfo"),
         ("Stabilizer", "StabilizerUpgradesInfo"), ("Suspension", "SuspensionUpgradesInfo")]


def plan(root):
    """(level id, drive seconds, category buttons to press in the hangar first) for every level."""
    levels = json.load(open(os.path.join(root, "assets", "Settings", "Levels", "LevelSettings.json")))["LevelsInfo"]
    rovers = {r["Id"]: r for r in
              json.load(open(os.path.join(root, "assets", "Settings", "Rovers", "RoverSettings.json")))["RoverInfos"]}
    owned = {}  # (rover, ladder) -> steps owned (the free ones from the start)
    turn = {}
    credits = 0
    out = []
    for level in levels:
        rover = rovers[level["RoverId"]]
        for _, ladder in TURNS:
            owned.setdefault((rover["Id"], ladder), sum(1 for step in rover[ladder] if step["Price"] <= 0))
        buys = []
        tries = 0
        while tries < len(TURNS):
            button, ladder = TURNS[turn.get(rover["Id"], 0) % len(TURNS)]
            steps = rover[ladder]
            have = owned[(rover["Id"], ladder)]
            if have >= len(steps):
                turn[rover["Id"]] = turn.get(rover["Id"], 0) + 1
                tries += 1
                continue
            if credits < steps[have]["Price"]:
                break
            credits -= steps[have]["Price"]
            owned[(rover["Id"], ladder)] = have + 1
            buys.append(button)
            turn[rover["Id"]] = turn.get(rover["Id"], 0) + 1
            tries = 0
        out.append((level["Id"], DRIVE_SECONDS[level["Id"]], buys))
        credits += 2 * level["CompleteCreditsReward"]
    return out


# Window pixels of a spot where every menu shows only its background, both in the default 1280x720
# window and in the 640x360 one of the smoke run (where it is the top centre).
EMPTY_SPOT = (320, 12)
FRAMES = 60000
# The prologue's story screens in English, with a little to spare.
PROLOGUE_SECONDS = 66
# The end credits' roll in English, with a little to spare.
CREDITS_SECONDS = 60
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
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    s = Script()
    s.lines += [
        "# scene: Splash",
        "# frames: %d" % FRAMES,
        "# The whole story from a fresh data folder, as a player plays it: the main menu's story mode, the",
        "# level map, the hangar (buying upgrades with the credits each run pays), each level driven with",
        "# the keys only, the result window's way on, and at the end back to the main menu.",
        "# Written by tools/campaign_script.py; tools/campaign_check.sh checks the save file it leaves.",
    ]
    s.at(0.5, "expect-scene Splash")
    s.at(3.4, "expect-scene MainMenu")
    s.note("a fresh start answers the terms of service and the consent form over the main menu")
    s.at(1.1, "click ConsentCanvas/TermsPopup/AcceptButton")
    s.at(1.3, "click ConsentCanvas/ConsentFormPopup/AgreeButton")
    s.at(0.7, "click Canvas/ModePanel/StoryButton")
    s.at(2.0, "expect-scene StoryScreen")
    s.note("the prologue plays to its end (a first start has no skip button) and leads to the level map")
    s.wait(PROLOGUE_SECONDS)
    levels = plan(root)
    for number, (level, drive, buys) in enumerate(levels):
        last = number == len(levels) - 1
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
        s.note("%s: taps through the tutorial's steps where it shows them" % level)
        for _ in range(6):
            s.at(TAP_EVERY, "touch 9 %d %d" % EMPTY_SPOT)
            s.at(0.05, "lift 9")
        s.note("%s: full gas to the finish" % level)
        s.at(0.0, "key Right down")
        s.at(drive, "key Right up")
        s.at(1.0, "click Windows/ResultWindow/Inner/ContinueButton")
        if not last:
            s.wait(6.0)
    s.note("the story is over: the closing dialog over the result window, then the end credits")
    s.tap_through_dialogs()
    s.at(2.0, "expect-scene EndGameCredits")
    s.note("the credits roll to their end and lead back to the main menu")
    s.wait(CREDITS_SECONDS)
    s.at(0.0, "expect-scene MainMenu")
    s.at(0.5, "quit")
    with open(os.path.join(root, "assets", "scripts", "campaign.script"), "w") as out:
        out.write("\n".join(s.lines) + "\n")


if __name__ == "__main__":
    main()
