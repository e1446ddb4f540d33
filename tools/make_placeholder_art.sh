#!/usr/bin/env bash
# Draws the placeholder pictures of content/sprites/ with ImageMagick, until
# the real art arrives. The output is committed; rerun after changing this.
# Every picture faces right, so a mirrored one visibly faces left.
set -euo pipefail
cd "$(dirname "$0")/.."
out=content/sprites
mkdir -p "$out"
png() {  # png CONVERT-ARGS... OUTPUT
  local dest=${*: -1}
  convert "${@:1:$#-1}" -strip -define png:compression-level=9 "PNG32:$dest"
}

# The heroine: four 64x128 frames (idle, run1, run2, jump) in one strip.
frame() {  # frame X LEGS: body, head with a nose and an eye looking right
  local x=$1 legs=$2
  echo "fill #2b6fd6 roundrectangle $((x+18)),44 $((x+46)),96 6,6" \
       "fill #f1c7a0 circle $((x+32)),28 $((x+32)),12" \
       "fill #f1c7a0 polygon $((x+43)),24 $((x+52)),30 $((x+43)),33" \
       "fill #1a1a1a circle $((x+38)),25 $((x+38)),23" \
       "fill #7a3b12 rectangle $((x+18)),12 $((x+34)),20" \
       "fill #e2e2e2 polygon $((x+46)),60 $((x+58)),66 $((x+46)),72" \
       "fill #24324a $legs"
}
legs_idle() { echo "rectangle $(($1+20)),96 $(($1+29)),126 rectangle $(($1+35)),96 $(($1+44)),126"; }
legs_run1() { echo "polygon $(($1+20)),96 $(($1+29)),96 $(($1+18)),126 $(($1+9)),126 rectangle $(($1+35)),96 $(($1+44)),126"; }
legs_run2() { echo "rectangle $(($1+20)),96 $(($1+29)),126 polygon $(($1+35)),96 $(($1+44)),96 $(($1+56)),124 $(($1+47)),126"; }
legs_jump() { echo "polygon $(($1+20)),96 $(($1+29)),96 $(($1+24)),114 $(($1+15)),112 polygon $(($1+35)),96 $(($1+44)),96 $(($1+52)),110 $(($1+44)),116"; }
png -size 256x128 xc:none \
  -draw "$(frame 0 "$(legs_idle 0)")" -draw "$(frame 64 "$(legs_run1 64)")" \
  -draw "$(frame 128 "$(legs_run2 128)")" -draw "$(frame 192 "$(legs_jump 192)")" \
  "$out/kira.png"

# Level tiles, 64x64 each: ground, wall, spikes, platform.
png -size 256x64 xc:none \
  -fill '#5a4a3a' -draw "rectangle 0,0 63,63" -fill '#6f8f3a' -draw "rectangle 0,0 63,10" \
  -fill '#4a4f5a' -draw "rectangle 64,0 127,63" -fill '#3a3f48' -draw "rectangle 64,30 127,33 rectangle 94,0 97,30" \
  -fill '#c8c8d0' -draw "polygon 128,63 138,20 148,63 polygon 149,63 159,20 169,63 polygon 170,63 180,20 191,63" \
  -fill '#8a6a3a' -draw "roundrectangle 192,16 255,40 6,6" \
  "$out/tiles.png"

# A battery pickup.
png -size 48x64 xc:none -fill '#303030' -draw "roundrectangle 6,8 41,61 5,5" \
  -fill '#f0d020' -draw "rectangle 17,2 30,8" -fill '#40e060' -draw "rectangle 11,30 36,56" "$out/battery.png"

# A crate that floats.
png -size 64x64 xc:none -fill '#a06a30' -draw "rectangle 0,0 63,63" -fill '#7a4a1a' \
  -draw "rectangle 0,0 63,5 rectangle 0,58 63,63 polygon 0,6 8,6 63,52 63,57 55,57 0,11" "$out/crate.png"

# Interface: a white picture for bars and fills, a panel, and the touch controls.
png -size 8x8 xc:white "$out/ui_white.png"
png -size 96x96 xc:none -fill '#00000080' -draw "roundrectangle 0,0 95,95 16,16" "$out/ui_panel.png"
touch_button() {  # touch_button NAME DRAW
  png -size 128x128 xc:none -fill '#ffffff40' -stroke '#ffffffa0' -strokewidth 4 -draw "circle 64,64 64,6" \
    -stroke none -fill '#ffffffd0' -draw "$2" "$out/touch_$1.png"
}
touch_button left "polygon 36,64 80,36 80,92"
touch_button right "polygon 92,64 48,36 48,92"
touch_button jump "polygon 64,32 94,80 34,80"
touch_button dash "polygon 34,40 64,64 34,88 polygon 64,40 94,64 64,88"
touch_button use "circle 64,64 64,44"
touch_button pause "rectangle 44,38 58,90 rectangle 70,38 84,90"

# Test picture for the front end's pixel checks: left half red, right half
# green, so a mirrored copy swaps them.
png -size 64x64 xc:none -fill '#ff0000' -draw "rectangle 0,0 31,63" -fill '#00ff00' -draw "rectangle 32,0 63,63" \
  "$out/test_halves.png"
ls -l "$out"
