#!/usr/bin/env bash
# Pictures of the menus as a keyboard player sees them, selection and all:
# the main menu (with saved progress, so it opens on Continue), the options,
# the controls screen waiting for a key, the new-game question and a level's
# pause menu and the options it opens, in English, Polish and Japanese. Each run taps keys from a
# replay written by tools/key_replay.py and plays headless.
#   tools/menu_screenshots.sh [OUT_DIR]   (default screenshots/menus; needs a build)
# Small copies for the docs: docs/menus/ (one contact sheet per language).
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/src/app/deeplight
out=${1:-screenshots/menus}
mkdir -p "$out" docs/menus
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A store with progress: level 1 to continue.
cat > "$work/progress.json" <<'JSON'
{"version": 1, "integers": {"lewel": 1, "ktorylevel": 1, "muzyka": 1, "fx": 1, "screen": 0}, "strings": {}}
JSON

shoot() {  # NAME LANG SCENE SECONDS SHOT_AT [KEY@S ...]
  local name=$1 lang=$2 scene=$3 seconds=$4 at=$5
  shift 5
  cp "$work/progress.json" "$work/prefs.json"
  python3 tools/key_replay.py "$scene" "$seconds" "$work/run.replay" "$@"
  "$game" --headless --prefs "$work/prefs.json" --lang "$lang" --replay "$work/run.replay" \
    --screenshot "$out/$name.png@$at" > /dev/null
}

for l in "1 en" "2 pl" "8 ja"; do
  set -- $l
  shoot "main-$2" "$1" menu 2 1.5
  shoot "options-$2" "$1" menu 3 2.8 DownArrow@0.8 DownArrow@1.0 Return@1.3 DownArrow@2.0 DownArrow@2.2 DownArrow@2.4
  shoot "controls-$2" "$1" menu 3 2.8 DownArrow@0.8 DownArrow@1.0 DownArrow@1.2 Return@1.5 DownArrow@2.0 Return@2.3
  shoot "new-game-question-$2" "$1" menu 2 1.8 DownArrow@0.8 Return@1.2
  shoot "pause-$2" "$1" level1 2 1.9 Escape@1.0 DownArrow@1.5
  shoot "pause-options-$2" "$1" level1 3 2.6 Escape@1.0 DownArrow@1.4 DownArrow@1.6 DownArrow@1.8 Return@2.1
  montage "$out"/{main,options,controls,new-game-question,pause,pause-options}-"$2".png -tile 3x2 \
    -geometry 480x270+3+3 -background "#202020" -depth 8 +dither -colors 48 "docs/menus/menus-$2.png"
done
echo "Pictures of the menus are in $out/"
