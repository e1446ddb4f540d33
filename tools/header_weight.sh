#!/bin/bash
# Which headers pull in the component registry, the field codec or the JSON
# library, and how long a few component headers take to compile alone (best
# of three, -fsyntax-only as the header check builds them).
#
#   tools/header_weight.sh              # the list, then the timings
set -euo pipefail
cd "$(dirname "$0")/.."
cxx="${CXX:-c++}"
flags=(-DB2_SHARED -Isrc -O2 -std=c++20 -x c++)
heavy=0
total=0
for h in $(find src -name '*.h' -not -path 'src/app/sdl/*' | sort); do
    total=$((total + 1))
    deps=$(echo "#include \"${h#src/}\"" | "$cxx" "${flags[@]}" -M - 2>/dev/null || true)
    what=""
    grep -q "platform/ComponentRegistry.h" <<<"$deps" && what="$what registry"
    grep -q "platform/FieldCodec.h" <<<"$deps" && what="$what codec"
    grep -q "nlohmann/json.hpp" <<<"$deps" && what="$what json"
    if [ -n "$what" ]; then
        heavy=$((heavy + 1))
        echo "$h:$what"
    fi
done
echo "$heavy of $total headers (outside app/sdl) pull in the registry, the codec or the JSON library"
for h in platform/Component.h platform/render/SpriteRenderer.h platform/render/Camera.h platform/ui/UIText.h \
    platform/ui/UIButton.h platform/physics/PhysicsBody.h flow/AchievementWatcher.h water/WaterEffect.h \
    player/InputManager.h; do
    best=999
    for _ in 1 2 3; do
        start=$(date +%s.%N)
        echo "#include \"$h\"" | "$cxx" "${flags[@]}" -fsyntax-only -
        end=$(date +%s.%N)
        best=$(python3 -c "print(min($best, $end - $start))")
    done
    printf "%-40s %.2f s\n" "$h" "$best"
done
