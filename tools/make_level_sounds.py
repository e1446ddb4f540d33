#!/usr/bin/env python3
"""Writes the placeholder sounds of the level (ticking, darkness, pickups,
switch, doors, teleport) as small WAV files under content/audio/, until the
real sounds arrive. The output is committed; rerun after changing this."""
import math
import pathlib
import struct
import wave

RATE = 22050
OUT = pathlib.Path(__file__).resolve().parent.parent / "content" / "audio"


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / (name + ".wav")), "wb") as w:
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


write("tick", list(tone(1800, 1800, 0.05, 0.4, 10)) + [0.0] * int(RATE * 0.45))
write("darkness", [a + b for a, b in zip(tone(110, 55, 2.5, 0.5, 1.5), tone(165, 82, 2.5, 0.25, 1.5))])
write("pickup", list(tone(660, 990, 0.12, 0.4, 3)) + list(tone(990, 1320, 0.15, 0.4, 5)))
write("letter", list(tone(523, 523, 0.2, 0.35, 2)) + list(tone(659, 659, 0.2, 0.35, 2)) + list(tone(784, 784, 0.5, 0.35, 4)))
write("click", list(noise(0.04, 0.5, 12)))
write("door", [a * 0.6 + b for a, b in zip(noise(1.2, 0.25, 1.5, 7), tone(70, 60, 1.2, 0.3, 1.0))])
write("teleport", list(tone(300, 1600, 0.35, 0.4, 2)))
