/*
 * Recycles coroutine frames through free lists, one per size class. allocate() takes a frame from
 * its class's list or makes one, release() returns it by the size it is given, and reserve() fills
 * the lists ahead of use. They share one pool without a lock, so calls must not overlap across
 * threads.
 */
#include "platform/SequenceFramePool.h"

#include <array>
#include <new>

namespace deeplight {

namespace {
constexpr std::size_t kClasses = SequenceFramePool::kLargestPooled / SequenceFramePool::kGrain;

// The link is stored in the free frame's own memory, so the lists allocate nothing.
struct FreeFrame {
    FreeFrame* next;
};

struct Pool {
    std::array<FreeFrame*, kClasses> free{};
    std::size_t made = 0;
    std::size_t lying = 0;
    std::size_t reservedPerClass = 0;
};

Pool& pool() {
    // Never destroyed: a sequence ended by a static's destructor at exit
    // still finds it. What it holds stays reachable, so it is no leak.
    static Pool* p = new Pool;
    return *p;
}

// Rounds up to whole grains, counted from zero: kGrain bytes give class 0, kGrain + 1 give class
// 1. Zero bytes would wrap round, so callers rule it out first.
std::size_t classOf(std::size_t bytes) { return (bytes + SequenceFramePool::kGrain - 1) / SequenceFramePool::kGrain - 1; }
}  // namespace

void* SequenceFramePool::allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargestPooled) return ::operator new(bytes);
    Pool& p = pool();
    const std::size_t c = classOf(bytes);
    if (FreeFrame* f = p.free[c]) {
        p.free[c] = f->next;
        --p.lying;
        return f;
    }
    ++p.made;
    // Made at the full class size, so it fits a later request of that class.
    return ::operator new((c + 1) * kGrain);
}

void SequenceFramePool::release(void* frame, std::size_t bytes) noexcept {
    if (!frame) return;
    if (bytes == 0 || bytes > kLargestPooled) {
        ::operator delete(frame);
        return;
    }
    Pool& p = pool();
    const std::size_t c = classOf(bytes);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = p.free[c];
    p.free[c] = f;
    ++p.lying;
}

void SequenceFramePool::reserve(std::size_t framesPerClass) {
    Pool& p = pool();
    // Only tops up: reserve(4) and then reserve(6) adds two more per class.
    for (; p.reservedPerClass < framesPerClass; ++p.reservedPerClass) {
        for (std::size_t c = 0; c < kClasses; ++c) {
            ++p.made;
            release(::operator new((c + 1) * kGrain), (c + 1) * kGrain);
        }
    }
}

std::size_t SequenceFramePool::framesMade() { return pool().made; }
std::size_t SequenceFramePool::framesFree() { return pool().lying; }

}  // namespace deeplight
