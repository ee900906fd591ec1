# The maze, the level backgrounds and the things placed in a level (sourced by make.sh).
# World sprites: one maze cell is one world unit; they are drawn at 250-256 pixels per unit,
# more than the largest cell on a 1080 x 1920 screen (about 220 pixels in the smallest maze).

wall="#3b3f73"       # walls: deep indigo against the cream floor
wall_shadow="#d8c6a3" # the wall's shadow falls on the floor

svg maze/floor.svg Sprites/Maze/floor 256 256
sidecar Sprites/Maze/floor '{ "pixelsPerUnit": 251 }'
svg maze/wall_v.svg Sprites/Maze/wall_v 50 300 COLOR="$wall"
sidecar Sprites/Maze/wall_v '{ "pixelsPerUnit": 250 }'
svg maze/wall_h.svg Sprites/Maze/wall_h 300 50 COLOR="$wall"
sidecar Sprites/Maze/wall_h '{ "pixelsPerUnit": 250 }'
svg maze/wall_v.svg Sprites/Maze/wall_v_shadow 50 300 COLOR="$wall_shadow"
sidecar Sprites/Maze/wall_v_shadow '{ "pixelsPerUnit": 250 }'
svg maze/wall_h.svg Sprites/Maze/wall_h_shadow 300 50 COLOR="$wall_shadow"
sidecar Sprites/Maze/wall_h_shadow '{ "pixelsPerUnit": 250 }'

# Level backgrounds, one per theme; the level baker picks them by level number.
flower='<g fill="#ffffff"><circle cx="0" cy="-14" r="10"/><circle cx="13" cy="-4" r="10"/><circle cx="8" cy="12" r="10"/><circle cx="-8" cy="12" r="10"/><circle cx="-13" cy="-4" r="10"/></g><circle r="8" fill="#ffc93c"/><path d="M40 30 q6 -22 12 0 q6 -26 12 0" stroke="#5aa846" stroke-width="5" fill="none" stroke-linecap="round"/>'
shell='<path d="M0 -22 L6 -7 L22 -7 L9 3 L14 19 L0 9 L-14 19 L-9 3 L-22 -7 L-6 -7 Z" fill="#ff9f6e" stroke="#ffffff" stroke-width="3" stroke-linejoin="round"/><path d="M40 30 a16 16 0 0 1 32 0 Z" fill="#fff1dc" stroke="#e8b77a" stroke-width="3"/>'
flake='<g stroke="#ffffff" stroke-width="5" stroke-linecap="round"><path d="M0 -22 V22 M-19 -11 L19 11 M-19 11 L19 -11"/><path d="M-6 -16 L0 -10 L6 -16 M-6 16 L0 10 L6 16"/></g><circle cx="50" cy="34" r="6" fill="#ffffff"/>'
leaf='<path d="M0 -24 C18 -12 18 12 0 24 C-18 12 -18 -12 0 -24 Z" fill="#e76f3c"/><path d="M0 -18 V26" stroke="#b4532a" stroke-width="3"/><circle cx="46" cy="30" r="7" fill="#ffd28a"/>'
star='<path d="M0 -20 L6 -6 L20 -6 L9 4 L13 18 L0 10 L-13 18 L-9 4 L-20 -6 L-6 -6 Z" fill="#fff3b0"/><circle cx="44" cy="32" r="5" fill="#ffffff"/>'
svg bg/theme.svg Sprites/Backgrounds/bg_garden 1080 1920 TOP="#a7dc7e" BOTTOM="#7cc35f" MOTIF="$flower" MOTIFALPHA="0.45"
svg bg/theme.svg Sprites/Backgrounds/bg_beach 1080 1920 TOP="#8fd8e8" BOTTOM="#f2d39b" MOTIF="$shell" MOTIFALPHA="0.5"
svg bg/theme.svg Sprites/Backgrounds/bg_snow 1080 1920 TOP="#b9dcf4" BOTTOM="#e3f1fb" MOTIF="$flake" MOTIFALPHA="0.7"
svg bg/theme.svg Sprites/Backgrounds/bg_autumn 1080 1920 TOP="#f7c873" BOTTOM="#e9965a" MOTIF="$leaf" MOTIFALPHA="0.45"
svg bg/theme.svg Sprites/Backgrounds/bg_night 1080 1920 TOP="#4b4f8c" BOTTOM="#8a6fc4" MOTIF="$star" MOTIFALPHA="0.5"
# The home screen's and the loading screen's pictures: the home picture with the sun rays
# drawn in (one opaque picture draws far faster than a translucent layer over it).
rays() {  # rays CX CY SCALE OPACITY
  printf '%s' "<g transform=\"translate($1 $2) scale($3)\" opacity=\"$4\"><defs><radialGradient id=\"rf\"><stop offset=\"0.2\" stop-color=\"#ffffff\" stop-opacity=\"0.9\"/><stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/></radialGradient><mask id=\"rm\"><circle r=\"400\" fill=\"url(#rf)\"/></mask><path id=\"rr\" d=\"M0 0 L-50 -400 L50 -400 Z\"/></defs><g fill=\"#fff6c9\" mask=\"url(#rm)\">"
  for a in 0 30 60 90 120 150 180 210 240 270 300 330; do
    printf '%s' "<use xlink:href=\"#rr\" transform=\"rotate($a)\"/>"
  done
  printf '%s' "<circle r=\"400\" fill=\"#fff6c9\" opacity=\"0.35\"/></g></g>"
}
svg bg/home.svg Sprites/Backgrounds/bg_home 1080 1920 RAYS=""
svg bg/home.svg Sprites/Backgrounds/bg_home_rays 1080 1920 RAYS="$(rays 540 360 1.625 0.35)"
svg bg/home.svg Sprites/Backgrounds/bg_loading 1080 1920 RAYS="$(rays 540 630 1.75 0.45)"

# Coin, goal, hand and traps, at 400 pixels per unit unless said otherwise.
svg game/coin.svg Sprites/Game/coin 256 256
sidecar Sprites/Game/coin '{ "pixelsPerUnit": 440 }'
svg game/coin_shadow.svg Sprites/Game/coin_shadow 256 256
sidecar Sprites/Game/coin_shadow '{ "pixelsPerUnit": 440 }'
svg game/goal_base.svg Sprites/Game/goal_base 256 256
sidecar Sprites/Game/goal_base '{ "pixelsPerUnit": 320 }'
svg game/goal_flag.svg Sprites/Game/goal_flag 256 256
# The flag stays low enough that, on the goal in its cell, it keeps below the wall above.
sidecar Sprites/Game/goal_flag '{ "pivot": [0.23, 0.04], "pixelsPerUnit": 440 }'
svg game/hand.svg Sprites/Game/hand 256 256
sidecar Sprites/Game/hand '{ "pixelsPerUnit": 340 }'
svg game/hand_hold.svg Sprites/Game/hand_hold 256 256
sidecar Sprites/Game/hand_hold '{ "pixelsPerUnit": 340 }'

T=Figures/Traps
svg figures/trap/base.svg "$T/base" 256 256
sidecar "$T/base" '{ "pixelsPerUnit": 320 }'
for look in spikes_idle spikes_sprung jaws_idle jaws_sprung bomb_idle bomb_sprung; do
  svg "figures/trap/$look.svg" "$T/$look" 256 256
  sidecar "$T/$look" '{ "pixelsPerUnit": 320 }'
done
svg figures/trap/saw_idle.svg "$T/saw_idle" 256 256 HUB="#c9cdd8"
sidecar "$T/saw_idle" '{ "pixelsPerUnit": 320 }'
svg figures/trap/saw_idle.svg "$T/saw_sprung" 256 256 HUB="#2b2d42"
sidecar "$T/saw_sprung" '{ "pixelsPerUnit": 320 }'

# Traps share one state machine: Idle loops its idle look; Release plays the sprung look once
# and holds it.
cat > "$out/$T/TrapController.json" <<'JSON'
{ "type": "AnimatorController", "fields": {
  "defaultState": "Idle",
  "states": [ { "name": "Idle", "figureAnimation": "idle" },
              { "name": "Release", "figureAnimation": "sprung", "loop": false } ] } }
JSON

# trap NUMBER KIND IDLETRACKS SPRUNGTRACKS: the rig is the danger ring and the trap on it.
trap_figure() {
  printf '%s\n' '{ "type": "FigureData", "fields": {
  "parts": [
    { "name": "base", "sprite": "'$T'/base", "order": 0 },
    { "name": "trap", "sprite": "'$T'/'$2'_idle", "order": 1 } ],
  "animations": [
    { "name": "idle", "duration": '"$3"' ] },
    { "name": "sprung", "duration": '"$4"' ] } ] } }' > "$out/$T/trap$1.json"
}
sprite_key() { printf '{ "part": "trap", "property": "sprite", "keys": [ { "time": 0, "sprite": "%s" } ] }' "$T/$1"; }
pulse='{ "part": "base", "property": "scale", "keys": [ { "time": 0, "value": [1], "ease": "smooth" }, { "time": 0.5, "value": [1.06], "ease": "smooth" }, { "time": 1, "value": [1] } ] }'
pop='{ "part": "trap", "property": "scale", "keys": [ { "time": 0, "value": [0.8], "ease": "smooth" }, { "time": 0.12, "value": [1.3], "ease": "smooth" }, { "time": 0.3, "value": [1.1] } ] }'
trap_figure 1 spikes "1, \"tracks\": [ $(sprite_key spikes_idle), $pulse" "0.3, \"tracks\": [ $(sprite_key spikes_sprung), $pop"
trap_figure 2 saw "2, \"tracks\": [ $(sprite_key saw_idle), $pulse, { \"part\": \"trap\", \"property\": \"rotation\", \"keys\": [ { \"time\": 0, \"value\": [0] }, { \"time\": 2, \"value\": [-360] } ] }" \
  "1.2, \"tracks\": [ $(sprite_key saw_sprung), $pop, { \"part\": \"trap\", \"property\": \"rotation\", \"keys\": [ { \"time\": 0, \"value\": [0] }, { \"time\": 1.2, \"value\": [-1440], \"ease\": \"smooth\" } ] }"
trap_figure 3 jaws "1, \"tracks\": [ $(sprite_key jaws_idle), $pulse" \
  "0.3, \"tracks\": [ $(sprite_key jaws_sprung), { \"part\": \"trap\", \"property\": \"position\", \"keys\": [ { \"time\": 0, \"value\": [0.04, 0] }, { \"time\": 0.05, \"value\": [-0.04, 0] }, { \"time\": 0.1, \"value\": [0.03, 0] }, { \"time\": 0.15, \"value\": [-0.02, 0] }, { \"time\": 0.2, \"value\": [0, 0] } ] }"
trap_figure 4 bomb "0.6, \"tracks\": [ $(sprite_key bomb_idle), { \"part\": \"trap\", \"property\": \"scale\", \"keys\": [ { \"time\": 0, \"value\": [1], \"ease\": \"smooth\" }, { \"time\": 0.3, \"value\": [1.07], \"ease\": \"smooth\" }, { \"time\": 0.6, \"value\": [1] } ] }" \
  "0.3, \"tracks\": [ $(sprite_key bomb_sprung), $pop, { \"part\": \"base\", \"property\": \"color\", \"keys\": [ { \"time\": 0, \"value\": [1, 1, 1, 0.3] } ] }"

# The coin and the goal bob on their own (their figures start "idle" by themselves).
mkdir -p "$out/Figures/Game"
printf '%s\n' '{ "type": "FigureData", "fields": {
  "parts": [
    { "name": "shadow", "sprite": "Sprites/Game/coin_shadow", "position": [0, -0.06], "order": 0 },
    { "name": "coin", "sprite": "Sprites/Game/coin", "order": 1 } ],
  "animations": [
    { "name": "idle", "duration": 1.6, "tracks": [
      { "part": "coin", "property": "position", "keys": [ { "time": 0, "value": [0, 0], "ease": "smooth" }, { "time": 0.8, "value": [0, 0.05], "ease": "smooth" }, { "time": 1.6, "value": [0, 0] } ] },
      { "part": "coin", "property": "scale", "keys": [ { "time": 0, "value": [1, 1], "ease": "smooth" }, { "time": 0.4, "value": [0.82, 1], "ease": "smooth" }, { "time": 0.8, "value": [1, 1], "ease": "smooth" }, { "time": 1.6, "value": [1, 1] } ] } ] } ] } }' > "$out/Figures/Game/Coin.json"
printf '%s\n' '{ "type": "FigureData", "fields": {
  "parts": [
    { "name": "base", "sprite": "Sprites/Game/goal_base", "order": 0 },
    { "name": "flag", "sprite": "Sprites/Game/goal_flag", "position": [-0.1, -0.15], "order": 1 } ],
  "animations": [
    { "name": "idle", "duration": 1.2, "tracks": [
      { "part": "flag", "property": "scale", "keys": [ { "time": 0, "value": [1, 1], "ease": "smooth" }, { "time": 0.6, "value": [0.9, 1.02], "ease": "smooth" }, { "time": 1.2, "value": [1, 1] } ] },
      { "part": "base", "property": "scale", "keys": [ { "time": 0, "value": [1], "ease": "smooth" }, { "time": 0.6, "value": [1.06], "ease": "smooth" }, { "time": 1.2, "value": [1] } ] } ] } ] } }' > "$out/Figures/Game/Goal.json"
svg game/path_tile.svg Sprites/Game/path_tile 128 64
