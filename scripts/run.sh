#!/usr/bin/env bash
# Installs what is missing, builds Diskwright, prepares its start directory
# and starts it there.
#
#   DW_HOME         the start directory (default ~/diskwrt, which the program
#                   sees as C:\DISKWRT because drive C: is the home folder)
#   DW_BUILD_DIR    the build folder (default build/ in the checkout)
#
# The start directory gets DWLINK.DLL and DWH3.HLP, and drive A: a sample
# floppy while it holds none (scripts/prepare-start-dir.sh). The drive
# letters come from the dosdevices folder ($DISKWRIGHT_DOSDEVICES, else
# ~/.config/diskwright/dosdevices): re-point a: or b: at a floppy image or
# /dev/fd0 to insert one, or use the drive bay at the foot of the window.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"

build=${DW_BUILD_DIR:-$here/build}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Only what the start needs: the program, the hook library, the help file
# (the resources are part of the program). The test command builds the rest.
cmake --build "$build" --parallel "$(nproc)" --target diskwright DWLINK dw_help_file

start=${DW_HOME:-$HOME/diskwrt}
DW_BUILD_DIR="$build" bash "$here/scripts/prepare-start-dir.sh" "$start"

cd "$start"
exec "$build/app/diskwright"
