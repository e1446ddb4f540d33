#!/usr/bin/env bash
# Pictures of the option pages as a keyboard player opens them: the options
# panel with its page buttons, sound and display, assists, touch controls
# (left-handed and larger, to show the preview follow), statistics (with a
# few records, one set with an assist) and the key and pad bindings (with a
# key two actions share), in English, Polish and Japanese; and level 1's
# exit panel with its records and the speedrun timer. Each run taps keys
# from a replay written by tools/key_replay.py and plays headless.
#   tools/options_screenshots.sh [OUT_DIR]   (default screenshots/options; needs a build)
# Small copies for the docs: docs/options/ (one contact sheet per language).
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/src/app/deeplight
out=${1:-screenshots/options}
mkdir -p "$out" docs/options
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/progress.json" <<'JSON'
{"version": 1,
 "integers": {"lewel": 4, "ktorylevel": 4, "muzyka": 1, "fx": 0, "screen": 0,
              "ilesmierci": 17, "ilecheckpointow": 9, "ilebaterii": 8, "ileartefaktow": 3, "ilekomputerow": 2,
              "opt.musicVolume": 70, "opt.gameSpeed": 80, "opt.touchSize": 120, "opt.touchLeftHanded": 1,
              "record.level_prolog.timeMs": 41250, "record.level_prolog.deaths": 0, "record.level_prolog.darkMs": 0,
              "record.level1.timeMs": 6816, "record.level1.deaths": 0, "record.level1.darkMs": 0,
              "record.level2.timeMs": 48112, "record.level2.deaths": 2, "record.level2.darkMs": 0,
              "record.level3.timeMs": 75031, "record.level3.deaths": 4, "record.level3.darkMs": 15031,
              "record.level3.assisted": 1},
 "strings": {"bind.attack.key": "Space"}}
JSON

shoot() {  # NAME LANG SECONDS SHOT_AT [KEY@S ...]
  local name=$1 lang=$2 seconds=$3 at=$4
  shift 4
  cp "$work/progress.json" "$work/prefs.json"
  python3 tools/key_replay.py menu "$seconds" "$work/run.replay" "$@"
  "$game" --headless --prefs "$work/prefs.json" --lang "$lang" --replay "$work/run.replay" \
    --screenshot "$out/$name.png@$at" > /dev/null
}

open_options=(DownArrow@0.8 DownArrow@1.0 Return@1.3)
for l in "1 en" "2 pl" "8 ja"; do
  set -- $l
  shoot "panel-$2" "$1" 3 2.8 "${open_options[@]}" RightArrow@2.0
  pages=()
  for page in 0 1 2 3 4; do
    keys=("${open_options[@]}" RightArrow@2.0)
    t=2.2
    for ((i = 0; i < page; i++)); do
      keys+=("DownArrow@$t")
      t=$(python3 -c "print(round($t + 0.2, 2))")
    done
    keys+=("Return@$t")
    at=$(python3 -c "print(round($t + 0.6, 2))")
    shoot "page$page-$2" "$1" "$(python3 -c "print($at + 0.3)")" "$at" "${keys[@]}"
    pages+=("$out/page$page-$2.png")
  done
  montage "$out/panel-$2.png" "${pages[@]}" -tile 3x2 -geometry 480x270+3+3 -background "#202020" -depth 8 +dither -colors 48 \
    "docs/options/options-$2.png"
done
# Level 1's exit panel with the speedrun timer on, from the recorded first
# run: an earlier best time stays (and is named), fewer deaths are a new best.
cat > "$work/prefs.json" <<'JSON'
{"version": 1, "integers": {"fx": 0, "opt.speedrunTimer": 1, "record.level1.timeMs": 5000,
                            "record.level1.deaths": 1, "record.level1.darkMs": 0}, "strings": {}}
JSON
"$game" --headless --prefs "$work/prefs.json" --lang 1 --replay tests/replays/first_run.replay \
  --screenshot "$out/level-exit-en.png@48.35" > /dev/null
convert "$out/level-exit-en.png" -resize 960x -depth 8 +dither -colors 48 docs/options/level-exit-en.png
echo "Pictures of the option pages are in $out/ (contact sheets in docs/options/)"
