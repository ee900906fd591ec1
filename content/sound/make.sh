#!/usr/bin/env bash
# Makes every sound effect and both music loops from the recipes in synth/ and prints their
# levels. The files are committed, so the game never needs this; run it after changing a
# recipe.
#   content/sound/make.sh           rewrite resources/Audio/SFX and resources/Audio/Music
#   content/sound/make.sh OUT       write OUT/Audio/SFX and OUT/Audio/Music instead
#   content/sound/make.sh --check   make into a temporary folder and compare byte for byte
# Needs a C++20 compiler and libvorbis-dev.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Fixed flags (no -ffast-math, no -march=native, no fused multiply-adds): the same compiler
# and libraries give the same samples.
c++ -std=c++20 -O2 -ffp-contract=off -Wall -Wextra -o "$work/synth" "$here"/synth/*.cpp \
  $(pkg-config --cflags --libs vorbisenc vorbisfile vorbis ogg)

# make <resource root>: the two folders are ours alone, so stale clips go with them.
make() {
  rm -rf "$1/Audio/SFX" "$1/Audio/Music"
  "$work/synth" "$1/Audio"
}

case "${1:-}" in
  --check)
    make "$work/out" >/dev/null
    status=0
    for folder in SFX Music; do
      diff -rq "$work/out/Audio/$folder" "$root/resources/Audio/$folder" || status=1
    done
    if [ $status -eq 0 ]; then
      echo "sound: resources/Audio matches its recipes"
    else
      echo "sound: resources/Audio differs from what the recipes make" >&2
    fi
    exit $status
    ;;
  "") make "$root/resources" ;;
  *) make "$1" ;;
esac
