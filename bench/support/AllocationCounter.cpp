#include "support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <box2d/b2_settings.h>

namespace {
std::atomic<long> gNewCalls{0};
std::atomic<long> gBox2DAllocs{0};
std::atomic<long long> gBytes{0};
std::atomic<bool> gTrace{false};
thread_local bool gInTrace = false;

void traceAllocation() {
    if (!gTrace || gInTrace) return;
    gInTrace = true;
    void* frames[16];
    const int n = backtrace(frames, 16);
    static const char kHeader[] = "---- allocation in a steady frame:\n";
    (void)!write(2, kHeader, sizeof(kHeader) - 1);
    backtrace_symbols_fd(frames, n, 2);
    gInTrace = false;
}

/// Counts an allocation and makes it; nullptr when the memory is not there.
void* countedOrNull(std::size_t size) noexcept {
    ++gNewCalls;
    gBytes += static_cast<long long>(size);
    traceAllocation();
    return std::malloc(size ? size : 1);
}

void* counted(std::size_t size) {
    if (void* p = countedOrNull(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace deeplight::bench {
long heapAllocations() { return gNewCalls; }
long long heapBytesAllocated() { return gBytes; }
long box2dAllocations() { return gBox2DAllocs; }
void setAllocationTrace(bool on) { gTrace = on; }
}  // namespace deeplight::bench

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
// The nothrow forms count too: std::stable_sort takes its buffer through them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedOrNull(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// Box2D calls these through its library's symbol table, so the program's own
// definitions stand in for the library's.
void* b2Alloc_Default(int32 size) {
    ++gBox2DAllocs;
    traceAllocation();
    return std::malloc(static_cast<std::size_t>(size));
}
void b2Free_Default(void* mem) { std::free(mem); }
