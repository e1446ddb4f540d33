"""Poses a character from its rig (bone lengths, widths, colours) and the
joint angles of one frame, and draws the pose as SVG.

Angles are degrees. A limb at 0 hangs straight down; a positive angle swings
it forward, the way the character faces (+x). `lean` tips the whole body
forward about the hip; every other angle is relative to its parent bone.
Drawing is two passes per group of parts: a dark silhouette a little wider
than the parts, then the parts' own colours, so each group reads as one
outlined shape at the game's scale."""
import math

JOINTS = ("lean", "dx", "dy", "head", "hipB", "kneeB", "footB", "hipF", "kneeF", "footF",
          "shB", "elB", "shF", "elF", "hair", "scarf", "pipe")


def rotate(v, degrees):
    """Rotates v clockwise on the picture (y down) by `degrees`."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


def add(p, v, length=1.0):
    return (p[0] + v[0] * length, p[1] + v[1] * length)


def down(world_angle):
    """Unit vector of a bone hanging at `world_angle` (0 down, positive forward)."""
    return rotate((0.0, 1.0), -world_angle)


def fmt(p):
    return f"{p[0]:.2f},{p[1]:.2f}"


class Pose:
    """Joint positions of one frame (forward kinematics)."""

    def __init__(self, rig, angles):
        unknown = set(angles) - set(JOINTS) - {"name", "comment", "prop"}
        if unknown:
            raise ValueError(f"unknown joints {sorted(unknown)}")
        a = {k: float(angles.get(k, 0.0)) for k in JOINTS}
        b = rig["bones"]
        lean = a["lean"]
        self.a = a
        self.prop = angles.get("prop")
        self.hip = (rig["hip"][0] + a["dx"], rig["hip"][1] + a["dy"])
        up = rotate((0.0, -1.0), lean)
        self.up = up
        self.neck = add(self.hip, up, b["torso"])
        self.shoulder = add(self.hip, up, b["torso"] - 4)
        self.head_angle = lean + a["head"]
        self.head = add(self.neck, rotate((0.0, -1.0), self.head_angle), b["neck"] + b["headRadius"])
        self.legs = {s: self._limb(self.hip, -lean + a["hip" + s], a["knee" + s], b["thigh"], b["shin"], a["foot" + s])
                     for s in "BF"}
        self.arms = {s: self._limb(self.shoulder, -lean + a["sh" + s], -a["el" + s], b["upperArm"], b["forearm"])
                     for s in "BF"}

    @staticmethod
    def _limb(root, angle, bend, upper, lower, foot=None):
        """Root, middle joint and end of a two-bone limb; for a leg, the toe too.
        `bend` turns the lower bone back (a knee); a negative bend, forward (an elbow)."""
        mid = add(root, down(angle), upper)
        lower_angle = angle - bend
        end = add(mid, down(lower_angle), lower)
        out = {"root": root, "mid": mid, "end": end, "angle": lower_angle}
        if foot is not None:
            out["toe"] = add(end, rotate((1.0, 0.0), -lower_angle + foot), 1.0)
        return out


class Drawing:
    """SVG elements of one character frame, outline pass and colour pass per group."""

    def __init__(self, rig):
        self.rig = rig
        self.c = rig["colours"]
        self.ow = rig["outlineWidth"]
        self.parts = []

    def line(self, points, width, colour):
        d = "M" + " L".join(fmt(p) for p in points)
        self._emit(f'<path d="{d}" fill="none" stroke-linecap="round" stroke-linejoin="round" stroke-width="{{w}}" stroke="{{c}}"/>',
                   width, colour)

    def polygon(self, points, colour):
        d = "M" + " L".join(fmt(p) for p in points) + "Z"
        self._emit(f'<path d="{d}" fill="{{c}}" stroke-linejoin="round" stroke-width="{{w}}" stroke="{{s}}"/>', 0.0, colour)

    def circle(self, centre, r, colour):
        self._emit(f'<circle cx="{centre[0]:.2f}" cy="{centre[1]:.2f}" r="{{r}}" fill="{{c}}"/>', r, colour, radius=True)

    def detail(self, element):
        """An element drawn only in the colour pass (eyes, stripes)."""
        self.parts.append((None, element))

    def _emit(self, template, width, colour, radius=False):
        ow = self.ow
        o = self.c["outline"] if "outline" in self.c else self.rig["outline"]
        if radius:
            outline = template.replace("{r}", f"{width + ow:.2f}").replace("{c}", o)
            fill = template.replace("{r}", f"{width:.2f}").replace("{c}", colour)
        elif width > 0:
            outline = template.replace("{w}", f"{width + 2 * ow:.2f}").replace("{c}", o)
            fill = template.replace("{w}", f"{width:.2f}").replace("{c}", colour)
        else:
            outline = template.replace("{w}", f"{2 * ow:.2f}").replace("{c}", o).replace("{s}", o)
            fill = template.replace("{w}", "0").replace("{c}", colour).replace("{s}", "none")
        self.parts.append((outline, fill))

    def flush(self):
        """The group so far: every outline, then every colour, so parts of a group merge."""
        out = [o for o, _ in self.parts if o] + [f for _, f in self.parts]
        self.parts = []
        return "".join(out)


def draw_kira(rig, pose):
    """SVG elements of Kira in `pose`, in frame units."""
    c = rig["colours"]
    w = rig["widths"]
    b = rig["bones"]
    d = Drawing(rig)
    groups = []

    def arm(side, back):
        limb = pose.arms[side]
        sleeve = c["jacketBack"] if back else c["jacket"]
        skin = c["skinShade"] if back else c["skin"]
        d.line([limb["root"], limb["mid"]], w["upperArm"], sleeve)
        d.line([limb["mid"], limb["end"]], w["forearm"], sleeve)
        d.circle(limb["end"], 3.2, skin)
        if not back and pose.prop == "pipe":
            direction = rotate(down(limb["angle"]), -pose.a["pipe"])
            tip = add(limb["end"], direction, 22)
            grip = add(limb["end"], direction, -3)
            d.line([grip, tip], 3.2, c["pipe"])

    def leg(side, back):
        limb = pose.legs[side]
        cloth = c["trousersBack"] if back else c["trousers"]
        boot = c["bootsBack"] if back else c["boots"]
        d.line([limb["root"], limb["mid"]], w["thigh"], cloth)
        d.line([limb["mid"], limb["end"]], w["shin"], cloth)
        heel = add(limb["end"], down(limb["angle"]), 1.5)
        toe = add(heel, rotate((1.0, 0.0), -limb["angle"] + pose.a["foot" + side]), b["foot"])
        d.line([add(heel, rotate((1.0, 0.0), -limb["angle"]), -2.0), toe], w["foot"], boot)

    def tail(start, angle, length, width, colour, wave=18.0):
        """A hanging strand (ponytail, scarf end) of two segments."""
        p1 = add(start, down(angle), length * 0.55)
        p2 = add(p1, down(angle + wave), length * 0.45)
        d.line([start, p1, p2], width, colour)

    # The back arm and leg, darker, behind everything.
    arm("B", True)
    groups.append(d.flush())
    leg("B", True)
    groups.append(d.flush())

    # Ponytail and scarf end behind the body.
    lean = pose.a["lean"]
    head_back = add(pose.head, rotate((-1.0, -0.3), pose.head_angle), b["headRadius"] * 0.8)
    tail(head_back, -lean + pose.a["hair"], 17, 6.5, c["hair"])
    tail(pose.neck, -lean + pose.a["scarf"], 15, 4.5, c["scarfShade"], wave=-14)
    groups.append(d.flush())

    # Body: front leg, torso, scarf, head.
    leg("F", False)
    side = rotate(pose.up, 90)
    hip, neck = pose.hip, pose.neck
    hw, sw = w["torso"] * 0.4, w["torso"] * 0.5
    torso = [add(hip, side, -hw), add(hip, side, hw), add(neck, side, sw), add(neck, side, -sw)]
    d.polygon(torso, c["jacket"])
    d.circle(pose.neck, 4.6, c["scarf"])
    d.circle(pose.head, b["headRadius"], c["skin"])
    groups.append(d.flush())

    # Details on the body: a lighter front panel, a belt, the scarf's knot, the face and hair.
    belt_l, belt_r = add(hip, side, -hw), add(hip, side, hw)
    up2 = pose.up
    d.detail(f'<path d="M{fmt(add(add(hip, side, hw * 0.5), up2, 4))} L{fmt(add(add(neck, side, sw * 0.6), up2, -5))}" '
             f'stroke="{c["jacketLight"]}" stroke-width="2.2" stroke-linecap="round" fill="none"/>')
    d.detail(f'<path d="M{fmt(add(belt_l, up2, 2))} L{fmt(add(belt_r, up2, 2))}" stroke="{c["boots"]}" '
             f'stroke-width="2.6" fill="none"/>')
    head_rot = pose.head_angle
    hc = pose.head
    r = b["headRadius"]

    def hp(x, y):
        return add(hc, rotate((x, y), head_rot))

    hair = [hp(r * 1.12 * math.cos(math.radians(t)), r * 1.12 * math.sin(math.radians(t))) for t in range(-62, -230, -12)]
    hair += [hp(-3.0, 1.5), hp(2.0, -4.5), hp(7.5, -5.0)]
    d.detail(f'<path d="M{" L".join(fmt(p) for p in hair)}Z" fill="{c["hair"]}" stroke="{rig["outline"]}" '
             f'stroke-width="1.2" stroke-linejoin="round"/>')
    d.detail(f'<path d="M{fmt(hp(-8, -6))} L{fmt(hp(7, -7.5))}" stroke="{rig["outline"]}" stroke-width="2" fill="none"/>')
    lamp = hp(8.6, -7.4)
    d.detail(f'<circle cx="{lamp[0]:.2f}" cy="{lamp[1]:.2f}" r="2.4" fill="{c["lamp"]}" stroke="{rig["outline"]}" stroke-width="1"/>')
    eye = hp(5.2, -0.8)
    d.detail(f'<circle cx="{eye[0]:.2f}" cy="{eye[1]:.2f}" r="1.35" fill="{rig["outline"]}"/>')
    mouth_a, mouth_b = hp(6.0, 5.2), hp(8.6, 4.6)
    d.detail(f'<path d="M{fmt(mouth_a)} L{fmt(mouth_b)}" stroke="{c["skinShade"]}" stroke-width="1.1" fill="none"/>')
    cheek = hp(2.5, 3.2)
    d.detail(f'<circle cx="{cheek[0]:.2f}" cy="{cheek[1]:.2f}" r="2.0" fill="#f08f7a" opacity="0.45"/>')
    groups.append(d.flush())

    # The front arm over the body, so a swing reads against the jacket.
    arm("F", False)
    groups.append(d.flush())
    return "".join(groups)
