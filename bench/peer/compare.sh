#!/bin/sh
# CPU per simulated second of the same scene in our engine and in Godot 3.2
# (headless server), run side by side: A, B, A, B ... for each case.
#   bench/peer/compare.sh [BUILD_DIR] [ROUNDS]
# Each side runs SHORT and LONG simulated seconds; the difference of their
# CPU times over the difference of seconds is the cost of a simulated
# second without start-up and loading. Not part of CI.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
rounds=${2:-3}
short=100
long=1000
ours=$build/bench/bench_peer_scene
[ -x "$ours" ] || { echo "build it first: cmake --build $build --target bench_peer_scene" >&2; exit 1; }
if ! command -v godot3-server >/dev/null 2>&1; then
    echo "installing godot3-server (Debian's Godot 3.2 headless build)" >&2
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y godot3-server >&2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/godot/project.godot" "$here/godot/main.gd" "$here/godot/main.tscn" "$work/"

# CPU seconds (user + system) of one command.
cpu() {
    /usr/bin/time -f "%U %S" -o "$work/time" "$@" >/dev/null 2>&1
    awk '{print $1 + $2}' "$work/time"
}
godot_scene() {  # case seconds: writes the scene description Godot reads
    python3 - "$1" "$2" "$root/content/levels/level2.tmj" "$work/scene.json" <<'PY'
import json, sys
case, seconds, tmj, out = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
setup = {"case": case, "seconds": seconds}
if case == "level":
    m = json.load(open(tmj))
    solid = [0] * (m["width"] * m["height"])
    for layer in m["layers"]:
        for i, gid in enumerate(layer.get("data", [])):
            if gid:
                solid[i] = 1
    setup.update(columns=m["width"], rows=m["height"], solid=solid)
json.dump(setup, open(out, "w"))
PY
}
ours_run() { cpu "$ours" "$1" "$2"; }
godot_run() { godot_scene "$1" "$2"; cpu godot3-server --path "$work" --fixed-fps 60; }

for case in level falling; do
    echo "== $case (CPU ms per simulated second; $short s and $long s runs)"
    : > "$work/ours.$case"; : > "$work/godot.$case"
    i=0
    while [ $i -lt "$rounds" ]; do
        a1=$(ours_run $case $short); a2=$(ours_run $case $long)
        b1=$(godot_run $case $short); b2=$(godot_run $case $long)
        a=$(echo "$a1 $a2" | awk -v d=$((long - short)) '{printf "%.3f", ($2 - $1) * 1000 / d}')
        b=$(echo "$b1 $b2" | awk -v d=$((long - short)) '{printf "%.3f", ($2 - $1) * 1000 / d}')
        echo "round $((i + 1)): ours $a ms, godot $b ms"
        echo "$a" >> "$work/ours.$case"; echo "$b" >> "$work/godot.$case"
        i=$((i + 1))
    done
    ma=$(sort -n "$work/ours.$case" | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
    mb=$(sort -n "$work/godot.$case" | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
    echo "median: ours $ma ms, godot $mb ms, godot/ours $(echo "$ma $mb" | awk '{ if ($1 > 0) printf "%.1f", $2 / $1; else print "inf" }')"
done
