#!/usr/bin/env bash
# Installs the build into a temporary prefix, validates the desktop launcher
# and the AppStream metainfo there, checks the icons, the screenshots and
# that the program is installed stripped, and starts the
# installed launcher (scripted) on a fresh account: it must prepare the start
# directory and the drives and run the program to its end.
#
#   install_test.sh BUILD_DIR SCRIPT
set -euo pipefail
build=${1:?build folder}
script=${2:?first-start script}
root=$(mktemp -d)
full="$root/full"
trap 'mountpoint -q "$full" && umount "$full"; rm -rf "$root"' EXIT
prefix="$root/prefix"

fail() {
  echo "install test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" > "$root/install.log" || { cat "$root/install.log"; fail "install failed"; }

for file in bin/diskwright libexec/diskwright/diskwright libexec/diskwright/prepare-start-dir.sh \
    lib/diskwright/libDWLINK.so lib/diskwright/libdw_win.so share/diskwright/DWH3.HLP \
    share/diskwright/sample.img share/applications/org.diskwright.Diskwright.desktop \
    share/metainfo/org.diskwright.Diskwright.metainfo.xml share/mime/packages/org.diskwright.Diskwright.xml; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done

desktop-file-validate "$prefix/share/applications/org.diskwright.Diskwright.desktop" || fail "desktop file refused"
appstreamcli validate --no-net "$prefix/share/metainfo/org.diskwright.Diskwright.metainfo.xml" || fail "metainfo refused"
grep -q '^Exec=diskwright %F$' "$prefix/share/applications/org.diskwright.Diskwright.desktop" || fail "the desktop file opens no files"
# The image types the desktop file declares are known once the MIME database is built.
if command -v update-mime-database > /dev/null; then
  update-mime-database "$prefix/share/mime" || fail "the MIME package is refused"
  for type in imagedisk teledisk copyqm cpc-disk; do
    [ -f "$prefix/share/mime/application/x-$type-image.xml" ] || fail "application/x-$type-image is not defined"
  done
fi

# The menu entry names its icon by the desktop id; each icon is a PNG of
# the size its folder names, and there is a scalable one.
id=org.diskwright.Diskwright
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the menu entry's icon is not named $id"
png_size() {  # FILE: "WIDTHxHEIGHT" of a PNG, or nothing
  local header
  header=$(od -An -tx1 -N24 "$1" | tr -d ' \n')
  [ "${header:0:16}" = "89504e470d0a1a0a" ] && echo "$((16#${header:32:8}))x$((16#${header:40:8}))"
}
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is not a ${size}x${size} PNG"
done
svg="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
[ -f "$svg" ] || fail "no scalable icon"
grep -q '<svg[^>]*viewBox=' "$svg" || fail "$svg is not a scalable SVG picture"

# Each screenshot the metainfo names is installed, of the size it states.
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
shots=$(grep -o '<image [^>]*>[^<]*</image>' "$metainfo" || true)
[ -n "$shots" ] || fail "the metainfo names no screenshots"
while read -r shot; do
  [[ $shot =~ width=\"([0-9]+)\"\ height=\"([0-9]+)\"\>https://[^\<]*/([^/\<]+)\</image\> ]] ||
    fail "screenshot not understood: $shot"
  picture="$prefix/share/diskwright/screenshots/${BASH_REMATCH[3]}"
  [ -f "$picture" ] || fail "$picture is not installed"
  [ "$(png_size "$picture")" = "${BASH_REMATCH[1]}x${BASH_REMATCH[2]}" ] ||
    fail "$picture is not ${BASH_REMATCH[1]}x${BASH_REMATCH[2]} as the metainfo says"
done <<< "$shots"

# Installed stripped: no debug sections, and small.
for file in libexec/diskwright/diskwright lib/diskwright/libDWLINK.so lib/diskwright/libdw_win.so; do
  if readelf -S "$prefix/$file" | grep -q '\.debug_info'; then fail "$file is not stripped"; fi
done
installed_kib=$(du -sk "$prefix/libexec/diskwright" "$prefix/lib/diskwright" | awk '{ sum += $1 } END { print sum }')
[ "$installed_kib" -lt 20480 ] || fail "the program and its libraries take ${installed_kib} KiB stripped"

# The installed program runs without the build tree's libraries.
if env -u LD_LIBRARY_PATH ldd "$prefix/libexec/diskwright/diskwright" | grep -q "$build"; then
  fail "the installed program still loads libraries from the build folder"
fi

# A fresh account: nothing but an empty home.
home="$root/home"
mkdir -p "$home" "$root/runtime"
chmod 700 "$root/runtime"
env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=offscreen \
  DW_SCRIPT="$script" DW_TRANSCRIPT="$root/transcript" DW_INSTANCE_LOCK="$root/lock" \
  "$prefix/bin/diskwright" > "$root/run.log" 2>&1 || { cat "$root/run.log" "$root/transcript" 2>/dev/null; fail "the installed program failed"; }
tail -n 1 "$root/transcript" | grep -qx "exit 0" || { cat "$root/transcript"; fail "the program did not end normally"; }
for file in diskwrt/DWLINK.DLL diskwrt/DWH3.HLP diskwrt/DW.INI .config/diskwright/floppies/sample.img; do
  [ -e "$home/$file" ] || fail "~/$file was not made"
done
[ "$(readlink "$home/.config/diskwright/dosdevices/a:")" = "$home/.config/diskwright/floppies/sample.img" ] ||
  fail "drive A: does not hold the sample floppy"
[ "$(readlink "$home/.config/diskwright/dosdevices/z:")" = "/" ] || fail "drive Z: is not the root"

# A start without HOME (as some desktop sessions start programs) takes the
# account's home folder and makes the drive folder whole.
nohome_config="$root/nohome-config"
env -i PATH="$PATH" XDG_CONFIG_HOME="$nohome_config" DW_HOME="$root/nohome/diskwrt" XDG_RUNTIME_DIR="$root/runtime" \
  QT_QPA_PLATFORM=offscreen DW_SCRIPT="$script" DW_TRANSCRIPT="$root/transcript-nohome" \
  DW_INSTANCE_LOCK="$root/lock" "$prefix/bin/diskwright" > "$root/run-nohome.log" 2>&1 ||
  { cat "$root/run-nohome.log" "$root/transcript-nohome" 2>/dev/null; fail "the start without HOME failed"; }
account_home=$(getent passwd "$(id -u)" | cut -d: -f6)
[ "$(readlink "$nohome_config/diskwright/dosdevices/c:")" = "$account_home" ] ||
  fail "without HOME drive C: is not the account's home folder"
[ "$(ls -A "$nohome_config/diskwright" | grep -c '^dosdevices')" -eq 1 ] || fail "a half-made drive folder was left"

# A drive folder that an earlier start left without C: is completed.
broken="$root/broken"
mkdir -p "$broken/home" "$broken/config/diskwright/dosdevices"
ln -s /dev/null/no-disk "$broken/config/diskwright/dosdevices/a:"
ln -s /dev/null/no-disk "$broken/config/diskwright/dosdevices/b:"
env -i PATH="$PATH" HOME="$broken/home" XDG_CONFIG_HOME="$broken/config" XDG_RUNTIME_DIR="$root/runtime" \
  QT_QPA_PLATFORM=offscreen DW_SCRIPT="$script" DW_TRANSCRIPT="$root/transcript-broken" \
  DW_INSTANCE_LOCK="$root/lock" "$prefix/bin/diskwright" > "$root/run-broken.log" 2>&1 ||
  { cat "$root/run-broken.log" "$root/transcript-broken" 2>/dev/null; fail "the start with a drive folder lacking C: failed"; }
[ "$(readlink "$broken/config/diskwright/dosdevices/c:")" = "$broken/home" ] || fail "drive C: was not restored"
[ "$(readlink "$broken/config/diskwright/dosdevices/z:")" = "/" ] || fail "drive Z: was not restored"

# A drive folder that is a link to nowhere (its disk not mounted) or a file
# stops the start with its name, before the program finds no drive at all.
for kind in link file; do
  odd="$root/odd-$kind"
  mkdir -p "$odd/config/diskwright"
  if [ "$kind" = link ]; then ln -s "$root/unmounted/dosdevices" "$odd/config/diskwright/dosdevices"; else
    touch "$odd/config/diskwright/dosdevices"; fi
  if env -i PATH="$PATH" HOME="$odd" XDG_CONFIG_HOME="$odd/config" XDG_RUNTIME_DIR="$root/runtime" \
    QT_QPA_PLATFORM=offscreen DW_SCRIPT="$script" DW_TRANSCRIPT="$root/transcript-odd" \
    DW_INSTANCE_LOCK="$root/lock" "$prefix/bin/diskwright" > "$root/run-odd.log" 2>&1; then
    fail "a drive folder that is a $kind did not stop the start"
  fi
  grep -q "$odd/config/diskwright/dosdevices is not a folder" "$root/run-odd.log" ||
    { cat "$root/run-odd.log"; fail "the stop for a drive folder that is a $kind does not name it"; }
done

# A home too full for the sample floppy: A: stays empty rather than holding
# a cut-off image, and a later start with room puts the whole one in.
mkdir -p "$full"
if mount -t tmpfs -o size=1m tmpfs "$full" 2> /dev/null; then
  run_full() {
    env -i PATH="$PATH" HOME="$full" XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=offscreen \
      DW_SCRIPT="$script" DW_TRANSCRIPT="$root/transcript-full" DW_INSTANCE_LOCK="$root/lock" \
      "$prefix/bin/diskwright" > "$root/run-full.log" 2>&1 ||
      { cat "$root/run-full.log" "$root/transcript-full" 2>/dev/null; fail "the start on a full home failed"; }
  }
  run_full
  floppy="$full/.config/diskwright/floppies/sample.img"
  [ ! -e "$floppy" ] || fail "a cut-off sample floppy of $(stat -c %s "$floppy") bytes was left"
  [ ! -e "$full/.config/diskwright/dosdevices/a:" ] || fail "drive A: holds a disk on a full home"
  mount -o remount,size=4m "$full"
  run_full
  cmp -s "$floppy" "$prefix/share/diskwright/sample.img" || fail "the sample floppy was not put in whole"
  umount "$full"
else
  echo "install test: no tmpfs can be mounted here; the full home is not tried"
fi

# Without a display the program says so and ends, rather than aborting with
# the toolkit's advice to reinstall it.
status=0
env -i PATH="$PATH" HOME="$home" XDG_RUNTIME_DIR="$root/runtime" QT_QPA_PLATFORM=xcb \
  DW_INSTANCE_LOCK="$root/lock" "$prefix/bin/diskwright" > "$root/run-nodisplay.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || { cat "$root/run-nodisplay.log"; fail "without a display the program ended with $status, not 2"; }
grep -q "^diskwright: no screen to show the program on" "$root/run-nodisplay.log" ||
  { cat "$root/run-nodisplay.log"; fail "without a display the program does not say why it ends"; }

# A start that fails says so on the desktop, not only on standard error.
fakes="$root/fakes"
mkdir -p "$fakes"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' "$root/notified" > "$fakes/notify-send"
chmod +x "$fakes/notify-send"
touch "$root/not-a-folder"
if env -i PATH="$fakes:$PATH" HOME="$home" DISPLAY=:99 DW_HOME="$root/not-a-folder/diskwrt" \
  "$prefix/bin/diskwright" > "$root/run-failing.log" 2>&1; then
  fail "a start directory that cannot be made did not stop the start"
fi
[ -f "$root/notified" ] || { cat "$root/run-failing.log"; fail "the failure was not shown on the desktop"; }
grep -q "not-a-folder" "$root/notified" || { cat "$root/notified"; fail "the notification does not say what failed"; }

# A command answers from the start directory the program made, preparing
# nothing: a fresh account gets no start directory from it.
status=0
env -i PATH="$PATH" HOME="$home" "$prefix/bin/diskwright" find --date 01/01/1980 > "$root/find.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$root/find.log"; fail "find in the program's empty catalogue did not find nothing"; }
mkdir -p "$root/other"
env -i PATH="$PATH" HOME="$root/other" "$prefix/bin/diskwright" --version | grep -q "^Diskwright " ||
  fail "--version does not answer"
[ ! -e "$root/other/diskwrt" ] && [ ! -e "$root/other/.config" ] || fail "a command prepared a start directory"
echo "install test: all good"
