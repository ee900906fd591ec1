# Interface pictures and the font (sourced by make.sh). Sizes are reference pixels of the
# 1080 x 1920 canvas; sliced pictures keep their borders at 100 pixels per unit.

ink="#2b2d42"
# face / lip colours of the buttons; the lip is the darker underside
declare -A face=([green]="#4cc06a" [blue]="#3d8bfd" [orange]="#ff8c42" [red]="#ef476f"
                 [purple]="#8e6cef" [grey]="#a8adb8" [yellow]="#ffc93c")
declare -A lip=([green]="#2f8a47" [blue]="#2561c4" [orange]="#d0631f" [red]="#b52a4d"
                [purple]="#6144b8" [grey]="#767c8a" [yellow]="#d69a12")

for c in green blue orange red purple grey yellow; do
  svg ui/button.svg "Sprites/UI/btn_$c" 240 150 FACE="${face[$c]}" LIP="${lip[$c]}"
  sidecar "Sprites/UI/btn_$c" '{ "border": [60, 60, 60, 60] }'
  svg ui/button_round.svg "Sprites/UI/btn_round_$c" 160 160 FACE="${face[$c]}" LIP="${lip[$c]}"
done

svg ui/panel.svg Sprites/UI/panel 300 300
sidecar Sprites/UI/panel '{ "border": [100, 100, 100, 100] }'
for c in orange blue green red; do
  svg ui/panel_header.svg "Sprites/UI/panel_header_$c" 300 140 FACE="${face[$c]}" LIP="${lip[$c]}"
  sidecar "Sprites/UI/panel_header_$c" '{ "border": [100, 40, 100, 40] }'
done
svg ui/pill.svg Sprites/UI/pill 200 100 FILL=0.6
sidecar Sprites/UI/pill '{ "border": [50, 50, 50, 50] }'
svg ui/pill.svg Sprites/UI/pill_solid 200 100 FILL=1
sidecar Sprites/UI/pill_solid '{ "border": [50, 50, 50, 50] }'
svg ui/bar_back.svg Sprites/UI/bar_back 120 60
sidecar Sprites/UI/bar_back '{ "border": [30, 30, 30, 30] }'
svg ui/bar_fill.svg Sprites/UI/bar_fill 120 60
sidecar Sprites/UI/bar_fill '{ "border": [30, 30, 30, 30] }'
svg ui/toggle_track.svg Sprites/UI/toggle_on 200 100 FACE="${face[green]}"
svg ui/toggle_track.svg Sprites/UI/toggle_off 200 100 FACE="${face[grey]}"
svg ui/toggle_knob.svg Sprites/UI/toggle_knob 100 100
# Settings switches in one piece (track and knob), off and on.
cross='<path d="M-12 -12 L12 12 M12 -12 L-12 12" stroke="#a8adb8" stroke-width="8" stroke-linecap="round"/>'
tick='<path d="M-14 0 L-4 10 L14 -10" fill="none" stroke="#4cc06a" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'
svg ui/switch.svg Sprites/UI/switch_off 200 100 FACE="${face[grey]}" KX=50 MARK="$cross"
svg ui/switch.svg Sprites/UI/switch_on 200 100 FACE="${face[green]}" KX=150 MARK="$tick"
# The soft floor the end-of-level figures stand on.
svg ui/floor_fade.svg Sprites/UI/floor_fade 16 256
# The first levels' hints: the spotlight round a spot and the arrow over it.
svg ui/tutorial_spot.svg Sprites/UI/tutorial_spot 200 200
svg ui/tutorial_arrow.svg Sprites/UI/tutorial_arrow 120 160
# Level-list page dots.
svg ui/page_dot.svg Sprites/UI/page_dot 48 48 FACE="#ffffff" R=14
svg ui/page_dot.svg Sprites/UI/page_dot_on 48 48 FACE="${face[orange]}" R=20

for f in "$art"/ui/icons/*.svg; do
  name="$(basename "$f" .svg)"
  svg "ui/icons/$name.svg" "Sprites/UI/icon_$name" 128 128
done
svg game/coin.svg Sprites/UI/icon_coin 128 128

# Level-list buttons: locked (grey, lock), reached (blue, plain), current (orange, glow + star).
glow='<circle cx="100" cy="100" r="96" fill="#fff3b0" opacity="0.8"/>'
lockmark='<circle cx="150" cy="150" r="40" fill="#767c8a" stroke="#2b2d42" stroke-width="7"/><g transform="translate(150 148) scale(0.5) translate(-64 -64)"><path d="M40 58 L40 44 A24 24 0 0 1 88 44 L88 58 L76 58 L76 44 A12 12 0 0 0 52 44 L52 58 Z" fill="#ffffff" stroke="#2b2d42" stroke-width="10" stroke-linejoin="round" paint-order="stroke"/><rect x="28" y="56" width="72" height="54" rx="12" fill="#ffffff" stroke="#2b2d42" stroke-width="10" paint-order="stroke"/></g>'
starmark='<path transform="translate(148 8) scale(0.42)" d="M64 14 L78 46 L112 48 L86 70 L94 104 L64 86 L34 104 L42 70 L16 48 L50 46 Z" fill="#ffc93c" stroke="#2b2d42" stroke-width="12" stroke-linejoin="round" paint-order="stroke"/>'
svg ui/level_button.svg Sprites/UI/level_locked 200 200 FACE="${face[grey]}" LIP="${lip[grey]}" GLOW="" MARK="$lockmark"
svg ui/level_button.svg Sprites/UI/level_reached 200 200 FACE="${face[blue]}" LIP="${lip[blue]}" GLOW="" MARK=""
svg ui/level_button.svg Sprites/UI/level_current 200 200 FACE="${face[orange]}" LIP="${lip[orange]}" GLOW="$glow" MARK="$starmark"

# The interface font: Comfortaa Bold (SIL Open Font License), shipped with its licence.
font_dir=/usr/share/fonts/truetype/comfortaa
font_doc=/usr/share/doc/fonts-comfortaa
if [ ! -f "$font_dir/Comfortaa-Bold.ttf" ]; then
  echo "make.sh: fonts-comfortaa is missing (scripts/setup installs it)" >&2
  exit 1
fi
mkdir -p "$out/Fonts"
cp "$font_dir/Comfortaa-Bold.ttf" "$out/Fonts/Main.ttf"
gzip -dc "$font_doc/OFL.txt.gz" > "$out/Fonts/Main-OFL.txt"
cp "$font_doc/copyright" "$out/Fonts/Main-copyright.txt"

# Home and loading screen title; win rays; end-of-level banner; collection slots and the
# ground of the collection's preview.
svg ui/logo.svg Sprites/UI/logo 900 420
svg ui/rays.svg Sprites/UI/rays 800 800
for c in orange green red blue; do
  svg ui/ribbon.svg "Sprites/UI/ribbon_$c" 400 160 FACE="${face[$c]}" LIP="${lip[$c]}"
  sidecar "Sprites/UI/ribbon_$c" '{ "border": [120, 40, 120, 40] }'
done
check='<circle cx="182" cy="38" r="32" fill="#4cc06a" stroke="#2b2d42" stroke-width="7"/><path d="M166 38 L178 50 L200 26" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'
lock='<circle cx="182" cy="38" r="32" fill="#767c8a" stroke="#2b2d42" stroke-width="7"/><g transform="translate(182 36) scale(0.42) translate(-64 -64)"><path d="M40 58 L40 44 A24 24 0 0 1 88 44 L88 58 L76 58 L76 44 A12 12 0 0 0 52 44 L52 58 Z" fill="#ffffff"/><rect x="28" y="56" width="72" height="54" rx="12" fill="#ffffff"/></g>'
svg ui/slot.svg Sprites/UI/slot 220 220 FACE="#ffffff" EDGE="#2b2d42" EDGEW="7" MARK=""
sidecar Sprites/UI/slot '{ "border": [50, 50, 50, 50] }'
svg ui/grass.svg Sprites/UI/grass 120 120
sidecar Sprites/UI/grass '{ "border": [40, 40, 40, 40] }'
svg ui/slot.svg Sprites/UI/slot_equipped 220 220 FACE="#e6f8e9" EDGE="#2f8a47" EDGEW="12" MARK="$check"
svg ui/slot.svg Sprites/UI/slot_locked 220 220 FACE="#d9dbe3" EDGE="#2b2d42" EDGEW="7" MARK="$lock"

# End-of-level bonus meter and its pointer; the notification dot of tabs and cells.
svg ui/meter.svg Sprites/UI/meter 760 100
svg ui/meter_arrow.svg Sprites/UI/meter_arrow 80 120
svg ui/noti_dot.svg Sprites/UI/noti_dot 64 64
