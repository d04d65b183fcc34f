#!/usr/bin/env python3
"""Writes the UI sprites into content/UI/Sprites as PNG files (stdlib only, reproducible).

panel.png   64x64 rounded panel with a 2 px rim: 9-slice it with border 16 on every side.
button.png  64x64 rounded button with a darker lower lip: 9-slice border 20.
circle.png  64x64 soft-edged white disc (badges, joystick, particles).
check.png   48x48 white check mark.
white.png   4x4 white (plain colour images and bars).
Images are white and grey so that an Image colour tints them.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "UI", "Sprites")


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            rows += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(distance):
    """Anti-aliased edge: 1 inside, 0 outside, a one-pixel ramp across the edge."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_box_distance(x, y, w, h, radius):
    qx = abs(x - w / 2) - (w / 2 - radius)
    qy = abs(y - h / 2) - (h / 2 - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def panel(x, y):
    d = rounded_box_distance(x, y, 64, 64, 14)
    a = coverage(d)
    shade = 255 if d > -2.5 else 235  # a light rim around a slightly darker middle
    return shade, shade, shade, round(255 * a)


def button(x, y):
    d = rounded_box_distance(x, y, 64, 64, 18)
    a = coverage(d)
    lip = y > 52  # image rows run top to bottom: the lip is at the bottom
    shade = 190 if lip else 255
    return shade, shade, shade, round(255 * a)


def circle(x, y):
    d = math.hypot(x - 32, y - 32) - 30
    return 255, 255, 255, round(255 * coverage(d))


def check(x, y):
    def segment(px, py, ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - (ax + t * vx), py - (ay + t * vy))

    d = min(segment(x, y, 8, 26, 19, 37), segment(x, y, 19, 37, 40, 11)) - 4.5
    return 255, 255, 255, round(255 * coverage(d))


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "panel.png"), 64, 64, panel)
    write_png(os.path.join(OUT, "button.png"), 64, 64, button)
    write_png(os.path.join(OUT, "circle.png"), 64, 64, circle)
    write_png(os.path.join(OUT, "check.png"), 48, 48, check)
    write_png(os.path.join(OUT, "white.png"), 4, 4, lambda x, y: (255, 255, 255, 255))


if __name__ == "__main__":
    main()
