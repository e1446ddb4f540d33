#!/usr/bin/env bash
# Draws the placeholder pictures of the level fittings (exit, lock, doors,
# switch, teleport, lamp, letters, the heroine's lights and the darkness
# around her) with ImageMagick, until the real art arrives. The output is
# committed; rerun after changing this.
set -euo pipefail
cd "$(dirname "$0")/.."
out=content/sprites
png() {  # png CONVERT-ARGS... OUTPUT
  local dest=${*: -1}
  convert "${@:1:$#-1}" -strip -define png:compression-level=9 "PNG32:$dest"
}

# The level exit, closed and open: a door frame 96x128.
png -size 96x128 xc:none -fill '#2a2f38' -draw "rectangle 0,0 95,127" -fill '#11141a' -draw "rectangle 12,12 83,127" \
  -fill '#a03030' -draw "rectangle 40,4 55,8" "$out/exit_closed.png"
png -size 96x128 xc:none -fill '#2a2f38' -draw "rectangle 0,0 95,127" -fill '#9ff0b8' -draw "rectangle 12,12 83,127" \
  -fill '#40e060' -draw "rectangle 40,4 55,8" "$out/exit_open.png"

# The battery lock of the exit: a panel with three sockets, red while locked.
lock() {  # lock DISPLAY-COLOUR OUTPUT
  png -size 64x96 xc:none -fill '#3a3f48' -draw "roundrectangle 0,0 63,95 6,6" -fill "$1" -draw "rectangle 10,10 53,26" \
    -fill '#1a1d22' -draw "rectangle 12,36 51,50 rectangle 12,56 51,70 rectangle 12,76 51,90" "$2"
}
lock '#c03030' "$out/lock.png"
lock '#40e060' "$out/lock_open.png"

# Soft round light (tinted by its renderer) and the darkness around the heroine:
# clear in the middle, black from a fifth of the way out.
png -size 64x64 radial-gradient:'#ffffffff-#ffffff00' "$out/glow.png"
png -size 256x256 radial-gradient:'#000000-#000000' \( -size 256x256 radial-gradient:white-black -level 72%,90% -negate \) \
  -alpha off -compose copy_opacity -composite "$out/darkness.png"

# The key card, the key-card door and the gate the wall switch raises.
png -size 48x32 xc:none -fill '#2050d0' -draw "roundrectangle 0,0 47,31 4,4" -fill '#e0e8ff' -draw "rectangle 6,6 18,14" \
  -fill '#90b0ff' -draw "rectangle 6,22 41,25" "$out/keycard.png"
png -size 64x256 xc:none -fill '#4a4f5a' -draw "rectangle 0,0 63,255" -fill '#2050d0' -draw "rectangle 8,0 15,255" \
  -fill '#3a3f48' -draw "rectangle 24,40 55,216" -fill '#90b0ff' -draw "rectangle 30,120 49,136" "$out/door_blue.png"
png -size 64x256 xc:none -fill '#2a2a2a' -draw "rectangle 0,0 63,11 rectangle 0,244 63,255" \
  -fill '#8a8f98' -draw "rectangle 4,12 11,243 rectangle 20,12 27,243 rectangle 36,12 43,243 rectangle 52,12 59,243" \
  "$out/gate.png"

# The wall switch, down (off) and up (on), and the Z key cap shown above it.
png -size 48x64 xc:none -fill '#3a3f48' -draw "roundrectangle 4,8 43,55 4,4" -fill '#c8c8d0' -draw "polygon 22,32 26,32 38,52 34,54" \
  -fill '#c03030' -draw "circle 36,53 36,47" "$out/switch_off.png"
png -size 48x64 xc:none -fill '#3a3f48' -draw "roundrectangle 4,8 43,55 4,4" -fill '#c8c8d0' -draw "polygon 22,32 26,32 38,12 34,10" \
  -fill '#40e060' -draw "circle 36,11 36,5" "$out/switch_on.png"
png -size 48x48 xc:none -fill '#e8e8e8' -draw "roundrectangle 2,2 45,45 6,6" -fill '#202020' \
  -draw "polygon 13,12 35,12 35,17 20,32 35,32 35,37 13,37 13,32 28,17 13,17" "$out/key_z.png"

# The teleport pad and its destination mark.
png -size 96x24 xc:none -fill '#3a3f48' -draw "roundrectangle 0,8 95,23 4,4" -fill '#40d0ff' -draw "rectangle 8,4 87,9" \
  "$out/teleport_pad.png"
png -size 96x24 xc:none -fill none -stroke '#40d0ff' -strokewidth 3 -draw "ellipse 48,14 44,8 0,360" "$out/teleport_target.png"

# A false wall: three by three wall tiles, like the walls around it.
convert content/sprites/tiles.png -crop 64x64+64+0 +repage -write mpr:wall +delete -size 192x192 tile:mpr:wall \
  -strip -define png:compression-level=9 "PNG32:$out/false_wall.png"

# A lamp of the ceiling, unlit.
png -size 32x48 xc:none -fill '#3a3f48' -draw "rectangle 14,0 17,14 rectangle 4,14 27,20" -fill '#6a6a60' \
  -draw "ellipse 16,32 10,12 0,360" "$out/lamp.png"

# An artefact letter: a golden rune.
png -size 48x48 xc:none -fill '#e0b030' -draw "polygon 24,2 44,24 24,46 4,24" -fill '#fff0b0' \
  -draw "polygon 22,10 26,10 26,22 34,22 34,26 26,26 26,38 22,38 22,26 14,26 14,22 22,22" "$out/letter.png"
ls -l "$out"
