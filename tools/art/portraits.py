"""Dialogue portraits: a bust per character (art/portraits/portraits.json:
the character's look) in each expression (brows, eyes and mouth as numbers),
drawn as SVG into content/sprites/portraits/CHARACTER_EXPRESSION.png."""
import json

SIZE = 256
O = "#0b0f16"


def _brow(x, y, tilt, lift, side):
    """A brow over the eye at (x, y): `tilt` raises its inner end (sad) or drops it (angry)."""
    inner = -side * 14
    outer = side * 14
    yi = y - 18 - lift - tilt
    yo = y - 18 - lift + tilt * 0.4
    return f'<path d="M{x + inner},{yi:.1f} Q{x},{min(yi, yo) - 4:.1f} {x + outer},{yo:.1f}" stroke="{O}" stroke-width="5" stroke-linecap="round" fill="none"/>'


def _eye(x, y, open_, look, iris, side):
    ry = 9 * open_
    if ry < 1.5:
        return f'<path d="M{x - 10},{y} Q{x},{y + 6} {x + 10},{y}" stroke="{O}" stroke-width="4" stroke-linecap="round" fill="none"/>'
    return (f'<ellipse cx="{x}" cy="{y}" rx="10" ry="{ry:.1f}" fill="#f4f1ea" stroke="{O}" stroke-width="3"/>'
            f'<circle cx="{x + look}" cy="{y + 1}" r="{min(6.5, ry):.1f}" fill="{iris}"/>'
            f'<circle cx="{x + look}" cy="{y + 1}" r="{min(3, ry * 0.5):.1f}" fill="{O}"/>'
            f'<circle cx="{x + look + 2}" cy="{y - 2}" r="1.6" fill="#ffffff"/>')


def _mouth(cx, cy, curve, open_, width):
    """A mouth: `curve` > 0 smiles, < 0 frowns; `open_` opens it (surprise, a laugh)."""
    w = width
    if open_ > 0.2:
        h = 10 * open_
        return (f'<path d="M{cx - w},{cy} Q{cx},{cy + h * 2 + curve * 8} {cx + w},{cy} Q{cx},{cy - h * 0.4} {cx - w},{cy}Z" '
                f'fill="#5a1e1e" stroke="{O}" stroke-width="3" stroke-linejoin="round"/>')
    return (f'<path d="M{cx - w},{cy - curve * 4} Q{cx},{cy + curve * 10} {cx + w},{cy - curve * 4}" stroke="{O}" '
            f'stroke-width="4" stroke-linecap="round" fill="none"/>')


def portrait(look, face):
    c = look["colours"]
    eyes_y = 118
    back = (f'<defs><radialGradient id="bg" cx="0.5" cy="0.4" r="0.7"><stop offset="0" stop-color="{c["backLight"]}"/>'
            f'<stop offset="1" stop-color="{c["back"]}"/></radialGradient></defs>'
            f'<rect x="4" y="4" width="248" height="248" rx="24" fill="url(#bg)" stroke="{c["rim"]}" stroke-width="4"/>')
    body = (f'<path d="M40,256 Q48,196 128,190 Q208,196 216,256Z" fill="{c["clothes"]}" stroke="{O}" stroke-width="4"/>'
            f'<path d="M100,196 L128,224 L156,196" fill="none" stroke="{c["accent"]}" stroke-width="8" stroke-linejoin="round"/>'
            f'<rect x="110" y="160" width="36" height="40" fill="{c["skinShade"]}" stroke="{O}" stroke-width="3"/>')
    hair_back = look.get("hairBack", "")
    head = (f'{hair_back}<ellipse cx="128" cy="118" rx="58" ry="66" fill="{c["skin"]}" stroke="{O}" stroke-width="4"/>'
            f'{look.get("hairFront", "")}')
    cheeks = (f'<circle cx="86" cy="142" r="10" fill="#f08f7a" opacity="{0.25 + 0.3 * face.get("blush", 0):.2f}"/>'
              f'<circle cx="170" cy="142" r="10" fill="#f08f7a" opacity="{0.25 + 0.3 * face.get("blush", 0):.2f}"/>'
              if look.get("cheeks", True) else "")
    features = (_eye(104, eyes_y, face["eyes"], face.get("look", 0), c["iris"], -1) +
                _eye(152, eyes_y, face["eyes"], face.get("look", 0), c["iris"], 1) +
                _brow(104, eyes_y, face["brows"], face.get("lift", 0), -1) +
                _brow(152, eyes_y, face["brows"], face.get("lift", 0), 1) +
                f'<path d="M128,124 Q134,140 126,144" stroke="{c["skinShade"]}" stroke-width="3" fill="none" stroke-linecap="round"/>' +
                _mouth(128, 160, face["mouth"], face.get("open", 0), 16 + 4 * face.get("open", 0)))
    if face.get("tear"):
        features += '<path d="M96,128 Q92,140 96,146 Q100,140 96,128Z" fill="#9fe0ff" stroke="#0b0f16" stroke-width="1.5"/>'
    extra = look.get("extra", "")
    glow = look.get("glow", "")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">'
            f'{back}{body}{head}{cheeks}{features}{extra}{glow}</svg>')


def make_all(root, rsvg):
    src = root / "art" / "portraits" / "portraits.json"
    if not src.exists():
        return
    doc = json.loads(src.read_text())
    out = root / "content" / "sprites" / "portraits"
    count = 0
    for name, look in doc["characters"].items():
        for expression, face in doc["expressions"].items():
            face = dict(face, **look.get("expressions", {}).get(expression, {}))
            rsvg(portrait(look, face), out / f"{name}_{expression}.png")
            count += 1
    print(f"portraits: {count}")
