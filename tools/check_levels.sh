#!/bin/bash
# Opens every shipped level with the real Tiled editor (tiled --export-map,
# no window) and checks that Tiled found everything the map uses. Tiled opens
# a map even when one of its tileset or template files is missing: it then
# drops those tiles or keeps the template unresolved without an error, so the
# exported copy is compared with the map.
#
#   tools/check_levels.sh            # every content/levels/**/*.tmj and *.tmx
#   tools/check_levels.sh FILE...    # only these maps
#
# Needs the Debian packages tiled and jq.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
for tool in tiled jq; do
    if ! command -v "$tool" >/dev/null; then
        echo "check_levels.sh: '$tool' is needed (apt-get install $tool)" >&2
        exit 2
    fi
done

if [ "$#" -gt 0 ]; then
    maps=("$@")
else
    mapfile -t maps < <(find "$root/content/levels" \( -name '*.tmj' -o -name '*.tmx' \) | sort)
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT


failed=0
for map in "${maps[@]}"; do
    name="${map#"$root"/}"
    out="$work/export.json"
    if ! tiled --export-map json --embed-tilesets --detach-templates "$map" "$out" >"$work/log" 2>&1; then
        echo "$name: Tiled cannot open it: $(grep -v 'XDG_RUNTIME_DIR' "$work/log" | tr '\n' ' ')"
        failed=1
        continue
    fi
    # Flip bits are the top four of a tile id: the id proper is the rest (mod 2^28).
    problems="$(jq -r '
        (.tilesets // []) as $sets
        | [$sets[] | select((.tilecount // 0) == 0) | "tileset \(.name) is missing or empty"]
        + [.. | objects | select(has("template")) | "the template \(.template) of object \(.id) is missing"]
        + ([.. | objects | select(.type? == "tilelayer") | (.data, (.chunks // [])[].data) | arrays | .[]
            | select(. != 0) | . % 268435456]
           | unique | map(. as $g | select(all($sets[]; $g < .firstgid or $g >= .firstgid + .tilecount)))
           | map("tile id \(.) is in no tileset"))
        | .[]' "$out")"
    if [ -n "$problems" ]; then
        echo "$name: $problems" | paste -sd ';' -
        failed=1
        continue
    fi
    # Counted in any format and encoding the map was saved in.
    written="$("$root/tools/count_tiles.py" "$map")"
    opened="$("$root/tools/count_tiles.py" "$out")"
    if [ "$written" != "$opened" ]; then
        echo "$name: Tiled shows $opened of its $written tiles (a tileset is missing or too small)"
        failed=1
        continue
    fi
    echo "$name: ok"
done
exit "$failed"
