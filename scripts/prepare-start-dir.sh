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
# gets a: and b: as empty floppy drives, c: the home folder and z: the root;
# it is made whole beside its place and then moved there, so an interrupted
# start never leaves half of one. An existing one is left as it is, except
# that one without c: (which no start can use) gets the links a new one
# would have that it lacks; one that is no folder (a link to nowhere, a
# file) stops the start. A sample floppy image (sample.img beside the
# dosdevices folder, made by make-sample-floppy.sh) goes into drive A: while
# A: holds no disk.
#
# Without HOME (a desktop session may start programs so) the home folder is
# the account's in the password database.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
if [ -z "${HOME:-}" ]; then
  HOME=$(getent passwd "$(id -u)" | cut -d: -f6)
  [ -n "$HOME" ] && [ -d "$HOME" ] || { echo "prepare-start-dir: HOME is not set and the account has no home folder" >&2; exit 1; }
  export HOME
fi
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
# The links a new dosdevices folder holds, into the folder $1 (those it lacks).
add_drive_links() {
  local drive target
  for drive in a:/dev/null/no-disk b:/dev/null/no-disk "c:$HOME" z:/; do
    target=${drive#?:}
    [ -L "$1/${drive%%:*}:" ] || [ -e "$1/${drive%%:*}:" ] || ln -s "$target" "$1/${drive%%:*}:"
  done
}
if [ ! -d "$dosdevices" ]; then
  mkdir -p "$(dirname "$dosdevices")"
  made=$(mktemp -d "$dosdevices.new.XXXXXX")
  add_drive_links "$made"
  chmod 755 "$made"
  # Another start may have made one meanwhile: that one stays.
  mv -T "$made" "$dosdevices" 2>/dev/null || rm -rf "$made"
fi
if [ ! -d "$dosdevices" ]; then
  # A link to a disk not mounted, or a file: no drive could be found there.
  echo "prepare-start-dir: $dosdevices is not a folder (a link to nowhere, or a file); mount what it leads to, or remove it for a new one" >&2
  exit 1
elif [ ! -L "$dosdevices/c:" ] && [ ! -e "$dosdevices/c:" ]; then
  echo "prepare-start-dir: $dosdevices had no drive C:; completed it" >&2
  add_drive_links "$dosdevices"
fi

sample="$(dirname "$dosdevices")/floppies/sample.img"
if [ -n "${DW_SAMPLE_FLOPPY:-}" ]; then
  if [ ! -e "$sample" ] && [ -f "$DW_SAMPLE_FLOPPY" ]; then
    mkdir -p "$(dirname "$sample")"
    # Copied beside its place and renamed: a full disk leaves no cut-off
    # image, which would stay in drive A: for good.
    copy=$(mktemp "$sample.new.XXXXXX")
    if cp "$DW_SAMPLE_FLOPPY" "$copy" && chmod u+w "$copy" && mv -f "$copy" "$sample"; then :; else
      rm -f "$copy"
      echo "prepare-start-dir: no sample floppy" >&2
    fi
  fi
else
  bash "$scripts/make-sample-floppy.sh" "$sample" || echo "prepare-start-dir: no sample floppy" >&2
fi
if [ -f "$sample" ] && [ -L "$dosdevices/a:" ] && [ ! -e "$dosdevices/a:" ]; then
  ln -sfn "$sample" "$dosdevices/a:"
fi

echo "Start directory: $start"
echo "Drives: $dosdevices"
