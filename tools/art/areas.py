"""The areas of the complex: from art/areas/NAME.json (palette, seed, look of
the backdrop), their tile sets and their parallax backdrops.

Tile sets are two pictures of 64x64 tiles, ground and wall, each with a Tiled
*edge* Wang set of one colour: a tile's edge is "ground" where the solid
continues into the next cell and unmarked where the solid ends, so every tile
is a whole solid cell (like the levels' collision) and its surfaces are drawn
on the sides that face the open cave. Tile number = the mask of its solid
neighbours: 1 above, 2 right, 4 below, 8 left (tile 0 stands alone; tile 15 is
inside the rock, with variants 16 and 17 that Tiled picks among at random).
"""
import json
import math
import random

TILE = 64
COLUMNS = 4
UP, RIGHT, DOWN, LEFT = 1, 2, 4, 8
FILL_VARIANTS = (16, 17)
PLATFORM = 18


def _rounded_cell(mask, radius=9.0):
    """Outline of a cell whose corners are rounded where both sides are open."""
    def open_(bit):
        return not (mask & bit)
    r_tl = radius if open_(UP) and open_(LEFT) else 0
    r_tr = radius if open_(UP) and open_(RIGHT) else 0
    r_br = radius if open_(DOWN) and open_(RIGHT) else 0
    r_bl = radius if open_(DOWN) and open_(LEFT) else 0
    t = TILE
    return (f"M{r_tl},0 L{t - r_tr},0 Q{t},0 {t},{r_tr} L{t},{t - r_br} Q{t},{t} {t - r_br},{t} "
            f"L{r_bl},{t} Q0,{t} 0,{t - r_bl} L0,{r_tl} Q0,0 {r_tl},0Z")


def _pebbles(rnd, pal, count, margin=5):
    out = []
    for _ in range(count):
        x, y = rnd.uniform(margin, TILE - margin), rnd.uniform(margin, TILE - margin)
        rx, ry = rnd.uniform(2, 6), rnd.uniform(1.5, 4)
        colour = rnd.choice([pal["rockLight"], pal["rockDark"], pal["rockDark"]])
        out.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" '
                   f'transform="rotate({rnd.uniform(-40, 40):.0f} {x:.1f} {y:.1f})" fill="{colour}" opacity="0.75"/>')
    for _ in range(2):
        x, y = rnd.uniform(8, 56), rnd.uniform(8, 56)
        pts = [(x, y)]
        for _ in range(3):
            x += rnd.uniform(-9, 9)
            y += rnd.uniform(3, 9)
            pts.append((min(max(x, 3), 61), min(y, 61)))
        out.append('<path d="M' + " L".join(f"{a:.1f},{b:.1f}" for a, b in pts) +
                   f'" stroke="{pal["crack"]}" stroke-width="1.3" fill="none" opacity="0.8"/>')
    return "".join(out)


def _blocks(pal):
    """Dressed stone blocks on a 32 px grid, offset every other row: repeats every 64 px."""
    out = []
    for row in range(4):
        y = row * 16
        shift = 16 if row % 2 else 0
        for col in range(-1, 3):
            x = col * 32 + shift
            out.append(f'<rect x="{x + 1}" y="{y + 1}" width="30" height="14" rx="2" fill="{pal["wall"]}"/>')
            out.append(f'<path d="M{x + 2},{y + 2.2} L{x + 30},{y + 2.2}" stroke="{pal["wallLight"]}" stroke-width="1.4"/>')
    return f'<rect width="{TILE}" height="{TILE}" fill="{pal["mortar"]}"/>' + "".join(out)


def _surfaces(mask, pal, rnd, material):
    """Rims on the open sides: a lit ledge on top, shade below, edges at the sides."""
    out = []
    rim = pal["rim"] if material == "ground" else pal["trim"]
    if not mask & LEFT:
        out.append(f'<rect x="0" y="0" width="5" height="{TILE}" fill="{pal["edge"]}"/>')
        out.append(f'<path d="M5.5,0 L5.5,{TILE}" stroke="{pal["rockLight"]}" stroke-width="1" opacity="0.5"/>')
    if not mask & RIGHT:
        out.append(f'<rect x="{TILE - 5}" y="0" width="5" height="{TILE}" fill="{pal["edge"]}"/>')
    if not mask & DOWN:
        out.append(f'<rect x="0" y="{TILE - 7}" width="{TILE}" height="7" fill="{pal["edge"]}"/>')
        for _ in range(2):
            x = rnd.uniform(8, 56)
            out.append(f'<path d="M{x - 4:.1f},{TILE - 1} L{x:.1f},{TILE + 0:.1f} L{x + 4:.1f},{TILE - 1}" fill="{pal["edge"]}"/>')
    if not mask & UP:
        phase = rnd.uniform(0, 6.0)
        wave = " ".join(f"L{x},{9 + 2.2 * math.sin(x / 7.0 + phase):.1f}" for x in range(TILE, -1, -8))
        out.append(f'<path d="M0,0 L{TILE},0 {wave} Z" fill="{rim}"/>')
        out.append(f'<path d="M0,1.6 L{TILE},1.6" stroke="{pal["rimLight"]}" stroke-width="2.2"/>')
        if material == "ground":
            for _ in range(3):
                x = rnd.uniform(6, 58)
                h = rnd.uniform(3, 6)
                out.append(f'<path d="M{x - 3:.1f},1 Q{x:.1f},{-h:.1f} {x + 3:.1f},1Z" fill="{pal["moss"]}"/>')
        else:
            for x in (10, 32, 54):
                out.append(f'<circle cx="{x}" cy="5" r="1.6" fill="{pal["rimLight"]}"/>')
    return "".join(out)


def _tile(mask, pal, seed, material):
    rnd = random.Random(seed * 131 + mask)
    cid = f"c{material}{mask}_{seed}"
    body = (f'<rect width="{TILE}" height="{TILE}" fill="{pal["rock"]}"/>' + _pebbles(rnd, pal, 7)
            if material == "ground" else _blocks(pal) + _pebbles(rnd, pal, 2))
    # The top rim may rise a little above the cell (moss), so clip to the cell only on the other sides.
    return (f'<clipPath id="{cid}"><path d="{_rounded_cell(mask)}"/></clipPath>'
            f'<g clip-path="url(#{cid})">{body}{_surfaces(mask, pal, rnd, material)}</g>')


def _platform(pal):
    """A metal grating on two brackets, 25 px high at y 16 (its collision box)."""
    bars = "".join(f'<rect x="{x}" y="22" width="3" height="14" fill="{pal["edge"]}"/>' for x in range(6, 60, 8))
    return (f'<rect x="1" y="16" width="62" height="25" rx="3" fill="{pal["trim"]}" stroke="{pal["outline"]}" stroke-width="2"/>'
            f'{bars}<path d="M3,18.5 L61,18.5" stroke="{pal["rimLight"]}" stroke-width="2"/>'
            f'<circle cx="7" cy="38" r="1.8" fill="{pal["rimLight"]}"/><circle cx="57" cy="38" r="1.8" fill="{pal["rimLight"]}"/>')


def _spikes(pal):
    teeth = "".join(f'<path d="M{x},64 L{x + 10.5},22 L{x + 21},64Z" fill="{pal["metal"]}" stroke="{pal["outline"]}" '
                    f'stroke-width="2" stroke-linejoin="round"/><path d="M{x + 10.5},24 L{x + 14},60" '
                    f'stroke="{pal["rimLight"]}" stroke-width="1.5"/>' for x in (0.5, 21.5, 42.5))
    return teeth


def tileset_picture(pal, seed, material):
    """SVG of one tile set picture: the 16 masks, two fill variants, the platform."""
    cells = {m: _tile(m, pal, seed, material) for m in range(16)}
    for i, v in enumerate(FILL_VARIANTS):
        cells[v] = _tile(15, pal, seed + 7 * (i + 1), material)
    cells[PLATFORM] = _platform(pal)
    rows = (max(cells) + COLUMNS) // COLUMNS
    body = "".join(f'<g transform="translate({(i % COLUMNS) * TILE},{(i // COLUMNS) * TILE})">{svg}</g>'
                   for i, svg in cells.items())
    w, h = COLUMNS * TILE, rows * TILE
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>', w, h


def tileset_json(name, image, w, h, material, colour):
    """A Tiled tile set (.tsj) with the edge Wang set of `material`."""
    count = (w // TILE) * (h // TILE)
    wangtiles = []
    for m in list(range(1, 16)) + list(FILL_VARIANTS):
        mask = 15 if m in FILL_VARIANTS else m
        e = [1 if mask & b else 0 for b in (UP, RIGHT, DOWN, LEFT)]
        wangtiles.append({"tileid": m, "wangid": [e[0], 0, e[1], 0, e[2], 0, e[3], 0]})
    tiles = [{"id": v, "probability": 0.25} for v in FILL_VARIANTS]
    if material == "ground":
        tiles.append({"id": PLATFORM, "objectgroup": {
            "type": "objectgroup", "name": "", "draworder": "index", "x": 0, "y": 0, "opacity": 1, "visible": True,
            "objects": [{"id": 1, "name": "", "type": "", "x": 0, "y": 16, "width": 64, "height": 25,
                         "rotation": 0, "visible": True}]}})
    return {
        "type": "tileset", "version": "1.8", "tiledversion": "1.8.2", "name": name,
        "image": image, "imagewidth": w, "imageheight": h, "tilewidth": TILE, "tileheight": TILE,
        "tilecount": count, "columns": w // TILE, "margin": 0, "spacing": 0,
        "properties": [{"name": "layer", "type": "string", "value": material},
                       {"name": "tag", "type": "string", "value": material}],
        "tiles": tiles,
        "wangsets": [{"name": material, "type": "edge", "tile": 15,
                      "colors": [{"name": material, "color": colour, "tile": 15, "probability": 1}],
                      "wangtiles": wangtiles}],
    }


def tile_for(mask_neighbours):
    """The tile of a solid cell from which of its neighbours are solid (the Wang set's choice)."""
    return mask_neighbours


# --- backdrops -------------------------------------------------------------

def _wrap(x, width, draw):
    """Draws a shape at x and, when it crosses an edge, again one width over, so the picture repeats."""
    return draw(x) + draw(x - width) + draw(x + width)


def _motif(name, pal, rnd, W, H):
    """What sets an area's far backdrop apart: water, engines, crystals or the core's ring."""
    out = []
    if name == "water":  # the galleries stand in water: a still surface with reflections
        y = H * 0.68
        out.append(f'<rect x="0" y="{y:.0f}" width="{W}" height="{H - y:.0f}" fill="{pal["glow"]}" opacity="0.08"/>')
        out.append(f'<path d="M0,{y:.0f} L{W},{y:.0f}" stroke="{pal["glow"]}" stroke-width="2" opacity="0.5"/>')
        for _ in range(40):
            x, yy, w = rnd.uniform(0, W), rnd.uniform(y + 8, H - 20), rnd.uniform(20, 90)
            out.append(_wrap(x, W, lambda x0, yy=yy, w=w: f'<path d="M{x0:.0f},{yy:.0f} L{x0 + w:.0f},{yy:.0f}" '
                                                          f'stroke="{pal["glow"]}" stroke-width="1.5" opacity="0.25"/>'))
    elif name == "gears":  # the engines: great still gears
        for _ in range(4):
            x, y, r = rnd.uniform(0, W), rnd.uniform(H * 0.3, H * 0.7), rnd.uniform(90, 170)
            teeth = " ".join(
                f"L{r * (1.0 if k % 2 else 0.86) * math.cos(math.pi * k / 12):.0f},{r * (1.0 if k % 2 else 0.86) * math.sin(math.pi * k / 12):.0f}"
                for k in range(24))
            out.append(_wrap(x, W, lambda x0, y=y, r=r, teeth=teeth: f'<g transform="translate({x0:.0f},{y:.0f})">'
                             f'<path d="M{r * 0.86:.0f},0 {teeth}Z" fill="{pal["farShape"]}" opacity="0.9"/>'
                             f'<circle r="{r * 0.35:.0f}" fill="{pal["haze"]}"/><circle r="{r * 0.12:.0f}" fill="{pal["farShape"]}"/></g>'))
    elif name == "crystals":  # the caves: crystal spires catching the light
        for _ in range(9):
            x, h, w = rnd.uniform(0, W), rnd.uniform(H * 0.25, H * 0.6), rnd.uniform(30, 70)
            out.append(_wrap(x, W, lambda x0, h=h, w=w: f'<path d="M{x0 - w / 2:.0f},{H} L{x0 - w / 2:.0f},{H - h:.0f} L{x0:.0f},{H - h - w:.0f} '
                                                        f'L{x0 + w / 2:.0f},{H - h:.0f} L{x0 + w / 2:.0f},{H}Z" fill="{pal["farShape"]}"/>'
                                                        f'<path d="M{x0:.0f},{H - h - w:.0f} L{x0:.0f},{H}" stroke="{pal["glow"]}" stroke-width="3" opacity="0.35"/>'))
    elif name == "ring":  # the core: the great ring where the Protektor keeps watch
        cx, cy, r = W * 0.5, H * 0.45, H * 0.32
        out.append(f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="{r:.0f}" fill="none" stroke="{pal["farShape"]}" stroke-width="40"/>'
                   f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="{r:.0f}" fill="none" stroke="{pal["glow"]}" stroke-width="3" opacity="0.5" stroke-dasharray="30 20"/>'
                   f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="{r * 0.3:.0f}" fill="url(#glow)"/>'
                   f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="8" fill="{pal["glow"]}"/>')
    return "".join(out)


def backdrop_far(pal, seed, W, H, motif=None):
    rnd = random.Random(seed)
    out = [f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           f'<stop offset="0" stop-color="{pal["deep"]}"/><stop offset="0.55" stop-color="{pal["haze"]}"/>'
           f'<stop offset="1" stop-color="{pal["deep"]}"/></linearGradient>'
           f'<radialGradient id="glow"><stop offset="0" stop-color="{pal["glow"]}" stop-opacity="0.55"/>'
           f'<stop offset="1" stop-color="{pal["glow"]}" stop-opacity="0"/></radialGradient></defs>',
           f'<rect width="{W}" height="{H}" fill="url(#sky)"/>']
    # Distant arches of the cavern and the towers of the complex, in haze.
    for i in range(5):
        x = i * W / 5 + rnd.uniform(-40, 40)
        w = rnd.uniform(180, 300)
        top = rnd.uniform(H * 0.2, H * 0.45)

        def tower(x0, w=w, top=top):
            return (f'<path d="M{x0:.0f},{H} L{x0:.0f},{top + 40:.0f} Q{x0 + w / 2:.0f},{top - 30:.0f} {x0 + w:.0f},{top + 40:.0f} '
                    f'L{x0 + w:.0f},{H}Z" fill="{pal["farShape"]}" opacity="0.8"/>'
                    f'<rect x="{x0 + w * 0.3:.0f}" y="{top + 60:.0f}" width="{w * 0.08:.0f}" height="{H - top:.0f}" fill="{pal["haze"]}" opacity="0.5"/>'
                    f'<rect x="{x0 + w * 0.62:.0f}" y="{top + 60:.0f}" width="{w * 0.08:.0f}" height="{H - top:.0f}" fill="{pal["haze"]}" opacity="0.5"/>')
        out.append(_wrap(x, W, tower))
    # A walkway across, and far lamps.
    y = H * 0.58
    out.append(f'<rect x="0" y="{y:.0f}" width="{W}" height="10" fill="{pal["farShape"]}"/>')
    out.append("".join(f'<rect x="{x}" y="{y + 10:.0f}" width="6" height="{H * 0.42:.0f}" fill="{pal["farShape"]}"/>'
                       for x in range(40, W, 160)))
    for _ in range(14):
        x, yy = rnd.uniform(0, W), rnd.uniform(H * 0.25, H * 0.75)
        out.append(_wrap(x, W, lambda x0, yy=yy: f'<circle cx="{x0:.0f}" cy="{yy:.0f}" r="26" fill="url(#glow)"/>'
                                               f'<circle cx="{x0:.0f}" cy="{yy:.0f}" r="2.5" fill="{pal["glow"]}"/>'))
    out.append(_motif(motif, pal, rnd, W, H))
    return "".join(out)


def backdrop_mid(pal, seed, W, H, motif=None):
    rnd = random.Random(seed + 1)
    out = []
    for i in range(4):
        x = i * W / 4 + rnd.uniform(-90, 90)
        w = rnd.uniform(40, 80)

        def pillar(x0, w=w):
            return (f'<rect x="{x0:.0f}" y="0" width="{w:.0f}" height="{H}" fill="{pal["midShape"]}"/>'
                    f'<rect x="{x0 + 6:.0f}" y="0" width="3" height="{H}" fill="{pal["midLight"]}" opacity="0.5"/>'
                    f'<rect x="{x0 - 8:.0f}" y="{H * 0.3:.0f}" width="{w + 16:.0f}" height="14" fill="{pal["midShape"]}"/>'
                    f'<rect x="{x0 - 8:.0f}" y="{H * 0.72:.0f}" width="{w + 16:.0f}" height="14" fill="{pal["midShape"]}"/>')
        out.append(_wrap(x, W, pillar))
    # Pipes running along, with a lit valve here and there.
    for y, r in ((H * 0.18, 9), (H * 0.24, 6)):
        out.append(f'<rect x="0" y="{y:.0f}" width="{W}" height="{2 * r}" fill="{pal["midShape"]}"/>'
                   f'<rect x="0" y="{y + 2:.0f}" width="{W}" height="2" fill="{pal["midLight"]}" opacity="0.7"/>')
    for _ in range(8):
        x = rnd.uniform(0, W)
        out.append(_wrap(x, W, lambda x0: f'<circle cx="{x0:.0f}" cy="{H * 0.18 + 9:.0f}" r="4" fill="{pal["glow"]}" opacity="0.8"/>'))
    # Hanging chains.
    for _ in range(7):
        x, length = rnd.uniform(0, W), rnd.uniform(H * 0.2, H * 0.5)
        out.append(_wrap(x, W, lambda x0, length=length: f'<path d="M{x0:.0f},0 L{x0:.0f},{length:.0f}" stroke="{pal["midShape"]}" '
                                                            f'stroke-width="3" stroke-dasharray="6 3"/>'
                                                            f'<circle cx="{x0:.0f}" cy="{length + 5:.0f}" r="6" fill="none" stroke="{pal["midShape"]}" stroke-width="3"/>'))
    return "".join(out)


def backdrop_near(pal, seed, W, H, motif=None):
    rnd = random.Random(seed + 2)
    out = []
    # Stalactites from the roof and rubble on the floor, darkest, with a cold rim.
    for _ in range(22):
        x, w, h = rnd.uniform(0, W), rnd.uniform(20, 60), rnd.uniform(40, 170)
        out.append(_wrap(x, W, lambda x0, w=w, h=h: f'<path d="M{x0 - w / 2:.0f},0 Q{x0 - w / 6:.0f},{h * 0.6:.0f} {x0:.0f},{h:.0f} '
                                                    f'Q{x0 + w / 5:.0f},{h * 0.5:.0f} {x0 + w / 2:.0f},0Z" fill="{pal["nearShape"]}"/>'
                                                    f'<path d="M{x0 - w / 2 + 3:.0f},0 Q{x0 - w / 6 + 2:.0f},{h * 0.6:.0f} {x0:.0f},{h - 4:.0f}" '
                                                    f'stroke="{pal["nearRim"]}" stroke-width="2" fill="none" opacity="0.6"/>'))
    for _ in range(14):
        x, w, h = rnd.uniform(0, W), rnd.uniform(60, 160), rnd.uniform(20, 70)
        out.append(_wrap(x, W, lambda x0, w=w, h=h: f'<path d="M{x0 - w / 2:.0f},{H} Q{x0 - w / 4:.0f},{H - h:.0f} {x0:.0f},{H - h:.0f} '
                                                    f'Q{x0 + w / 3:.0f},{H - h * 0.8:.0f} {x0 + w / 2:.0f},{H}Z" fill="{pal["nearShape"]}"/>'))
    return "".join(out)


BACKDROPS = (("far", backdrop_far), ("mid", backdrop_mid), ("near", backdrop_near))


def make_area(root, rsvg, path):
    area = json.loads(path.read_text())
    name = path.stem
    pal = dict({"outline": "#0b0f16"}, **area["palette"])
    seed = area["seed"]
    out = root / "content" / "sprites" / "areas" / name
    tilesets = root / "content" / "levels" / "tilesets"
    for material, colour in (("ground", pal["rock"]), ("wall", pal["wall"])):
        svg, w, h = tileset_picture(pal, seed, material)
        rsvg(svg, out / f"{material}.png")
        doc = tileset_json(f"{name}_{material}", f"../../sprites/areas/{name}/{material}.png", w, h, material, colour)
        (tilesets / f"{name}_{material}.tsj").write_text(json.dumps(doc, indent=1) + "\n")
    if area.get("plainTiles"):
        make_plain(root, rsvg, pal, seed)
        make_prologue(root, rsvg, pal, seed)
        make_stage(root, rsvg, pal, seed)
    W, H = area["backdropSize"]
    for layer, draw in BACKDROPS:
        svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">{draw(pal, seed, W, H, area.get("motif"))}</svg>'
        rsvg(svg, out / f"backdrop_{layer}.png")
    if area.get("menuBackdrop"):  # the main menu's picture: the three layers in one
        layers = "".join(f'<g>{draw(pal, seed, W, H, area.get("motif"))}</g>' for _, draw in BACKDROPS)
        rsvg(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">{layers}</svg>',
             root / "content" / "sprites" / "menu_backdrop.png")
    print(f"area {name}: tile sets and backdrops")


def make_all(root, rsvg):
    for path in sorted((root / "art" / "areas").glob("*.json")):
        make_area(root, rsvg, path)


def _strip(cells, columns, rows):
    """SVG of tiles laid out left to right, top to bottom."""
    body = "".join(f'<g transform="translate({(i % columns) * TILE},{(i // columns) * TILE})">{svg}</g>' for i, svg in enumerate(cells))
    w, h = columns * TILE, rows * TILE
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body}</svg>'


STAGE_FLOORS = (16, 30, 40)  # cells: the water test's pool, the main menu's floor, the guardian's and the endings' halls
STAGE_WALLS = (6, 12)    # cells: the pool's sides, the guardian's back wall


def make_prologue(root, rsvg, pal, seed):
    """The prologue's hall, a scene of plain objects rather than a map: its floor (46 cells, open above,
    walls at both ends) and its two walls (10 cells, open toward the hall, the floor at their foot)."""
    out = root / "content" / "sprites" / "prologue"
    rsvg(_strip([_tile(RIGHT | DOWN | LEFT, pal, seed + i, "ground") for i in range(46)], 46, 1), out / "floor.png")
    for name, room in (("wall_left", RIGHT), ("wall_right", LEFT)):
        cells = []
        for row in range(10):
            mask = 15 ^ room
            if row == 0:
                mask &= ~UP
            if row == 9:
                mask |= room
            cells.append(_tile(mask, pal, seed + row, "wall"))
        rsvg(_strip(cells, 1, 10), out / f"{name}.png")


def make_stage(root, rsvg, pal, seed):
    """Floors and walls for the test scenes, which are scenes of plain objects like the prologue: a floor
    of N cells (open above and at both ends) and a wall of N cells (open at both sides and on top), in
    this area's look, drawn at 64 px/m over the object's collider."""
    out = root / "content" / "sprites" / "stage"
    for n in STAGE_FLOORS:
        cells = [_tile(DOWN | (LEFT if i > 0 else 0) | (RIGHT if i < n - 1 else 0), pal, seed + i, "ground") for i in range(n)]
        rsvg(_strip(cells, n, 1), out / f"floor_{n}.png")
    for n in STAGE_WALLS:
        cells = [_tile((UP if row > 0 else 0) | (DOWN if row < n - 1 else 0), pal, seed + row, "wall") for row in range(n)]
        rsvg(_strip(cells, 1, n), out / f"wall_{n}.png")


def make_plain(root, rsvg, pal, seed):
    """The single tiles of the plain tile sets (content/sprites/tiles.png: ground with its top open, wall,
    spikes, platform) and the false wall (three by three wall tiles), in this area's look."""
    cells = [_tile(UP ^ 15, pal, seed, "ground"), _tile(15, pal, seed, "wall"), _spikes(pal), _platform(pal)]
    body = "".join(f'<g transform="translate({i * TILE},0)">{svg}</g>' for i, svg in enumerate(cells))
    rsvg(f'<svg xmlns="http://www.w3.org/2000/svg" width="{4 * TILE}" height="{TILE}" viewBox="0 0 {4 * TILE} {TILE}">{body}</svg>',
         root / "content" / "sprites" / "tiles.png")
    body = "".join(f'<g transform="translate({x * TILE},{y * TILE})">{_tile(15, pal, seed + x + 3 * y, "wall")}</g>'
                   for y in range(3) for x in range(3))
    rsvg(f'<svg xmlns="http://www.w3.org/2000/svg" width="{3 * TILE}" height="{3 * TILE}" viewBox="0 0 {3 * TILE} {3 * TILE}">{body}</svg>',
         root / "content" / "sprites" / "false_wall.png")
