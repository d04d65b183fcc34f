#!/usr/bin/env python3
"""Writes the generated sounds into content/Audio as 16-bit mono WAV files (stdlib only,
reproducible: the noise comes from a fixed seed).

tap.wav    a short soft click for buttons
kick.wav   a low thump with a noisy attack
hit.wav    a bright slap
theme.wav  an eight-second loop: bass and a plucked arpeggio in A minor
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Audio")


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def envelope(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)


def tap():
    n = int(0.06 * RATE)
    return [0.5 * envelope(i / RATE, 0.001, 0.012) * math.sin(2 * math.pi * 1800 * i / RATE) for i in range(n)]


def kick(rng):
    out = []
    for i in range(int(0.35 * RATE)):
        t = i / RATE
        frequency = 45 + 120 * math.exp(-t / 0.04)
        body = math.sin(2 * math.pi * frequency * t) * envelope(t, 0.002, 0.12)
        click = rng.uniform(-1, 1) * envelope(t, 0.0005, 0.008)
        out.append(0.8 * body + 0.3 * click)
    return out


def hit(rng):
    return [0.6 * rng.uniform(-1, 1) * envelope(i / RATE, 0.0005, 0.03) for i in range(int(0.18 * RATE))]


def theme():
    notes = [57, 60, 64, 69, 67, 64, 60, 64]  # A minor arpeggio, MIDI numbers
    bass = [45, 45, 41, 43]
    beat = 0.25
    length = int(8.0 * RATE)
    out = [0.0] * length

    def pluck(start, midi, volume, decay):
        f = 440.0 * 2 ** ((midi - 69) / 12)
        for i in range(int(start * RATE), min(length, int((start + 1.5) * RATE))):
            t = i / RATE - start
            out[i] += volume * envelope(t, 0.004, decay) * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t))

    for step in range(int(8.0 / beat)):
        pluck(step * beat, notes[step % len(notes)], 0.18, 0.25)
    for bar in range(4):
        pluck(bar * 2.0, bass[bar], 0.3, 0.9)
    # The loop point must not click: fade the last few milliseconds into the first.
    fade = int(0.01 * RATE)
    for i in range(fade):
        out[length - fade + i] *= 1 - i / fade
    return out


def main():
    rng = random.Random(7)
    write("tap.wav", tap())
    write("kick.wav", kick(rng))
    write("hit.wav", hit(rng))
    write("theme.wav", theme())


if __name__ == "__main__":
    main()
