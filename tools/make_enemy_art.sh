#!/usr/bin/env bash
# Draws the placeholder pictures and sounds of the enemies, their effects and
# the guardian's encounter with ImageMagick and sox, until the real art
# arrives (the files keep these names). The output is committed; rerun after
# changing this.
set -euo pipefail
cd "$(dirname "$0")/.."
out=content/sprites/enemies
mkdir -p "$out"
png() {  # png CONVERT-ARGS... OUTPUT
  local dest=${*: -1}
  convert "${@:1:$#-1}" -strip -define png:compression-level=9 "PNG32:$dest"
}

# The patrolling enemy, 64x64, facing right: a hunched crawler with one eye.
png -size 64x64 xc:none -fill '#6a2a3a' -draw "roundrectangle 4,18 59,57 14,14" -fill '#3a1520' \
  -draw "rectangle 10,54 18,63 rectangle 26,54 34,63 rectangle 44,54 52,63" -fill '#ffe040' -draw "circle 46,30 46,24" \
  -fill '#201010' -draw "circle 48,30 48,28" "$out/crawler.png"

# The combat dummy, 48x96, and its two halves after the break.
png -size 48x96 xc:none -fill '#a07a4a' -draw "roundrectangle 8,0 39,40 8,8" -fill '#8a6438' -draw "rectangle 14,40 33,95" \
  -fill '#c8a070' -draw "rectangle 0,48 47,56" -fill '#5a3a1a' -draw "circle 24,18 24,14" "$out/dummy.png"
png -size 48x48 xc:none -fill '#a07a4a' -draw "roundrectangle 8,0 39,40 8,8" -fill '#5a3a1a' -draw "circle 24,18 24,14" \
  -fill '#8a6438' -draw "polygon 14,40 33,40 28,47 22,43 18,47" "$out/dummy_top.png"
png -size 48x48 xc:none -fill '#8a6438' -draw "polygon 14,6 18,0 22,4 28,0 33,6 33,47 14,47" -fill '#c8a070' \
  -draw "rectangle 0,8 47,16" "$out/dummy_bottom.png"

# The bat, 64x32, wings spread.
png -size 64x32 xc:none -fill '#3a3050' -draw "polygon 0,6 20,14 32,10 44,14 63,6 52,26 40,20 32,28 24,20 12,26" \
  -fill '#ff4040' -draw "circle 28,15 28,13 circle 36,15 36,13" "$out/bat.png"

# The homing shot and the thrown missile, 24x24.
png -size 24x24 xc:none -fill '#ff9030' -draw "circle 12,12 12,2" -fill '#fff0a0' -draw "circle 12,12 12,7" "$out/shot.png"
png -size 24x24 xc:none -fill '#606870' -draw "polygon 2,12 8,3 18,2 22,10 17,21 6,20" -fill '#9098a0' \
  -draw "polygon 8,8 14,6 16,11 10,13" "$out/missile.png"

# The piranha, 48x32, facing right.
png -size 48x32 xc:none -fill '#408070' -draw "polygon 0,4 12,16 0,28" -fill '#50a090' -draw "ellipse 28,16 18,12 0,360" \
  -fill '#f0f0f0' -draw "polygon 38,18 46,16 44,22 40,22" -fill '#101010' -draw "circle 36,11 36,9" "$out/piranha.png"

# The strength creature, 64x64, alive and dead.
png -size 64x64 xc:none -fill '#5a6a2a' -draw "circle 32,34 32,6" -fill '#e0e060' -draw "circle 22,28 22,24 circle 42,28 42,24" \
  -fill '#2a3010' -draw "rectangle 20,44 44,48" "$out/strong.png"
png -size 64x64 xc:none -fill '#3a4020' -draw "ellipse 32,52 28,10 0,360" -fill '#707030' \
  -draw "line 18,48 26,56 line 26,48 18,56 line 38,48 46,56 line 46,48 38,56" "$out/strong_dead.png"

# The drone, 48x32.
png -size 48x32 xc:none -fill '#8090a0' -draw "roundrectangle 6,10 41,27 6,6" -fill '#50606a' -draw "rectangle 0,4 47,7" \
  -fill '#ff3030' -draw "circle 24,19 24,15" "$out/drone.png"

# Effects: a hit spark (two frames), death chunks and a splash of blood.
png -size 32x32 xc:none -fill '#ffffff' -draw "polygon 16,0 19,13 32,16 19,19 16,32 13,19 0,16 13,13" "$out/hit_1.png"
png -size 32x32 xc:none -fill '#ffe080' -draw "polygon 16,4 18,14 28,16 18,18 16,28 14,18 4,16 14,14" "$out/hit_2.png"
png -size 48x48 xc:none -fill '#6a2a3a' -draw "polygon 4,30 12,24 16,34 polygon 20,8 30,4 28,16 polygon 34,30 44,28 40,40 polygon 14,42 22,40 20,47" \
  "$out/chunks.png"
png -size 48x48 xc:none -fill '#b01020' -draw "circle 24,24 24,14 circle 10,30 10,26 circle 38,14 38,10 circle 36,36 36,33" "$out/blood.png"

# The guardian and the flash he comes in with; the encounter's lights use the
# shared glow.
png -size 96x160 xc:none -fill '#20303a' -draw "roundrectangle 16,20 79,159 20,20" -fill '#30485a' \
  -draw "roundrectangle 28,0 67,44 14,14" -fill '#60e0ff' -draw "rectangle 36,18 59,24" -fill '#405868' \
  -draw "rectangle 0,60 15,130 rectangle 80,60 95,130" "$out/guardian.png"
png -size 128x128 radial-gradient:'#ffffffff-#c0f0ff00' "$out/flash.png"

# Sounds: a shot's burst, and the encounter's two chords.
sox -n -r 22050 -c 1 -b 16 content/audio/burst.wav synth 0.35 noise lowpass 1800 fade 0 0.35 0.3 gain -6
sox -n -r 22050 -c 1 -b 16 content/audio/guardian_lights.wav synth 0.8 sine 220 sine 330 fade 0.02 0.8 0.5 gain -10
sox -n -r 22050 -c 1 -b 16 content/audio/guardian_arrives.wav synth 1.6 sine 110 sine 165 sine 220 fade 0.05 1.6 1.0 gain -8

# Her swing, a blow landing, and an enemy bursting.
sox -n -r 22050 -c 1 -b 16 content/audio/swing.wav synth 0.16 noise highpass 2500 fade 0.02 0.16 0.1 gain -14
sox -n -r 22050 -c 1 -b 16 content/audio/hit.wav synth 0.12 square 140 fade 0 0.12 0.1 gain -12
sox -n -r 22050 -c 1 -b 16 content/audio/squash.wav synth 0.3 brownnoise lowpass 900 fade 0 0.3 0.25 gain -4
