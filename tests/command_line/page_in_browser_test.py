"""The exported page opened from disk in a real browser (headless Chromium,
driven by chromedriver over the WebDriver protocol): the tree shows folded,
a library unfolds by its toggle, and the filter finds a file of the last
disk and unfolds the tree down to it, and markup in names and comments
shows as text and runs nothing.

    python3 page_in_browser_test.py PATH/TO/diskwright

Exits with 77 (skipped) when chromium or chromedriver is not on PATH.
"""

import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

import test_catalogue

PROGRAM = None
SKIPPED = 77
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebDriver:
    def __init__(self, driver, browser, profile):
        self.port = free_port()
        self.process = subprocess.Popen([driver, "--port=%d" % self.port], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        try:
            self.start_session(browser, profile)
        except BaseException:
            # A browser that never started leaves no chromedriver running after the test.
            self.process.kill()
            self.process.wait(timeout=30)
            raise

    def start_session(self, browser, profile):
        deadline = time.monotonic() + 30
        while True:
            try:
                if self.call("GET", "/status")["ready"]:
                    break
            except OSError:
                pass
            if time.monotonic() > deadline:
                raise RuntimeError("chromedriver did not start")
            time.sleep(0.1)
        arguments = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + profile]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        capabilities = {"browserName": "chrome", "goog:chromeOptions": {"binary": browser, "args": arguments}}
        self.session = self.call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})["sessionId"]

    def call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request("http://127.0.0.1:%d%s" % (self.port, path), data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as response:
                return json.loads(response.read())["value"]
        except urllib.error.HTTPError as error:
            # chromedriver says why in its answer (a browser that would not start, a missing element).
            answer = error.read().decode(errors="replace")
            try:
                answer = json.loads(answer)["value"]["message"]
            except (ValueError, KeyError, TypeError):
                pass
            raise RuntimeError("chromedriver refused %s %s (%d): %s" % (method, path, error.code, answer)) from None

    def command(self, method, path, body=None):
        return self.call(method, "/session/%s%s" % (self.session, path), body)

    def script(self, source, *arguments):
        return self.command("POST", "/execute/sync", {"script": source, "args": list(arguments)})

    def element(self, selector):
        return self.command("POST", "/element", {"using": "css selector", "value": selector})[ELEMENT]

    def close(self):
        try:
            self.command("DELETE", "")
        finally:
            self.process.terminate()
            self.process.wait(timeout=30)


# What the page shows: every drawn node with its kind, name, whether it is
# unfolded, and the names of the nodes around it; every drawn file row.
SHOWN = """
const nodes = [...document.querySelectorAll('[data-kind]')].filter(e => e.dataset.kind !== 'file');
const path = e => { const names = []; for (let n = e; n; n = n.parentElement) {
  if (n.dataset && n.dataset.kind && n.dataset.kind !== 'file') names.unshift(n.querySelector(':scope > .line > .name').textContent); }
  return names; };
return {
  nodes: nodes.map(e => ({kind: e.dataset.kind, path: path(e),
                          open: e.querySelector(':scope > .line > .toggle').getAttribute('aria-expanded') === 'true'})),
  files: [...document.querySelectorAll('[data-kind=file]')].map(e => ({path: path(e),
          text: e.querySelector('.path').textContent, match: e.classList.contains('match'),
          visible: e.getBoundingClientRect().height > 0})),
  count: document.getElementById('count').textContent };
"""


class PageInBrowserTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="dw-page-")
        home = os.path.join(cls.folder.name, "home")
        os.mkdir(home)
        test_catalogue.build(home)
        cls.page = os.path.join(cls.folder.name, "catalogue.html")
        environment = dict(os.environ, DW_HOME=home)
        subprocess.run([PROGRAM, "export", "--format", "html", "--output", cls.page], env=environment, check=True,
                       timeout=60)
        profile = os.path.join(cls.folder.name, "profile")
        os.mkdir(profile)
        cls.browser = WebDriver(shutil.which("chromedriver"), shutil.which("chromium"), profile)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.folder.cleanup()

    def setUp(self):
        self.browser.command("POST", "/url", {"url": "file://" + self.page})

    def shown(self):
        return self.browser.script(SHOWN)

    def wait_for(self, condition):
        deadline = time.monotonic() + 20
        while True:
            shown = self.shown()
            if condition(shown) or time.monotonic() > deadline:
                return shown
            time.sleep(0.05)

    def test_tree_shows_folded_and_a_library_unfolds(self):
        shown = self.shown()
        self.assertEqual([(n["kind"], n["path"], n["open"]) for n in shown["nodes"]],
                         [("library", ["Bücher"], False), ("library", ["Library One"], False)])
        self.assertEqual(shown["files"], [])
        self.browser.script("document.querySelectorAll('.library > .line > .toggle')[1].click();")
        shown = self.shown()
        self.assertIn(("box", ["Library One", "box b"], False),
                      [(n["kind"], n["path"], n["open"]) for n in shown["nodes"]])

    def test_filter_finds_a_file_of_the_last_disk_and_unfolds_to_it(self):
        filter_box = self.browser.element("#filter")
        self.browser.command("POST", "/element/%s/value" % filter_box, {"text": "needle"})
        shown = self.wait_for(lambda s: s["files"])
        self.assertEqual(shown["files"], [{"path": ["Library One", "box b", "Bin 2", "Last Disk"],
                                           "text": "\\DEEP\\ER\\NEEDLE.BIN", "match": True, "visible": True}])
        self.assertEqual([(n["kind"], n["path"], n["open"]) for n in shown["nodes"]], [
            ("library", ["Library One"], True),
            ("box", ["Library One", "box b"], True),
            ("bin", ["Library One", "box b", "Bin 2"], True),
            ("disk", ["Library One", "box b", "Bin 2", "Last Disk"], True),
        ])
        self.assertEqual(shown["count"], "1 found")

        # Emptied, the filter gives the folded tree back.
        self.browser.script("const f = document.getElementById('filter'); f.value = '';"
                            "f.dispatchEvent(new Event('input'));")
        shown = self.wait_for(lambda s: len(s["nodes"]) == 2)
        self.assertEqual([n["path"] for n in shown["nodes"]], [["Bücher"], ["Library One"]])

    def test_filter_finds_code_page_names_and_comments(self):
        self.browser.script("const f = document.getElementById('filter'); f.value = 'zürich';"
                            "f.dispatchEvent(new Event('input'));")
        shown = self.wait_for(lambda s: s["files"])
        self.assertEqual([(f["path"][-1], f["text"]) for f in shown["files"]], [("Überall", "\\ÉTÉ.TXT")])

    def test_markup_in_names_and_comments_shows_as_text_and_runs_nothing(self):
        home = os.path.join(self.folder.name, "hostile")
        os.mkdir(home)
        c = test_catalogue.Catalogue()
        texts = ["</script><b>x", '<img src=x onerror="window.ran=1">', "<!--", "-->", "<script>",
                 "</script><!--", "<!--<script>", "--><svg onload=window.ran=2>", "</SCRIPT>",
                 "</script><script>window.ran=3</script>"]
        c.library(0, texts[0], texts[1])
        c.box(0, 0, texts[2], texts[3])
        c.bin(0, 0, 0, texts[4], texts[5])
        c.disk(0, 0, 0, 0, texts[6], texts[8], texts[7])
        c.file(0, " :\\<X>", "A&B.<S>", 1, test_catalogue.packed(1993, 1, 1), comment=texts[9])
        c.write(home)
        page = os.path.join(self.folder.name, "hostile.html")
        subprocess.run([PROGRAM, "export", "--format", "html", "--output", page], env=dict(os.environ, DW_HOME=home),
                       check=True, timeout=60)
        self.browser.command("POST", "/url", {"url": "file://" + page})
        for _ in range(4):
            self.browser.script("document.querySelectorAll('.toggle[aria-expanded=false]').forEach(t => t.click());")
        shown = self.browser.script(
            "return {ran: window.ran === undefined ? null : window.ran, scripts: document.scripts.length,"
            " markup: document.querySelectorAll('main img, main svg, main b, main script').length,"
            " texts: [...document.querySelectorAll('main .name, main .comment, main .label, main .path')]"
            ".map(e => e.textContent)};")
        self.assertEqual((shown["ran"], shown["scripts"], shown["markup"]), (None, 2, 0))
        self.assertEqual(sorted(shown["texts"]), sorted(texts + ["\\<X>\\A&B.<S>"]))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    missing = [tool for tool in ("chromium", "chromedriver") if not shutil.which(tool)]
    if missing:
        print("skipped: %s not on PATH (scripts/install-deps.sh installs them)" % " and ".join(missing))
        sys.exit(SKIPPED)
    unittest.main(verbosity=1)
