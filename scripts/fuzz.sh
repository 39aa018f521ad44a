#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the profile library instrumented too) and runs each for
# the given seconds (default 300), starting from the seeds in fuzz/corpus/<target>/. New inputs
# go to build-fuzz/corpus/<target>/, crashes to build-fuzz/<target>-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DAIMWRIGHT_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2
for target in fuzz_profile_reader fuzz_settings_reader fuzz_date_text; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  echo "== $target for ${seconds}s"
  log="build-fuzz/$target.log"
  rc=0
  ./build-fuzz/fuzz/$target -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/$target-" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || rc=$?
  grep -E "INITED|DONE|stat::number_of_executed_units|stat::peak_rss_mb|ERROR|SUMMARY" "$log" || true
  if [ "$rc" -ne 0 ]; then
    tail -n 40 "$log"
    exit "$rc"
  fi
done
