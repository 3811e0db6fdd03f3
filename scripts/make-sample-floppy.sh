#!/usr/bin/env bash
# Makes a sample 1.44M floppy image to catalogue: the label SAMPLES, a few
# directories (one of them empty) and files, one of them hidden and one
# read-only. Uses mkfs.fat and the mtools.
#
#   scripts/make-sample-floppy.sh IMAGE
#
# An existing IMAGE is left as it is.
set -euo pipefail
image=${1:?usage: make-sample-floppy.sh IMAGE}
if [ -e "$image" ]; then
  echo "Sample floppy: $image (kept)"
  exit 0
fi

tool() {
  local found
  found=$(command -v "$1" || true)
  for folder in /usr/sbin /sbin; do
    if [ -z "$found" ] && [ -x "$folder/$1" ]; then found="$folder/$1"; fi
  done
  if [ -z "$found" ]; then
    echo "make-sample-floppy: $1 is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
  echo "$found"
}
mkfs=$(tool mkfs.fat)
mmd=$(tool mmd)
mcopy=$(tool mcopy)
mattrib=$(tool mattrib)
export MTOOLS_SKIP_CHECK=1 MTOOLSRC=/dev/null MTOOLS_NO_VFAT=1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'A sample floppy for Diskwright.\r\nRecord it with New on a bin.\r\n' > "$scratch/readme.txt"
printf 'Dear Aunt May,\r\nthank you for the letters.\r\n' > "$scratch/aunt.txt"
printf 'To the bank: please find enclosed ...\r\n' > "$scratch/bank.txt"
printf '@echo off\r\necho Chess\r\n' > "$scratch/chess.bat"
printf 'level 3\r\n' > "$scratch/game1.sav"
printf 'settings\r\n' > "$scratch/config.sys"

mkdir -p "$(dirname "$image")"
# A part image is one that a stopped run (a full disk, a kill) left unfinished.
rm -f "$image.part"
trap 'rm -rf "$scratch" "$image.part"' EXIT
"$mkfs" -C -n SAMPLES "$image.part" 1440 > /dev/null
for directory in LETTERS GAMES GAMES/SAVES GAMES/EMPTY; do
  "$mmd" -i "$image.part" "::/$directory"
done
"$mcopy" -i "$image.part" "$scratch/readme.txt" ::/README.TXT
"$mcopy" -i "$image.part" "$scratch/config.sys" ::/CONFIG.SYS
"$mcopy" -i "$image.part" "$scratch/aunt.txt" ::/LETTERS/AUNT.TXT
"$mcopy" -i "$image.part" "$scratch/bank.txt" ::/LETTERS/BANK.TXT
"$mcopy" -i "$image.part" "$scratch/chess.bat" ::/GAMES/CHESS.BAT
"$mcopy" -i "$image.part" "$scratch/game1.sav" ::/GAMES/SAVES/GAME1.SAV
"$mattrib" -i "$image.part" +h ::/CONFIG.SYS
"$mattrib" -i "$image.part" +r ::/LETTERS/BANK.TXT
mv "$image.part" "$image"
echo "Sample floppy: $image"
