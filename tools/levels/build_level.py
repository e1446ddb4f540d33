#!/usr/bin/env python3
"""Lays out a first version of a level map from a text drawing of it: one
character a cell (64 px, one world unit), a header of key: value lines above
a line of '---'. The map it writes is a normal Tiled map on the level rig,
painted with the area's tile sets and backdrops (tools/paint_terrain.py);
from then on the map is the level's source, finished in Tiled by hand. Run
it again only to throw the map away and start over.

    tools/levels/build_level.py tools/levels/layouts/level4.txt [...]

Header keys: level (its number; the exit leads to the next), area (an area
of art/areas/), letter (the artefact letter's number, when the drawing has
one), conversation (yes: the level's conversation opens as it starts, in a
dialogue box; content/levels/templates/conversation_levelN.tj), dark (yes:
darkness falls a second after the start, and the level is run by her own
light), exit (a JSON object of properties the exit takes besides its next
level, e.g. its prompt asking another object to lead on), checkpoints (the
respawn slot, 1-3, of each C in drawing order, e.g. "3 2 1": she is put back
at the highest slot she has touched, and the drawing reads top to bottom, so
a level whose way climbs or loops back numbers its checkpoints in the order
she reaches them). The drawing:

    #  ground            W  wall (she slides down and jumps off it)
    P  the heroine's start (the rig is placed with her)
    B  a battery         L  the letter          C  a checkpoint (up to 3)
    K  the exit's lock   E  the exit            ^  spikes (a run is one hazard)
    S  a wall switch     G  the gate it raises (the n-th S from the left raises the n-th G)
    T  a teleport pad    t  where it sends her (the n-th T from the left to the n-th t)
    cc a crumbling platform (two cells of the floor row; it gives way 2 s after she lands)
    ff the same, quicker (0.8 s)
    d  a drone, switched off   a  the area that wakes it when she enters (the n-th from the left each)
    k  the key card      D  the door it opens (one card a level: its icon has one place on the HUD)
    x  a crumbling block (one cell; 2 s)         X  the same, quicker (0.8 s)
    e  a crawler (the patrolling enemy), walking its floor until a wall or a ledge turns it
    *  a ceiling lamp    .  or space: empty

Objects stand on the floor of their cell (the cell below them is solid);
the heroine's start, the batteries, the letter, the lock and the exit take
the heights the level templates are drawn for.

A layout can give its own characters any other template, in header lines
"symbol C: {json}", so a new mechanic needs no change here:

    symbol Z: {"template": "templates/saw.tj", "name": "Saw",
               "polyline": [[0, 0], [4, 0]], "properties": {"saw.secondsForOneLength": 2.5}}
    symbol ~: {"template": "templates/swimming_zone.tj", "name": "Water", "area": true}
    symbol s: {"template": "templates/wall_switch.tj", "name": "Lever", "above": 76.8,
               "properties": {"przycisk.drzwi": "@g"}}

- "template" (required) and "name" (numbered from 1 in drawing order:
  Saw1, Saw2...; "exact": true keeps the name as it stands, for an object
  the level's templates reach by name, "@DialogueBox").
- A point object stands at its cell's centre, or "above" pixels over its
  cell's floor; "dx", "dy" move it by pixels.
- "area": true makes each block of the character one rectangle object (the
  block grows right along its top row, then down while the rows below
  match): water, ladders, trigger areas. "area": "bounds" makes each
  connected patch of the character one rectangle around it, over whatever
  else the rectangle covers: a pool with rock hanging into it.
- "polyline": points in cells from the object, for paths (saws, moving
  platforms, crushers).
- "properties": field -> value; a number with a point is a float, without
  one an int; true/false a bool; "@c" is the object of character c with the
  same place in drawing order (the n-th Lever opens the n-th g), "@@Name" an
  object of that name in the map; any other text is a string.
- "solid": "ground" or "wall" also paints the cell as that terrain (a
  crumbling block does not, a spring's base might).
- "decor": a tile of the climbing tile set (0 the ladder) drawn under every
  cell of the character, in the map's "Decor" layer: a ladder's rungs.
"""
import json
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
LEVELS = ROOT / "content" / "levels"
CELL = 64
GROUND_GID, WALL_GID = 1, 6  # the plain sets' solid tiles (tilesets/ground.tsj tile 0, wall.tsj tile 1)
CLIMBING_FIRST_GID = 9       # tilesets/climbing.tsj, after the plain sets: its tile 0 is a ladder's rungs
SPIKES_GID = 3               # ground.tsj tile 2: the spikes' picture, drawn but not solid
DARK_LEVEL_LIGHT_SEC = 1.0   # "dark: yes": the countdown to darkness of a level run by her own light
DRONE_SPEED = 6.0            # units a second: slower than her run, so a player who keeps going outruns it
QUICK_CRUMBLE_SEC = 0.8      # "ff": a crumbling platform that gives way sooner than the template's 2 s
# How far above its cell's floor each placed point stands, pixels (as the templates are drawn).
ABOVE_FLOOR = {"P": 51.2, "B": 44.8, "L": 44.8, "K": 48.0, "E": 64.0, "S": 76.8, "G": 128.0, "T": 9.6, "t": 51.2,
               "d": 32.0, "k": 32.0, "D": 128.0, "e": 28.8}
TEMPLATES = {"P": ("Player", "templates/heroine.tj"), "B": ("Battery", "templates/battery.tj"),
             "L": ("Letter", "templates/letter.tj"), "K": ("ExitLock", "templates/exit_lock.tj"),
             "E": ("Exit", "templates/level_exit.tj"), "*": ("Lamp", "templates/lamp.tj"),
             "S": ("WallSwitch", "templates/wall_switch.tj"), "G": ("Gate", "templates/switch_gate.tj"),
             "T": ("TeleportPad", "templates/teleport_pad.tj"), "t": ("TeleportTarget", "templates/teleport_target.tj"),
             "d": ("Drone", "templates/drone.tj"), "k": ("KeyCard", "templates/key_card.tj"),
             "D": ("KeyCardDoor", "templates/key_card_door.tj"), "e": ("Crawler", "templates/patrolling_enemy.tj")}

BUILT_IN = set("#W^cfxXaC.")  # the drawing's characters that are not in TEMPLATES



def checkpoint_slot(header, nth):
    """The respawn slot of the nth checkpoint drawn: the header's
    "checkpoints" list, else drawing order."""
    slots = header.get("checkpoints", "").split()
    if not slots:
        return nth
    if nth > len(slots) or not slots[nth - 1].isdigit() or not 1 <= int(slots[nth - 1]) <= 3:
        sys.exit(f"checkpoints: {header['checkpoints']!r} gives no slot 1-3 for checkpoint {nth} of the drawing")
    return int(slots[nth - 1])

def read_layout(path):
    text = path.read_text(encoding="utf-8")
    head, _, drawing = text.partition("\n---\n")
    header = {"symbols": {}}
    for number, line in enumerate(head.splitlines(), 1):
        if line.startswith("symbol "):
            char, _, legend = line[len("symbol "):].partition(":")
            char = char.strip()
            if len(char) != 1 or char in TEMPLATES or char in BUILT_IN:
                sys.exit(f"{path}:{number}: a symbol is one character the drawing does not already use: {char!r}")
            try:
                header["symbols"][char] = json.loads(legend)
            except json.JSONDecodeError as e:
                sys.exit(f"{path}:{number}: symbol {char}: {e}")
            if "template" not in header["symbols"][char]:
                sys.exit(f"{path}:{number}: symbol {char} needs a \"template\"")
        elif line.strip() and not line.startswith("#"):
            key, _, value = line.partition(":")
            header[key.strip()] = value.strip()
    rows = [r.rstrip("\n") for r in drawing.splitlines()]
    while rows and not rows[-1].strip():
        rows.pop()
    width = max(len(r) for r in rows)
    return header, [r.ljust(width, ".") for r in rows]


class Map:
    def __init__(self, rows):
        self.rows = rows
        self.width, self.height = len(rows[0]), len(rows)
        self.next_id = 1
        self.objects, self.display = [], []
        self.fittings = {}  # "S" and "G": the switches and gates, in drawing order
        self.symbol_objects = {}  # a layout's own symbols: [(object, properties)] in drawing order
        self.patches = []  # the cells of each "bounds" area placed

    def obj(self, layer, **fields):
        o = {"id": self.next_id, **fields}
        self.next_id += 1
        layer.append(o)
        return o

    def tiles(self, gids):
        return [gids.get(c, 0) for row in self.rows for c in row]


def place_objects(m, header):
    counts = {}
    for r, row in enumerate(m.rows):
        c = 0
        while c < m.width:
            ch = row[c]
            x, floor = (c + 0.5) * CELL, (r + 1) * CELL
            if ch in header["symbols"]:
                if place_symbol(m, header["symbols"][ch], ch, r, c, counts):
                    c += 1
                continue
            if ch in TEMPLATES:
                name, template = TEMPLATES[ch]
                counts[ch] = counts.get(ch, 0) + 1
                if ch in "B*SGTtd":
                    name += str(counts[ch])
                y = r * CELL + 25.6 if ch == "*" else floor - ABOVE_FLOOR[ch]
                o = m.obj(m.objects, name=name, template=template, x=x, y=y)
                if ch == "E":
                    o["properties"] = [{"name": "LevelComplete.nowyLevel", "type": "int", "value": int(header["level"]) + 1}]
                    for prop, value in json.loads(header.get("exit", "{}")).items():
                        o["properties"].append(property_of(prop, value))
                    if header.get("dark") == "yes":
                        o["properties"].append({"name": "Countdown/odlicz60sekund.timeLeft", "type": "float",
                                                "value": DARK_LEVEL_LIGHT_SEC})
                if ch == "L":
                    o["properties"] = [{"name": "literka.ktoraLiterka", "type": "int", "value": int(header["letter"])}]
                if ch == "P":
                    m.start = (x, y)
                if ch == "d":
                    o["properties"] = [{"name": "objekt_follow.speed", "type": "float", "value": DRONE_SPEED}]
                if ch in "SGTtdkD":
                    m.fittings.setdefault(ch, []).append(o)
            elif ch in "cf":
                if c + 1 >= m.width or row[c + 1] != ch:
                    sys.exit(f"a crumbling platform is two cells: '{ch}{ch}' (row {r}, column {c})")
                o = m.obj(m.objects, name=f"Crumbling{counts.setdefault('c', 0) + 1}",
                          template="templates/crumbling_platform.tj", x=(c + 1) * CELL, y=r * CELL + 16)
                counts["c"] += 1
                if ch == "f":
                    o["properties"] = [{"name": "destrukcyjnaPlatforma.czasDestrukcji", "type": "float",
                                        "value": QUICK_CRUMBLE_SEC}]
                c += 2
                continue
            elif ch in "xX":
                counts["x"] = counts.get("x", 0) + 1
                o = m.obj(m.objects, name=f"CrumblingBlock{counts['x']}", template="templates/crumbling_block.tj",
                          x=(c + 0.5) * CELL, y=(r + 0.5) * CELL)
                if ch == "X":
                    o["properties"] = [{"name": "destrukcyjnyBlok.czasDestrukcji", "type": "float",
                                        "value": QUICK_CRUMBLE_SEC}]
            elif ch == "a":
                counts["a"] = counts.get("a", 0) + 1
                o = m.obj(m.objects, name=f"DroneTrigger{counts['a']}", template="templates/drone_trigger.tj",
                          x=c * CELL, y=floor - 2 * CELL, width=CELL, height=2 * CELL)
                m.fittings.setdefault("a", []).append(o)
            elif ch == "C":
                counts["C"] = counts.get("C", 0) + 1
                m.obj(m.objects, name=f"Checkpoint{checkpoint_slot(header, counts['C'])}", template="templates/checkpoint.tj",
                      x=c * CELL, y=floor - 2 * CELL, width=CELL, height=2 * CELL)
            elif ch == "^":
                run = c
                while run < m.width and row[run] == "^":
                    run += 1
                m.obj(m.objects, name="Spikes", template="templates/hazard.tj", x=c * CELL, y=r * CELL,
                      width=(run - c) * CELL, height=CELL)
                c = run
                continue
            c += 1
    missing = [what for ch, what in (("P", "a start"), ("E", "an exit"), ("K", "a lock")) if counts.get(ch) != 1]
    if counts.get("B") != 3:
        missing.append("three batteries")
    if missing:
        sys.exit(f"the drawing needs exactly one {', '.join(missing)}")
    if counts.get("C", 0) > 3:
        sys.exit("the heroine has three respawn slots: at most three checkpoints")
    for found in m.fittings.values():  # paired left to right, as a reader of the drawing pairs them
        found.sort(key=lambda o: o["x"])
    switches, gates = m.fittings.get("S", []), m.fittings.get("G", [])
    if len(switches) != len(gates):
        sys.exit("each wall switch (S) raises one gate (G): draw as many of each")
    for switch, gate in zip(switches, gates):
        switch["properties"] = [{"name": "przycisk.drzwi", "type": "object", "value": gate["id"]}]
    pads, targets = m.fittings.get("T", []), m.fittings.get("t", [])
    if len(pads) != len(targets):
        sys.exit("each teleport pad (T) sends her to one place (t): draw as many of each")
    cards, doors = m.fittings.get("k", []), m.fittings.get("D", [])
    if len(cards) > 1 or len(cards) != len(doors):
        sys.exit("a key card (k) opens one door (D): at most one of each a level")
    if cards:
        icon = m.obj(m.display, name="KeyCardIcon", template="templates/key_card_icon.tj", x=4.5 * CELL, y=CELL / 2)
        cards[0]["properties"] = [{"name": "karta.kartaNiebieska", "type": "object", "value": icon["id"]}]
        doors[0]["properties"] = [{"name": "drzwi.kartaNiebieska", "type": "object", "value": icon["id"]}]
    drones, wakers = m.fittings.get("d", []), m.fittings.get("a", [])
    if len(drones) != len(wakers):
        sys.exit("each drone (d) is woken by one area (a): draw as many of each")
    for drone, waker in zip(drones, wakers):
        waker["properties"] = [{"name": "level9_activation.dronik", "type": "object", "value": drone["id"]}]
    for pad, target in zip(pads, targets):
        pad["properties"] = [{"name": "teleport2.to", "type": "object", "value": target["id"]}]


def area_block(m, ch, r, c):
    """The rectangle of character `ch` whose top-left cell is (r, c), or None
    when (r, c) is inside a block already taken (its left or upper cell is `ch`)."""
    if (c > 0 and m.rows[r][c - 1] == ch) or (r > 0 and m.rows[r - 1][c] == ch):
        return None
    right = c
    while right < m.width and m.rows[r][right] == ch:
        right += 1
    bottom = r
    while bottom < m.height and all(m.rows[bottom][i] == ch for i in range(c, right)):
        bottom += 1
    return right - c, bottom - r


def patch_bounds(m, ch, r, c):
    """The rectangle (column, row, width, height) around the connected patch of `ch` that holds (r, c)."""
    seen, todo = {(r, c)}, [(r, c)]
    while todo:
        y, x = todo.pop()
        for ny, nx in ((y - 1, x), (y + 1, x), (y, x - 1), (y, x + 1)):
            if 0 <= ny < m.height and 0 <= nx < m.width and (ny, nx) not in seen and m.rows[ny][nx] == ch:
                seen.add((ny, nx))
                todo.append((ny, nx))
    rows, cols = [y for y, _ in seen], [x for _, x in seen]
    return frozenset(seen), (min(cols), min(rows), max(cols) - min(cols) + 1, max(rows) - min(rows) + 1)


def place_symbol(m, legend, ch, r, c, counts):
    """Places one object of a layout's own symbol; False when the cell is part of an area already placed."""
    fields = {}
    if legend.get("area") == "bounds":
        if any((r, c) in patch for patch in m.patches):
            return True
        patch, (col, row, w, h) = patch_bounds(m, ch, r, c)
        m.patches.append(patch)
        fields = {"x": col * CELL, "y": row * CELL, "width": w * CELL, "height": h * CELL}
    elif legend.get("area"):
        block = area_block(m, ch, r, c)
        if block is None:
            return True
        fields = {"x": c * CELL, "y": r * CELL, "width": block[0] * CELL, "height": block[1] * CELL}
    else:
        y = (r + 1) * CELL - legend["above"] if "above" in legend else (r + 0.5) * CELL
        fields = {"x": (c + 0.5) * CELL + legend.get("dx", 0), "y": y + legend.get("dy", 0)}
    counts[ch] = counts.get(ch, 0) + 1
    name = legend.get("name", "Object") if legend.get("exact") else f"{legend.get('name', 'Object')}{counts[ch]}"
    o = m.obj(m.objects, name=name, template=legend["template"], **fields)
    if "polyline" in legend:
        o["polyline"] = [{"x": px * CELL, "y": py * CELL} for px, py in legend["polyline"]]
    m.symbol_objects.setdefault(ch, []).append((o, legend.get("properties", {})))
    return True


def property_of(name, value):
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    return {"name": name, "type": "string", "value": value}


def resolve_symbol_properties(m):
    """Sets the layout symbols' properties once every object has its id: "@c" links pair in drawing order."""
    by_name = {o["name"]: o for o in m.objects + m.display if "name" in o}
    placed = {ch: [o for o, _ in found] for ch, found in m.symbol_objects.items()}
    for ch, objs in m.fittings.items():
        placed.setdefault(ch, sorted(objs, key=lambda o: (o["y"], o["x"])))
    for ch, found in m.symbol_objects.items():
        for index, (o, properties) in enumerate(found):
            props = o.setdefault("properties", [])
            for name, value in properties.items():
                if isinstance(value, str) and value.startswith("@@"):
                    if value[2:] not in by_name:
                        sys.exit(f"symbol {ch}: {name} names {value[2:]}, which the map does not hold")
                    props.append({"name": name, "type": "object", "value": by_name[value[2:]]["id"]})
                elif isinstance(value, str) and len(value) == 2 and value[0] == "@":
                    targets = placed.get(value[1], [])
                    if index >= len(targets):
                        sys.exit(f"symbol {ch}: the {index + 1}. {o['name']} links to {value}, drawn fewer times")
                    props.append({"name": name, "type": "object", "value": targets[index]["id"]})
                else:
                    props.append(property_of(name, value))


def decor_symbols(header):
    return {ch: CLIMBING_FIRST_GID + legend["decor"] for ch, legend in header["symbols"].items() if "decor" in legend}


def solid_symbols(header, terrain, gid):
    return {ch: gid for ch, legend in header["symbols"].items() if legend.get("solid") == terrain}


def build(path):
    header, rows = read_layout(path)
    m = Map(rows)
    place_objects(m, header)
    m.obj(m.display, template="templates/level_rig.tj", x=m.start[0], y=m.start[1])
    resolve_symbol_properties(m)
    if header.get("conversation") == "yes":
        m.obj(m.display, name="DialogueBox", template="templates/dialogue_box.tj", x=CELL / 2, y=4.5 * CELL)
        m.obj(m.display, name="Conversation", template=f"templates/conversation_level{header['level']}.tj",
              x=CELL / 2, y=5.5 * CELL)
    tile_layer = lambda lid, name, data: {"id": lid, "name": name, "type": "tilelayer", "x": 0, "y": 0,
                                          "width": m.width, "height": m.height, "opacity": 1, "visible": True,
                                          "data": data}
    level = {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "compressionlevel": -1,
        "width": m.width, "height": m.height, "tilewidth": CELL, "tileheight": CELL,
        "nextlayerid": 6, "nextobjectid": m.next_id,
        "properties": [{"name": "pixelsPerUnit", "type": "float", "value": CELL}],
        "tilesets": [{"firstgid": 1, "source": "tilesets/ground.tsj"}, {"firstgid": 5, "source": "tilesets/wall.tsj"},
                     {"firstgid": CLIMBING_FIRST_GID, "source": "tilesets/climbing.tsj"}],
        "layers": [tile_layer(1, "Walls", m.tiles({"W": WALL_GID, **solid_symbols(header, "wall", WALL_GID)})),
                   tile_layer(2, "Ground", m.tiles({"#": GROUND_GID, "^": SPIKES_GID,
                                                   **solid_symbols(header, "ground", GROUND_GID)})),
                   tile_layer(5, "Decor", m.tiles(decor_symbols(header))),
                   {"id": 3, "name": "Objects", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
                    "visible": True, "draworder": "topdown", "objects": m.objects},
                   {"id": 4, "name": "Display", "type": "objectgroup", "x": 0, "y": 0, "opacity": 1,
                    "visible": True, "draworder": "topdown", "objects": m.display}],
    }
    out = LEVELS / f"level{header['level']}.tmj"
    out.write_text(json.dumps(level, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")
    subprocess.run([sys.executable, str(ROOT / "tools" / "paint_terrain.py"), "--area", header.get("area", "works"),
                    str(out)], check=True)
    # A backdrop is drawn for a map of the first levels' height; a taller map repeats it upwards.
    painted = json.loads(out.read_text(encoding="utf-8"))
    for layer in painted["layers"]:
        if layer["type"] == "imagelayer" and layer.get("offsety", 0) > 2 * CELL:
            layer["repeaty"] = True
    out.write_text(json.dumps(painted, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")


if __name__ == "__main__":
    for arg in sys.argv[1:]:
        build(pathlib.Path(arg))
