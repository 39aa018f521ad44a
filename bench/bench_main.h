#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

// Each round frees its thousands of texts at once; by default glibc then hands the heap's top
// (or a large block's own mapping) back to the system and the next round faults it in again,
// which costs the 10,000-item rounds, raw baselines included, several times what the work does,
// and at random. Keep the heap, so the rounds measure the work.
inline void KeepHeapBetweenRounds() {
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
  mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
}

// The benchmarks' main, once the application object (if any) exists.
inline int RunBenchmarks(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
