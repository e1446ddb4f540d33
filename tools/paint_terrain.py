#!/usr/bin/env python3
"""Dresses a level in an area's tile sets and backdrops, as Tiled's terrain
brush would: every solid cell of the "Ground" and "Walls" layers becomes the
area's tile for its neighbours (the edge Wang set of tools/art/areas.py), and
the area's three backdrops are added as repeating parallax image layers behind
everything. Solid cells stay solid and keep their layer; nothing else of the
map changes, and the file keeps Tiled's own layout.

  tools/paint_terrain.py --area works content/levels/level1.tmj ...

A cell counts as solid when it holds the plain ground or wall tile or any tile
of an area's sets; the map's border counts as solid, so the level's outer
walls show no rim against the edge of the world."""
import argparse
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TILESETS = ROOT / "content" / "levels" / "tilesets"
BACKDROPS = (("far", 0.2), ("mid", 0.45), ("near", 0.7))
PLAIN = {"ground": ("tilesets/ground.tsj", 0), "wall": ("tilesets/wall.tsj", 1)}  # the plain sets and their solid tile
MASK_TILES = 16   # tiles 0..15 of an area set: the mask of solid neighbours
FILL_VARIANTS = (16, 17)
GID_MASK = 0x0FFFFFFF


def tilecount(source):
    return json.loads((TILESETS / pathlib.Path(source).name).read_text())["tilecount"]


def ensure_tileset(m, source):
    for ts in m["tilesets"]:
        if ts.get("source") == source:
            return ts["firstgid"]
    first = max(ts["firstgid"] + tilecount(ts["source"]) for ts in m["tilesets"])
    m["tilesets"].append({"firstgid": first, "source": source})
    return first


def material_of(m, gid, area_first):
    """'ground', 'wall' or None for a cell's gid."""
    gid &= GID_MASK
    if gid == 0:
        return None
    for material, first in area_first.items():
        if first <= gid < first + MASK_TILES + len(FILL_VARIANTS):
            return material
    for ts in m["tilesets"]:
        for material, (source, tile) in PLAIN.items():
            if ts.get("source") == source and gid == ts["firstgid"] + tile:
                return material
    return None


def paint(m, area):
    area_first = {mat: ensure_tileset(m, f"tilesets/{area}_{mat}.tsj") for mat in ("ground", "wall")}
    w, h = m["width"], m["height"]
    layers = {l["name"]: l for l in m["layers"] if l["type"] == "tilelayer"}
    solid = [[False] * w for _ in range(h)]
    for layer in layers.values():
        for i, gid in enumerate(layer["data"]):
            if material_of(m, gid, area_first):
                solid[i // w][i % w] = True

    def is_solid(x, y):
        return not (0 <= x < w and 0 <= y < h) or solid[y][x]

    for layer in layers.values():
        for i, gid in enumerate(layer["data"]):
            material = material_of(m, gid, area_first)
            if not material:
                continue
            x, y = i % w, i // w
            mask = (is_solid(x, y - 1) * 1) | (is_solid(x + 1, y) * 2) | (is_solid(x, y + 1) * 4) | (is_solid(x - 1, y) * 8)
            tile = mask
            if mask == 15 and (x * 7 + y * 13) % 5 == 0:  # Tiled's random pick among the fill tiles, made repeatable
                tile = FILL_VARIANTS[(x + y) % 2]
            layer["data"][i] = area_first[material] + tile


def add_backdrops(m, area):
    names = {l["name"] for l in m["layers"]}
    height_px = m["height"] * m["tileheight"]
    backdrop_h = json.loads((ROOT / "art" / "areas" / f"{area}.json").read_text())["backdropSize"][1]
    new = []
    for name, factor in BACKDROPS:
        title = f"Backdrop {name}"
        if title in names:
            continue
        new.append({"id": m["nextlayerid"], "name": title, "type": "imagelayer",
                    "image": f"../sprites/areas/{area}/backdrop_{name}.png",
                    "x": 0, "y": 0, "offsetx": 0, "offsety": height_px - backdrop_h, "opacity": 1, "visible": True,
                    "parallaxx": factor, "parallaxy": 1, "repeatx": True})
        m["nextlayerid"] += 1
    m["layers"][0:0] = new


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--area", required=True, help="an area of art/areas/ (works, ...)")
    parser.add_argument("maps", nargs="+", type=pathlib.Path)
    args = parser.parse_args()
    for path in args.maps:
        m = json.loads(path.read_text())
        paint(m, args.area)
        add_backdrops(m, args.area)
        path.write_text(json.dumps(m, indent=1, ensure_ascii=False) + "\n")
        print(f"{path}: painted with {args.area}")


if __name__ == "__main__":
    main()
