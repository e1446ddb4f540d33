#!/usr/bin/env python3
"""Writes the placeholder sounds of the hazards and platforms (the spike
trap's release, the saw, the crush, the laser, the crumble, the spring, the
crate's scrape) as small WAV files under content/audio/, until the real
sounds arrive. The output is committed; rerun after changing this. A sound
that already exists is left alone (the real sounds share these names);
--force writes every placeholder again."""
import math
import pathlib
import struct
import sys
import wave

FORCE = "--force" in sys.argv[1:]

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "audio"


def write(name, samples):
    path = OUT / (name + ".wav")
    if path.exists() and not FORCE:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def tone(freq_from, freq_to, seconds, volume=0.5, decay=6.0):
    """A sine sweep that fades out."""
    n = int(RATE * seconds)
    phase = 0.0
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (freq_from + (freq_to - freq_from) * t) / RATE
        yield volume * math.sin(phase) * math.exp(-decay * t)


def noise(seconds, volume=0.3, decay=8.0, seed=1):
    """Decaying noise from a small linear congruential generator (the same every run)."""
    n = int(RATE * seconds)
    x = seed
    for i in range(n):
        x = (1103515245 * x + 12345) & 0x7FFFFFFF
        yield volume * (x / 0x3FFFFFFF - 1.0) * math.exp(-decay * i / n)


def mix(*parts):
    return [sum(s) for s in zip(*parts)]


def buzz(freq, seconds, volume):
    """A steady square-ish hum that loops without a click (whole cycles)."""
    n = int(RATE * seconds)
    n -= n % int(RATE / freq)
    return [volume * math.tanh(4 * math.sin(2 * math.pi * freq * i / RATE)) for i in range(n)]


write("spikes_release", mix(noise(0.8, 0.3, 3, 3), tone(220, 90, 0.8, 0.4, 2)))
write("saw", mix(buzz(90, 1.0, 0.15), [0.08 * math.sin(2 * math.pi * 1800 * i / RATE) for i in range(int(RATE))]))
write("crusher", mix(noise(0.5, 0.6, 6, 5), tone(80, 40, 0.5, 0.6, 5)))
write("laser", buzz(220, 1.0, 0.12))
write("crumble", mix(noise(0.9, 0.35, 2, 9), tone(140, 100, 0.9, 0.2, 3)))
write("spring", list(tone(200, 900, 0.25, 0.45, 3)))
write("crate", [0.18 * s for s in noise(1.0, 1.0, 0.0, 11)])
