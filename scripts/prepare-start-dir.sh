#!/usr/bin/env bash
# Prepares a start directory for Diskwright: the hook library as DWLINK.DLL
# (a copy of the built libDWLINK.so) and the help file DWH3.HLP, plus the
# drive configuration (the dosdevices folder) when there is none yet.
#
#   scripts/prepare-start-dir.sh [FOLDER]
#
#   FOLDER          the start directory (default $DW_HOME, else ~/diskwrt,
#                   which the program sees as C:\DISKWRT: drive C: is the
#                   home folder)
#   DW_BUILD_DIR    the build folder holding the built files (default build/)
#   DW_LINK_LIBRARY, DW_HELP_FILE
#                   the hook library and the help file to copy (default: the
#                   ones in the build folder; an installed program names its own)
#   DW_SAMPLE_FLOPPY
#                   a ready sample floppy image to copy (default: one is made)
#
# The dosdevices folder is $DISKWRIGHT_DOSDEVICES, else
# $XDG_CONFIG_HOME/diskwright/dosdevices (~/.config when unset). A new one
# gets a: and b: as empty floppy drives, c: the home folder and z: the root.
# An existing one is left as it is. A sample floppy image (sample.img beside
# the dosdevices folder, made by make-sample-floppy.sh) goes into drive A:
# while A: holds no disk.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
build=${DW_BUILD_DIR:-$scripts/../build}
start=${1:-${DW_HOME:-$HOME/diskwrt}}

library=${DW_LINK_LIBRARY:-$build/hooklib/libDWLINK.so}
helpfile=${DW_HELP_FILE:-$build/help/DWH3.HLP}
for built in "$library" "$helpfile"; do
  if [ ! -f "$built" ]; then
    echo "prepare-start-dir: $built is missing; build first (cmake --build $build)" >&2
    exit 1
  fi
done

mkdir -p "$start"
# A copy, not a link: the program knows the library by its module name.
cp -f "$library" "$start/DWLINK.DLL"
cp -f "$helpfile" "$start/DWH3.HLP"

config=${XDG_CONFIG_HOME:-$HOME/.config}
dosdevices=${DISKWRIGHT_DOSDEVICES:-$config/diskwright/dosdevices}
if [ ! -d "$dosdevices" ]; then
  mkdir -p "$dosdevices"
  ln -s /dev/null/no-disk "$dosdevices/a:"
  ln -s /dev/null/no-disk "$dosdevices/b:"
  ln -s "$HOME" "$dosdevices/c:"
  ln -s / "$dosdevices/z:"
fi

sample="$(dirname "$dosdevices")/floppies/sample.img"
if [ -n "${DW_SAMPLE_FLOPPY:-}" ]; then
  if [ ! -e "$sample" ] && [ -f "$DW_SAMPLE_FLOPPY" ]; then
    mkdir -p "$(dirname "$sample")"
    cp "$DW_SAMPLE_FLOPPY" "$sample" && chmod u+w "$sample"
  fi
else
  bash "$scripts/make-sample-floppy.sh" "$sample" || echo "prepare-start-dir: no sample floppy" >&2
fi
if [ -f "$sample" ] && [ -L "$dosdevices/a:" ] && [ ! -e "$dosdevices/a:" ]; then
  ln -sfn "$sample" "$dosdevices/a:"
fi

echo "Start directory: $start"
echo "Drives: $dosdevices"
