#!/usr/bin/env bash
# Draws the placeholder pictures of the hazards and platforms (spikes, saw,
# crusher, laser, crumbling and moving platforms, springboard) with
# ImageMagick, until the real art arrives. The output is committed; rerun
# after changing this. A picture that already exists is left alone (the real
# art shares these names); --force draws every placeholder again.
set -euo pipefail
force=${1:-}
cd "$(dirname "$0")/.."
hz=content/sprites/hazards
pf=content/sprites/platforms
mkdir -p "$hz" "$pf"
png() {  # png CONVERT-ARGS... OUTPUT
  local dest=${*: -1}
  if [ -e "$dest" ] && [ "$force" != "--force" ]; then return; fi
  convert "${@:1:$#-1}" -strip -define png:compression-level=9 "PNG32:$dest"
}

# A falling spike, point down, 32x64, and the ceiling plate that holds a row of them.
png -size 32x64 xc:none -fill '#b8bcc8' -stroke '#5a5e68' -draw "polygon 2,0 29,0 16,63" "$hz/spike_fall.png"
png -size 64x16 xc:none -fill '#3a3f48' -draw "rectangle 0,0 63,15" -fill '#5a5f68' -draw "rectangle 0,12 63,15" \
  "$hz/spike_plate.png"

# The saw: a toothed disc 96x96 with a hub.
teeth=$(awk 'BEGIN { pi = atan2(0, -1)
  for (i = 0; i < 16; i++) { a = i * 22.5 * pi / 180; b = (i + 0.5) * 22.5 * pi / 180
    printf " %.1f,%.1f %.1f,%.1f", 48 + 47 * cos(a), 48 + 47 * sin(a), 48 + 38 * cos(b), 48 + 38 * sin(b) } }')
png -size 96x96 xc:none -fill '#c8ccd4' -stroke '#6a6e78' -draw "polygon$teeth" -fill '#8a8e98' -stroke none \
  -draw "circle 48,48 48,20" -fill '#3a3f48' -draw "circle 48,48 48,40" "$hz/saw.png"

# The crusher's block, 128x96, with its teeth along the bottom edge.
png -size 128x96 xc:none -fill '#4a4f5a' -draw "rectangle 0,0 127,79" -fill '#c0a030' \
  -draw "rectangle 0,8 127,15" -fill '#b8bcc8' \
  -draw "polygon 0,80 16,95 32,80 polygon 32,80 48,95 64,80 polygon 64,80 80,95 96,80 polygon 96,80 112,95 127,80" \
  "$hz/crusher.png"

# The ceiling laser: its emitter 64x32 and its beam 16x256 (red core, soft edge).
png -size 64x32 xc:none -fill '#3a3f48' -draw "roundrectangle 0,0 63,23 4,4" -fill '#802020' -draw "rectangle 24,20 39,31" \
  -fill '#ff4040' -draw "rectangle 28,26 35,31" "$hz/laser_emitter.png"
png -size 16x256 gradient:'#ff303000-#ff303000' \( -size 16x256 xc:'#ff3030' -fill '#ffd0d0' -draw "rectangle 6,0 9,255" \) \
  -delete 0 -channel A -fx "1 - abs(i - 7.5) / 8" "$hz/laser_beam.png"

# The crumbling platform 128x32 and block 64x64, cracked, and the block's rubble.
png -size 128x32 xc:none -fill '#7a6048' -draw "rectangle 0,0 127,31" -fill '#4a3828' \
  -draw "line 30,0 40,31 line 70,0 62,18 line 62,18 80,31 line 100,0 96,31" "$pf/crumbling.png"
png -size 64x64 xc:none -fill '#6a6f78' -draw "rectangle 0,0 63,63" -fill '#3a3f48' \
  -draw "line 10,0 30,40 line 30,40 20,63 line 30,40 63,30 line 45,0 40,22" "$pf/crumbling_block.png"
png -size 64x16 xc:none -fill '#5a5f68' -draw "polygon 0,15 6,6 14,10 20,2 30,9 38,4 48,8 56,3 63,15" "$pf/rubble.png"

# The moving platform 128x32 (metal with rivets) and the moving block 128x64.
png -size 128x32 xc:none -fill '#5a6878' -draw "roundrectangle 0,0 127,31 6,6" -fill '#c0a030' -draw "rectangle 0,0 127,5" \
  -fill '#2a3038' -draw "circle 12,18 12,15 circle 116,18 116,15" "$pf/moving.png"
png -size 128x64 xc:none -fill '#4a5868' -draw "rectangle 0,0 127,63" -fill '#2a3038' \
  -draw "rectangle 6,6 121,57" -fill '#5a6878' -draw "rectangle 12,12 115,51" "$pf/moving_block.png"

# The springboard 96x32: a plate on a coiled spring.
png -size 96x32 xc:none -fill '#40a060' -draw "roundrectangle 0,0 95,9 3,3" -fill none -stroke '#c8ccd4' -strokewidth 3 \
  -draw "polyline 20,12 76,16 20,20 76,24 20,28 76,31" "$pf/spring_up.png"
