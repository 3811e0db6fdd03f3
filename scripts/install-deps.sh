#!/usr/bin/env bash
# Installs the Debian packages Diskwright needs to build, run and test.
# Runs apt-get only when something is missing, so a second run is quick.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev libxkbcommon-dev
  libmspack-dev libglib2.0-dev libdsk4-dev
  dosfstools mtools mscompress faketime libdsk-utils
  mount util-linux
  clang libclang-rt-14-dev
  xvfb xauth fonts-dejavu-core
  poppler-utils
  python3 chromium chromium-driver
  # Chromium's setuid sandbox: a user who is not root can start the browser
  # even where user namespaces are not allowed (containers, chroots).
  chromium-sandbox
  desktop-file-utils appstream
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # A mirror that stumbles once should not fail a whole run: three tries.
  for try in 1 2 3; do
    if $sudo apt-get update -qq &&
       $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
      exit 0
    fi
    echo "install-deps: apt-get failed (try $try of 3)" >&2
    sleep $((try * 10))
  done
  exit 1
fi
