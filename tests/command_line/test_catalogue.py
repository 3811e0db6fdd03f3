"""A catalogue written byte by byte from the record layouts, without the
program, and what an export of it must show. Texts are given as Python
strings and stored in code page 437, so the exports' UTF-8 is checked
against Python's own codec.

    Bücher ("Kästen und Kisten")            Library One
      Kästen                                 Box "quoted"
        Fächer                                 Bin, with comma
          Überall  ÜBERALL  (files)              Alpha     ALPHA   (files, scattered)
                                                 Empty     EMPTY   (no files)
                                                 Loaned    LOANED  (mailed, files)
      Zebra (box without bins)               box b  (lower case sorts with B)
                                               Bin 2
                                                 Last Disk LASTDISK (files)

and, deleted: the library Old Library with its box, the disk Gone (with a
file), the file OLDNOTE.TXT of Alpha; the file STRAY.TXT of no disk.
"""

import os
import struct

LIB, BOX, BIN, VOL, FILES = "DWLIB.DAT", "DWBOX.DAT", "DWBIN.DAT", "DWVOL.DAT", "DWFILES.DAT"
ACTIVE, MAILED, DELETED = 0, 1, 2


def text(value, width):
    data = value.encode("cp437")
    assert len(data) < width, value
    return data + b"\0" * (width - len(data))


def head(type_id, identifier, level, status, position, name, comment, colour=0):
    return (struct.pack("<HiBBi", type_id, identifier, level, status, position) + text(name, 21) +
            text(comment, 51) + bytes([colour]))


def packed(year, month, day, hour=12, minute=0, second=0):
    return ((((year - 1980) << 9) | (month << 5) | day) << 16) | (hour << 11) | (minute << 5) | (second // 2)


class Catalogue:
    def __init__(self):
        self.records = {LIB: [], BOX: [], BIN: [], VOL: [], FILES: []}

    def _position(self, name, length):
        return len(self.records[name]) * length

    def library(self, identifier, name, comment="", status=ACTIVE):
        self.records[LIB].append(head(1000, identifier, 1, status, self._position(LIB, 85), name, comment))

    def box(self, identifier, library, name, comment="", status=ACTIVE):
        self.records[BOX].append(head(1200, identifier, 2, status, self._position(BOX, 93), name, comment) +
                                 struct.pack("<iHH", library, 0, 0))

    def bin(self, identifier, library, box, name, comment="", status=ACTIVE):
        self.records[BIN].append(head(1400, identifier, 3, status, self._position(BIN, 95), name, comment) +
                                 struct.pack("<iiH", library, box, 0))

    def disk(self, identifier, library, box, bin_, name, label, comment="", status=ACTIVE, free=1000):
        self.records[VOL].append(head(1800, identifier, 4, status, self._position(VOL, 129), name, comment) +
                                 struct.pack("<iiiiiB", library, box, bin_, 1457664, free, 3) + text(label, 12) +
                                 struct.pack("<ii", 0, -1) + b"A\0" + bytes([1]))

    def file(self, disk, directory, name, size, date, attributes=0x20, comment="", status=ACTIVE, ancestors=(0, 0, 0)):
        position = self._position(FILES, 164)
        self.records[FILES].append(struct.pack("<HiiiiiB", 2000, *ancestors, disk, position, status) +
                                   text(directory, 68) + text(name, 13) + struct.pack("<i", size) +
                                   text(comment, 51) + struct.pack("<IB", date, attributes))

    def write(self, folder):
        for name, records in self.records.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(b"".join(records))


def build(folder):
    """Writes the catalogue into `folder`; returns the export it must give:
    a list of libraries as nested dictionaries in the tree's order."""
    c = Catalogue()
    c.library(0, "Library One", "Programs, papers")
    c.library(1, "Old Library", "gone", status=DELETED)
    c.library(2, "Bücher", "Kästen und Kisten")
    c.box(0, 0, 'Box "quoted"', "a \"box\"")
    c.box(1, 1, "Limbo", status=DELETED)
    c.box(2, 2, "Kästen")
    c.box(3, 0, "box b")
    c.box(4, 2, "Zebra", "no bins")
    c.bin(0, 0, 0, "Bin, with comma", "comma, here")
    c.bin(1, 2, 2, "Fächer")
    c.bin(2, 0, 3, "Bin 2")
    c.disk(0, 0, 0, 0, "Alpha", "ALPHA", "first, disk")
    c.disk(1, 0, 0, 0, "Empty", "EMPTY")
    c.disk(2, 0, 0, 0, "Loaned", "LOANED", status=MAILED)
    c.disk(3, 0, 0, 0, "Gone", "GONE", status=DELETED)
    c.disk(4, 2, 2, 1, "Überall", "\u00dcBERALL")
    c.disk(5, 0, 3, 2, "Last Disk", "LASTDISK")
    # Alpha's files lie in two runs with other disks' records between them,
    # in an order that is not the list's.
    c.file(0, " :\\DOCS", "ZETA.TXT", 10, packed(1993, 1, 5, 14, 30, 2), comment='say "hi", then\r\nleave')
    c.file(0, " :\\", "README.TXT", 2048, packed(1993, 1, 1), attributes=0x21, comment="read me, first")
    c.file(2, " :\\", "LETTER.DOC", 300, packed(1992, 12, 31), comment="line one\nline two")
    c.file(3, " :\\", "GONE.TXT", 1, packed(1990, 1, 1), status=DELETED)
    # A file of no disk in the catalogue: the search lists it without a disk.
    c.file(99, " :\\", "STRAY.TXT", 2, packed(1990, 1, 1))
    c.file(4, " :\\", "\u00c9T\u00c9.TXT", 77, packed(1995, 7, 14), comment="Caf\u00e9 \u00e0 Z\u00fcrich")
    c.file(0, " :\\", "OLDNOTE.TXT", 5, packed(1991, 3, 3), status=DELETED)
    c.file(0, " :\\DOCS", "ALPHA.DOC", 20, packed(1994, 2, 28), attributes=0x01)
    c.file(0, " :\\", "docs", 0, packed(1993, 1, 1), attributes=0x10)
    c.file(5, " :\\DEEP\\ER", "NEEDLE.BIN", 4096, packed(1999, 12, 31, 23, 59, 58), attributes=0x27)
    c.file(0, " :\\DOCS\\OLD", "A.TXT", 1, 0)
    c.write(folder)

    def f(directory, name, size, date, attributes, comment=""):
        return {"directory": directory, "name": name, "size": size, "date": date, "attributes": attributes,
                "comment": comment}

    def disk(name, label, files, comment="", mailed=False):
        return {"name": name, "comment": comment, "label": label, "capacity": 1457664, "free": 1000,
                "mailed": mailed, "files": files}

    return [
        {"name": "Bücher", "comment": "Kästen und Kisten", "boxes": [
            {"name": "Kästen", "comment": "", "bins": [
                {"name": "Fächer", "comment": "", "disks": [
                    disk("Überall", "ÜBERALL", [f("\\", "ÉTÉ.TXT", 77, "1995-07-14T12:00:00", "A", "Café à Zürich")]),
                ]},
            ]},
            {"name": "Zebra", "comment": "no bins", "bins": []},
        ]},
        {"name": "Library One", "comment": "Programs, papers", "boxes": [
            {"name": 'Box "quoted"', "comment": 'a "box"', "bins": [
                {"name": "Bin, with comma", "comment": "comma, here", "disks": [
                    disk("Alpha", "ALPHA", [
                        f("\\", "docs", 0, "1993-01-01T12:00:00", "D"),
                        f("\\", "README.TXT", 2048, "1993-01-01T12:00:00", "RA", "read me, first"),
                        f("\\DOCS", "ALPHA.DOC", 20, "1994-02-28T12:00:00", "R"),
                        f("\\DOCS", "ZETA.TXT", 10, "1993-01-05T14:30:02", "A", 'say "hi", then\r\nleave'),
                        f("\\DOCS\\OLD", "A.TXT", 1, None, "A"),
                    ], comment="first, disk"),
                    disk("Empty", "EMPTY", []),
                    disk("Loaned", "LOANED", [f("\\", "LETTER.DOC", 300, "1992-12-31T12:00:00", "A",
                                                  "line one\nline two")], mailed=True),
                ]},
            ]},
            {"name": "box b", "comment": "", "bins": [
                {"name": "Bin 2", "comment": "", "disks": [
                    disk("Last Disk", "LASTDISK", [f("\\DEEP\\ER", "NEEDLE.BIN", 4096, "1999-12-31T23:59:58",
                                                     "RHSA")]),
                ]},
            ]},
        ]},
    ]


CSV_HEADER = ["library", "box", "bin", "disk", "label", "directory", "name", "size", "date", "attributes", "comment"]


def csv_rows(libraries):
    """The rows a CSV export of these libraries must hold (without the header)."""
    rows = []
    for library in libraries:
        for box in library["boxes"]:
            for bin_ in box["bins"]:
                for disk in bin_["disks"]:
                    place = [library["name"], box["name"], bin_["name"], disk["name"], disk["label"]]
                    if not disk["files"]:
                        rows.append(place + [""] * 6)
                    for f in disk["files"]:
                        rows.append(place + [f["directory"], f["name"], str(f["size"]), f["date"] or "",
                                             f["attributes"], f["comment"]])
    return rows
