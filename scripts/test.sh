#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests.
# BUILD_DIR and extra CMake options (CMAKE_ARGS) pick other builds, e.g. the sanitizer one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build_dir=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_ARGS:-}
cmake --build "$build_dir"
cd "$build_dir"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
ctest --output-on-failure -j "$(nproc)"
