#!/usr/bin/env python3
"""Moves a level map onto the level rig (content/templates/LevelRig.json):
the objects every level has (red overlay, after-images, the lights, the
camera, the battery icons, the manager) leave the map for one placed rig at
the heroine's start, and the heroine, the exit and its lock lose the
references they now take from their templates by name ("@CameraRig"...).
A reference of another placed object to one of the removed ones becomes the
same reference by name. Rerunnable: a map already on the rig is left as is.

    tools/levels/use_rig.py content/levels/level1.tmj [...]
"""
import json
import sys

# Template file of each object the rig now brings -> its name in the rig.
RIG_PARTS = {
    "templates/death_overlay.tj": "RedOverlay",
    "templates/after_image_pool.tj": "AfterImages",
    "templates/level_light.tj": "LevelLight",
    "templates/heroine_light.tj": "HeroineLight",
    "templates/heroine_orb.tj": "HeroineOrb",
    "templates/level_camera.tj": "CameraRig",
    "templates/battery_icon.tj": None,  # named BatteryIcon1..3 in the map and the rig alike
    "templates/level_manager.tj": "LevelManager",
}
# Properties the templates now set by name.
BY_NAME = {
    "templates/heroine.tj": {"PlayerController.deathKamera", "PlayerController.deathCzerwoneTlo"},
    "templates/level_exit.tj": {"LevelComplete.bohaterkaSkrypt", "Countdown/odlicz60sekund.swiatlo",
                                "Countdown/odlicz60sekund.swiatloPostaci", "Countdown/odlicz60sekund.swiatloPostaci2"},
    "templates/exit_lock.tj": {"DoorLock.door", "DoorLock.bater1", "DoorLock.bater2", "DoorLock.bater3"},
}


def object_layers(layers):
    for layer in layers:
        if layer.get("type") == "group":
            yield from object_layers(layer.get("layers", []))
        elif layer.get("type") == "objectgroup":
            yield layer


def convert(path):
    with open(path, encoding="utf-8") as f:
        level = json.load(f)
    layers = list(object_layers(level["layers"]))
    objects = [o for layer in layers for o in layer.get("objects", [])]
    if any(o.get("template") == "templates/level_rig.tj" for o in objects):
        return False
    removed = {}
    for o in objects:
        template = o.get("template")
        if template in RIG_PARTS:
            name = RIG_PARTS[template] or o.get("name")
            if not name.startswith(("RedOverlay", "AfterImages", "LevelLight", "HeroineLight", "HeroineOrb",
                                    "CameraRig", "BatteryIcon", "LevelManager")):
                sys.exit(f"{path}: object {o['id']} ({name}) has a name the rig does not use")
            removed[o["id"]] = name
    heroine = next(o for o in objects if o.get("template") == "templates/heroine.tj")
    for layer in layers:
        layer["objects"] = [o for o in layer.get("objects", []) if o["id"] not in removed]
    for o in (o for layer in layers for o in layer["objects"]):
        props = o.get("properties", [])
        drop = BY_NAME.get(o.get("template"), set())
        kept = []
        for p in props:
            if p["name"] in drop:
                continue
            if p.get("type") == "object" and p.get("value") in removed:
                p = {"name": p["name"], "type": "string", "value": "@" + removed[p["value"]]}
            kept.append(p)
        if kept:
            o["properties"] = kept
        else:
            o.pop("properties", None)
    rig_id = level["nextobjectid"]
    level["nextobjectid"] = rig_id + 1
    rig = {"id": rig_id, "template": "templates/level_rig.tj", "x": heroine["x"], "y": heroine["y"]}
    target = next((l for l in layers if l.get("name") == "Display"), layers[0])
    target["objects"].insert(0, rig)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(level, f, indent=1, ensure_ascii=False)
        f.write("\n")
    return True


if __name__ == "__main__":
    for p in sys.argv[1:]:
        print(p + (": moved onto the rig" if convert(p) else ": already on the rig"))
