/*
 * Two string constants enclose the catalogue's JSON to make one page that needs no other files.
 * The browser does not run the JSON block; the script in the tail parses it and builds page
 * elements from it as they are needed. showAll starts from the whole array, while showFound first
 * collects the indexes of what matches in nested Maps, and both draw through node and fill. The
 * style and the script depend on each other through class names and the aria-expanded attribute,
 * so a name changed in one constant has to be changed in the other.
 */
#pragma once
// The fixed parts of the exported page: its head with the style, and after
// the catalogue's data its script. The data is an array of libraries as
// html_writer.cpp lays it out. The script draws the libraries folded; a
// level's children are made when it is unfolded (a disk's files a thousand
// at a time), and the filter draws only the places of the files it finds
// (at most 500 of them), unfolded down to each.

#include <string_view>

namespace exporting {

// The text begins on the opening line so that the doctype comes first in the page. It ends inside
// an open script element: the data has to follow directly, and must not itself contain a closing
// script tag, which would end the block early. The ids catalogue, tree, filter and count are the
// ones the script looks up. The arrow of a toggle is drawn by the style from aria-expanded, so the
// script has only that attribute to switch. As a raw string, the constant passes backslashes such
// as those in the arrow codes through unchanged.
inline constexpr std::string_view PageHead = R"PAGE(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Diskwright">
<title>Diskwright catalogue</title>
<style>
body { font: 14px/1.4 system-ui, sans-serif; margin: 0; color: #111; background: #fff; }
header { position: sticky; top: 0; background: #eef1f5; padding: 8px 12px; border-bottom: 1px solid #ccd; display: flex; gap: 12px; align-items: center; }
h1 { font-size: 16px; margin: 0; }
#filter { flex: 0 1 24em; font: inherit; padding: 3px 6px; }
#count { color: #555; }
main { padding: 6px 12px; }
.children { margin-left: 1.4em; }
.line { white-space: nowrap; }
.toggle { border: 0; background: none; width: 1.4em; padding: 0; cursor: pointer; font: inherit; color: #345; }
.toggle::before { content: "\25B8"; }
.toggle[aria-expanded="true"]::before { content: "\25BE"; }
.name { cursor: pointer; font-weight: 600; }
.library > .line .name { color: #123c69; }
.label, .mailed, .comment, .attributes, .date, .size { margin-left: 1em; color: #555; }
.label { font-family: monospace; }
.mailed { color: #a33; }
.file { margin-left: 1.4em; white-space: nowrap; font-family: monospace; }
.file .comment { font-family: system-ui, sans-serif; }
.file.match .path { background: #ffe58a; }
.more { margin-left: 1.4em; }
.empty { margin-left: 1.4em; color: #777; font-style: italic; }
</style>
</head>
<body>
<header><h1>Diskwright catalogue</h1><input id="filter" type="search" placeholder="Filter by file name, comment, disk or label" aria-label="Filter" autofocus><span id="count"></span></header>
<main id="tree"></main>
<script type="application/json" id="catalogue">)PAGE";

// The closing tag ends the data block. The script reads items by position: 0 name, 1 comment, 2
// children; a disk has 2 label, 5 mailed, 6 files; a file has directory, name, size, date,
// attributes, comment. Texts go in through textContent, so names cannot become markup. Of 2500
// files 1000 are drawn, then the button offers "Show 1000 more of 1500". The index keeps five
// place numbers per file, so those of file 2 start at 10. In showFound disks come first and share
// the limit with files; a file found on a folded disk replaces that entry, unfolding it.
inline constexpr std::string_view PageTail = R"PAGE(</script>
<script>
(function () {
  "use strict";
  var data = JSON.parse(document.getElementById("catalogue").textContent);
  var tree = document.getElementById("tree");
  var filter = document.getElementById("filter");
  var count = document.getElementById("count");
  var KINDS = ["library", "box", "bin", "disk"];
  var FOUND_LIMIT = 500, FILES_AT_ONCE = 1000;

  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function childrenOf(level, item) { return level < 3 ? item[2] : item[6]; }
  // A filter's Map of children found, in the tree's order.
  function inOrder(map) { return Array.from(map.entries()).sort(function (a, b) { return a[0] - b[0]; }); }

  function fileRow(f, match) {
    var row = el("div", match ? "file match" : "file");
    row.dataset.kind = "file";
    row.appendChild(el("span", "path", (f[0] === "\\" ? "" : f[0]) + "\\" + f[1]));
    row.appendChild(el("span", "size", String(f[2])));
    row.appendChild(el("span", "date", f[3].replace("T", " ")));
    if (f[4]) row.appendChild(el("span", "attributes", f[4]));
    if (f[5]) row.appendChild(el("span", "comment", f[5]));
    return row;
  }

  function fillFiles(box, files, from) {
    var part = document.createDocumentFragment();
    var end = Math.min(files.length, from + FILES_AT_ONCE);
    for (var i = from; i < end; ++i) part.appendChild(fileRow(files[i], false));
    if (end < files.length) {
      var more = el("button", "more", "Show " + Math.min(FILES_AT_ONCE, files.length - end) + " more of " + (files.length - end));
      more.type = "button";
      more.addEventListener("click", function () { box.removeChild(more); fillFiles(box, files, end); });
      part.appendChild(more);
    }
    box.appendChild(part);
  }

  // What a filter shows of a node: for a library, box or bin the children
  // found (a Map from index to what is shown of each), for a disk the files
  // found; a disk found by its name or label shows folded.
  function fill(box, level, item, shown) {
    var kids = childrenOf(level, item);
    var part = document.createDocumentFragment();
    if (level < 3) {
      if (shown) inOrder(shown).forEach(function (entry) { part.appendChild(node(level + 1, kids[entry[0]], entry[1])); });
      else for (var i = 0; i < kids.length; ++i) part.appendChild(node(level + 1, kids[i], null));
      if (!kids.length) part.appendChild(el("div", "empty", "empty"));
      box.appendChild(part);
    } else if (shown && shown.files) {
      shown.files.sort(function (a, b) { return a - b; }).forEach(function (i) { part.appendChild(fileRow(kids[i], true)); });
      box.appendChild(part);
    } else if (!kids.length) {
      box.appendChild(el("div", "empty", "no files"));
    } else {
      fillFiles(box, kids, 0);
    }
  }

  function node(level, item, shown) {
    var div = el("div", "node " + KINDS[level]);
    div.dataset.kind = KINDS[level];
    var line = el("div", "line");
    var toggle = el("button", "toggle");
    toggle.type = "button";
    toggle.setAttribute("aria-expanded", "false");
    var name = el("span", "name", item[0]);
    line.appendChild(toggle);
    line.appendChild(name);
    if (level === 3) {
      line.appendChild(el("span", "label", item[2]));
      if (item[5]) line.appendChild(el("span", "mailed", "mailed"));
    }
    if (item[1]) line.appendChild(el("span", "comment", item[1]));
    var box = el("div", "children");
    div.appendChild(line);
    div.appendChild(box);
    var unfolded = shown && !shown.folded ? shown : null;
    function unfold(open) {
      toggle.setAttribute("aria-expanded", open ? "true" : "false");
      box.textContent = "";
      if (open) fill(box, level, item, unfolded);
    }
    function flip() { unfold(toggle.getAttribute("aria-expanded") !== "true"); }
    toggle.addEventListener("click", flip);
    name.addEventListener("click", flip);
    if (unfolded) unfold(true);
    return div;
  }

  function showAll() {
    tree.textContent = "";
    var part = document.createDocumentFragment();
    data.forEach(function (library) { part.appendChild(node(0, library, null)); });
    tree.appendChild(part);
    count.textContent = "";
  }

  // Every file and disk once, with the lower-case text the filter looks in.
  var files = null, disks = null;
  function buildIndex() {
    files = { text: [], place: [] };
    disks = { text: [], place: [] };
    data.forEach(function (library, l) {
      library[2].forEach(function (box, b) {
        box[2].forEach(function (bin, n) {
          bin[2].forEach(function (disk, d) {
            disks.text.push((disk[0] + "\n" + disk[2]).toLowerCase());
            disks.place.push([l, b, n, d]);
            disk[6].forEach(function (f, i) {
              files.text.push((f[1] + "\n" + f[5]).toLowerCase());
              files.place.push(l, b, n, d, i);
            });
          });
        });
      });
    });
  }

  function child(map, key, make) {
    var value = map.get(key);
    if (value === undefined) { value = make(); map.set(key, value); }
    return value;
  }
  function mapMaker() { return new Map(); }

  function showFound(text) {
    if (!files) buildIndex();
    var root = new Map(), found = 0, shownFiles = 0;
    for (var d = 0; d < disks.text.length; ++d) {
      if (disks.text[d].indexOf(text) < 0) continue;
      ++found;
      if (shownFiles >= FOUND_LIMIT) continue;
      var p = disks.place[d];
      var bins = child(child(child(root, p[0], mapMaker), p[1], mapMaker), p[2], mapMaker);
      if (!bins.has(p[3])) bins.set(p[3], { folded: true });
      ++shownFiles;
    }
    for (var f = 0; f < files.text.length; ++f) {
      if (files.text[f].indexOf(text) < 0) continue;
      ++found;
      if (shownFiles >= FOUND_LIMIT) continue;
      var at = f * 5, q = files.place;
      var diskMap = child(child(child(root, q[at], mapMaker), q[at + 1], mapMaker), q[at + 2], mapMaker);
      var disk = diskMap.get(q[at + 3]);
      if (!disk || disk.folded) { disk = { files: [] }; diskMap.set(q[at + 3], disk); }
      disk.files.push(q[at + 4]);
      ++shownFiles;
    }
    tree.textContent = "";
    var part = document.createDocumentFragment();
    inOrder(root).forEach(function (entry) { part.appendChild(node(0, data[entry[0]], entry[1])); });
    tree.appendChild(part);
    count.textContent = found === 0 ? "Nothing found" :
      found + " found" + (found > shownFiles ? ", the first " + shownFiles + " shown" : "");
  }

  var pending = 0;
  filter.addEventListener("input", function () {
    clearTimeout(pending);
    pending = setTimeout(function () {
      var text = filter.value.trim().toLowerCase();
      if (text) showFound(text); else showAll();
    }, 150);
  });
  showAll();
})();
</script>
</body>
</html>
)PAGE";

}  // namespace exporting
