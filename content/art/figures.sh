# Figures of the catalogue (sourced by make.sh): every dog (in-level body, the head the hand
# carries, the screen figure), every character (in level and in screens) and every character
# item, as sprite parts with their rigs and their idle, run, win and lose animations; the dogs'
# body tiles and the collection pictures. Parts are drawn at 400 pixels per figure unit; one
# figure unit is one world unit (a maze cell).

figs="$art/figures"

# inner FILE [TOKEN=VALUE ...]: the drawing inside an SVG file (without its <svg> element),
# tokens replaced, for composing pictures out of parts.
inner() {
  local src="$1"
  shift
  local script=(-e '1d' -e '$d')
  for kv in "$@"; do script+=(-e "s|@${kv%%=*}@|${kv#*=}|g"); done
  sed "${script[@]}" "$src"
}

# compose OUT W H: renders the SVG text on standard input to OUT.png.
compose() {
  mkdir -p "$(dirname "$out/$1.png")"
  rsvg-convert -w "$2" -h "$3" -o "$out/$1.png" /dev/stdin
}

# part OUT PIVOTX PIVOTY: sidecar of a figure part at 400 pixels per unit.
part() { sidecar "$1" "{ \"pivot\": [$2, $3], \"pixelsPerUnit\": 400 }"; }

# The animator controller every skin figure shares: the states the game plays, each on the
# figure animation of the same meaning; running follows the IsRunning flag.
mkdir -p "$out/Figures"
cat > "$out/Figures/SkinController.json" <<'JSON'
{ "type": "AnimatorController", "fields": {
  "defaultState": "Idle",
  "parameters": [ { "name": "IsRunning", "type": "bool" } ],
  "states": [ { "name": "Idle", "figureAnimation": "idle" },
              { "name": "IdleUI", "figureAnimation": "idle" },
              { "name": "Run", "figureAnimation": "run" },
              { "name": "Win", "figureAnimation": "win_loop" },
              { "name": "Lose", "figureAnimation": "lose_loop" } ],
  "transitions": [
    { "from": "Idle", "to": "Run", "duration": 0.1, "conditions": [ { "parameter": "IsRunning", "mode": "true" } ] },
    { "from": "IdleUI", "to": "Run", "duration": 0.1, "conditions": [ { "parameter": "IsRunning", "mode": "true" } ] },
    { "from": "Run", "to": "Idle", "duration": 0.1, "conditions": [ { "parameter": "IsRunning", "mode": "false" } ] } ] } }
JSON

# The in-level dog's controller: the same states, but only Idle (find-item levels, where the
# head is away on the hand) shows the dog without its head; the maze-runner dog stands, runs
# and stops whole.
cat > "$out/Figures/DogController.json" <<'JSON'
{ "type": "AnimatorController", "fields": {
  "defaultState": "Idle",
  "parameters": [ { "name": "IsRunning", "type": "bool" } ],
  "states": [ { "name": "Idle", "figureAnimation": "idle" },
              { "name": "IdleUI", "figureAnimation": "idle_whole" },
              { "name": "Run", "figureAnimation": "run" },
              { "name": "Win", "figureAnimation": "win_loop" },
              { "name": "Lose", "figureAnimation": "lose_loop" } ],
  "transitions": [
    { "from": "Idle", "to": "Run", "duration": 0.1, "conditions": [ { "parameter": "IsRunning", "mode": "true" } ] },
    { "from": "IdleUI", "to": "Run", "duration": 0.1, "conditions": [ { "parameter": "IsRunning", "mode": "true" } ] },
    { "from": "Run", "to": "IdleUI", "duration": 0.1, "conditions": [ { "parameter": "IsRunning", "mode": "false" } ] } ] } }
JSON

# ---------------------------------------------------------------------------------------------
# Dogs
# ---------------------------------------------------------------------------------------------

dog_eye_open='<circle cx="150" cy="84" r="13" fill="#2b2d42"/><circle cx="154" cy="79" r="4.5" fill="#ffffff"/><path d="M172 150 C186 160 204 160 214 150" fill="none" stroke="#2b2d42" stroke-width="7" stroke-linecap="round"/>'
dog_eye_happy='<path d="M136 90 Q150 68 164 90" fill="none" stroke="#2b2d42" stroke-width="8" stroke-linecap="round"/><path d="M168 146 C182 172 208 170 218 146 Z" fill="#b52a4d" stroke="#2b2d42" stroke-width="6" stroke-linejoin="round"/><path d="M184 158 C188 178 206 178 208 160 Z" fill="#ff8fa3"/>'
dog_eye_sad='<path d="M136 80 Q150 96 164 80" fill="none" stroke="#2b2d42" stroke-width="8" stroke-linecap="round"/><path d="M132 62 L164 70" stroke="#2b2d42" stroke-width="7" stroke-linecap="round"/><path d="M176 160 C186 150 204 150 212 160" fill="none" stroke="#2b2d42" stroke-width="7" stroke-linecap="round"/><path d="M146 98 C138 112 140 122 147 122 C154 122 156 112 146 98 Z" fill="#7cc6f2" stroke="#2b2d42" stroke-width="4"/>'

# dog NUMBER NAME MAIN DARK LIGHT EAR TIP COLLAR SPOT EARKIND BADGE
dog() {
  local n="$1" name="$2" main="$3" dark="$4" light="$5" ear="$6" tip="$7" collar="$8" spot="$9" earkind="${10}" badge="${11}"
  local D="Figures/Dogs/$name"
  local spots="" spotalpha=0
  if [ "$spot" != none ]; then
    spots="<ellipse cx=\"150\" cy=\"78\" rx=\"42\" ry=\"24\" fill=\"$spot\"/><ellipse cx=\"250\" cy=\"120\" rx=\"24\" ry=\"16\" fill=\"$spot\"/>"
    spotalpha=1
  fi
  svg figures/dog/body.svg "$D/body" 360 220 MAIN="$main" LIGHT="$light" SPOTS="$spots"
  part "$D/body" 0.5 0.5
  svg figures/dog/leg.svg "$D/leg" 72 128 COLOR="$main"
  part "$D/leg" 0.5 0.92
  svg figures/dog/leg.svg "$D/leg_far" 72 128 COLOR="$dark"
  part "$D/leg_far" 0.5 0.92
  svg figures/dog/tail.svg "$D/tail" 140 140 MAIN="$main" TIP="$tip"
  part "$D/tail" 0.857 0.143
  svg figures/dog/head.svg "$D/head" 240 220 MAIN="$main" LIGHT="$light" FACE="$dog_eye_open"
  part "$D/head" 0.292 0.227
  svg figures/dog/head.svg "$D/head_happy" 240 220 MAIN="$main" LIGHT="$light" FACE="$dog_eye_happy"
  part "$D/head_happy" 0.292 0.227
  svg figures/dog/head.svg "$D/head_sad" 240 220 MAIN="$main" LIGHT="$light" FACE="$dog_eye_sad"
  part "$D/head_sad" 0.292 0.227
  svg "figures/dog/ear_$earkind.svg" "$D/ear" 110 160 EAR="$ear"
  local earpos earorder
  if [ "$earkind" = floppy ]; then
    part "$D/ear" 0.36 0.91; earpos="[0.0625, 0.3125]"; earorder=7
  else
    part "$D/ear" 0.51 0.06; earpos="[0.075, 0.3]"; earorder=4
  fi
  svg figures/dog/collar.svg "$D/collar" 120 160 MAIN="$main" COLLAR="$collar"
  part "$D/collar" 0.5 0.5

  # The body tile drawn along the rope, and the collection picture (head on a badge).
  svg figures/dog/tile.svg "ItemCollectionConfigs/Pictures/DogTile_$n" 256 128 MAIN="$main" DARK="$dark" SPOT="${spot/none/$main}" SPOTALPHA="$spotalpha"
  local eartr
  if [ "$earkind" = floppy ]; then eartr="translate(58 52) scale(0.8)"; else eartr="translate(62 20) scale(0.8)"; fi
  local earsvg; earsvg="$(inner "$figs/dog/ear_$earkind.svg" EAR="$ear")"
  local headsvg; headsvg="$(inner "$figs/dog/head.svg" MAIN="$main" LIGHT="$light" FACE="$dog_eye_open")"
  local back="" front=""
  if [ "$earkind" = floppy ]; then front="<g transform=\"$eartr\">$earsvg</g>"; else back="<g transform=\"$eartr\">$earsvg</g>"; fi
  compose "ItemCollectionConfigs/Pictures/Dog_$n" 256 256 <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <circle cx="128" cy="132" r="116" fill="#2b2d42" opacity="0.2"/>
  <circle cx="128" cy="128" r="116" fill="$badge" stroke="#2b2d42" stroke-width="8"/>
  $back
  <g transform="translate(22 40) scale(0.85)">$headsvg</g>
  $front
</svg>
SVG
  part "ItemCollectionConfigs/Pictures/Dog_$n" 0.5 0.5

  # Rigs. Legs stand on the ground (y = 0); the body carries the tail, the collar or head.
  local legs='
    { "name": "leg_bf", "sprite": "'$D'/leg_far", "position": [-0.17, 0.33], "order": 0 },
    { "name": "leg_ff", "sprite": "'$D'/leg_far", "position": [0.2, 0.33], "order": 0 },
    { "name": "body", "sprite": "'$D'/body", "position": [0, 0.45], "order": 2 },
    { "name": "tail", "parent": "body", "sprite": "'$D'/tail", "position": [-0.3, 0.1], "order": 1 },
    { "name": "leg_bn", "sprite": "'$D'/leg", "position": [-0.24, 0.31], "order": 3 },
    { "name": "leg_fn", "sprite": "'$D'/leg", "position": [0.26, 0.31], "order": 3 }'
  local head='
    { "name": "head", "parent": "body", "sprite": "'$D'/head", "position": [0.3, 0.12], "order": 5 },
    { "name": "ear", "parent": "head", "sprite": "'$D'/ear", "position": '$earpos', "order": '$earorder' }'
  # body_idle NAME HEAD: the standing animation under NAME, HEAD's tracks added.
  body_idle() { printf '%s' '
    { "name": "'"$1"'", "duration": 1.2, "tracks": [
      { "part": "body", "property": "scale", "keys": [ { "time": 0, "value": [1, 1], "ease": "smooth" }, { "time": 0.6, "value": [1.02, 1.04], "ease": "smooth" }, { "time": 1.2, "value": [1, 1] } ] },
      { "part": "tail", "property": "rotation", "keys": [ { "time": 0, "value": [0], "ease": "smooth" }, { "time": 0.3, "value": [18], "ease": "smooth" }, { "time": 0.6, "value": [0], "ease": "smooth" }, { "time": 0.9, "value": [18], "ease": "smooth" }, { "time": 1.2, "value": [0] } ] } '"$2"' ] },'
}
  local body_anims='
    { "name": "run", "duration": 0.4, "tracks": [
      { "part": "leg_bn", "property": "rotation", "keys": [ { "time": 0, "value": [28], "ease": "smooth" }, { "time": 0.2, "value": [-28], "ease": "smooth" }, { "time": 0.4, "value": [28] } ] },
      { "part": "leg_ff", "property": "rotation", "keys": [ { "time": 0, "value": [28], "ease": "smooth" }, { "time": 0.2, "value": [-28], "ease": "smooth" }, { "time": 0.4, "value": [28] } ] },
      { "part": "leg_fn", "property": "rotation", "keys": [ { "time": 0, "value": [-28], "ease": "smooth" }, { "time": 0.2, "value": [28], "ease": "smooth" }, { "time": 0.4, "value": [-28] } ] },
      { "part": "leg_bf", "property": "rotation", "keys": [ { "time": 0, "value": [-28], "ease": "smooth" }, { "time": 0.2, "value": [28], "ease": "smooth" }, { "time": 0.4, "value": [-28] } ] },
      { "part": "body", "property": "position", "keys": [ { "time": 0, "value": [0, 0], "ease": "smooth" }, { "time": 0.1, "value": [0, 0.03], "ease": "smooth" }, { "time": 0.2, "value": [0, 0], "ease": "smooth" }, { "time": 0.3, "value": [0, 0.03], "ease": "smooth" }, { "time": 0.4, "value": [0, 0] } ] },
      { "part": "tail", "property": "rotation", "keys": [ { "time": 0, "value": [10], "ease": "smooth" }, { "time": 0.2, "value": [32], "ease": "smooth" }, { "time": 0.4, "value": [10] } ] } HEADRUN ] },
    { "name": "win_loop", "duration": 0.6, "tracks": [
      { "part": "body", "property": "position", "keys": [ { "time": 0, "value": [0, 0], "ease": "smooth" }, { "time": 0.3, "value": [0, 0.12], "ease": "smooth" }, { "time": 0.6, "value": [0, 0] } ] },
      { "part": "leg_bn", "property": "position", "keys": [ { "time": 0, "value": [0, 0], "ease": "smooth" }, { "time": 0.3, "value": [0, 0.12], "ease": "smooth" }, { "time": 0.6, "value": [0, 0] } ] },
      { "part": "leg_bf", "property": "position", "keys": [ { "time": 0, "value": [0, 0], "ease": "smooth" }, { "time": 0.3, "value": [0, 0.12], "ease": "smooth" }, { "time": 0.6, "value": [0, 0] } ] },
      { "part": "leg_fn", "property": "position", "keys": [ { "time": 0, "value": [0, 0], "ease": "smooth" }, { "time": 0.3, "value": [0, 0.12], "ease": "smooth" }, { "time": 0.6, "value": [0, 0] } ] },
      { "part": "leg_ff", "property": "position", "keys": [ { "time": 0, "value": [0, 0], "ease": "smooth" }, { "time": 0.3, "value": [0, 0.12], "ease": "smooth" }, { "time": 0.6, "value": [0, 0] } ] },
      { "part": "leg_fn", "property": "rotation", "keys": [ { "time": 0, "value": [0], "ease": "smooth" }, { "time": 0.3, "value": [40], "ease": "smooth" }, { "time": 0.6, "value": [0] } ] },
      { "part": "leg_ff", "property": "rotation", "keys": [ { "time": 0, "value": [0], "ease": "smooth" }, { "time": 0.3, "value": [40], "ease": "smooth" }, { "time": 0.6, "value": [0] } ] },
      { "part": "tail", "property": "rotation", "keys": [ { "time": 0, "value": [-15] }, { "time": 0.15, "value": [35] }, { "time": 0.3, "value": [-15] }, { "time": 0.45, "value": [35] }, { "time": 0.6, "value": [-15] } ] } HEADWIN ] },
    { "name": "lose_loop", "duration": 1.6, "tracks": [
      { "part": "body", "property": "position", "keys": [ { "time": 0, "value": [0, -0.03] } ] },
      { "part": "body", "property": "scale", "keys": [ { "time": 0, "value": [1.02, 0.96], "ease": "smooth" }, { "time": 0.8, "value": [1.03, 0.94], "ease": "smooth" }, { "time": 1.6, "value": [1.02, 0.96] } ] },
      { "part": "tail", "property": "rotation", "keys": [ { "time": 0, "value": [55] } ] } HEADLOSE ] }'
  local h_idle=', { "part": "head", "property": "sprite", "keys": [ { "time": 0, "sprite": "'$D'/head" } ] },
      { "part": "ear", "property": "rotation", "keys": [ { "time": 0, "value": [0], "ease": "smooth" }, { "time": 0.6, "value": [8], "ease": "smooth" }, { "time": 1.2, "value": [0] } ] }'
  local h_run=', { "part": "head", "property": "sprite", "keys": [ { "time": 0, "sprite": "'$D'/head" } ] },
      { "part": "ear", "property": "rotation", "keys": [ { "time": 0, "value": [-20], "ease": "smooth" }, { "time": 0.2, "value": [16], "ease": "smooth" }, { "time": 0.4, "value": [-20] } ] }'
  local h_win=', { "part": "head", "property": "sprite", "keys": [ { "time": 0, "sprite": "'$D'/head_happy" } ] },
      { "part": "head", "property": "rotation", "keys": [ { "time": 0, "value": [0], "ease": "smooth" }, { "time": 0.3, "value": [10], "ease": "smooth" }, { "time": 0.6, "value": [0] } ] },
      { "part": "ear", "property": "rotation", "keys": [ { "time": 0, "value": [-25] }, { "time": 0.3, "value": [20] }, { "time": 0.6, "value": [-25] } ] }'
  local h_lose=', { "part": "head", "property": "sprite", "keys": [ { "time": 0, "sprite": "'$D'/head_sad" } ] },
      { "part": "head", "property": "rotation", "keys": [ { "time": 0, "value": [-10], "ease": "smooth" }, { "time": 0.8, "value": [-15], "ease": "smooth" }, { "time": 1.6, "value": [-10] } ] },
      { "part": "ear", "property": "rotation", "keys": [ { "time": 0, "value": [22] } ] }'
  local with_head="${body_anims//HEADRUN/$h_run}"
  with_head="${with_head//HEADWIN/$h_win}"; with_head="${with_head//HEADLOSE/$h_lose}"
  # A head that stays on the body but is not drawn: the in-level dog's head is away on the hand
  # while the player plays, and back on its neck when the dog runs the path itself or the
  # level ends.
  local h_hidden=', { "part": "head", "property": "color", "keys": [ { "time": 0, "value": [1, 1, 1, 0] } ] },
      { "part": "ear", "property": "color", "keys": [ { "time": 0, "value": [1, 1, 1, 0] } ] }'

  # In the level the neck ends in the collar the rope leaves from; the head over it shows in
  # every animation but the plain idle.
  printf '%s\n' '{ "type": "FigureData", "fields": {
  "parts": ['"$legs"',
    { "name": "collar", "parent": "body", "sprite": "'$D'/collar", "position": [0.3, 0.1], "order": 4 },'"$head"' ],
  "animations": ['"$(body_idle idle "$h_hidden")$(body_idle idle_whole "$h_idle")$with_head"' ] } }' > "$out/$D/Dog.json"
  printf '%s\n' '{ "type": "FigureData", "fields": {
  "parts": ['"$legs"','"$head"' ],
  "animations": ['"$(body_idle idle "$h_idle")$with_head"' ] } }' > "$out/$D/DogUI.json"
  # The head alone, hanging from the rope's end by its neck.
  printf '%s\n' '{ "type": "FigureData", "fields": {
  "parts": [
    { "name": "head", "sprite": "'$D'/head", "position": [0, 0], "order": 5 },
    { "name": "ear", "parent": "head", "sprite": "'$D'/ear", "position": '$earpos', "order": '$earorder' } ],
  "animations": [
    { "name": "idle", "duration": 1.2, "tracks": [
      { "part": "head", "property": "scale", "keys": [ { "time": 0, "value": [1], "ease": "smooth" }, { "time": 0.6, "value": [1.03], "ease": "smooth" }, { "time": 1.2, "value": [1] } ] } '"$h_idle"' ] },
    { "name": "run", "duration": 0.4, "tracks": [
      { "part": "head", "property": "position", "keys": [ { "time": 0, "value": [0, 0], "ease": "smooth" }, { "time": 0.2, "value": [0, 0.025], "ease": "smooth" }, { "time": 0.4, "value": [0, 0] } ] } '"$h_run"' ] },
    { "name": "win_loop", "duration": 0.6, "tracks": [
      { "part": "head", "property": "scale", "keys": [ { "time": 0, "value": [1], "ease": "smooth" }, { "time": 0.3, "value": [1.1], "ease": "smooth" }, { "time": 0.6, "value": [1] } ] } '"$h_win"' ] },
    { "name": "lose_loop", "duration": 1.6, "tracks": [
      { "part": "head", "property": "position", "keys": [ { "time": 0, "value": [0, -0.02] } ] } '"$h_lose"' ] } ] } }' > "$out/$D/DogHead.json"
}

dog 0 Wurst "#b5652b" "#8a4a1c" "#e6b27e" "#7a3d14" "#e6b27e" "#ef476f" none floppy "#ffd8a8"
dog 1 Hazel "#d9a35b" "#a8773a" "#fff1d6" "#b07a3a" "#fff1d6" "#3d8bfd" none floppy "#cfe8ff"
dog 2 Lupo "#7d8597" "#596073" "#f2f4f8" "#596073" "#f2f4f8" "#ffc93c" none pointy "#e3d9ff"
dog 3 Sandy "#efd3a0" "#c9a66b" "#fffaf0" "#a0643a" "#a0643a" "#4cc06a" "#a0643a" floppy "#dff5d2"
dog 4 Pepper "#3a3a44" "#24242c" "#f2f4f8" "#24242c" "#f2f4f8" "#ef476f" none pointy "#ffd6e0"
dog 5 Biscuit "#f2f0ea" "#cfcabd" "#ffffff" "#c9844a" "#ffffff" "#8e6cef" "#c9844a" floppy "#f1e6ff"
dog 6 Ziggy "#c9472b" "#973420" "#f6c7a0" "#973420" "#f6c7a0" "#2ec4b6" none pointy "#d8f7f3"
dog 7 Mocha "#5c3a21" "#3f2715" "#c9a078" "#3f2715" "#c9a078" "#ffc93c" "#8a5a36" floppy "#fff3c4"

source "$art/figures_people.sh"
