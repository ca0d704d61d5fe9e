#!/usr/bin/env bash
# Plays assets/scripts/campaign.script from a fresh data folder and checks what the save file holds at
# the end: every level of the catalog finished at least once, the story marked as over ("Gameover" 1)
# with its closing dialog told to the end ("LastDialogShowed" 1), and upgrades bought beyond the free
# first steps. The script itself expects the end credits and then the main menu.
#   tools/campaign_check.sh GAME [OPTION...]   (options go to the game, e.g. --draw-only-screenshots)
set -euo pipefail
game=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
script="$root/assets/scripts/campaign.script"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
frames=$(sed -n "s/^# frames: *//p" "$script" | head -n 1)
# English, so that the prologue's typed texts, and with them the script's timing, are the same everywhere.
"$game" --headless --language en --data-dir "$data" --script "$script" --frames "${frames:-60000}" "$@" > "$data/run.txt" 2>&1 || {
  code=$?
  echo "campaign: the run ended with exit code $code"
  tail -n 5 "$data/run.txt"
  exit 1
}
python3 - "$data/sg.dat" "$root/assets/Settings/Levels/LevelSettings.json" "$root/assets/Settings/Rovers/RoverSettings.json" <<'PY'
import json, sys
save = json.load(open(sys.argv[1]))
levels = [level["Id"] for level in json.load(open(sys.argv[2]))["LevelsInfo"]]
rovers = json.load(open(sys.argv[3]))["RoverInfos"]
ints = save.get("IntPrefs", {})
problems = []
for level in levels:
    if ints.get("AppStatCompletedGameplaySessions" + level, 0) < 1:
        problems.append("level %s was never finished" % level)
for key in ("Gameover", "LastDialogShowed"):
    if ints.get(key) != 1:
        problems.append("\"%s\" is %r, not 1" % (key, ints.get(key)))
prices = {(r["Id"], u["Id"]): u["Price"] for r in rovers for k, v in r.items() if k.endswith("UpgradesInfo") for u in v}
bought = [(c["Id"], u["Id"]) for c in save.get("CarConfigs", []) for k, v in c.items() if k.endswith("Configs")
          for u in v if u["State"] > 0 and prices.get((c["Id"], u["Id"]), 0) > 0]
if not bought:
    problems.append("no upgrade was bought beyond the free first steps")
if problems:
    print("campaign: " + "; ".join(problems))
    sys.exit(1)
print("campaign: %d levels finished, %d upgrades bought, story over" % (len(levels), len(bought)))
PY
