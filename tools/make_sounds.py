#!/usr/bin/env python3
"""Synthesises the game's sound effects into content/audio/NAME.wav.

Every sound is a short recipe below: tones, sweeps and filtered noise with
envelopes, mixed and, for some, given a room by sox's reverb. Plain Python
(a small random generator seeded per sound), so every run writes the same
files. Rerun after changing a recipe:  tools/make_sounds.py [NAME...]
"""
import math
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "audio"


class Noise:
    """White noise from a linear congruential generator: the same for the same seed."""

    def __init__(self, seed):
        self.x = seed * 7919 + 1

    def __call__(self):
        self.x = (1103515245 * self.x + 12345) & 0x7FFFFFFF
        return self.x / 0x3FFFFFFF - 1.0


def n_of(sec):
    return max(1, int(RATE * sec))


def env(i, n, attack=0.005, decay=6.0):
    """A quick attack, then an exponential fall over the sound."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    return a * math.exp(-decay * i / n)


def tone(sec, f0, f1=None, vol=0.5, decay=6.0, shape="sine", attack=0.004, vibrato=0.0):
    """A tone sweeping from f0 to f1 (exponentially), in one of four shapes."""
    f1 = f1 or f0
    n = n_of(sec)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 * (f1 / f0) ** (i / n) * (1 + vibrato * math.sin(2 * math.pi * 6 * i / RATE))
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            s = math.sin(2 * math.pi * p)
        elif shape == "square":
            s = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            s = 2 * p - 1
        else:  # triangle
            s = 4 * abs(p - 0.5) - 1
        out.append(vol * s * env(i, n, attack, decay))
    return out


def noise(sec, vol=0.4, decay=8.0, seed=1, low=1.0, high=0.0, attack=0.002):
    """Noise through a one-pole low-pass (`low` 0..1, smaller is darker) and an optional high-pass."""
    rnd = Noise(seed)
    n = n_of(sec)
    out, lp, hp_prev, hp = [], 0.0, 0.0, 0.0
    for i in range(n):
        x = rnd()
        lp += low * (x - lp)
        if high > 0:
            hp = high * (hp + lp - hp_prev)
            hp_prev = lp
            y = hp
        else:
            y = lp
        out.append(vol * y * env(i, n, attack, decay))
    return out


def mix(*parts, at=None):
    """Adds sounds; `at` gives each one's start in seconds."""
    at = at or [0.0] * len(parts)
    n = max(n_of(t) + len(p) for p, t in zip(parts, at))
    out = [0.0] * n
    for p, t in zip(parts, at):
        o = n_of(t) if t > 0 else 0
        for i, s in enumerate(p):
            out[o + i] += s
    return out


def gain(samples, g):
    return [s * g for s in samples]


def silence(sec):
    return [0.0] * n_of(sec)


def write(name, samples, reverb=None):
    OUT.mkdir(parents=True, exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.89 / peak)
    dest = OUT / f"{name}.wav"
    with tempfile.TemporaryDirectory() as tmp:
        raw = pathlib.Path(tmp) / "raw.wav"
        with wave.open(str(raw), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32000)) for s in samples))
        if reverb is None:
            shutil.copy(raw, dest)
        else:  # a room: reverberance, then trimmed back to silence
            subprocess.run(["sox", str(raw), str(dest), "reverb", str(reverb), "norm", "-1"], check=True)


def step(seed):
    return mix(noise(0.07, 0.5, 14, seed, low=0.35), tone(0.05, 120, 70, 0.35, 12))


SOUNDS = {
    # The heroine.
    "step": lambda: step(3),
    "step2": lambda: step(4),
    "jump": lambda: mix(noise(0.12, 0.25, 10, 5, low=0.5, high=0.9), tone(0.16, 220, 440, 0.35, 7, "triangle")),
    "land": lambda: mix(noise(0.16, 0.6, 12, 6, low=0.2), tone(0.12, 90, 50, 0.5, 10)),
    "dash": lambda: mix(noise(0.3, 0.55, 5, 7, low=0.6, high=0.95, attack=0.03), tone(0.25, 300, 900, 0.18, 6, "saw")),
    "death": lambda: mix(tone(0.7, 440, 110, 0.4, 3, "square"), noise(0.5, 0.35, 5, 8, low=0.3), tone(0.9, 220, 55, 0.35, 2.5)),
    "swing": lambda: noise(0.18, 0.6, 6, 9, low=0.55, high=0.97, attack=0.05),
    "hit": lambda: mix(noise(0.12, 0.7, 14, 10, low=0.5), tone(0.1, 180, 80, 0.6, 12, "square")),
    # Pickups and fittings.
    "pickup": lambda: mix(tone(0.1, 660, 660, 0.4, 3, "triangle"), tone(0.25, 990, 990, 0.4, 5, "triangle"), at=[0, 0.08]),
    "letter": lambda: mix(tone(0.5, 523, vol=0.3, decay=3), tone(0.5, 659, vol=0.3, decay=3), tone(0.9, 784, vol=0.3, decay=3),
                          tone(1.0, 1046, vol=0.2, decay=3, vibrato=0.004), at=[0, 0.1, 0.2, 0.3]),
    "checkpoint": lambda: mix(tone(1.2, 392, vol=0.3, decay=2.5), tone(1.2, 587, vol=0.3, decay=2.5), tone(1.2, 784, vol=0.2, decay=2.5),
                              noise(0.8, 0.12, 3, 11, low=0.8, high=0.98), at=[0, 0.12, 0.24, 0]),
    "click": lambda: mix(noise(0.03, 0.6, 14, 12, low=0.9), tone(0.04, 1800, 1200, 0.3, 12, "square")),
    "door": lambda: mix(noise(1.4, 0.35, 1.5, 13, low=0.08), tone(1.4, 62, 55, 0.3, 1.2, "saw"), noise(0.2, 0.5, 10, 14, low=0.3),
                        at=[0, 0, 1.2]),
    "teleport": lambda: mix(tone(0.45, 300, 1800, 0.3, 2, "sine", vibrato=0.03), tone(0.45, 450, 2700, 0.15, 2, "triangle")),
    "tick": lambda: tone(0.05, 1800, 1800, 0.4, 10) + silence(0.45),
    "darkness": lambda: mix(tone(2.5, 110, 55, 0.4, 1.5), tone(2.5, 165, 82, 0.25, 1.5), noise(2.5, 0.2, 1.2, 15, low=0.05)),
    "lock_open": lambda: mix(tone(0.15, 440, 440, 0.3, 6, "square"), tone(0.3, 880, 880, 0.3, 4, "square"), at=[0, 0.12]),
    "keycard": lambda: mix(tone(0.08, 1320, vol=0.3, decay=4, shape="square"), tone(0.12, 1760, vol=0.3, decay=4, shape="square"), at=[0, 0.09]),
    "terminal": lambda: mix(tone(0.06, 880, vol=0.3, decay=3, shape="square"), tone(0.06, 1175, vol=0.3, decay=3, shape="square"),
                            tone(0.1, 1568, vol=0.3, decay=3, shape="square"), at=[0, 0.07, 0.14]),
    "typewriter": lambda: mix(noise(0.025, 0.6, 16, 16, low=0.9, high=0.9), tone(0.02, 2400, 1600, 0.2, 14, "square")),
    "menu_move": lambda: tone(0.06, 880, 990, 0.35, 8, "triangle"),
    "menu_confirm": lambda: mix(tone(0.1, 660, vol=0.35, decay=5, shape="triangle"), tone(0.2, 990, vol=0.35, decay=4, shape="triangle"), at=[0, 0.07]),
    # Hazards and platforms.
    "spikes_release": lambda: mix(noise(0.3, 0.5, 6, 17, low=0.7, high=0.95), tone(0.3, 1200, 300, 0.2, 5, "saw")),
    "saw": lambda: tone(1.0, 140, 140, 0.35, 0.001, "saw", vibrato=0.02),  # loops
    "crusher": lambda: mix(noise(0.5, 0.8, 7, 18, low=0.15), tone(0.4, 70, 35, 0.7, 6, "square")),
    "laser": lambda: mix(tone(1.0, 220, 220, 0.25, 0.001, "saw", vibrato=0.01), tone(1.0, 440, 440, 0.1, 0.001)),  # loops
    "laser_zap": lambda: tone(0.25, 2400, 400, 0.4, 6, "square"),
    "crumble": lambda: mix(noise(0.6, 0.6, 4, 19, low=0.25), noise(0.15, 0.4, 10, 20, low=0.6), noise(0.15, 0.4, 10, 21, low=0.6),
                           at=[0, 0.15, 0.32]),
    "spring": lambda: tone(0.35, 180, 720, 0.5, 4, "triangle", vibrato=0.08),
    "platform_move": lambda: mix(tone(1.0, 55, 55, 0.3, 0.001, "saw"), noise(1.0, 0.08, 0.001, 22, low=0.05)),  # loops
    "crate": lambda: mix(noise(0.2, 0.6, 10, 23, low=0.3), tone(0.15, 140, 90, 0.4, 10, "triangle")),
    # Water.
    "splash_in": lambda: mix(noise(0.6, 0.7, 4, 24, low=0.5), tone(0.2, 600, 200, 0.2, 6)),
    "splash_out": lambda: mix(noise(0.4, 0.5, 6, 25, low=0.6, high=0.9), tone(0.15, 300, 700, 0.15, 6)),
    "bubbles": lambda: mix(*[tone(0.07, f, f * 1.8, 0.3, 8) for f in (500, 700, 600, 850, 650)], at=[0, 0.09, 0.2, 0.27, 0.38]),
    "drowning": lambda: mix(tone(0.18, 520, vol=0.4, decay=3, shape="square"), tone(0.18, 390, vol=0.4, decay=3, shape="square"),
                            at=[0, 0.25]) + silence(0.3),
    # Enemies.
    "enemy_hit": lambda: mix(tone(0.15, 400, 150, 0.5, 8, "square"), noise(0.1, 0.4, 12, 26, low=0.5)),
    "enemy_death": lambda: mix(tone(0.5, 500, 60, 0.45, 4, "square"), noise(0.5, 0.4, 5, 27, low=0.3)),
    "bat": lambda: mix(noise(0.08, 0.5, 12, 28, low=0.3), noise(0.08, 0.5, 12, 29, low=0.3), at=[0, 0.12]),
    "shot": lambda: mix(tone(0.15, 1400, 300, 0.4, 8, "square"), noise(0.1, 0.3, 10, 30, low=0.6)),
    "missile": lambda: mix(noise(0.8, 0.5, 2, 31, low=0.2, attack=0.05), tone(0.8, 200, 320, 0.2, 2, "saw")),
    "explosion": lambda: mix(noise(1.2, 0.9, 3.5, 32, low=0.12), tone(0.6, 80, 30, 0.6, 5)),
    "piranha": lambda: mix(noise(0.06, 0.6, 12, 33, low=0.8), noise(0.06, 0.6, 12, 34, low=0.8), at=[0, 0.08]),
    "drone": lambda: tone(1.0, 180, 180, 0.3, 0.001, "square", vibrato=0.05),  # loops
    "strength": lambda: mix(tone(0.6, 70, 50, 0.6, 3, "saw"), noise(0.4, 0.4, 4, 35, low=0.1)),
    "guardian": lambda: mix(tone(1.5, 55, 50, 0.5, 1.5, "saw"), tone(1.5, 82, 75, 0.3, 1.5, "square"), noise(1.5, 0.2, 1.5, 36, low=0.05)),
}
REVERB = {"letter": 40, "checkpoint": 50, "door": 30, "darkness": 60, "teleport": 40, "guardian": 60, "explosion": 40}


def main():
    names = sys.argv[1:] or list(SOUNDS)
    for name in names:
        if name not in SOUNDS:
            sys.exit(f"make_sounds: no sound '{name}'")
        write(name, SOUNDS[name](), REVERB.get(name))
    print(f"sounds: {len(names)} written to {OUT}")


if __name__ == "__main__":
    main()
