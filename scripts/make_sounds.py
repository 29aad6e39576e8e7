#!/usr/bin/env python3
"""Synthesises the game's sound effects and lobby music into content/sounds/.

Everything is built from sine, square-ish and noise voices with simple
envelopes, with a fixed noise seed, so running it again gives the same files.
Usage: scripts/make_sounds.py [output folder]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050        # effects
MUSIC_RATE = 11025  # the loop is long; half the rate keeps it small


def env_ad(t, attack, decay_rate):
    """Fast attack, exponential decay."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) * decay_rate)


def tone(freq, t, harmonics=(1.0,)):
    return sum(a * math.sin(2 * math.pi * freq * (k + 1) * t) for k, a in enumerate(harmonics)) / sum(harmonics)


def render(length, rate, voice):
    n = int(round(length * rate))
    return [voice(i / rate) for i in range(n)]


def normalise(samples, peak=0.85):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def write(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples)
        w.writeframes(frames)


def click():
    rng = random.Random(1)
    return render(0.045, RATE, lambda t: env_ad(t, 0.001, 140) * (0.8 * tone(1800, t) + 0.2 * (rng.random() * 2 - 1)))


def coin():
    def voice(t):
        if t < 0.07:
            return env_ad(t, 0.002, 20) * tone(988, t, (1, 0.3, 0.15))
        u = t - 0.07
        return env_ad(u, 0.002, 9) * tone(1319, u, (1, 0.3, 0.15))
    return render(0.32, RATE, voice)


def arpeggio(notes, step, tail, decay, harmonics):
    length = step * (len(notes) - 1) + tail

    def voice(t):
        s = 0.0
        for i, f in enumerate(notes):
            u = t - i * step
            if u >= 0:
                s += env_ad(u, 0.004, decay) * tone(f, u, harmonics)
        return s
    return render(length, RATE, voice)


def correct():
    return arpeggio([523.25, 659.25, 783.99], 0.09, 0.32, 8, (1, 0.4, 0.1))


def wrong():
    def voice(t):
        f = 220 if t < 0.18 else 165
        u = t if t < 0.18 else t - 0.18
        saw = sum(math.sin(2 * math.pi * f * k * t) / k for k in range(1, 8))
        return env_ad(u, 0.005, 7) * saw * 0.6
    return render(0.48, RATE, voice)


def whoosh():
    rng = random.Random(7)
    state = [0.0]
    length = 0.4

    def voice(t):
        x = t / length
        # A one-pole low-pass whose cut-off sweeps up and down: the rush of air.
        k = 0.04 + 0.35 * math.sin(math.pi * x)
        state[0] += k * ((rng.random() * 2 - 1) - state[0])
        return state[0] * math.sin(math.pi * x) ** 2
    return render(length, RATE, voice)


def level_up():
    notes = [523.25, 659.25, 783.99, 1046.5]
    base = arpeggio(notes, 0.11, 0.55, 5, (1, 0.5, 0.2))
    rng = random.Random(3)
    sparkle = render(len(base) / RATE, RATE,
                     lambda t: 0.25 * env_ad(max(0.0, t - 0.33), 0.01, 6) * tone(2093 + 40 * math.sin(40 * t), t)
                     if t > 0.33 else 0.0)
    return [a + b + 0.01 * (rng.random() * 2 - 1) for a, b in zip(base, sparkle)]


def music_lobby():
    """Eight seconds that loop: four chords, a bass, a soft pad and a pluck."""
    beat = 0.5
    chords = [(261.63, 329.63, 392.00), (220.00, 261.63, 329.63), (174.61, 220.00, 261.63), (196.00, 246.94, 293.66)]
    melody = [784, 659, 587, 659, 523, 587, 659, 784, 880, 784, 659, 587, 587, 659, 784, 659]
    length = 16 * beat

    def voice(t):
        bar = int(t // (4 * beat)) % 4
        tb = t % (4 * beat)
        s = 0.0
        # Pad: the chord, swelling in and out within its bar so the loop joins.
        swell = math.sin(math.pi * tb / (4 * beat)) ** 2
        for f in chords[bar]:
            s += 0.12 * swell * tone(f, t, (1, 0.2))
        # Bass on every beat.
        tb1 = tb % beat
        s += 0.35 * env_ad(tb1, 0.01, 6) * tone(chords[bar][0] / 2, t, (1, 0.5))
        # Pluck on every beat, from the melody.
        note = melody[int(t // beat) % len(melody)]
        s += 0.22 * env_ad(tb1, 0.003, 9) * tone(note, t, (1, 0.3, 0.1))
        # Fade the last few milliseconds to the loop's start level (silence).
        edge = min(t, length - t)
        return s * min(1.0, edge / 0.01)
    return render(length, MUSIC_RATE, voice)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "sounds")
    os.makedirs(out, exist_ok=True)
    effects = {"click": click, "coin": coin, "correct": correct, "wrong": wrong, "whoosh": whoosh,
               "level_up": level_up}
    for name, make in effects.items():
        write(os.path.join(out, name + ".wav"), normalise(make()), RATE)
    write(os.path.join(out, "music_lobby.wav"), normalise(music_lobby(), 0.7), MUSIC_RATE)


if __name__ == "__main__":
    main()
