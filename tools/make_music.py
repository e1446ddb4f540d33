#!/usr/bin/env python3
"""Composes the game's music as MIDI and renders it to looping OGG Vorbis.

Each theme below is a chord progression, a tempo and a few voices (General
MIDI instruments, each with a pattern over the chords). The MIDI file is
written to art/music/NAME.mid (the score: open it in any MIDI editor), then
rendered with fluidsynth and the FluidR3 General MIDI sound font to
content/audio/music/NAME.ogg (oggenc). A loop has no gap: the piece is
rendered twice in a row and the second pass is kept, so the first pass's
echoes and releases sound under the start of the loop as they will when it
repeats.

Deterministic and offline:  tools/make_music.py [NAME...]
"""
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCORES = ROOT / "art" / "music"
OUT = ROOT / "content" / "audio" / "music"
SOUND_FONT = pathlib.Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
TICKS = 480  # per beat
RATE = 44100

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
        "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}
QUALITY = {"m": (0, 3, 7, 10), "": (0, 4, 7, 11), "sus": (0, 5, 7, 10), "dim": (0, 3, 6, 9), "5": (0, 7, 12, 19)}


def chord(name, octave=4):
    """MIDI notes of a chord symbol such as 'Dm', 'Bb', 'Asus'."""
    root = name[:2] if len(name) > 1 and name[1] in "#b" else name[:1]
    quality = QUALITY[name[len(root):]]
    base = 12 * (octave + 1) + NOTE[root]
    return [base + q for q in quality]


# Voices: (GM program 0-based, MIDI channel, pattern, octave, velocity).
# Patterns, per bar of four beats: "pad" holds the chord, "arp" climbs it in
# eighths, "bass" the root on 1 and 3, "pulse" the root in eighths, "bell" a
# slow line of chord tones, "drum" a low heartbeat on the percussion channel.
THEMES = {
    "menu": {"bpm": 68, "bars_per_chord": 2, "chords": ["Dm", "Bb", "F", "C", "Dm", "Gm", "Bb", "Asus"],
             "voices": [(89, 0, "pad", 3, 58), (46, 1, "arp", 4, 62), (32, 2, "bass", 2, 70), (10, 3, "bell", 5, 48)]},
    "works": {"bpm": 92, "bars_per_chord": 2, "chords": ["Em", "Em", "C", "D", "Em", "Am", "C", "Bsus"],
              "voices": [(48, 0, "pad", 3, 50), (12, 1, "pulse", 3, 64), (33, 2, "bass", 2, 74),
                         (11, 3, "bell", 5, 44), (0, 9, "drum", 0, 60)]},
    "flooded": {"bpm": 80, "bars_per_chord": 2, "chords": ["Am", "F", "C", "G", "Am", "Dm", "F", "Esus"],
                "voices": [(88, 0, "pad", 3, 54), (8, 1, "arp", 5, 50), (32, 2, "bass", 2, 66), (11, 3, "bell", 5, 46)]},
    "halls": {"bpm": 100, "bars_per_chord": 1, "chords": ["Dm", "Dm", "Bb", "C", "Dm", "Dm", "Gm", "Asus"] * 2,
              "voices": [(48, 0, "pad", 3, 52), (13, 1, "pulse", 3, 66), (38, 2, "bass", 2, 78), (0, 9, "drum", 0, 74)]},
    "crystal": {"bpm": 72, "bars_per_chord": 2, "chords": ["F#m", "D", "A", "E", "F#m", "Bm", "D", "C#sus"],
                "voices": [(94, 0, "pad", 3, 52), (9, 1, "arp", 5, 54), (32, 2, "bass", 2, 60), (14, 3, "bell", 5, 50)]},
    "core": {"bpm": 96, "bars_per_chord": 2, "chords": ["Bm", "G", "Em", "F#", "Bm", "G", "C", "F#sus"],
             "voices": [(50, 0, "pad", 3, 56), (12, 1, "pulse", 3, 60), (33, 2, "bass", 2, 74), (11, 3, "bell", 5, 44), (0, 9, "drum", 0, 64)]},
    "guardian": {"bpm": 118, "bars_per_chord": 1, "chords": ["Cm", "Cm", "Ab", "G", "Cm", "Fm", "Ab", "Gsus"] * 2,
                 "voices": [(48, 0, "pad", 3, 62), (58, 1, "pulse", 2, 72), (47, 2, "bass", 2, 90),
                            (61, 3, "bell", 4, 58), (0, 9, "drum", 0, 96)]},
    "ending": {"bpm": 72, "bars_per_chord": 2, "chords": ["C", "G", "Am", "F", "C", "Em", "F", "Gsus"],
               "voices": [(49, 0, "pad", 3, 56), (0, 1, "arp", 4, 60), (42, 2, "bass", 2, 62), (73, 3, "bell", 5, 54)]},
}


def pattern(kind, notes, bar_start):
    """(start tick, length ticks, note, velocity scale) of one bar."""
    q = TICKS
    e = TICKS // 2
    if kind == "pad":
        return [(bar_start, 4 * q, n, 1.0) for n in notes[:3]]
    if kind == "arp":
        seq = [notes[0], notes[1], notes[2], notes[3], notes[2] + 12, notes[3], notes[2], notes[1]]
        return [(bar_start + i * e, e, n, 1.0 if i % 2 == 0 else 0.8) for i, n in enumerate(seq)]
    if kind == "bass":
        return [(bar_start, 2 * q - 20, notes[0], 1.0), (bar_start + 2 * q, 2 * q - 20, notes[0], 0.85)]
    if kind == "pulse":
        return [(bar_start + i * e, e - 30, notes[0] + (12 if i == 5 else 0), 1.0 if i % 4 == 0 else 0.7) for i in range(8)]
    if kind == "bell":
        return [(bar_start, 2 * q, notes[2] + 12, 1.0), (bar_start + 3 * q, q, notes[1] + 12, 0.8)]
    if kind == "drum":  # kick on 1 and the "and" of 2, a soft rim on 4
        return [(bar_start, e, 36, 1.0), (bar_start + 3 * e, e, 36, 0.7), (bar_start + 3 * q, e, 37, 0.5)]
    raise ValueError(kind)


def var_len(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def midi(theme, passes):
    """A format-0 MIDI file of the theme played `passes` times."""
    events = []  # (tick, order, bytes)
    tempo = 60_000_000 // theme["bpm"]
    events.append((0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")))
    for program, channel, kind, octave, velocity in theme["voices"]:
        if channel != 9:
            events.append((0, 1, bytes([0xC0 | channel, program])))
            events.append((0, 1, bytes([0xB0 | channel, 91, 50])))  # reverb send
    bar = 4 * TICKS
    bars = len(theme["chords"]) * theme["bars_per_chord"]
    for p in range(passes):
        for b in range(bars):
            name = theme["chords"][b // theme["bars_per_chord"]]
            start = (p * bars + b) * bar
            for program, channel, kind, octave, velocity in theme["voices"]:
                notes = chord(name, octave)
                for tick, length, note, scale in pattern(kind, notes, start):
                    v = max(1, min(127, int(velocity * scale)))
                    events.append((tick, 3, bytes([0x90 | channel, note, v])))
                    events.append((tick + length, 2, bytes([0x80 | channel, note, 0])))
    end = passes * bars * bar
    events.append((end + 4 * bar, 9, b"\xff\x2f\x00"))  # room for the last release
    events.sort(key=lambda e: (e[0], e[1]))
    track = bytearray()
    now = 0
    for tick, _, data in events:
        track += var_len(tick - now) + data
        now = tick
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
    return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track), bars * 4 * 60.0 / theme["bpm"]


def render(name, theme):
    SCORES.mkdir(parents=True, exist_ok=True)
    OUT.mkdir(parents=True, exist_ok=True)
    score, _ = midi(theme, 1)
    (SCORES / f"{name}.mid").write_bytes(score)
    twice, loop_sec = midi(theme, 2)
    with tempfile.TemporaryDirectory() as tmp:
        mid = pathlib.Path(tmp) / "twice.mid"
        wav = pathlib.Path(tmp) / "twice.wav"
        loop = pathlib.Path(tmp) / "loop.wav"
        mid.write_bytes(twice)
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", str(RATE), "-F", str(wav), str(SOUND_FONT), str(mid)],
                       check=True, stdout=subprocess.DEVNULL)
        start = round(loop_sec * RATE)
        subprocess.run(["sox", str(wav), str(loop), "trim", f"{start}s", f"{start}s", "norm", "-4"], check=True)
        subprocess.run(["oggenc", "-Q", "-q", "3", "-o", str(OUT / f"{name}.ogg"), str(loop)], check=True)
    print(f"music {name}: {loop_sec:.1f} s loop")


def main():
    for tool in ("fluidsynth", "sox", "oggenc"):
        if not shutil.which(tool):
            sys.exit(f"make_music: '{tool}' is missing (tools/deps.sh installs it)")
    if not SOUND_FONT.exists():
        sys.exit(f"make_music: the sound font {SOUND_FONT} is missing (fluid-soundfont-gm)")
    names = sys.argv[1:] or list(THEMES)
    for name in names:
        if name not in THEMES:
            sys.exit(f"make_music: no theme '{name}' (themes: {', '.join(THEMES)})")
        render(name, THEMES[name])


if __name__ == "__main__":
    main()
