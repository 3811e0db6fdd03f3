#!/usr/bin/env python3
"""Draws the repository bitmaps, the main window's icon and the move cursor.

Run it in this folder; it writes the .bmp, .ico and .cur files beside it
(the files are kept with the sources, so the build never runs this script).

Every picture is drawn on white, the list's background, with a black
outline: a library is a building with columns, a box a carton, a bin an open
tray, a 3.5-inch disk a square with a metal shutter and a label, a 5.25-inch
disk a square sleeve with its hub and read slot. The fill is the label
colour. A mover is the same drawing in grey with a dashed outline and a
black arrow pointing right: the repository is on its way to a new parent.
"""

import struct

SIZE = 25
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (160, 160, 160)
LIGHT = (224, 224, 224)
METAL = (176, 184, 192)

COLOURS = [
    ("BLACK", (48, 48, 48)),
    ("GREEN", (0, 168, 64)),
    ("BLUE", (24, 80, 232)),
    ("YELLOW", (248, 216, 0)),
    ("RED", (216, 24, 24)),
]


class Canvas:
    def __init__(self, width=SIZE, height=SIZE, background=WHITE):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, left, top, right, bottom, colour):
        """Fills left..right, top..bottom, both ends included."""
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour=BLACK, dashed=False):
        for x in range(left, right + 1):
            if not dashed or (x - left) % 3 != 2:
                self.put(x, top, colour)
                self.put(x, bottom, colour)
        for y in range(top, bottom + 1):
            if not dashed or (y - top) % 3 != 2:
                self.put(left, y, colour)
                self.put(right, y, colour)

    def line(self, x0, y0, x1, y1, colour=BLACK):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polygon(self, points, colour):
        """Fills a polygon by scan lines (pixel centres inside)."""
        for y in range(self.height):
            crossings = []
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if (y0 <= y < y1) or (y1 <= y < y0):
                    crossings.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            crossings.sort()
            for a, b in zip(crossings[::2], crossings[1::2]):
                for x in range(int(round(a)), int(round(b)) + 1):
                    self.put(x, y, colour)

    def outline(self, points, colour=BLACK):
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            self.line(x0, y0, x1, y1, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(self.height):
            for x in range(self.width):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.put(x, y, colour)

    def ring(self, cx, cy, radius, colour=BLACK):
        for y in range(self.height):
            for x in range(self.width):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if radius - 0.5 <= d < radius + 0.5:
                    self.put(x, y, colour)


def contrast(fill):
    """White details on dark fills, black on light ones."""
    return BLACK if sum(fill) > 400 else WHITE


def library(c, fill, mover=False):
    edge = GREY if mover else BLACK
    body = LIGHT if mover else fill
    roof = [(2, 8), (12, 1), (22, 8)]
    c.polygon(roof, body)
    c.outline(roof, edge)
    c.fill(3, 9, 21, 10, body)
    c.frame(2, 8, 22, 10, edge)
    for left in (4, 9, 14, 19):
        c.fill(left, 11, left + 1, 19, body)
        c.line(left - 1, 11, left - 1, 19, edge)
        c.line(left + 2, 11, left + 2, 19, edge)
    c.fill(1, 20, 23, 23, body)
    c.frame(1, 20, 23, 23, edge)
    c.put(12, 5, contrast(body))


def box(c, fill, mover=False):
    edge = GREY if mover else BLACK
    body = LIGHT if mover else fill
    top = [(2, 8), (8, 3), (22, 3), (16, 8)]
    side = [(16, 8), (22, 3), (22, 17), (16, 22)]
    c.polygon(top, LIGHT if mover else shade(fill, 1.3))
    c.polygon(side, GREY if mover else shade(fill, 0.7))
    c.fill(2, 8, 16, 22, body)
    c.outline(top, edge)
    c.outline(side, edge)
    c.frame(2, 8, 16, 22, edge, dashed=mover)
    c.line(9, 8, 9, 13, contrast(body) if not mover else edge)
    c.line(6, 14, 12, 14, contrast(body) if not mover else edge)


def bin_(c, fill, mover=False):
    edge = GREY if mover else BLACK
    body = LIGHT if mover else fill
    tray = [(1, 7), (23, 7), (20, 22), (4, 22)]
    c.polygon(tray, body)
    c.outline(tray, edge)
    c.fill(2, 7, 22, 9, LIGHT if mover else shade(fill, 0.6))
    c.line(1, 7, 23, 7, edge)
    c.line(2, 9, 22, 9, edge)
    c.fill(9, 13, 15, 15, WHITE)
    c.frame(9, 13, 15, 15, edge)


def disk35(c, fill, mover=False):
    edge = GREY if mover else BLACK
    body = LIGHT if mover else (120, 128, 144)
    label = LIGHT if mover else fill
    outline = [(1, 1), (21, 1), (23, 3), (23, 23), (1, 23)]
    c.polygon(outline, body)
    c.outline(outline, edge)
    c.fill(6, 2, 17, 9, GREY if mover else METAL)
    c.frame(6, 2, 17, 9, edge)
    c.fill(12, 3, 14, 8, body)
    c.fill(4, 13, 20, 22, label)
    c.frame(4, 13, 20, 22, edge, dashed=mover)
    for y in (16, 19):
        c.line(6, y, 18, y, contrast(label) if not mover else edge)


def disk525(c, fill, mover=False):
    edge = GREY if mover else BLACK
    body = LIGHT if mover else (104, 104, 104)
    label = LIGHT if mover else fill
    c.fill(1, 1, 23, 23, body)
    c.frame(1, 1, 23, 23, edge, dashed=mover)
    c.fill(3, 2, 21, 6, label)
    c.frame(3, 2, 21, 6, edge)
    c.disc(12, 13, 4, WHITE)
    c.ring(12, 13, 4, edge)
    c.disc(12, 13, 1, body)
    c.fill(10, 18, 14, 22, WHITE)
    c.frame(10, 18, 14, 22, edge)


def shade(colour, factor):
    return tuple(max(0, min(255, int(v * factor))) for v in colour)


def arrow(c):
    """A black arrow at the lower right: the repository is moving."""
    c.fill(13, 17, 19, 19, BLACK)
    c.polygon([(19, 14), (24, 18), (19, 22)], BLACK)


def write_bmp(path, canvas):
    row_size = (canvas.width * 3 + 3) & ~3
    image_size = row_size * canvas.height
    header = b"BM" + struct.pack("<IHHI", 14 + 40 + image_size, 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, image_size, 2835, 2835, 0, 0)
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        row = b"".join(bytes((b, g, r)) for (r, g, b) in canvas.pixels[y])
        rows.append(row + b"\0" * (row_size - len(row)))
    with open(path, "wb") as out:
        out.write(header + info + b"".join(rows))


def icon_image(canvas, transparent):
    """The BITMAPINFOHEADER, 32-bit pixels and the AND mask of an icon entry."""
    w, h = canvas.width, canvas.height
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = []
    mask_rows = []
    mask_row_size = ((w + 31) // 32) * 4
    for y in range(h - 1, -1, -1):
        bits = 0
        row_bits = bytearray(mask_row_size)
        for x, (r, g, b) in enumerate(canvas.pixels[y]):
            clear = transparent(x, y)
            pixels.append(bytes((b, g, r, 0 if clear else 255)))
            if clear:
                row_bits[x // 8] |= 0x80 >> (x % 8)
        mask_rows.append(bytes(row_bits))
    return info + b"".join(pixels) + b"".join(mask_rows)


def write_icon(path, canvas, transparent, kind=1, hot_spot=(0, 0)):
    """An ICO (kind 1) or CUR (kind 2) file with one 32-bit picture."""
    data = icon_image(canvas, transparent)
    planes_or_x, bits_or_y = (1, 32) if kind == 1 else hot_spot
    directory = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", canvas.width, canvas.height, 0, 0, planes_or_x, bits_or_y, len(data), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + entry + data)


def main_icon():
    """Diskwright's icon: a carton with a 3.5-inch and a 5.25-inch disk in it."""
    c = Canvas(32, 32, WHITE)
    blue = (24, 80, 232)
    red = (216, 24, 24)
    # the 5.25-inch disk standing at the back
    c.fill(12, 1, 30, 19, (56, 56, 56))
    c.frame(12, 1, 30, 19)
    c.fill(14, 2, 28, 5, red)
    c.disc(21, 11, 3, WHITE)
    c.ring(21, 11, 3)
    # the 3.5-inch disk in front of it
    c.fill(2, 6, 17, 21, (64, 64, 64))
    c.frame(2, 6, 17, 21)
    c.fill(6, 7, 13, 11, METAL)
    c.frame(6, 7, 13, 11)
    c.fill(4, 14, 15, 20, blue)
    # the carton
    front = [(1, 18), (31, 18), (29, 31), (3, 31)]
    c.polygon(front, (200, 160, 96))
    c.outline(front)
    c.line(10, 24, 22, 24)
    return c


def outside(canvas):
    """The white pixels reachable from the border: the icon's transparent part."""
    seen = set()
    todo = [(x, y) for x in range(canvas.width) for y in (0, canvas.height - 1)]
    todo += [(x, y) for y in range(canvas.height) for x in (0, canvas.width - 1)]
    while todo:
        x, y = todo.pop()
        if (x, y) in seen or not (0 <= x < canvas.width and 0 <= y < canvas.height):
            continue
        if canvas.pixels[y][x] != WHITE:
            continue
        seen.add((x, y))
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    return seen


def cross_cursor():
    """A thin cross with a gap at its centre, the hot spot."""
    c = Canvas(32, 32, BLACK)
    marks = set()
    for d in range(2, 12):
        for (x, y) in ((15 - d, 15), (15 + d, 15), (15, 15 - d), (15, 15 + d)):
            marks.add((x, y))
    for (x, y) in marks:
        c.put(x, y, BLACK)
    outline = set()
    for (x, y) in marks:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (x + dx, y + dy) not in marks:
                    outline.add((x + dx, y + dy))
    for (x, y) in outline:
        c.put(x, y, WHITE)
    shown = marks | outline
    return c, (lambda x, y: (x, y) not in shown)


def main():
    drawings = [("LIB", library), ("BOX", box), ("BIN", bin_)]
    for prefix, draw in drawings:
        for name, fill in COLOURS:
            c = Canvas()
            draw(c, fill)
            write_bmp(f"{prefix.lower()}{name.lower()}.bmp", c)
    for suffix, draw in (("3", disk35), ("5", disk525)):
        for name, fill in COLOURS:
            c = Canvas()
            draw(c, fill)
            write_bmp(f"vol{name.lower()}{suffix}.bmp", c)
    for file_name, draw in (("boxmover.bmp", box), ("binmover.bmp", bin_), ("volmover3.bmp", disk35),
                            ("volmover5.bmp", disk525)):
        c = Canvas()
        draw(c, None, mover=True)
        arrow(c)
        write_bmp(file_name, c)
    icon = main_icon()
    background = outside(icon)
    write_icon("aaadwicon.ico", icon, lambda x, y: (x, y) in background)
    cursor, transparent = cross_cursor()
    write_icon("dwcross.cur", cursor, transparent, kind=2, hot_spot=(15, 15))


if __name__ == "__main__":
    main()
