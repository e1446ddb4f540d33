#!/bin/bash
# Fuzzes the scene, template and level loaders (Tiled's JSON and XML), and
# the readers of the preference file, input.json, settings.json, animation
# clips and replays, for SECONDS (default 60) with
# libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#
#   tools/fuzz.sh 45            # the smoke run the test script uses
#   tools/fuzz.sh 3600 -jobs=8  # longer runs; extra arguments go to libFuzzer
#
# The clang build lives in build-fuzz/ (DEEPLIGHT_FUZZ_BUILD overrides it);
# the growing corpus in build-fuzz/fuzz-corpus/, crashes in build-fuzz/fuzz-crashes/.
# Exits non-zero when the fuzzer finds a crash, a leak or undefined behaviour.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="${DEEPLIGHT_FUZZ_BUILD:-$root/build-fuzz}"

if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh: clang++ is needed (apt-get install clang libclang-rt-14-dev)" >&2
    exit 2
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DDEEPLIGHT_BUILD_FUZZ=ON -DDEEPLIGHT_SANITIZE=ON -DDEEPLIGHT_BUILD_APP=OFF -DDEEPLIGHT_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target fuzz_loaders -j"$(nproc)"

# Seeds: every shipped and fixture file, behind the byte that picks its loader.
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/fuzz-corpus" "$build/fuzz-crashes"
seed() {  # seed MODE FILE...
    local mode="$1"
    shift
    for f in "$@"; do
        [ -f "$f" ] || continue
        { printf "\\x$(printf %02x "$mode")"; cat "$f"; } >"$seeds/$mode-$(basename "$f")"
    done
}
fixtures="$root/tests/platform/fixtures/content"
seed 0 "$fixtures"/scenes/*.json "$root"/content/scenes/*.json
seed 1 "$fixtures"/templates/*.json
seed 2 "$fixtures"/levels/*.tmj
seed 3 "$fixtures"/levels/*.tsj
seed 4 "$fixtures"/levels/*.tj
seed 5 "$root"/content/levels/*.tmj
printf '{"version": 1, "integers": {"lewel": 3, "lit1": 1}, "strings": {"jump": "Space"}}\n' >"$build/fuzz-prefs.json"
seed 6 "$build/fuzz-prefs.json"
seed 7 "$root"/content/input.json
seed 8 "$root"/content/settings.json
seed 9 $(find "$root"/content/animations -name '*.clip.json' | head -n 12)
seed 10 "$root"/tests/replays/*.replay
seed 11 "$fixtures"/levels/*.tmx
seed 12 "$fixtures"/levels/*.tsx
seed 13 "$fixtures"/levels/*.tx

cd "$build"
exec ./tools/fuzz_loaders -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -dict="$root/tools/fuzz/loaders.dict" -artifact_prefix="$build/fuzz-crashes/" -print_final_stats=1 \
    "$@" "$build/fuzz-corpus" "$seeds"
