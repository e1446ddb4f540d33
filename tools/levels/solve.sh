#!/usr/bin/env bash
# Builds the level solver and finds each level's proof run again
# (tests/replays/levelN.replay), after a map or a route changed.
#
#   tools/levels/solve.sh [--keep] [--tries N] [--seconds S] [LEVEL...]
#   tools/levels/solve.sh --check | --traps [LEVEL...]
#
# No levels: every shipped level (content/levels/levelN.tmj). --keep leaves
# alone each level whose replay still finishes it, so after new levels land
# `tools/levels/solve.sh --keep` solves only what needs it. --check only says
# which replays still finish their levels; --traps looks for places she
# cannot leave alive (docs/levels.md, "Proof"). Levels are solved
# JOBS at a time (default 4); BUILD names the build folder (default build/).
# Exits 1 when some level was not solved: its line names the leg that failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build}
jobs=${JOBS:-4}

options=()
levels=()
while (($#)); do
  case $1 in
    --keep | --check | --traps) options+=("$1") ;;
    --tries | --seconds) options+=("$1" "${2:?$1 needs a value}"); shift ;;
    -h | --help) sed -n '2,14s/^# \{0,1\}//p' "$0"; exit 0 ;;
    -*) echo "solve.sh: unknown option $1" >&2; exit 2 ;;
    *) levels+=("$1") ;;
  esac
  shift
done
if ((${#levels[@]} == 0)); then
  mapfile -t levels < <(ls "$root/content/levels" | sed -n 's/^level\([0-9][0-9]*\)\.tmj$/\1/p' | sort -n)
fi

[[ -f $build/CMakeCache.txt ]] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j8 --target level_solver >/dev/null
solver=$build/tools/levels/solver/level_solver

status=0
printf '%s\n' "${levels[@]}" | xargs -P "$jobs" -I{} "$solver" "${options[@]}" {} || status=1
if ((status)); then
  echo "solve.sh: some levels failed (see the lines above); fix the level or its route" >&2
fi
exit $status
