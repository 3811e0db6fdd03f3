#!/usr/bin/env bash
# Installs what is missing, builds Diskwright, prepares its start directory
# and starts it there.
#
#   DW_HOME         the start directory (default ~/diskwrt, which the program
#                   sees as C:\DISKWRT because drive C: is the home folder)
#   DW_BUILD_DIR    the build folder (default build/ in the checkout)
#
# The drive letters come from the dosdevices folder
# ($DISKWRIGHT_DOSDEVICES, else ~/.config/diskwright/dosdevices), which the
# program makes on its first start (A: and B: empty, C: the home folder,
# Z: the root); re-point a: or b: at a floppy image or /dev/fd0 to insert one.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"

build=${DW_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --parallel "$(nproc)"

start=${DW_HOME:-$HOME/diskwrt}
mkdir -p "$start"

# The hook library goes next to the data files under its DOS name.
if [ -f "$build/hooklib/libDWLINK.so" ]; then
  cp -f "$build/hooklib/libDWLINK.so" "$start/DWLINK.DLL"
fi

cd "$start"
exec "$build/app/diskwright"
