#!/usr/bin/env bash
# Installs the Debian packages the game needs, only when one is missing.
# Sourced by play.sh and test.sh.
set -euo pipefail

DEEPLIGHT_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libbox2d-dev libglm-dev nlohmann-json3-dev
  # Tiled's XML formats and compressed tile layers
  libpugixml-dev zlib1g-dev libzstd-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  # CJK faces; the Latin face for Latin and Cyrillic (the CJK collection lacks ą, ł, ź...)
  fonts-noto-cjk fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick tiled jq clang libclang-rt-14-dev
  # the art and sound tools (tools/make_art.py, make_music.py, make_sounds.py)
  librsvg2-bin fluidsynth fluid-soundfont-gm vorbis-tools sox
  # the game's texts: PO files read at run time, checked by msgfmt and i18nspector
  gettext libgettextpo-dev i18nspector
  # tests/game/PaintTerrainTest.cpp runs tools/paint_terrain.py
  python3
)

deeplight_install_deps() {
  local missing=()
  for p in "${DEEPLIGHT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# deeplight_build DIR [cmake options...]: configures once, then builds incrementally.
deeplight_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" -j "$(nproc)"
}
