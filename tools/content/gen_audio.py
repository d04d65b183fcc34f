#!/usr/bin/env python3
"""Writes the generated sounds into content/Audio as 16-bit mono WAV files (stdlib only,
reproducible: the noise comes from a fixed seed).

tap.wav    a short soft click for buttons
kick.wav   a low thump with a noisy attack
hit.wav    a bright slap
theme.wav  an eight-second loop: bass and a plucked arpeggio in A minor (the home music)
kick_2.wav, kick_3.wav   two more kicks, higher and lower, so repeated kicks do not drone
hit_2.wav  a duller body hit
break_1.wav, break_2.wav  wood and glass breaking: noise bursts with falling debris ticks
slowmo.wav a downward whoosh for the start of slow motion
win.wav    a rising major stinger
lose.wav   a falling minor stinger
coin.wav   one bright coin tick (played per step of a counting number)
level_music.wav  an eight-second driving loop for levels: kick drum, bass and a minor riff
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


def kick_variant(rng, low, high, decay):
    out = []
    for i in range(int(0.35 * RATE)):
        t = i / RATE
        frequency = low + high * math.exp(-t / 0.035)
        body = math.sin(2 * math.pi * frequency * t) * envelope(t, 0.002, decay)
        click = rng.uniform(-1, 1) * envelope(t, 0.0005, 0.006)
        out.append(0.8 * body + 0.3 * click)
    return out


def dull_hit(rng):
    out, lowpassed = [], 0.0
    for i in range(int(0.22 * RATE)):
        lowpassed += 0.15 * (rng.uniform(-1, 1) - lowpassed)
        t = i / RATE
        out.append(0.9 * lowpassed * envelope(t, 0.001, 0.05) + 0.4 * math.sin(2 * math.pi * 90 * t) * envelope(t, 0.001, 0.06))
    return out


def shatter(rng, brightness, ticks):
    length = int(0.8 * RATE)
    out = [0.0] * length
    for i in range(int(0.25 * RATE)):
        out[i] += 0.5 * rng.uniform(-1, 1) * envelope(i / RATE, 0.0005, 0.06)
    for _ in range(ticks):  # debris landing
        start = int(rng.uniform(0.05, 0.7) * RATE)
        f = rng.uniform(0.5, 1.5) * brightness
        for i in range(start, min(length, start + int(0.04 * RATE))):
            t = (i - start) / RATE
            out[i] += 0.25 * math.sin(2 * math.pi * f * t) * envelope(t, 0.0003, 0.01)
    return out


def whoosh(rng):
    out, state = [], 0.0
    n = int(0.9 * RATE)
    for i in range(n):
        t = i / RATE
        cutoff = 0.4 * math.exp(-t / 0.35) + 0.02  # the noise darkens as time slows
        state += cutoff * (rng.uniform(-1, 1) - state)
        level = math.sin(math.pi * min(1.0, t / 0.9))
        out.append(1.6 * state * level + 0.15 * math.sin(2 * math.pi * (220 - 150 * t) * t) * level)
    return out


def stinger(notes, step, hold):
    length = int((step * len(notes) + hold) * RATE)
    out = [0.0] * length
    for k, midi in enumerate(notes):
        f = 440.0 * 2 ** ((midi - 69) / 12)
        start = int(k * step * RATE)
        for i in range(start, length):
            t = (i - start) / RATE
            out[i] += 0.22 * envelope(t, 0.005, 0.5 if k == len(notes) - 1 else 0.2) * (
                math.sin(2 * math.pi * f * t) + 0.4 * math.sin(4 * math.pi * f * t) + 0.2 * math.sin(6 * math.pi * f * t))
    return out


def coin():
    n = int(0.12 * RATE)
    return [0.35 * envelope(i / RATE, 0.001, 0.03) * (math.sin(2 * math.pi * 1975 * i / RATE) +
                                                      0.6 * math.sin(2 * math.pi * 2637 * i / RATE)) for i in range(n)]


def level_music(rng):
    length = int(8.0 * RATE)
    out = [0.0] * length
    beat = 0.5
    drum = kick_variant(rng, 50, 110, 0.1)
    for b in range(int(8.0 / beat)):
        start = int(b * beat * RATE)
        for i, v in enumerate(drum):
            if start + i < length:
                out[start + i] += 0.5 * v
    riff = [57, 57, 60, 57, 62, 57, 60, 55]
    for step in range(32):
        midi = riff[step % len(riff)] - 12
        f = 440.0 * 2 ** ((midi - 69) / 12)
        start = int(step * 0.25 * RATE)
        for i in range(start, min(length, start + int(0.22 * RATE))):
            t = (i - start) / RATE
            saw = 2 * ((f * t) % 1.0) - 1
            out[i] += 0.12 * saw * envelope(t, 0.003, 0.12)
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
    # New sounds draw from their own generator so the ones above keep their bytes.
    rng = random.Random(11)
    write("kick_2.wav", kick_variant(rng, 60, 160, 0.09))
    write("kick_3.wav", kick_variant(rng, 38, 90, 0.16))
    write("hit_2.wav", dull_hit(rng))
    write("break_1.wav", shatter(rng, 700, 14))
    write("break_2.wav", shatter(rng, 3200, 22))
    write("slowmo.wav", whoosh(rng))
    write("win.wav", stinger([60, 64, 67, 72], 0.11, 0.6))
    write("lose.wav", stinger([67, 63, 60, 55], 0.16, 0.7))
    write("coin.wav", coin())
    write("level_music.wav", level_music(rng))


if __name__ == "__main__":
    main()
