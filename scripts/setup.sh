#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ clang qt6-base-dev libbenchmark-dev libjpeg-dev
          libgl-dev xvfb xauth x11-utils
          # what a screen reader sees, checked under a window manager
          dbus-daemon at-spi2-core python3-pyatspi openbox xdotool
          # the printed reports are read back from PDF files
          poppler-utils
          # the installed launcher, icon and metainfo checked, started as a desktop does, and
          # packaged; rsvg-convert renders the icon's PNG sizes
          desktop-file-utils appstream libgtk-3-bin dpkg-dev librsvg2-bin
          # Qt's own words (Yes, No, the print dialog) in the system's language
          qt6-translations-l10n
          # View > Progress draws its chart with Qt Charts (whose CMake package needs Qt's OpenGL one)
          qt6-charts-dev libqt6opengl6-dev
          # the calendar export is written with libical (found through pkg-config); the
          # Markdown export's tests render it with a CommonMark renderer
          libical-dev pkg-config cmark-gfm
          # the start-up benchmark watches the X server for the window's map and first frame
          libx11-dev libxdamage-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
