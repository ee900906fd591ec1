#!/usr/bin/env bash
# Makes every picture, figure and font the game ships from the sources in content/art:
# hand-written SVG rendered with rsvg-convert (librsvg2-bin), figure rigs and animations
# written as JSON, and the interface font copied from its Debian package with its licence.
#
#   content/art/make.sh            rebuild into resources/
#   content/art/make.sh DIR        build into DIR instead (the rebuild check compares DIR
#                                  with resources/ file by file)
#
# Needs rsvg-convert and fonts-comfortaa. Outputs are committed, so a fresh clone plays
# without running this.
set -euo pipefail

art="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$art/../.." && pwd)"
out="${1:-$root/resources}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

for tool in rsvg-convert sed; do
  command -v "$tool" >/dev/null || { echo "make.sh: $tool is missing (scripts/setup installs it)" >&2; exit 1; }
done

# svg SRC OUT W H [TOKEN=VALUE ...]: renders SRC (relative to content/art) to OUT.png (relative
# to the output root) at W x H pixels, after replacing every @TOKEN@ with VALUE.
svg() {
  local src="$art/$1" dst="$out/$2.png" w="$3" h="$4"
  shift 4
  local script=()
  for kv in "$@"; do script+=(-e "s|@${kv%%=*}@|${kv#*=}|g"); done
  mkdir -p "$(dirname "$dst")"
  if [ ${#script[@]} -eq 0 ]; then
    rsvg-convert -w "$w" -h "$h" -o "$dst" "$src"
  else
    sed "${script[@]}" "$src" | rsvg-convert -w "$w" -h "$h" -o "$dst" /dev/stdin
  fi
}

# sidecar OUT JSON: the sprite's pivot, pixels per unit and slicing border.
sidecar() {
  mkdir -p "$(dirname "$out/$1.json")"
  printf '%s\n' "$2" > "$out/$1.json"
}

source "$art/ui.sh"
source "$art/world.sh"
source "$art/figures.sh"
