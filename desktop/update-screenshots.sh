#!/usr/bin/env bash
# Copies the pictures the AppStream metainfo shows from the screenshot tests'
# output (BUILD_DIR/screenshots, made by ctest) into desktop/screenshots/.
# Run it after the tests when the windows it shows have changed, and check
# the sizes the metainfo gives (file FILE shows them).
#
#   bash desktop/update-screenshots.sh build
set -euo pipefail
build=${1:?build folder}
here=$(cd "$(dirname "$0")" && pwd)
declare -A shown=(
  [main-window.png]=diskview-MAIN-drive-bay.png
  [view-disk.png]=diskview-VIEWVOLBLUE3DLG-read-disk.png
  [file-name-search.png]=search-SRCHVOLBYFILENAMEDLG-selected-line.png
)
for name in "${!shown[@]}"; do
  source="$build/screenshots/${shown[$name]}"
  [ -f "$source" ] || { echo "update-screenshots: $source is missing (run the tests first)" >&2; exit 1; }
  cp "$source" "$here/screenshots/$name"
done
