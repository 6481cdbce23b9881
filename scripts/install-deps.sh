#!/usr/bin/env bash
# Installs the Debian packages tavro needs to build, run and test, if missing.
# Runs apt-get update only when something has to be installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libsdl2-dev libpng-dev zlib1g-dev
  libgtest-dev googletest
  console-setup-linux psf-unifont
  dpkg-dev
)
# The window tests and the idle benchmark run the game under Xvfb; the web
# version is built with emscripten and tested in headless Chromium; the
# installed files are checked with the tools their formats name. Full screen
# is tried under a window manager with the EWMH full-screen state (openbox)
# and one without it (twm).
if [[ "${1:-}" == "--test" ]]; then
  packages+=(xvfb xdotool xauth emscripten chromium desktop-file-utils appstream man-db openbox twm)
fi
# The web version alone (make web) needs emscripten.
if [[ "${1:-}" == "--web" ]]; then
  packages+=(emscripten)
fi
# The fuzz targets are built with clang and its libFuzzer runtime.
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
