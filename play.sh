#!/usr/bin/env bash
# Builds the game and plays it.
#   ./play.sh [game options]   with a display: the game in a window (see --help)
#   ./play.sh                  without one: the game plays its first run by
#                              itself, headless, from the recorded run in
#                              tests/replays/first_run.replay (intro, menu, new
#                              game, foreword, prologue, level 1 to its exit);
#                              a picture of each stage and one contact sheet
#                              land in screenshots/first-run/.
#   ./play.sh --demo           without a display: the built-in demo instead, in
#                              a window on a virtual display (xvfb-run), recorded
#                              and replayed headless; pictures in screenshots/.
# Missing Debian packages are installed first (apt-get, only when one is
# missing); the build is configured once and then only brought up to date.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
deeplight_install_deps

build=build
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j "$(nproc)" --target deeplight
game="$build/src/app/deeplight"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi

demo=0
if [ "${1:-}" = "--demo" ]; then
  demo=1
  shift
fi

if [ "$demo" = 0 ]; then
  shots=screenshots/first-run
  replay=tests/replays/first_run.replay
  mkdir -p "$shots"
  rm -f "$shots"/*.png
  echo "No display: the game plays its first run by itself, headless, from $replay"
  shot_args=()
  # One picture per stage: "NAME SECONDS" lines written with the replay.
  while read -r name at; do
    [ -n "$name" ] && shot_args+=(--screenshot "$shots/$name.png@$at")
  done < tests/replays/first_run.stages
  "$game" --headless --replay "$replay" "${shot_args[@]}" "$@"
  pictures=()
  while read -r name at; do
    [ -n "$name" ] && pictures+=("$shots/$name.png")
  done < tests/replays/first_run.stages
  montage "${pictures[@]}" -tile 4x -geometry 480x270+6+6 -background '#111111' "$shots/contact-sheet.png"
  echo "Pictures of each stage are in $(pwd)/$shots/:"
  ls -1 "$shots"
  echo "All of them on one sheet: $(pwd)/$shots/contact-sheet.png"
  exit 0
fi

shots=screenshots
mkdir -p "$shots"
echo "No display: the built-in demo plays on a virtual display; pictures go to $shots/"
# The demo in a real window on Xvfb, recorded as it plays.
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1920x1080x24" \
  "$game" --windowed --window-size 1280x720 --scene demo --autoplay --seconds 8 \
  --record "$shots/demo.replay" \
  --screenshot "$shots/window-1.png@1" --screenshot "$shots/window-2.png@2" \
  --screenshot "$shots/window-3.png@4.5" --screenshot "$shots/window-4.png@7" "$@"
# The same run again from the recording, headless and as fast as it goes.
"$game" --headless --replay "$shots/demo.replay" \
  --screenshot "$shots/replay-1.png@1" --screenshot "$shots/replay-2.png@2" \
  --screenshot "$shots/replay-3.png@4.5" --screenshot "$shots/replay-4.png@7"
echo "Screenshots and the recorded replay are in $shots/:"
ls -1 "$shots"
