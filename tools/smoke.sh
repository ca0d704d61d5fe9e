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
# The mix as a player hears it, captured through SDL's disk audio driver on the sound clock (each frame
# waits for the sound before it, so the capture runs at game time, here about four times faster than
# real time): the first level from the splash to the result window's count-up, a burst of turbo, a
# wreck and the end credits' music. None may clip, and every sound the runs start must be found in
# the capture where it starts.
if command -v python3 > /dev/null; then
  # A machine busy with other work can starve the sound thread for a moment, which the check hears as a
  # sound out of place: a capture that fails is taken once more, and only a second failure counts.
  listen() {  # listen NAME DATA-FOLDER SCENE SCRIPT CHECK-OPTIONS...
    listen_once "$@" || { echo "mix: $1 failed its check; listening once more"; listen_once "$@"; }
  }
  listen_once() {
    local name=$1 data=$2 scene=$3 script=$4
    shift 4
    rm -rf "$out/data-$name"
    cp -r "$data" "$out/data-$name"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$name.raw" SDL_DISKAUDIODELAY=5 "$game" --headless --sound-clock \
      --draw-only-screenshots --data-dir "$out/data-$name" --scene "$scene" --script "$script" --frames 20000 \
      > "$out/$name.log" 2>&1 || { echo "$script failed on the sound clock"; tail -n 20 "$out/$name.log"; exit 1; }
    grep "Sound clock" "$out/$name.log" || true
    python3 tools/mix_check.py "$out/$name.raw" "$out/$name.log" "$build/generated/sounds" \
      --seconds "$(grep -v '^#' "$script" | tail -n 1 | cut -d' ' -f1)" "$@"
  }
  # From a start that has answered the consent popups and seen the prologue.
  listen level "$out/data-shell_start.script" Splash tools/listen/level_desert.script --expect 'music_menu_*' \
    --expect button_click --expect 'music_level_*' --expect impact --expect 'break_*' --expect 'enemy_death_*' \
    --expect level_complete --expect credits --ends-with level_complete:10
  # The first turbo step holds no charge: the save the level left gets the second one.
  cp -r "$out/data-level" "$out/data-charged"
  sed -i 's/{"Id":"turbo_2","State":0}/{"Id":"turbo_2","State":1}/' "$out/data-charged/sg.dat"
  grep -qF '{"Id":"turbo_2","State":1}' "$out/data-charged/sg.dat" || { echo "the level's save owns no turbo_2 step"; exit 1; }
  listen turbo "$out/data-charged" Level_Desert tools/listen/level_desert_turbo.script --expect turbo
  listen wreck "$out/data-shell_start.script" Level_Desert assets/scripts/level_desert_wreck.script \
    --expect impact --expect bang --expect level_failed --ends-with level_failed:5
  listen credits "$out/data-shell_start.script" EndGameCredits tools/listen/end_credits.script \
    --expect music_credits
fi
# The whole story from a fresh start, drawing every frame (in a small window, to keep it quick).
if [ -e assets/scripts/campaign.script ]; then
  tools/campaign_check.sh "$game" --size 640x360
fi
echo "smoke: ok"
