#!/usr/bin/env python3
"""Draws the View Disk window icons: a 3.5-inch and a 5.25-inch floppy in
each of the five label colours, 32 x 32 and 16 x 16, written as ICO files
(32-bit pictures with an AND mask) beside this script.

Run it again after changing a drawing; the ICO files are committed.
"""

import os
import struct

COLOURS = {
    "black": (40, 40, 40),
    "green": (0, 140, 60),
    "blue": (30, 80, 200),
    "yellow": (235, 200, 20),
    "red": (200, 30, 30),
}

CLEAR = None
WHITE = (255, 255, 255)
OUTLINE = (0, 0, 0)
METAL = (190, 195, 200)
METAL_DARK = (120, 125, 130)
HOLE = (70, 70, 70)
LINE = (150, 150, 150)


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[CLEAR] * size for _ in range(size)]

    def fill(self, left, top, right, bottom, colour):
        """Fills the rectangle with corners (left, top) and (right, bottom), both inside."""
        for y in range(max(0, top), min(self.size, bottom + 1)):
            for x in range(max(0, left), min(self.size, right + 1)):
                self.pixels[y][x] = colour

    def frame(self, left, top, right, bottom, colour):
        self.fill(left, top, right, top, colour)
        self.fill(left, bottom, right, bottom, colour)
        self.fill(left, top, left, bottom, colour)
        self.fill(right, top, right, bottom, colour)

    def disc(self, centre_x, centre_y, radius, colour):
        for y in range(self.size):
            for x in range(self.size):
                if (x + 0.5 - centre_x) ** 2 + (y + 0.5 - centre_y) ** 2 <= radius * radius:
                    self.pixels[y][x] = colour

    def point(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour


def three_and_a_half(size, body):
    """A 3.5-inch disk: body in the label colour, metal shutter at the top,
    white paper label below, a cut corner at the top right."""
    c = Canvas(size)
    s = size / 32.0

    def u(v):
        return int(round(v * s))

    c.fill(u(2), u(2), u(29), u(29), body)
    c.frame(u(2), u(2), u(29), u(29), OUTLINE)
    # cut corner
    for i in range(u(3)):
        for j in range(u(3) - i):
            c.point(u(29) - j, u(2) + i, CLEAR)
    for i in range(u(3)):
        c.point(u(29) - (u(3) - 1 - i), u(2) + i, OUTLINE)
    # shutter with its window
    c.fill(u(9), u(2), u(23), u(12), METAL)
    c.frame(u(9), u(2), u(23), u(12), METAL_DARK)
    c.fill(u(18), u(4), u(21), u(10), HOLE)
    # paper label
    c.fill(u(6), u(16), u(25), u(27), WHITE)
    c.frame(u(6), u(16), u(25), u(27), shade(body, 0.6))
    if size >= 32:
        for y in (19, 22, 25):
            c.fill(u(8), u(y), u(23), u(y), LINE)
    # write-protect notch
    c.fill(u(4), u(25), u(5), u(27), HOLE)
    return c


def five_and_a_quarter(size, body):
    """A 5.25-inch disk: square sleeve in the label colour, the hub hole,
    the index hole, the read slot and a white label strip at the top."""
    c = Canvas(size)
    s = size / 32.0

    def u(v):
        return int(round(v * s))

    c.fill(u(1), u(1), u(30), u(30), body)
    c.frame(u(1), u(1), u(30), u(30), OUTLINE)
    # label strip
    c.fill(u(4), u(3), u(27), u(8), WHITE)
    c.frame(u(4), u(3), u(27), u(8), shade(body, 0.6))
    if size >= 32:
        c.fill(u(6), u(5), u(24), u(5), LINE)
    # hub ring and hole
    ring = shade(body, 1.6) if body == COLOURS["black"] else shade(body, 0.55)
    c.disc(u(16), u(17), 5.5 * s, ring)
    c.disc(u(16), u(17), 3.0 * s, CLEAR if size >= 32 else HOLE)
    # index hole
    c.disc(u(22.5), u(17), 1.2 * s, HOLE)
    # read slot
    c.fill(u(14), u(23), u(18), u(29), HOLE)
    # write-protect notch
    c.fill(u(30), u(6), u(30), u(9), CLEAR)
    return c


def encode_picture(canvas):
    """BITMAPINFOHEADER, BGRA rows bottom up, then the 1-bit AND mask."""
    size = canvas.size
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour_rows = bytearray()
    mask_rows = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        mask = bytearray(mask_stride)
        for x in range(size):
            pixel = canvas.pixels[y][x]
            if pixel is None:
                colour_rows += bytes((0, 0, 0, 0))
                mask[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = pixel
                colour_rows += bytes((b, g, r, 255))
        mask_rows += mask
    return header + bytes(colour_rows) + bytes(mask_rows)


def write_icon(path, canvases):
    pictures = [encode_picture(c) for c in canvases]
    out = bytearray(struct.pack("<HHH", 0, 1, len(pictures)))
    offset = 6 + 16 * len(pictures)
    for canvas, picture in zip(canvases, pictures):
        size = canvas.size
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(picture), offset)
        offset += len(picture)
    for picture in pictures:
        out += picture
    with open(path, "wb") as f:
        f.write(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, colour in COLOURS.items():
        for inch, draw in (("3", three_and_a_half), ("5", five_and_a_quarter)):
            write_icon(os.path.join(here, f"vol{name}{inch}in.ico"), [draw(32, colour), draw(16, colour)])


if __name__ == "__main__":
    main()
