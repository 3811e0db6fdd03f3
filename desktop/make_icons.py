#!/usr/bin/env python3
"""Draws the desktop's icons of Diskwright, named after its desktop id.

Run it in this folder; it writes icons/hicolor/NxN/apps/org.diskwright.Diskwright.png
for the usual sizes (the files are kept with the sources, so the build never
runs this script). The 16x16 icon is drawn pixel by pixel for its size; 22,
24 and 32 pixels are the main window's 32x32 pixel drawing of
resources/bitmaps/make_bitmaps.py (the smaller two average blocks of its
pixels); the white outside a drawing is transparent. From 48 pixels
on it is the same picture drawn as lines and shapes,
icons/hicolor/scalable/apps/org.diskwright.Diskwright.svg, rendered at each
size by rsvg-convert (Debian's librsvg2-bin), so a large icon shows no
enlarged pixels.
"""

import os
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "resources", "bitmaps"))
import make_bitmaps  # noqa: E402

ICON_NAME = "org.diskwright.Diskwright"
PIXEL_SIZES = (16, 22, 24, 32)
DRAWN_SIZES = (48, 64, 128, 256)


def small_icon():
    """The 16x16 icon, drawn pixel by pixel for that size: the same carton
    and disks with only what 16 pixels can show."""
    c = make_bitmaps.Canvas(16, 16, make_bitmaps.WHITE)
    # the 5.25-inch disk at the back, its label and hub
    c.fill(6, 0, 15, 10, (56, 56, 56))
    c.frame(6, 0, 15, 10)
    c.fill(7, 1, 14, 2, (216, 24, 24))
    c.fill(11, 5, 13, 6, make_bitmaps.WHITE)
    # the 3.5-inch disk in front, its shutter and label
    c.fill(1, 2, 9, 11, (64, 64, 64))
    c.frame(1, 2, 9, 11)
    c.fill(3, 3, 7, 5, make_bitmaps.METAL)
    c.fill(5, 3, 5, 4, (48, 48, 48))
    c.fill(2, 7, 8, 9, (24, 80, 232))
    # the carton and its handle slot
    front = [(0, 10), (15, 10), (14, 15), (1, 15)]
    c.polygon(front, (200, 160, 96))
    c.outline(front)
    c.line(5, 13, 10, 13)
    return c


def drawing(canvas):
    """A drawing as rows of (red, green, blue, alpha)."""
    background = make_bitmaps.outside(canvas)
    return [[(*canvas.pixels[y][x], 0 if (x, y) in background else 255) for x in range(canvas.width)]
            for y in range(canvas.height)]


def scaled(pixels, size):
    """Each target pixel is the mean of the source area it covers, weighted by
    alpha, so that transparent white never greys an edge."""
    source = len(pixels)
    rows = []
    for ty in range(size):
        row = []
        for tx in range(size):
            # the source pixels whose centres fall in this target pixel; at
            # least the one under its centre
            x0, x1 = tx * source // size, max((tx + 1) * source // size, tx * source // size + 1)
            y0, y1 = ty * source // size, max((ty + 1) * source // size, ty * source // size + 1)
            area = [pixels[y][x] for y in range(y0, y1) for x in range(x0, x1)]
            alpha = sum(p[3] for p in area)
            if alpha == 0:
                row.append((0, 0, 0, 0))
                continue
            colour = tuple(round(sum(p[c] * p[3] for p in area) / alpha) for c in range(3))
            row.append((*colour, round(alpha / len(area))))
        rows.append(row)
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def icon_path(size):
    folder = os.path.join(HERE, "icons", "hicolor", f"{size}x{size}", "apps")
    os.makedirs(folder, exist_ok=True)
    return os.path.join(folder, ICON_NAME + ".png")


def main():
    pixels = drawing(make_bitmaps.main_icon())
    for size in PIXEL_SIZES:
        write_png(icon_path(size), scaled(pixels, size))
    write_png(icon_path(16), drawing(small_icon()))
    scalable = os.path.join(HERE, "icons", "hicolor", "scalable", "apps", ICON_NAME + ".svg")
    for size in DRAWN_SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", icon_path(size), scalable], check=True)


if __name__ == "__main__":
    main()
