#!/usr/bin/env bash
# Makes every sound effect and both music loops from the recipes in synth/ into
# resources/Audio/ (SFX/*.wav, Music/*.ogg) and prints their levels. The files are
# committed, so the game never needs this; run it after changing a recipe.
#   content/sound/make.sh          rewrite resources/Audio
#   content/sound/make.sh --check  make into a temporary folder and compare byte for byte
# Needs a C++20 compiler and libvorbis (libvorbis-dev comes with libsdl2-mixer-dev).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Fixed flags (no -ffast-math, no -march=native): the same compiler gives the same samples.
c++ -std=c++20 -O2 -Wall -Wextra -o "$work/synth" "$here"/synth/*.cpp \
  $(pkg-config --cflags --libs vorbisenc vorbis ogg)

if [ "${1:-}" = "--check" ]; then
  "$work/synth" "$work/Audio" >/dev/null
  if diff -r "$work/Audio" "$root/resources/Audio" >/dev/null; then
    echo "sound: resources/Audio matches its recipes"
  else
    diff -rq "$work/Audio" "$root/resources/Audio" || true
    echo "sound: resources/Audio differs from what the recipes make" >&2
    exit 1
  fi
else
  "$work/synth" "$root/resources/Audio"
fi
