# Characters and character items (sourced by figures.sh, which defines inner, compose and part).

face_open='<ellipse cx="164" cy="118" rx="10" ry="14" fill="#2b2d42"/><circle cx="167" cy="112" r="4" fill="#ffffff"/><path d="M150 170 C162 180 178 180 188 168" fill="none" stroke="#2b2d42" stroke-width="7" stroke-linecap="round"/>'
face_happy='<path d="M152 124 Q164 102 176 124" fill="none" stroke="#2b2d42" stroke-width="8" stroke-linecap="round"/><path d="M146 162 C156 190 184 188 192 160 Z" fill="#b52a4d" stroke="#2b2d42" stroke-width="6" stroke-linejoin="round"/>'
face_sad='<path d="M152 112 Q164 128 176 112" fill="none" stroke="#2b2d42" stroke-width="8" stroke-linecap="round"/><path d="M146 92 L178 100" stroke="#2b2d42" stroke-width="7" stroke-linecap="round"/><path d="M154 180 C164 168 180 168 188 180" fill="none" stroke="#2b2d42" stroke-width="7" stroke-linecap="round"/><path d="M160 130 C152 144 154 154 161 154 C168 154 170 144 160 130 Z" fill="#7cc6f2" stroke="#2b2d42" stroke-width="4"/>'

# Hair styles: what goes behind the face and what goes over it (@HAIR@ is the hair colour).
hs='stroke="#2b2d42" stroke-width="9" stroke-linejoin="round"'
fringe='<path d="M40 122 C34 60 80 34 124 36 C170 38 202 66 206 106 C182 82 150 74 120 80 C90 86 62 102 40 122 Z" fill="@HAIR@" '$hs'/>'
declare -A hair_back=(
  [long]='<path d="M36 110 C30 40 90 26 130 30 C110 60 92 120 98 226 L38 226 C26 180 28 140 36 110 Z" fill="@HAIR@" '$hs'/>'
  [short]=''
  [bun]='<circle cx="56" cy="60" r="36" fill="@HAIR@" '$hs'/>'
  [cap]=''
  [curly]='<g fill="@HAIR@" '$hs'><circle cx="62" cy="78" r="40"/><circle cx="112" cy="46" r="44"/><circle cx="170" cy="58" r="40"/><circle cx="44" cy="142" r="34"/></g>'
  [spiky]=''
  [pony]='<path d="M54 72 C10 80 2 150 22 204 C36 178 44 150 60 118 Z" fill="@HAIR@" '$hs'/><circle cx="52" cy="78" r="12" fill="#ef476f" '$hs'/>'
  [beanie]='')
declare -A hair_front=(
  [long]="$fringe"
  [short]='<path d="M38 124 C30 56 80 30 126 34 C170 38 198 62 202 96 C170 84 150 70 140 56 C120 80 80 90 38 124 Z" fill="@HAIR@" '$hs'/>'
  [bun]="$fringe"
  [cap]='<path d="M36 114 C34 56 80 32 124 34 C168 36 200 62 204 104 Z" fill="@HAIR@" '$hs'/><path d="M150 96 L232 100 C238 110 230 118 216 118 L150 112 Z" fill="@HAIR@" '$hs'/><circle cx="120" cy="34" r="10" fill="#ffffff" '$hs'/>'
  [curly]='<path d="M40 118 C30 90 44 60 70 56 C76 36 104 30 118 42 C130 28 160 30 168 48 C190 46 208 70 200 100 C186 90 176 96 170 86 C160 100 140 96 136 84 C124 98 104 96 100 84 C88 100 66 96 60 90 C54 104 48 110 40 118 Z" fill="@HAIR@" '$hs'/>'
  [spiky]='<path d="M38 122 L30 70 L60 84 L62 36 L96 66 L118 24 L136 62 L168 30 L170 72 L206 60 L200 104 C170 84 140 76 110 80 C80 86 58 100 38 122 Z" fill="@HAIR@" '$hs'/>'
  [pony]="$fringe"
  [beanie]='<path d="M34 116 C30 50 80 26 124 28 C170 30 206 58 206 110 Z" fill="@HAIR@" '$hs'/><path d="M70 44 L78 108 M110 32 L112 104 M150 36 L146 104 M186 56 L178 106" stroke="#2b2d42" stroke-width="5" opacity="0.25"/><rect x="28" y="96" width="184" height="30" rx="14" fill="#fff6e5" '$hs'/><circle cx="122" cy="24" r="18" fill="#fff6e5" '$hs'/>')

# character NUMBER NAME SKIN HAIR STYLE SHIRT PANTS SHOES BADGE
character() {
  local n="$1" name="$2" skin="$3" hair="$4" style="$5" shirt="$6" pants="$7" shoes="$8" badge="$9"
  local D="Figures/Characters/$name"
  local back="${hair_back[$style]//@HAIR@/$hair}" front="${hair_front[$style]//@HAIR@/$hair}"
  local face
  for face in open happy sad; do
    local f="face_$face" stem="head"
    [ "$face" = open ] || stem="head_$face"
    svg figures/char/head.svg "$D/$stem" 240 240 SKIN="$skin" HAIRBACK="$back" HAIRFRONT="$front" FACE="${!f}"
    part "$D/$stem" 0.5 0.146
  done
  svg figures/char/body.svg "$D/body" 160 170 SHIRT="$shirt" PANTS="$pants"
  part "$D/body" 0.5 0.5
  svg figures/char/leg.svg "$D/leg" 80 150 PANTS="$pants" SHOES="$shoes"
  part "$D/leg" 0.475 0.947
  svg figures/char/leg.svg "$D/leg_far" 80 150 PANTS="$pants" SHOES="$shoes"
  part "$D/leg_far" 0.475 0.947
  svg figures/char/arm.svg "$D/arm" 70 150 SHIRT="$shirt" SKIN="$skin"
  part "$D/arm" 0.5 0.933

  # Collection picture: the head on a badge.
  local headsvg; headsvg="$(inner "$figs/char/head.svg" SKIN="$skin" HAIRBACK="$back" HAIRFRONT="$front" FACE="$face_open")"
  compose "ItemCollectionConfigs/Pictures/Character_$n" 256 256 <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <circle cx="128" cy="132" r="116" fill="#2b2d42" opacity="0.2"/>
  <circle cx="128" cy="128" r="116" fill="$badge" stroke="#2b2d42" stroke-width="8"/>
  <g transform="translate(20 8) scale(0.9)">$headsvg</g>
</svg>
SVG
  part "ItemCollectionConfigs/Pictures/Character_$n" 0.5 0.5

  local swing='"ease": "smooth" }'
  printf '%s\n' '{ "type": "FigureData", "fields": {
  "parts": [
    { "name": "leg_far", "sprite": "'$D'/leg_far", "position": [-0.04, 0.36], "color": [0.8, 0.8, 0.85, 1], "order": 0 },
    { "name": "body", "sprite": "'$D'/body", "position": [0, 0.52], "order": 2 },
    { "name": "arm_far", "parent": "body", "sprite": "'$D'/arm", "position": [-0.05, 0.13], "color": [0.8, 0.8, 0.85, 1], "order": 1 },
    { "name": "leg_near", "sprite": "'$D'/leg", "position": [0.05, 0.36], "order": 3 },
    { "name": "head", "parent": "body", "sprite": "'$D'/head", "position": [0, 0.16], "order": 4 },
    { "name": "arm_near", "parent": "body", "sprite": "'$D'/arm", "position": [0.03, 0.12], "order": 5 } ],
  "animations": [
    { "name": "idle", "duration": 1.4, "tracks": [
      { "part": "head", "property": "sprite", "keys": [ { "time": 0, "sprite": "'$D'/head" } ] },
      { "part": "body", "property": "scale", "keys": [ { "time": 0, "value": [1, 1], '"$swing"', { "time": 0.7, "value": [1.02, 1.03], '"$swing"', { "time": 1.4, "value": [1, 1] } ] },
      { "part": "head", "property": "rotation", "keys": [ { "time": 0, "value": [-3], '"$swing"', { "time": 0.7, "value": [3], '"$swing"', { "time": 1.4, "value": [-3] } ] },
      { "part": "arm_near", "property": "rotation", "keys": [ { "time": 0, "value": [-4], '"$swing"', { "time": 0.7, "value": [4], '"$swing"', { "time": 1.4, "value": [-4] } ] } ] },
    { "name": "run", "duration": 0.4, "tracks": [
      { "part": "head", "property": "sprite", "keys": [ { "time": 0, "sprite": "'$D'/head" } ] },
      { "part": "leg_near", "property": "rotation", "keys": [ { "time": 0, "value": [32], '"$swing"', { "time": 0.2, "value": [-32], '"$swing"', { "time": 0.4, "value": [32] } ] },
      { "part": "leg_far", "property": "rotation", "keys": [ { "time": 0, "value": [-32], '"$swing"', { "time": 0.2, "value": [32], '"$swing"', { "time": 0.4, "value": [-32] } ] },
      { "part": "arm_near", "property": "rotation", "keys": [ { "time": 0, "value": [-40], '"$swing"', { "time": 0.2, "value": [40], '"$swing"', { "time": 0.4, "value": [-40] } ] },
      { "part": "arm_far", "property": "rotation", "keys": [ { "time": 0, "value": [40], '"$swing"', { "time": 0.2, "value": [-40], '"$swing"', { "time": 0.4, "value": [40] } ] },
      { "part": "body", "property": "rotation", "keys": [ { "time": 0, "value": [-6] } ] },
      { "part": "body", "property": "position", "keys": [ { "time": 0, "value": [0, 0], '"$swing"', { "time": 0.1, "value": [0, 0.04], '"$swing"', { "time": 0.2, "value": [0, 0], '"$swing"', { "time": 0.3, "value": [0, 0.04], '"$swing"', { "time": 0.4, "value": [0, 0] } ] } ] },
    { "name": "win_loop", "duration": 0.8, "tracks": [
      { "part": "head", "property": "sprite", "keys": [ { "time": 0, "sprite": "'$D'/head_happy" } ] },
      { "part": "body", "property": "position", "keys": [ { "time": 0, "value": [0, 0], '"$swing"', { "time": 0.4, "value": [0, 0.15], '"$swing"', { "time": 0.8, "value": [0, 0] } ] },
      { "part": "leg_near", "property": "position", "keys": [ { "time": 0, "value": [0, 0], '"$swing"', { "time": 0.4, "value": [0, 0.15], '"$swing"', { "time": 0.8, "value": [0, 0] } ] },
      { "part": "leg_far", "property": "position", "keys": [ { "time": 0, "value": [0, 0], '"$swing"', { "time": 0.4, "value": [0, 0.15], '"$swing"', { "time": 0.8, "value": [0, 0] } ] },
      { "part": "arm_near", "property": "rotation", "keys": [ { "time": 0, "value": [45], '"$swing"', { "time": 0.4, "value": [70], '"$swing"', { "time": 0.8, "value": [45] } ] },
      { "part": "arm_far", "property": "rotation", "keys": [ { "time": 0, "value": [-45], '"$swing"', { "time": 0.4, "value": [-70], '"$swing"', { "time": 0.8, "value": [-45] } ] } ] },
    { "name": "lose_loop", "duration": 1.6, "tracks": [
      { "part": "head", "property": "sprite", "keys": [ { "time": 0, "sprite": "'$D'/head_sad" } ] },
      { "part": "head", "property": "rotation", "keys": [ { "time": 0, "value": [-8], '"$swing"', { "time": 0.8, "value": [-13], '"$swing"', { "time": 1.6, "value": [-8] } ] },
      { "part": "body", "property": "position", "keys": [ { "time": 0, "value": [0, -0.02] } ] },
      { "part": "arm_near", "property": "rotation", "keys": [ { "time": 0, "value": [6] } ] } ] } ] } }' > "$out/$D/Character.json"
}

character 0 Rosa "#f5c9a6" "#8b3a2a" long "#ef476f" "#3d5a80" "#2b2d42" "#ffe0e8"
character 1 Milo "#8d5a3b" "#2b2d42" short "#4cc06a" "#5c4b3b" "#ef476f" "#dff5d2"
character 2 Juno "#e8b48f" "#f2c14e" bun "#8e6cef" "#2f6f8f" "#ffffff" "#ece4ff"
character 3 Tomas "#c68a62" "#3d8bfd" cap "#ff8c42" "#3a3d52" "#4cc06a" "#ffe6d2"
character 4 Ada "#6b4226" "#1d1d2b" curly "#ffc93c" "#2b2d42" "#ef476f" "#fff3c4"
character 5 Kenji "#f0c8a0" "#2b2d42" spiky "#3d8bfd" "#f2f4f8" "#ff8c42" "#dcebff"
character 6 Lena "#f7d5b8" "#e07a2b" pony "#2ec4b6" "#5c4b3b" "#ffffff" "#d8f7f3"
character 7 Omar "#a86f4c" "#8e6cef" beanie "#ef476f" "#2f6f8f" "#2b2d42" "#f1e6ff"

# Character items: the picture (collection screens, and the part of the item's figure) and the
# figure that waits on its marker in the maze with a soft glow under it.
svg figures/item/glow.svg Figures/Items/glow 256 256
part Figures/Items/glow 0.5 0.5
items=(Bone Ball Sock Frisbee Slipper RopeToy Duck Crown Bowl Cookie Carrot Teddy Bell Yarn Donut Kite
  Star Drum Gem Trophy)
for i in "${!items[@]}"; do
  name="${items[$i]}"
  P="ItemCollectionConfigs/Pictures/CharacterItem_$i"
  lower="$(echo "$name" | tr '[:upper:]' '[:lower:]')"
  svg "figures/item/$lower.svg" "$P" 256 256
  part "$P" 0.5 0.5
  mkdir -p "$out/Figures/Items"
  printf '%s\n' '{ "type": "FigureData", "fields": {
  "parts": [
    { "name": "glow", "sprite": "Figures/Items/glow", "position": [0, 0], "scale": [1.2, 1.2], "order": 0 },
    { "name": "item", "sprite": "'$P'", "position": [0, 0.04], "order": 1 } ],
  "animations": [
    { "name": "idle", "duration": 1.2, "tracks": [
      { "part": "item", "property": "position", "keys": [ { "time": 0, "value": [0, 0], "ease": "smooth" }, { "time": 0.6, "value": [0, 0.06], "ease": "smooth" }, { "time": 1.2, "value": [0, 0] } ] },
      { "part": "glow", "property": "scale", "keys": [ { "time": 0, "value": [1], "ease": "smooth" }, { "time": 0.6, "value": [1.12], "ease": "smooth" }, { "time": 1.2, "value": [1] } ] } ] },
    { "name": "run", "duration": 0.4, "tracks": [
      { "part": "glow", "property": "color", "keys": [ { "time": 0, "value": [1, 1, 1, 0] } ] },
      { "part": "item", "property": "rotation", "keys": [ { "time": 0, "value": [-8], "ease": "smooth" }, { "time": 0.2, "value": [8], "ease": "smooth" }, { "time": 0.4, "value": [-8] } ] } ] },
    { "name": "win_loop", "duration": 0.6, "tracks": [
      { "part": "item", "property": "scale", "keys": [ { "time": 0, "value": [1], "ease": "smooth" }, { "time": 0.3, "value": [1.25], "ease": "smooth" }, { "time": 0.6, "value": [1] } ] },
      { "part": "glow", "property": "scale", "keys": [ { "time": 0, "value": [1.2], "ease": "smooth" }, { "time": 0.3, "value": [1.5], "ease": "smooth" }, { "time": 0.6, "value": [1.2] } ] } ] },
    { "name": "lose_loop", "duration": 1, "tracks": [
      { "part": "item", "property": "color", "keys": [ { "time": 0, "value": [0.6, 0.6, 0.65, 1] } ] },
      { "part": "item", "property": "rotation", "keys": [ { "time": 0, "value": [-15] } ] },
      { "part": "glow", "property": "color", "keys": [ { "time": 0, "value": [1, 1, 1, 0] } ] } ] } ] } }' > "$out/Figures/Items/$name.json"
done
