#!/usr/bin/env python3
"""Makes the game's sound effects (data/Sounds) and music loops (data/Music) from code.

Mono 16-bit PCM at 22,050 Hz, standard library only, and deterministic: running it again
writes the same bytes. Run from anywhere: python3 data/Sounds/synthesise_clips.py
"""
import math
import os
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = HERE
MUSIC = os.path.join(os.path.dirname(HERE), "Music")


class Noise:
    """A small linear congruential generator, so the noise is the same on every run."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, volume=0.5, attack=0.005, release=0.05, shape="sine", slide=0.0):
    """One note with a linear attack and release; slide bends the pitch by that many Hz over it."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq + slide * (i / max(n - 1, 1))
        phase += 2.0 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2.0 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        env = 1.0
        if t < attack:
            env = t / attack
        remaining = seconds - t
        if remaining < release:
            env *= max(remaining / release, 0.0)
        out.append(v * env * volume)
    return out


def noise_burst(seconds, volume=0.6, decay=20.0, seed=1, lowpass=0.2):
    noise = Noise(seed)
    n = int(seconds * RATE)
    out = []
    smooth = 0.0
    for i in range(n):
        smooth += lowpass * (noise.next() - smooth)
        out.append(smooth * volume * math.exp(-decay * i / RATE))
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    out = [0.0] * length
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def place(length_seconds, events):
    """Lays (start seconds, samples) events on a timeline of the given length."""
    out = [0.0] * int(length_seconds * RATE)
    for start, samples in events:
        first = int(start * RATE)
        for i, v in enumerate(samples):
            if first + i < len(out):
                out[first + i] += v
    return out


def write(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 0.9 / peak if peak > 0.9 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v * scale)) * 32767)) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def note(name):
    """Frequency of a note such as 'A4' or 'C#5'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    return 440.0 * 2 ** ((names[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


def effects():
    write(os.path.join(SOUNDS, "ButtonClick.wav"), tone(1200, 0.05, 0.5, 0.001, 0.04, "triangle"))
    write(os.path.join(SOUNDS, "ArrowShot.wav"),
          mix(noise_burst(0.25, 0.5, 14.0, seed=7, lowpass=0.5), tone(520, 0.2, 0.2, 0.002, 0.15, slide=-260)))
    write(os.path.join(SOUNDS, "ArrowHit1.wav"),
          mix(noise_burst(0.12, 0.8, 40.0, seed=11, lowpass=0.3), tone(180, 0.1, 0.4, 0.001, 0.08)))
    write(os.path.join(SOUNDS, "ArrowHit2.wav"),
          mix(noise_burst(0.14, 0.8, 35.0, seed=13, lowpass=0.25), tone(150, 0.12, 0.4, 0.001, 0.09)))
    write(os.path.join(SOUNDS, "Explosion.wav"),
          mix(noise_burst(0.9, 1.0, 5.0, seed=17, lowpass=0.08), tone(60, 0.7, 0.5, 0.005, 0.6, slide=-25)))
    write(os.path.join(SOUNDS, "Coins.wav"),
          place(0.35, [(0.0, tone(note("E6"), 0.12, 0.35, 0.002, 0.1, "triangle")),
                       (0.08, tone(note("B6"), 0.25, 0.35, 0.002, 0.2, "triangle"))]))
    # A unit's grunt when hit, its fall when it dies, and the creak of a bow being drawn.
    write(os.path.join(SOUNDS, "UnitHit.wav"),
          mix(noise_burst(0.1, 0.5, 45.0, seed=19, lowpass=0.35), tone(220, 0.14, 0.45, 0.003, 0.1, "triangle", -90)))
    write(os.path.join(SOUNDS, "UnitDeath.wav"),
          mix(tone(180, 0.45, 0.45, 0.005, 0.3, "triangle", -120),
              place(0.6, [(0.35, noise_burst(0.25, 0.7, 18.0, seed=23, lowpass=0.15))])))
    write(os.path.join(SOUNDS, "BowDraw.wav"),
          mix(noise_burst(0.3, 0.25, 4.0, seed=29, lowpass=0.05), tone(90, 0.3, 0.15, 0.05, 0.1, "square", 40)))
    write(os.path.join(SOUNDS, "CastleBuild.wav"),
          mix(noise_burst(1.2, 0.7, 3.0, seed=23, lowpass=0.05),
              place(1.2, [(i * 0.25, tone(note(n), 0.3, 0.25, 0.01, 0.2, "triangle"))
                          for i, n in enumerate(["C4", "G4", "C5", "E5"])])))
    write(os.path.join(SOUNDS, "ButtonPlay.wav"),
          place(0.25, [(0.0, tone(note("G5"), 0.08, 0.4, 0.002, 0.06, "triangle")),
                       (0.07, tone(note("C6"), 0.16, 0.4, 0.002, 0.12, "triangle"))]))
    write(os.path.join(SOUNDS, "Win.wav"),
          place(1.4, [(0.0, tone(note("C5"), 0.2, 0.3, 0.005, 0.1, "square")),
                      (0.2, tone(note("E5"), 0.2, 0.3, 0.005, 0.1, "square")),
                      (0.4, tone(note("G5"), 0.2, 0.3, 0.005, 0.1, "square")),
                      (0.6, tone(note("C6"), 0.7, 0.3, 0.005, 0.5, "square"))]))
    write(os.path.join(SOUNDS, "Lose.wav"),
          place(1.4, [(i * 0.3, tone(note(n), 0.35, 0.3, 0.01, 0.25, "triangle", slide=-8))
                      for i, n in enumerate(["G4", "F4", "D#4", "C4"])]))
    write(os.path.join(SOUNDS, "Upgrade.wav"),
          place(0.6, [(i * 0.1, tone(note(n), 0.25, 0.3, 0.004, 0.2, "square"))
                      for i, n in enumerate(["C5", "E5", "G5", "C6"])]))


def loop(path, bpm, bars, chords, lead, lead_shape, bass_shape="triangle"):
    """A looping piece: one chord per bar (bass and a soft pad), and a lead line of
    (beat, note, beats) over it. Its length is a whole number of bars, so it loops cleanly."""
    beat = 60.0 / bpm
    length = bars * 4 * beat
    events = []
    for bar, chord in enumerate(chords[:bars]):
        start = bar * 4 * beat
        events.append((start, tone(note(chord[0]) / 2, 4 * beat, 0.30, 0.01, 0.2, bass_shape)))
        for n in chord[1:]:
            events.append((start, tone(note(n), 4 * beat, 0.07, 0.2, 0.4)))
    for at, n, beats in lead:
        events.append((at * beat, tone(note(n), beats * beat, 0.18, 0.01, min(0.15, beats * beat / 2), lead_shape)))
    write(path, place(length, events))


def music():
    # Four bars of four quick beats: 4 s, about 176 KB each.
    loop(os.path.join(MUSIC, "Menu.wav"), 240, 4,
         [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]],
         [(0, "E5", 2), (2, "G5", 2), (4, "E5", 4), (8, "C5", 2), (10, "D5", 2), (12, "B4", 4)], "triangle")
    loop(os.path.join(MUSIC, "Battle.wav"), 240, 4,
         [["A3", "C4", "E4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["E3", "G#3", "B3"]],
         [(i, n, 1) for i, n in enumerate(["A4", "C5", "E5", "C5"] * 2 + ["F4", "A4", "C5", "A4",
                                                                            "E4", "G#4", "B4", "E5"])],
         "square", "square")
    loop(os.path.join(MUSIC, "SlingshotMenu.wav"), 240, 4,
         [["G3", "B3", "D4"], ["E3", "G3", "B3"], ["C4", "E4", "G4"], ["D4", "F#4", "A4"]],
         [(0, "D5", 3), (4, "B4", 3), (8, "G5", 3), (12, "F#5", 4)], "sine")
    loop(os.path.join(MUSIC, "SlingshotGameplay.wav"), 240, 4,
         [["D4", "F#4", "A4"], ["B3", "D4", "F#4"], ["G3", "B3", "D4"], ["A3", "C#4", "E4"]],
         [(i, n, 1) for i, n in enumerate(["D5", "F#5", "A5", "F#5", "B4", "D5", "F#5", "D5",
                                           "G4", "B4", "D5", "B4", "A4", "C#5", "E5", "A5"])],
         "triangle", "square")


if __name__ == "__main__":
    os.makedirs(MUSIC, exist_ok=True)
    effects()
    music()
