#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short time (FUZZ_SECONDS, default 20)
# from its seed corpus. A crash stops the script and leaves the input in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build_dir=${BUILD_DIR:-build-fuzz}
CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURVELLINE_FUZZ=ON -DMURVELLINE_BENCH=OFF
targets=()
for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$build_dir" --target "${targets[@]}"
for t in "${targets[@]}"; do
  work="$build_dir/fuzz-work/$t"
  mkdir -p "$work"
  echo "fuzzing $t for ${FUZZ_SECONDS:-20} s"
  (cd "$work" && "../../$t" -max_total_time="${FUZZ_SECONDS:-20}" -max_len=65536 -print_final_stats=1 \
     . "../../../fuzz/corpus/$t")
done
