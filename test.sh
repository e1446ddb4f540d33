#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole suite through CTest:
# a normal build, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short fuzzing smoke run.
# Exit code: 0 when everything passed.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
deeplight_install_deps

jobs=$(nproc)
# Tests that open a window run under a virtual display when there is none.
run_ctest() {
  local dir=$1
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
  else
    ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
  fi
}

echo "== build (RelWithDebInfo)"
deeplight_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== tests"
run_ctest build

echo "== build (address and undefined-behaviour sanitizers)"
deeplight_build build-asan -DCMAKE_BUILD_TYPE=Debug -DDEEPLIGHT_SANITIZE=ON -DDEEPLIGHT_BUILD_BENCH=OFF
echo "== tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_ctest build-asan

echo "== translations (msgfmt --check, i18nspector, nothing untranslated)"
tools/check_locale.sh

echo "== every shipped level opens in the Tiled editor"
tools/check_levels.sh

if [ -x tools/fuzz.sh ]; then
  echo "== fuzzing smoke run"
  tools/fuzz.sh 45
fi
echo "== all passed"
