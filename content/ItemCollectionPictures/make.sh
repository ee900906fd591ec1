#!/usr/bin/env bash
# Placeholder pictures for the collectible skins until the art is drawn: a coloured badge with
# the item's initial for each item, and a striped body tile for each dog. Writes PNGs into
# resources/ItemCollectionConfigs/Pictures/. Needs rsvg-convert (librsvg2-bin) and DejaVu Sans.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$root/resources/ItemCollectionConfigs/Pictures"
mkdir -p "$out"

# badge <file stem> <fill colour> <letter>
badge() {
  rsvg-convert -w 256 -h 256 -o "$out/$1.png" /dev/stdin <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <circle cx="128" cy="128" r="118" fill="$2" stroke="#ffffff" stroke-width="12"/>
  <text x="128" y="168" font-family="DejaVu Sans" font-weight="bold" font-size="120"
        text-anchor="middle" fill="#ffffff">$3</text>
</svg>
SVG
}

# tile <file stem> <body colour> <stripe colour>: 64 x 32, repeats along the rope
tile() {
  rsvg-convert -w 64 -h 32 -o "$out/$1.png" /dev/stdin <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">
  <rect width="64" height="32" fill="$2"/>
  <rect x="24" width="16" height="32" fill="$3"/>
  <rect y="0" width="64" height="3" fill="#00000040"/>
  <rect y="29" width="64" height="3" fill="#00000040"/>
</svg>
SVG
}

badge Character_0 "#e4572e" R
badge Character_1 "#29335c" M
badge Character_2 "#669bbc" J
badge Character_3 "#a8c256" T

badge CharacterItem_0 "#d4a373" B
badge CharacterItem_1 "#f3a712" O
badge CharacterItem_2 "#8e7dbe" S
badge CharacterItem_3 "#17bebb" F
badge CharacterItem_4 "#c2847a" P
badge CharacterItem_5 "#5f0f40" K
badge CharacterItem_6 "#ffc857" D
badge CharacterItem_7 "#9a031e" C

badge Dog_0 "#bc6c25" W
badge Dog_1 "#606c38" H
badge Dog_2 "#283618" L
badge Dog_3 "#dda15e" S
tile DogTile_0 "#bc6c25" "#a05a1c"
tile DogTile_1 "#606c38" "#4b5530"
tile DogTile_2 "#283618" "#1c2611"
tile DogTile_3 "#dda15e" "#c68a48"
