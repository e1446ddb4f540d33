#!/usr/bin/env bash
# Screenshots of every scene and test level for docs/art/screens/ (small
# PNGs: what the next designer sees at a glance). Headless, no display:
#   tools/make_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build}/src/app/deeplight
out=docs/art/screens
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
shot() {  # shot NAME SCENE SECONDS
  "$game" --headless --scene "$2" --seconds "$(( ${3%.*} + 1 ))" --screenshot "$tmp/$1.png@$3" >/dev/null 2>&1 || true
  if [ -f "$tmp/$1.png" ]; then
    convert "$tmp/$1.png" -resize 480x270 -strip -define png:compression-level=9 "$out/$1.png"
  else
    echo "no screenshot of $2" >&2
  fi
}
for scene in content/scenes/*.json content/levels/*.tmj; do
  name=$(basename "${scene%.*}")
  [ "$name" = test_level ] && continue  # the loader's test map: no camera, nothing to see
  shot "$name" "$name" 3 &
done
shot level1_darkness level1 62 &
wait
ls "$out"
