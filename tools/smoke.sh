#!/usr/bin/env bash
# Runs the game headless from a fresh data folder through its automation scripts and checks the exit
# codes and screenshots.
set -euo pipefail
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
game="$build/voltrover"

"$game" --headless --data-dir "$out/data" --frames 120 --screenshot 60:"$out/first.png" --log "$out/log.txt"
test -s "$out/first.png"

set +e
"$game" --headless --data-dir "$out/data" --scene NoSuchScene --frames 5 2> "$out/err.txt"
code=$?
set -e
if [ "$code" -ne 3 ] || ! grep -q "NoSuchScene" "$out/err.txt"; then
  echo "a missing scene must exit 3 and name the scene (got $code)"; exit 1
fi

for script in assets/scripts/*.script; do
  [ -e "$script" ] || continue
  # The campaign has its own check below.
  [ "$(basename "$script")" = campaign.script ] && continue
  echo "script $script"
  scene=$(sed -n "s/^# scene: *//p" "$script" | head -n 1)
  data="$out/data-$(basename "$script")"
  # Drawing is left to the frames a script photographs: the campaign below draws every frame.
  "$game" --headless --draw-only-screenshots --data-dir "$data" ${scene:+--scene "$scene"} --script "$script" \
    --frames 20000 > "$out/run.txt"
  # "# expect-save: TEXT" lines name what the save file must hold after the run.
  while IFS= read -r want; do
    if ! grep -qF -- "$want" "$data/sg.dat"; then
      echo "$script: the save file lacks $want"; cat "$data/sg.dat"; exit 1
    fi
  done < <(sed -n "s/^# expect-save: *//p" "$script")
  # "# expect-analytics: TEXT" lines name what the local analytics file must hold; a run that never
  # got the player's consent leaves no analytics file at all.
  if grep -q "^# expect-analytics:" "$script"; then
    while IFS= read -r want; do
      if ! grep -qF -- "$want" "$data/analytics.jsonl"; then
        echo "$script: the analytics file lacks $want"; cat "$data/analytics.jsonl" 2>/dev/null; exit 1
      fi
    done < <(sed -n "s/^# expect-analytics: *//p" "$script")
  elif [ -e "$data/analytics.jsonl" ]; then
    echo "$script: analytics were written without the player's consent"; cat "$data/analytics.jsonl"; exit 1
  fi
done
# Every level's own scene loads from the catalog and drives off under gas.
printf '0.0 key Right down\n' > "$out/gas.script"
for scene in $(sed -n 's/.*"SceneName": *"\([^"]*\)".*/\1/p' assets/Settings/Levels/LevelSettings.json); do
  echo "level $scene"
  "$game" --headless --data-dir "$out/data-$scene" --scene "$scene" --script "$out/gas.script" --frames 240 \
    --screenshot 230:"$out/$scene.png" > /dev/null
  test -s "$out/$scene.png"
done
# The engine's demo scenes run in the demo program (the game carries no demo components).
for script in engine/demo/scripts/*.script; do
  [ -e "$script" ] || continue
  echo "demo script $script"
  scene=$(sed -n "s/^# scene: *//p" "$script" | head -n 1)
  "$build/voltrover_demo" --headless --data-dir "$out/demo" ${scene:+--scene "$scene"} --script "$script" --frames 2000 > /dev/null
done
# The same script from the same fresh start ends in the same save file, byte for byte.
wreck=assets/scripts/level_desert_wreck.script
if [ -e "$wreck" ]; then
  for n in 1 2; do
    "$game" --headless --draw-only-screenshots --data-dir "$out/repeat-$n" --scene Level_Desert --script "$wreck" \
      --frames 20000 > /dev/null
  done
  cmp "$out/repeat-1/sg.dat" "$out/repeat-2/sg.dat" || { echo "two identical runs saved different files"; exit 1; }
fi
# The mix as a player hears it: fifteen seconds of a level at full gas, with music, engine and effects,
# captured through SDL's disk audio driver, must never clip and must be neither silent nor crushed.
if command -v python3 > /dev/null; then
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/mix.raw" "$game" --data-dir "$out/data-mix" --scene Level_Desert \
    --script assets/scripts/level_desert_finish.script --frames 900 > /dev/null 2>&1
  python3 - "$out/mix.raw" <<'PY'
import array, math, sys
samples = array.array("h")
samples.frombytes(open(sys.argv[1], "rb").read())
if len(samples) < 4410 * 2:
    # A display whose reported vsync does not pace the frames runs the fifteen seconds in a moment.
    print("mix: too little sound was captured to judge; skipped")
    sys.exit(0)
peak = max(abs(s) for s in samples)
clipped = sum(1 for s in samples if s >= 32767 or s <= -32767)
rms = math.sqrt(sum(s * s for s in samples) / len(samples)) / 32768
peak_db, rms_db = 20 * math.log10(max(peak, 1) / 32768), 20 * math.log10(max(rms, 1e-9))
print(f"mix: {len(samples) / 88200:.1f} s, peak {peak_db:.1f} dBFS, RMS {rms_db:.1f} dBFS, {clipped} clipped samples")
if clipped or peak_db > -0.5 or not -30 < rms_db < -10:
    sys.exit("mix: the level's sound clips, is crushed or is silent")
PY
fi
# The whole story from a fresh start, drawing every frame (in a small window, to keep it quick).
if [ -e assets/scripts/campaign.script ]; then
  tools/campaign_check.sh "$game" --size 640x360
fi
echo "smoke: ok"
