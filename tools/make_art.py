#!/usr/bin/env python3
"""Renders the game's pictures from the sources in art/ into content/.

  art/sprites/**/NAME.svg      -> content/sprites/**/NAME.png (the SVG's own size)
  art/<character>/rig.json     -> content/sprites/<character>.png and .atlas.json,
  art/<character>/poses.json      one frame per pose, drawn from the rig
  art/areas/NAME.json          -> content/sprites/areas/NAME/ (tile set pictures,
                                  parallax backdrops) and content/levels/tilesets/NAME_*.tsj
  art/portraits/portraits.json -> content/sprites/portraits/CHARACTER_EXPRESSION.png

Deterministic and offline: rsvg-convert (librsvg2-bin) draws every SVG; the
output is committed, so the game and Tiled open without running this. Rerun
after changing a source:  tools/make_art.py [--only kira|sprites|areas]
"""
import argparse
import json
import pathlib
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from art import rig as rigmod  # noqa: E402
from art import areas  # noqa: E402
from art import portraits  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
ART = ROOT / "art"
SPRITES = ROOT / "content" / "sprites"


def rsvg(svg_text, dest, width=None, height=None):
    """Draws SVG text into a PNG file."""
    dest.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as tmp:
        tmp.write(svg_text)
        name = tmp.name
    cmd = ["rsvg-convert", "-f", "png", "-o", str(dest)]
    if width:
        cmd += ["-w", str(width)]
    if height:
        cmd += ["-h", str(height)]
    subprocess.run(cmd + [name], check=True)
    pathlib.Path(name).unlink()


def render_file(src, dest):
    dest.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", str(dest), str(src)], check=True)


def make_sprites():
    """Every hand-drawn SVG under art/sprites/ into the same path under content/sprites/."""
    base = ART / "sprites"
    count = 0
    for src in sorted(base.rglob("*.svg")):
        render_file(src, SPRITES / src.relative_to(base).with_suffix(".png"))
        count += 1
    print(f"sprites: {count} pictures")


def trimmed_box(png):
    """Width, height, x, y of the drawn part of a picture (ImageMagick's trim box)."""
    out = subprocess.run(["convert", str(png), "-alpha", "extract", "-format", "%@", "info:"],
                         check=True, capture_output=True, text=True).stdout.strip()
    size, x, y = out.split("+")
    w, h = size.split("x")
    return int(w), int(h), int(x), int(y)


def make_character(name, draw, sheet_width=2048, margin=2):
    """A character's sprite sheet and atlas from its rig and poses. Each pose is
    drawn on its own, trimmed to what it covers (plus a clear margin, so
    filtering never reaches a neighbour) and packed in shelves; the frame's
    pivot keeps the rig's centre where the object is, whatever the trim."""
    rig = json.loads((ART / name / "rig.json").read_text())
    poses = json.loads((ART / name / "poses.json").read_text())
    cw, ch = rig["frame"]
    scale = rig["scale"]
    frames = []
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        for frame in poses["frames"]:
            try:
                body = draw(rig, rigmod.Pose(rig, frame))
            except (KeyError, ValueError) as e:
                sys.exit(f"art/{name}/poses.json: frame '{frame.get('name')}': {e}")
            png = tmp / f"{frame['name']}.png"
            rsvg(f'<svg xmlns="http://www.w3.org/2000/svg" width="{cw * scale}" height="{ch * scale}" '
                 f'viewBox="0 0 {cw} {ch}">{body}</svg>', png)
            w, h, x, y = trimmed_box(png)
            x, y = max(0, x - margin), max(0, y - margin)
            w, h = min(cw * scale - x, w + 2 * margin), min(ch * scale - y, h + 2 * margin)
            frames.append({"name": frame["name"], "png": png, "box": (w, h, x, y)})
        # Shelves: tallest first, left to right, a new shelf when a row is full.
        placed, shelf_y, shelf_h, cursor = {}, 0, 0, 0
        for f in sorted(frames, key=lambda f: (-f["box"][1], f["name"])):
            w, h, _, _ = f["box"]
            if cursor + w > sheet_width:
                shelf_y, cursor, shelf_h = shelf_y + shelf_h, 0, 0
            placed[f["name"]] = (cursor, shelf_y)
            cursor += w
            shelf_h = max(shelf_h, h)
        height = shelf_y + shelf_h
        args = ["convert", "-size", f"{sheet_width}x{height}", "xc:none"]
        atlas = {}
        for f in frames:
            w, h, x, y = f["box"]
            px, py = placed[f["name"]]
            args += ["(", str(f["png"]), "-crop", f"{w}x{h}+{x}+{y}", "+repage", ")", "-geometry", f"+{px}+{py}", "-composite"]
            centre_x, centre_y = cw * scale / 2, ch * scale / 2
            atlas[f["name"]] = {"x": px, "y": py, "w": w, "h": h,
                                "pivot": [round((centre_x - x) / w, 5), round((y + h - centre_y) / h, 5)]}
        args += ["-strip", "-define", "png:compression-level=9", f"PNG32:{SPRITES / (name + '.png')}"]
        subprocess.run(args, check=True)
    for alias, target in poses.get("aliases", {}).items():
        atlas[alias] = dict(atlas[target])
    (SPRITES / f"{name}.atlas.json").write_text(json.dumps({"frames": atlas}, indent=1) + "\n")
    print(f"{name}: {len(poses['frames'])} frames, sheet {sheet_width}x{height}")


def contact_sheets():
    """Small labelled sheets of every pose, picture and portrait in docs/art/ (ImageMagick's montage)."""
    docs = ROOT / "docs" / "art"
    docs.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        atlas = json.loads((SPRITES / "kira.atlas.json").read_text())["frames"]
        poses = [f["name"] for f in json.loads((ART / "kira" / "poses.json").read_text())["frames"]]
        crops = []
        for name in poses:
            f = atlas[name]
            crop = tmp / f"{name}.png"
            subprocess.run(["convert", str(SPRITES / "kira.png"), "-crop", f'{f["w"]}x{f["h"]}+{f["x"]}+{f["y"]}', "+repage",
                            "-resize", "50%", str(crop)], check=True)
            crops.append(crop)
        montage(crops, [p.stem for p in crops], docs / "kira_poses.png", 8, "128x128")
        pictures = sorted(p for p in SPRITES.rglob("*.png") if "areas" not in p.parts and "portraits" not in p.parts
                          and p.name not in ("kira.png", "test_halves.png", "test_halves_big.png", "tiles.png"))
        montage(pictures, [str(p.relative_to(SPRITES).with_suffix("")) for p in pictures], docs / "objects.png", 10, "96x96>")
        portraits_ = sorted((SPRITES / "portraits").glob("*.png"))
        montage(portraits_, [p.stem for p in portraits_], docs / "portraits.png", 5, "96x96")
        areas_ = sorted((SPRITES / "areas").rglob("*.png"))
        montage(areas_, [str(p.relative_to(SPRITES / "areas").with_suffix("")) for p in areas_], docs / "areas.png", 5, "240x160>")
    print("contact sheets in docs/art/")


def montage(files, labels, dest, columns, geometry):
    args = ["montage", "-background", "#1c222b", "-fill", "#d8e2e8", "-pointsize", "11"]
    for f, label in zip(files, labels):
        args += ["-label", label, str(f)]
    args += ["-tile", f"{columns}x", "-geometry", f"{geometry}+6+6", str(dest)]
    subprocess.run(args, check=True)
    subprocess.run(["convert", str(dest), "-strip", "-define", "png:compression-level=9", str(dest)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--only", choices=["kira", "sprites", "areas", "portraits", "contact"], help="one group of pictures")
    args = parser.parse_args()
    if args.only in (None, "sprites"):
        make_sprites()
    if args.only in (None, "kira"):
        make_character("kira", rigmod.draw_kira)
    if args.only in (None, "areas"):
        areas.make_all(ROOT, rsvg)
    if args.only in (None, "portraits"):
        portraits.make_all(ROOT, rsvg)
    if args.only in (None, "contact"):
        contact_sheets()


if __name__ == "__main__":
    main()
