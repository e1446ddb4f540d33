#!/bin/bash
# Pictures of every shipped level at its start and just before its exit, as
# the keyboard player of the level tests plays it, small, in docs/levels/,
# and one contact sheet of them all (docs/levels/levels.png).
#
#   tools/levels/level_screenshots.sh [BUILD_DIR]
#
# Needs a build (default build/) and ImageMagick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="$root/docs/levels"
mkdir -p "$out"
DEEPLIGHT_LEVEL_REPLAY="$work/run_" "$build/tests/tests_flow" --gtest_filter='LevelPlaythrough*' >/dev/null
sheet=()
for replay in $(ls "$work"/run_level*.replay | sort -V); do
    level="$(basename "$replay" .replay)"
    level="${level#run_}"
    frames=$(($(wc -l <"$replay") - 1))
    # the last seconds hold the exit's panel: the picture is taken before it
    exit_at=$(awk -v f="$frames" 'BEGIN { printf "%.2f", f / 60 - 3.2 }')
    "$build/src/app/deeplight" --headless --lang 1 --replay "$replay" \
        --screenshot "$work/$level-start.png@1.0" --screenshot "$work/$level-exit.png@$exit_at" >/dev/null 2>&1
    for stage in start exit; do
        convert "$work/$level-$stage.png" -resize 480x270 "$out/$level-$stage.png"
        sheet+=("$out/$level-$stage.png")
    done
done
montage "${sheet[@]}" -tile 2x -geometry +4+4 -background '#111' "$out/levels.png"
echo "pictures in $out (contact sheet: $out/levels.png)"
