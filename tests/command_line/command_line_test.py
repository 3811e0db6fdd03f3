"""diskwright export and find, run as a user runs them, on a catalogue this
test writes itself (test_catalogue.py): the exports read back with Python's
csv and json modules, the exit statuses, a damaged DWFILES.DAT, and that
nothing in the start directory changes.

    python3 command_line_test.py PATH/TO/diskwright
"""

import csv
import fcntl
import io
import json
import os
import stat
import subprocess
import sys
import tempfile
import unittest

import test_catalogue

PROGRAM = None


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="dw-command-line-")
        self.home = self.folder.name
        self.expected = test_catalogue.build(self.home)

    def tearDown(self):
        self.folder.cleanup()

    def run_program(self, *arguments, home=None, cwd=None):
        environment = dict(os.environ)
        environment.pop("DW_SCRIPT", None)
        if home is not None or cwd is None:
            environment["DW_HOME"] = home if home is not None else self.home
        else:
            environment.pop("DW_HOME", None)
        return subprocess.run([PROGRAM, *arguments], capture_output=True, env=environment, cwd=cwd, timeout=60)

    def snapshot(self):
        state = {}
        for name in sorted(os.listdir(self.home)):
            path = os.path.join(self.home, name)
            with open(path, "rb") as handle:
                state[name] = (handle.read(), os.stat(path).st_mtime_ns)
        return state

    # ---- exports ---------------------------------------------------------

    def test_csv_export_reads_back_as_the_catalogue(self):
        result = self.run_program("export", "--format", "csv")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"")
        self.assertIn(b"\r\n", result.stdout)
        rows = list(csv.reader(io.StringIO(result.stdout.decode("utf-8"), newline="")))
        self.assertEqual(rows[0], test_catalogue.CSV_HEADER)
        self.assertEqual(rows[1:], test_catalogue.csv_rows(self.expected))

    def test_json_export_nests_the_catalogue(self):
        result = self.run_program("export", "--format=json")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(json.loads(result.stdout.decode("utf-8")), {"libraries": self.expected})

    def test_place_narrows_the_export_to_one_level(self):
        cases = [
            ("Library One", [self.expected[1]]),
            ("library one/BOX B", [dict(self.expected[1], boxes=[self.expected[1]["boxes"][1]])]),
            ("Bücher/Kästen/Fächer/Überall", [self.expected[0] | {"boxes": [self.expected[0]["boxes"][0]]}]),
            ('Library One/Box "quoted"/Bin, with comma/Empty', None),
        ]
        for place, libraries in cases:
            with self.subTest(place=place):
                result = self.run_program("export", "--format", "json", "--place", place)
                self.assertEqual(result.returncode, 0, result.stderr)
                exported = json.loads(result.stdout)["libraries"]
                if libraries is None:
                    disks = exported[0]["boxes"][0]["bins"][0]["disks"]
                    self.assertEqual([d["name"] for d in disks], ["Empty"])
                    self.assertEqual(disks[0]["files"], [])
                else:
                    self.assertEqual(exported, libraries)

    def test_output_file_gets_the_export_and_nothing_is_left_beside_it(self):
        out = tempfile.TemporaryDirectory(prefix="dw-export-out-")
        self.addCleanup(out.cleanup)
        target = os.path.join(out.name, "catalogue.csv")
        with open(target, "w") as old:
            old.write("an earlier export")
        result = self.run_program("export", "--format", "csv", "--output", target)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, b"")
        with open(target, newline="", encoding="utf-8") as handle:
            self.assertEqual(list(csv.reader(handle))[1:], test_catalogue.csv_rows(self.expected))
        self.assertEqual(os.listdir(out.name), ["catalogue.csv"])

        # A link to a file: the file gets the export, the link stays a link.
        real = os.path.join(out.name, "real.json")
        link = os.path.join(out.name, "link.json")
        with open(real, "w") as old:
            old.write("old")
        os.symlink(real, link)
        result = self.run_program("export", "--format", "json", "--output", link)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.islink(link))
        with open(real, encoding="utf-8") as handle:
            self.assertEqual(json.load(handle), {"libraries": self.expected})

        # A pipe is written to as it is, never replaced by a file.
        fifo = os.path.join(out.name, "pipe")
        os.mkfifo(fifo)
        reader = subprocess.Popen(["cat", fifo], stdout=subprocess.PIPE)
        result = self.run_program("find", "needle", "--output", fifo)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(b"NEEDLE.BIN", reader.communicate(timeout=30)[0])
        self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))
        os.unlink(fifo)
        os.unlink(link)
        os.unlink(real)

        unwritable = os.path.join(out.name, "no-such-folder", "x.csv")
        result = self.run_program("export", "--format", "csv", "--output", unwritable)
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"Unable to write", result.stderr)

    def test_page_is_self_contained(self):
        result = self.run_program("export", "--format", "html")
        self.assertEqual(result.returncode, 0, result.stderr)
        page = result.stdout.decode("utf-8")
        self.assertTrue(page.startswith("<!DOCTYPE html>"))
        for outside in ("src=", "href=", "@import", "url(", "http:", "https:"):
            self.assertNotIn(outside, page)
        # The data stands in a script element: no text of the catalogue may end it.
        self.assertEqual(page.count("</script>"), 2)
        start = page.index('<script type="application/json" id="catalogue">') + len(
            '<script type="application/json" id="catalogue">')
        data = json.loads(page[start:page.index("</script>", start)])
        self.assertEqual([library[0] for library in data], ["Bücher", "Library One"])
        self.assertEqual(data[1][2][0][2][0][2][0][6][3][5], 'say "hi", then\r\nleave')

    # ---- find ------------------------------------------------------------

    def test_find_lists_matches_in_name_order_with_their_place(self):
        result = self.run_program("find", ".txt")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.decode("utf-8").splitlines(), [
            "Library One/Box \"quoted\"/Bin, with comma/Alpha\t\\DOCS\\OLD\\A.TXT\t1\t",
            "Library One/Box \"quoted\"/Bin, with comma/Alpha\t\\README.TXT\t2048\t1993-01-01T12:00:00",
            "\t\\STRAY.TXT\t2\t1990-01-01T12:00:00",
            "Library One/Box \"quoted\"/Bin, with comma/Alpha\t\\DOCS\\ZETA.TXT\t10\t1993-01-05T14:30:02",
            "Bücher/Kästen/Fächer/Überall\t\\ÉTÉ.TXT\t77\t1995-07-14T12:00:00",
        ])

    def test_find_criteria_and_exit_statuses(self):
        cases = [
            (["find", "needle"], 0, ["NEEDLE.BIN"]),
            (["find", "t\u00e9"], 1, []),  # é is no letter the search folds: the name holds É
            (["find", "\u00c9t\u00c9"], 0, ["ÉTÉ.TXT"]),
            (["find", "--label", "alp"], 0, ["A.TXT", "ALPHA.DOC", "docs", "README.TXT", "ZETA.TXT"]),
            (["find", "doc", "--label", "loan"], 0, ["LETTER.DOC"]),
            (["find", "--date", "01/01/1993"], 0, ["docs", "README.TXT"]),
            (["find", "--after", "1995-07-14"], 0, ["NEEDLE.BIN"]),
            (["find", "--before", "01/01/1993", "--label", "a"], 0, ["A.TXT", "LETTER.DOC"]),
            (["find", "oldnote"], 1, []),
            (["find", "gone"], 1, []),
            (["find", "nothing-like-it"], 1, []),
            (["find", "\u20ac"], 1, []),
            (["find"], 2, None),
            (["find", "x", "--date", "02/30/1993"], 2, None),
            (["find", "x", "--date", "01/01/1993", "--after", "01/01/1993"], 2, None),
            (["find", "x", "--label"], 2, None),
            (["find", "x", "--place", "Library One"], 2, None),
            (["find", "x", "y"], 2, None),
            (["export"], 2, None),
            (["export", "--format", "xml"], 2, None),
            (["export", "--format", "csv", "--place", "Library One/No Such Box"], 2, None),
            (["export", "--format", "csv", "--place", "a/b/c/d/e"], 2, None),
            (["frobnicate"], 2, None),
        ]
        for arguments, status, names in cases:
            with self.subTest(arguments=arguments):
                result = self.run_program(*arguments, "--format", "json") if status == 0 else self.run_program(*arguments)
                self.assertEqual(result.returncode, status, result.stderr)
                if status == 2:
                    self.assertEqual(result.stdout, b"")
                    self.assertTrue(result.stderr.startswith(b"diskwright: "), result.stderr)
                elif status == 0:
                    self.assertEqual([row["name"] for row in json.loads(result.stdout)], names)

    def test_messages_of_errors(self):
        cases = [
            (["find", "x", "--date", "02/30/1993"], "February has no more than 29 days."),
            (["find", "x", "--date", "13/01/1993"], "Month must be numeric in the range 1 to 12."),
            (["export", "--format", "csv", "--place", "Library One/No Such Box"],
             'There is no "No Such Box" in the catalogue.'),
            (["frobnicate"], "Unknown command or option: frobnicate. Try diskwright --help."),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                self.assertEqual(self.run_program(*arguments).stderr.decode("utf-8"), "diskwright: " + message + "\n")

    def test_find_csv_has_the_export_rows(self):
        result = self.run_program("find", "letter", "--format", "csv")
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = list(csv.reader(io.StringIO(result.stdout.decode("utf-8"), newline="")))
        self.assertEqual(rows, [test_catalogue.CSV_HEADER,
                                [row for row in test_catalogue.csv_rows(self.expected) if row[6] == "LETTER.DOC"][0]])

    def test_help_and_version(self):
        for arguments in (["--help"], ["-h"], ["find", "--help"]):
            with self.subTest(arguments=arguments):
                result = self.run_program(*arguments)
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith(b"Usage: diskwright"))
        result = self.run_program("--version")
        self.assertEqual(result.returncode, 0)
        self.assertRegex(result.stdout.decode(), r"^Diskwright \d+\.\d+\n$")

    # ---- the start directory ----------------------------------------------

    def test_start_directory_is_dw_home_else_the_current_directory(self):
        result = self.run_program("find", "needle", cwd=self.home)
        self.assertEqual(result.returncode, 0, result.stderr)
        elsewhere = tempfile.TemporaryDirectory(prefix="dw-empty-")
        self.addCleanup(elsewhere.cleanup)
        result = self.run_program("find", "needle", home=elsewhere.name)
        self.assertEqual(result.returncode, 2)
        self.assertIn(b"Unable to read " + os.path.join(elsewhere.name, "DWLIB.DAT").encode(), result.stderr)
        self.assertEqual(os.listdir(elsewhere.name), [])

    def test_reads_without_changing_anything_or_waiting_for_the_program(self):
        before = self.snapshot()
        lock_path = os.path.join(tempfile.gettempdir(), "dw-command-line-test.lock")
        with open(lock_path, "w") as lock:
            # The program's instance lock held, as by a running program.
            fcntl.flock(lock, fcntl.LOCK_EX)
            environment_lock = os.environ.get("DW_INSTANCE_LOCK")
            os.environ["DW_INSTANCE_LOCK"] = lock_path
            try:
                for arguments in (["export", "--format", "csv"], ["export", "--format", "html"], ["find", "a"]):
                    self.assertEqual(self.run_program(*arguments).returncode, 0)
            finally:
                if environment_lock is None:
                    del os.environ["DW_INSTANCE_LOCK"]
                else:
                    os.environ["DW_INSTANCE_LOCK"] = environment_lock
        os.unlink(lock_path)
        self.assertEqual(self.snapshot(), before)

    def test_damaged_file_is_reported_and_the_readable_records_are_used(self):
        path = os.path.join(self.home, "DWFILES.DAT")
        with open(path, "r+b") as handle:
            # README.TXT, the second record, overwritten by bytes of no record;
            # half a record at the end.
            handle.seek(164)
            handle.write(b"\xff" * 164)
            handle.seek(0, os.SEEK_END)
            handle.write(b"\xd0\x07" + b"\0" * 80)
        before = self.snapshot()
        message = ("diskwright: DWFILES.DAT is damaged from byte 164 on: what lies there cannot be read as "
                   "records. Only the records that can be read are used.\n")
        result = self.run_program("export", "--format", "csv")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr.decode(), message)
        rows = list(csv.reader(io.StringIO(result.stdout.decode("utf-8"), newline="")))[1:]
        expected = [row for row in test_catalogue.csv_rows(self.expected) if row[6] != "README.TXT"]
        self.assertEqual(rows, expected)

        result = self.run_program("find", "needle")
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stderr.decode(), message)
        self.assertIn("NEEDLE.BIN", result.stdout.decode())
        self.assertEqual(self.snapshot(), before)

    def test_damaged_disk_file_names_its_byte(self):
        with open(os.path.join(self.home, "DWVOL.DAT"), "ab") as handle:
            handle.write(b"\x01\x02\x03")
        result = self.run_program("find", "needle")
        self.assertEqual(result.returncode, 0)
        self.assertIn(b"DWVOL.DAT is damaged from byte " + str(6 * 129).encode() + b" on", result.stderr)


    # ---- unlucky and hostile input -----------------------------------------

    def test_a_data_file_that_is_no_plain_file_is_refused_at_once(self):
        box = os.path.join(self.home, "DWBOX.DAT")
        os.unlink(box)
        os.mkfifo(box)
        # A pipe nobody writes to: opening it must not wait for a writer.
        result = self.run_program("find", "needle")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stderr.decode(), "diskwright: Unable to read %s: not a regular file\n" % box)

    def test_output_through_a_link_to_a_file_not_yet_made_makes_that_file(self):
        out = tempfile.TemporaryDirectory(prefix="dw-export-out-")
        self.addCleanup(out.cleanup)
        real = os.path.join(out.name, "later", "catalogue.csv")
        os.mkdir(os.path.dirname(real))
        link = os.path.join(out.name, "link.csv")
        os.symlink(os.path.join("later", "catalogue.csv"), link)
        result = self.run_program("export", "--format", "csv", "--output", link)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.islink(link))
        with open(real, newline="", encoding="utf-8") as handle:
            self.assertEqual(list(csv.reader(handle))[1:], test_catalogue.csv_rows(self.expected))
        self.assertEqual(sorted(os.listdir(out.name)), ["later", "link.csv"])

    def test_output_never_replaces_a_data_file_it_reads(self):
        before = self.snapshot()
        elsewhere = tempfile.TemporaryDirectory(prefix="dw-elsewhere-")
        self.addCleanup(elsewhere.cleanup)
        link = os.path.join(elsewhere.name, "catalogue.csv")
        os.symlink(os.path.join(self.home, "DWFILES.DAT"), link)
        for output, cwd in ((os.path.join(self.home, "DWVOL.DAT"), None), ("DWFILES.DAT", self.home), (link, None)):
            with self.subTest(output=output):
                environment = dict(os.environ, DW_HOME=self.home)
                result = subprocess.run([PROGRAM, "export", "--format", "csv", "--output", output],
                                        capture_output=True, env=environment, cwd=cwd, timeout=60)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(), "diskwright: Unable to write %s: it is a data file of "
                                 "the catalogue.\n" % output)
        self.assertEqual(self.snapshot(), before)

    def test_an_empty_output_name_is_refused(self):
        result = self.run_program("export", "--format", "csv", "--output=")
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.decode(), "diskwright: --output needs a value.\n")

    def test_found_lines_show_control_characters_of_names_as_question_marks(self):
        path = os.path.join(self.home, "DWFILES.DAT")
        with open(path, "r+b") as handle:
            # NEEDLE.BIN (the tenth record) renamed with a line break and an
            # escape sequence in its name.
            handle.seek(9 * 164 + 23 + 68)
            handle.write(b"NEE\nD\x1b[2J\x7f\0")
        result = self.run_program("find", "nee")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.decode("utf-8"),
                         "Library One/box b/Bin 2/Last Disk\t\\DEEP\\ER\\NEE?D?[2J?\t4096\t1999-12-31T23:59:58\n")
        # The data formats keep the name as it is.
        rows = list(csv.reader(io.StringIO(self.run_program("find", "nee", "--format", "csv").stdout.decode(),
                                           newline="")))
        self.assertEqual(rows[1][6], "NEE\nD\x1b[2J\x7f")


    def test_a_date_no_calendar_has_is_left_empty(self):
        cases = [((1992, 2, 29), "1992-02-29T12:00:00"), ((2000, 2, 29), "2000-02-29T12:00:00"),
                 ((1993, 2, 29), ""), ((2100, 2, 29), ""), ((1993, 4, 31), ""), ((1993, 12, 31), "1993-12-31T12:00:00")]
        for date, shown in cases:
            with self.subTest(date=date):
                with open(os.path.join(self.home, "DWFILES.DAT"), "r+b") as handle:
                    # README.TXT, the second record.
                    handle.seek(164 + 23 + 68 + 13 + 4 + 51)
                    handle.write(test_catalogue.packed(*date).to_bytes(4, "little"))
                result = self.run_program("find", "readme", "--format", "csv")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(list(csv.reader(io.StringIO(result.stdout.decode(), newline="")))[1][8], shown)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
