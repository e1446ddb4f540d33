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
walls show no rim against the edge of the world. A map dressed in another area
before is dressed again: its cells take the new area's tiles, its backdrop
layers the new area's pictures, and the old area's tile sets, no longer used,
leave the map. The level's AreaMusic plays the area's theme."""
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


def areas():
    return sorted(p.stem for p in (ROOT / "art" / "areas").glob("*.json"))


def area_sets(m):
    """(firstgid, material, area) of every area tile set the map uses."""
    out = []
    for ts in m["tilesets"]:
        name = pathlib.Path(ts.get("source", "")).stem
        for area in areas():
            for material in ("ground", "wall"):
                if name == f"{area}_{material}":
                    out.append((ts["firstgid"], material, area))
    return out


def material_of(m, gid, sets):
    """'ground', 'wall' or None for a cell's gid; `sets` is area_sets(m)."""
    gid &= GID_MASK
    if gid == 0:
        return None
    for first, material, _ in sets:
        if first <= gid < first + MASK_TILES + len(FILL_VARIANTS):
            return material
    for ts in m["tilesets"]:
        for material, (source, tile) in PLAIN.items():
            if ts.get("source") == source and gid == ts["firstgid"] + tile:
                return material
    return None


def drop_unused_area_sets(m, area):
    """Removes other areas' tile sets that no cell shows any more."""
    used = {gid & GID_MASK for l in m["layers"] if l["type"] == "tilelayer" for gid in l["data"]}
    keep = []
    for ts in m["tilesets"]:
        other = [s for s in area_sets({"tilesets": [ts]}) if s[2] != area]
        if other and not any(ts["firstgid"] <= g < ts["firstgid"] + tilecount(ts["source"]) for g in used):
            continue
        keep.append(ts)
    m["tilesets"] = keep


def paint(m, area):
    area_first = {mat: ensure_tileset(m, f"tilesets/{area}_{mat}.tsj") for mat in ("ground", "wall")}
    sets = area_sets(m)
    w, h = m["width"], m["height"]
    layers = {l["name"]: l for l in m["layers"] if l["type"] == "tilelayer"}
    solid = [[False] * w for _ in range(h)]
    for layer in layers.values():
        for i, gid in enumerate(layer["data"]):
            if material_of(m, gid, sets):
                solid[i // w][i % w] = True

    def is_solid(x, y):
        return not (0 <= x < w and 0 <= y < h) or solid[y][x]

    for layer in layers.values():
        for i, gid in enumerate(layer["data"]):
            material = material_of(m, gid, sets)
            if not material:
                continue
            x, y = i % w, i // w
            mask = (is_solid(x, y - 1) * 1) | (is_solid(x + 1, y) * 2) | (is_solid(x, y + 1) * 4) | (is_solid(x - 1, y) * 8)
            tile = mask
            if mask == 15 and (x * 7 + y * 13) % 5 == 0:  # Tiled's random pick among the fill tiles, made repeatable
                tile = FILL_VARIANTS[(x + y) % 2]
            layer["data"][i] = area_first[material] + tile
    drop_unused_area_sets(m, area)


def add_backdrops(m, area):
    names = {l["name"] for l in m["layers"]}
    height_px = m["height"] * m["tileheight"]
    backdrop_h = json.loads((ROOT / "art" / "areas" / f"{area}.json").read_text())["backdropSize"][1]
    new = []
    for name, factor in BACKDROPS:
        title = f"Backdrop {name}"
        image = f"../sprites/areas/{area}/backdrop_{name}.png"
        if title in names:  # dressed before, perhaps in another area: the same layer shows this area's picture
            for layer in m["layers"]:
                if layer["name"] == title and layer["type"] == "imagelayer":
                    layer["image"] = image
                    layer["offsety"] = height_px - backdrop_h
            continue
        new.append({"id": m["nextlayerid"], "name": title, "type": "imagelayer",
                    "image": image,
                    "x": 0, "y": 0, "offsetx": 0, "offsety": height_px - backdrop_h, "opacity": 1, "visible": True,
                    "parallaxx": factor, "parallaxy": 1, "repeatx": True})
        m["nextlayerid"] += 1
    m["layers"][0:0] = new


def set_music(m, area):
    """The level's AreaMusic plays the area's theme (the template's own is the first area's)."""
    for layer in m["layers"]:
        for o in layer.get("objects", []):
            if not o.get("template", "").endswith("area_music.tj"):
                continue
            props = [p for p in o.get("properties", []) if p["name"] != "AudioSource.clip"]
            if area != "works":
                props.append({"name": "AudioSource.clip", "type": "string", "value": f"music/{area}"})
            if props:
                o["properties"] = props
            else:
                o.pop("properties", None)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--area", required=True, help="an area of art/areas/ (works, ...)")
    parser.add_argument("maps", nargs="+", type=pathlib.Path)
    args = parser.parse_args()
    for path in args.maps:
        m = json.loads(path.read_text())
        paint(m, args.area)
        add_backdrops(m, args.area)
        set_music(m, args.area)
        path.write_text(json.dumps(m, indent=1, ensure_ascii=False) + "\n")
        print(f"{path}: painted with {args.area}")


if __name__ == "__main__":
    main()
