#!/usr/bin/env python3
"""Writes the UI sprites into content/UI/Sprites as PNG files (stdlib only, reproducible).

panel.png   64x64 rounded panel with a 2 px rim: 9-slice it with border 16 on every side.
button.png  64x64 rounded button with a darker lower lip: 9-slice border 20.
circle.png  64x64 soft-edged white disc (badges, joystick, particles).
check.png   48x48 white check mark.
white.png   4x4 white (plain colour images and bars).
The window kit:
window.png   96x96 window panel, large rounded corners, a faint lower shade: border 36.
shadow.png   96x96 soft drop shadow of the window panel (black, blurred edge): border 40.
title.png    96x64 title ribbon with a darker lower band: border 30 left/right, 24 top/bottom.
outline.png  64x64 rounded outline (the secondary button): border 20.
close.png    48x48 white cross (the close icon).
star.png     96x96 white five-pointed star with rounded tips (the reward icon).
coin.png     64x64 coin: a disc with a raised rim and a embossed "B" (the Bucks icon).
play.png     96x96 play triangle with rounded corners (the video-ad mark).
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


def window(x, y):
    d = rounded_box_distance(x, y, 96, 96, 30)
    shade = 255 if y < 80 else 228  # rows run top to bottom: a lip at the bottom edge
    return shade, shade, shade, round(255 * coverage(d))


def shadow(x, y):
    d = rounded_box_distance(x, y, 96, 96, 34) + 6
    a = max(0.0, min(1.0, -d / 12.0)) if d < 0 else 0.0
    return 0, 0, 0, round(120 * a)


def title(x, y):
    d = rounded_box_distance(x, y, 96, 64, 20)
    shade = 255 if y < 48 else 200
    return shade, shade, shade, round(255 * coverage(d))


def outline(x, y):
    d = rounded_box_distance(x, y, 64, 64, 18)
    ring = max(coverage(d) - coverage(d + 5), 0.0)
    return 255, 255, 255, round(255 * ring)


def segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - (ax + t * vx), py - (ay + t * vy))


def close(x, y):
    d = min(segment_distance(x, y, 12, 12, 36, 36), segment_distance(x, y, 36, 12, 12, 36)) - 4.5
    return 255, 255, 255, round(255 * coverage(d))


def star(x, y):
    # Inside test of a five-pointed star polygon, softened by the distance to its outline.
    cx, cy, outer, inner = 48, 50, 44, 19
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    inside = False
    for i in range(10):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % 10]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    edge = min(segment_distance(x, y, *points[i], *points[(i + 1) % 10]) for i in range(10))
    d = -edge if inside else edge
    return 255, 255, 255, round(255 * coverage(d + 1.5))


def coin(x, y):
    r = math.hypot(x - 32, y - 32)
    a = coverage(r - 30)
    shade = 255 if r > 25 or r < 23 else 205  # a groove inside the rim
    # A "B": a stem and two bowls, darker than the face.
    stem = segment_distance(x, y, 25, 19, 25, 45) - 3
    top = abs(math.hypot(x - 31, y - 25.5) - 6.0) - 3 if x >= 25 else 99
    bottom = abs(math.hypot(x - 32, y - 38.5) - 6.5) - 3 if x >= 25 else 99
    if min(stem, top, bottom) < 0:
        shade = 190
    return shade, shade, shade, round(255 * a)


def play(x, y):
    corners = [(30, 18), (30, 78), (80, 48)]
    inside = True
    for i in range(3):
        (x1, y1), (x2, y2) = corners[i], corners[(i + 1) % 3]
        if (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1) > 0:
            inside = False
    edge = min(segment_distance(x, y, *corners[i], *corners[(i + 1) % 3]) for i in range(3))
    d = -edge if inside else edge
    return 255, 255, 255, round(255 * coverage(d + 3))


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "panel.png"), 64, 64, panel)
    write_png(os.path.join(OUT, "button.png"), 64, 64, button)
    write_png(os.path.join(OUT, "circle.png"), 64, 64, circle)
    write_png(os.path.join(OUT, "check.png"), 48, 48, check)
    write_png(os.path.join(OUT, "white.png"), 4, 4, lambda x, y: (255, 255, 255, 255))
    write_png(os.path.join(OUT, "window.png"), 96, 96, window)
    write_png(os.path.join(OUT, "shadow.png"), 96, 96, shadow)
    write_png(os.path.join(OUT, "title.png"), 96, 64, title)
    write_png(os.path.join(OUT, "outline.png"), 64, 64, outline)
    write_png(os.path.join(OUT, "close.png"), 48, 48, close)
    write_png(os.path.join(OUT, "star.png"), 96, 96, star)
    write_png(os.path.join(OUT, "coin.png"), 64, 64, coin)
    write_png(os.path.join(OUT, "play.png"), 96, 96, play)


if __name__ == "__main__":
    main()
