#!/usr/bin/env bash
# Renders the Earth picture again into src/pictures/earth_picture_words.cpp and, given a file
# name, also writes a PNG preview scaled four times.
# Needs Debian's xplanet-images (the map) and imagemagick (to read the JPEG); the build does not.
set -euo pipefail
cd "$(dirname "$0")/../.."
map=${EARTH_MAP:-/usr/share/xplanet/images/earth.jpg}
preview_png=${1:-}
preview_ppm=
if [ -n "$preview_png" ]; then
  preview_ppm=$(mktemp --suffix=.ppm)
  trap 'rm -f "$preview_ppm"' EXIT
fi
convert "$map" -depth 8 ppm:- |
  python3 -B tools/earth/make_earth_picture.py - --output src/pictures/earth_picture_words.cpp \
    ${preview_ppm:+--preview "$preview_ppm"}
if [ -n "$preview_png" ]; then
  convert "$preview_ppm" "$preview_png"
fi
