#!/usr/bin/env bash
# Installs the build into a temporary prefix, validates the desktop launcher
# and the AppStream metainfo there, checks the icons, and starts the
# installed launcher (scripted) on a fresh account: it must prepare the start
# directory and the drives and run the program to its end.
#
#   install_test.sh BUILD_DIR SCRIPT
set -euo pipefail
build=${1:?build folder}
script=${2:?first-start script}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix="$root/prefix"

fail() {
  echo "install test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" > "$root/install.log" || { cat "$root/install.log"; fail "install failed"; }

for file in bin/diskwright libexec/diskwright/diskwright libexec/diskwright/prepare-start-dir.sh \
    lib/diskwright/libDWLINK.so lib/diskwright/libdw_win.so share/diskwright/DWH3.HLP \
    share/diskwright/sample.img share/applications/org.diskwright.Diskwright.desktop \
    share/metainfo/org.diskwright.Diskwright.metainfo.xml; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done

desktop-file-validate "$prefix/share/applications/org.diskwright.Diskwright.desktop" || fail "desktop file refused"
appstreamcli validate --no-net "$prefix/share/metainfo/org.diskwright.Diskwright.metainfo.xml" || fail "metainfo refused"

# Each icon is a PNG of the size its folder names.
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/diskwright.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  [ "${header:0:16}" = "89504e470d0a1a0a" ] || fail "$icon is not a PNG"
  [ $((16#${header:32:8})) -eq "$size" ] && [ $((16#${header:40:8})) -eq "$size" ] || fail "$icon is not ${size}x${size}"
done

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
echo "install test: all good"
