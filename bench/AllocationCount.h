// Counts the program's heap allocations, for benchmarks that show a warm pass
// allocates nothing. It replaces the global operator new, so a benchmark
// program includes it from its one source file.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace tq::bench {

inline std::atomic<uint64_t> theAllocations{0};

}  // namespace tq::bench

void* operator new(std::size_t size) {
    tq::bench::theAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
