#!/bin/bash
# Pictures of every shipped level at its start and just before its exit, as
# its proof run (tests/replays/levelN.replay) plays it, small, in
# docs/levels/, and one contact sheet of them all (docs/levels/levels.png).
#
#   tools/levels/level_screenshots.sh [--build DIR] [LEVEL...]
#
# No levels: every shipped level (content/levels/levelN.tmj); the contact
# sheet always holds every level that has pictures. A level without a proof
# run is named and left out. Needs a build (default build/) and ImageMagick;
# JOBS levels are played at a time (default 4).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$root/build"
jobs=${JOBS:-4}
levels=()
while (($#)); do
    case $1 in
        --build) build="${2:?--build needs a folder}"; shift ;;
        -h | --help) sed -n '2,11s/^# \{0,1\}//p' "$0"; exit 0 ;;
        -*) echo "level_screenshots.sh: unknown option $1" >&2; exit 2 ;;
        *) levels+=("$1") ;;
    esac
    shift
done
if ((${#levels[@]} == 0)); then
    mapfile -t levels < <(ls "$root/content/levels" | sed -n 's/^level\([0-9][0-9]*\)\.tmj$/\1/p' | sort -n)
fi
game="$build/src/app/deeplight"
[[ -x $game ]] || { echo "level_screenshots.sh: no game at $game (build first)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="$root/docs/levels"
mkdir -p "$out"

# One level: its start one second in, and its last step into the exit. A proof
# run ends by letting go in the exit, waiting through the exit's panels (one
# long idle stretch) and pressing Space; the picture is taken a quarter of a second
# before that stretch begins.
shoot() {
    local n=$1 replay="$root/tests/replays/level$1.replay"
    if [[ ! -f $replay ]]; then
        echo "level$n: no proof run ($replay); solve it first (tools/levels/solve.sh $n)" >&2
        return 1
    fi
    local exit_at
    exit_at=$(python3 - "$replay" <<'EOF'
import json, sys
frames, idle_from = 0, 0
with open(sys.argv[1]) as f:
    next(f)  # the header
    for line in f:
        step = json.loads(line)
        keys = step.get("input", {}).get("held") or step.get("input", {}).get("down")
        repeat = step.get("repeat", 1)
        if not keys and repeat > 60 and frames > 60:
            idle_from = frames  # the last long stretch with no key held: the panels
        frames += repeat
print(f"{max(idle_from / 60 - 0.25, 1.5):.2f}")
EOF
    )
    if ! "$game" --headless --replay "$replay" --screenshot "$work/level$n-start.png@1.0" \
        --screenshot "$work/level$n-exit.png@$exit_at" >"$work/level$n.log" 2>&1; then
        echo "level$n: the game did not play its proof run:" >&2
        cat "$work/level$n.log" >&2
        return 1
    fi
    for stage in start exit; do
        convert "$work/level$n-$stage.png" -resize 480x270 -depth 8 -colors 192 -strip "$out/level$n-$stage.png"
    done
    echo "level$n: pictures at 1.0 s and $exit_at s"
}
export -f shoot
export root game work out

status=0
printf '%s\n' "${levels[@]}" | xargs -P "$jobs" -I{} bash -c 'shoot {}' || status=1

sheet=()
for picture in $(ls "$out" | sed -n 's/^level\([0-9][0-9]*\)-start\.png$/\1/p' | sort -n); do
    for stage in start exit; do
        [[ -f $out/level$picture-$stage.png ]] && sheet+=(-label "level $picture $stage" "$out/level$picture-$stage.png")
    done
done
if ((${#sheet[@]})); then
    # Small thumbnails in a 128-colour palette: a sheet of a hundred levels stays a few megabytes.
    montage "${sheet[@]}" -tile 6x -geometry 240x135+3+3 -strip -pointsize 14 -fill '#ccc' -background '#111' "$work/sheet.png"
    convert "$work/sheet.png" -colors 128 "PNG8:$out/levels.png"
fi
echo "pictures in $out (contact sheet: $out/levels.png)"
exit $status
