#!/usr/bin/env python3
"""Writes a replay that taps keys at set times, for screenshots of the menus.

    tools/key_replay.py SCENE SECONDS OUT [KEY@S ...]

Each KEY@S taps KEY (a key name such as Return, DownArrow, Escape) for one
frame at S seconds; the run lasts SECONDS at 60 frames a second. The game
plays it headless with --replay OUT, like any recorded run.
"""
import json
import sys

FRAME_SEC = 1.0 / 60.0


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    scene, seconds, out = argv[1], float(argv[2]), argv[3]
    taps = {}
    for arg in argv[4:]:
        key, _, at = arg.partition("@")
        if not key or not at:
            sys.stderr.write(f"key_replay: '{arg}' is not KEY@SECONDS\n")
            return 2
        taps.setdefault(round(float(at) / FRAME_SEC), []).append(key)
    frames = round(seconds / FRAME_SEC)
    with open(out, "w", encoding="utf-8") as f:
        f.write(json.dumps({"deeplight-replay": 1, "scene": scene}) + "\n")
        released = []
        for n in range(frames):
            frame = {"pointer": [0.0, 0.0], "screen": [1920.0, 1080.0]}
            pressed = taps.get(n, [])
            if pressed:
                frame["held"] = pressed
                frame["down"] = pressed
                frame["keyEvent"] = {"key": pressed[-1], "down": True}
            if released:
                frame["up"] = released
                if not pressed:
                    frame["keyEvent"] = {"key": released[-1], "down": False}
            released = pressed
            f.write(json.dumps({"dt": FRAME_SEC, "input": frame}) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
