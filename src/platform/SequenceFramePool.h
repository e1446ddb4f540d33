#pragma once
// Storage for the coroutine frames of timed sequences. A frame that ends goes
// back to a free list of its size class and the next sequence of about that
// size takes it, so a game that keeps starting sequences (a door's countdown,
// a blinking lamp) stops touching the heap once the pool has grown to the
// most it ever held at once. Only the game's thread uses it.
#include <cstddef>

namespace deeplight {

class SequenceFramePool {
public:
    /// Frames up to this size are pooled; larger ones come from the heap.
    static constexpr std::size_t kLargestPooled = 2048;
    /// Size classes are multiples of this.
    static constexpr std::size_t kGrain = 64;

    static void* allocate(std::size_t bytes);
    static void release(void* frame, std::size_t bytes) noexcept;

    /// Frames taken from the heap so far (pooled classes only): stops growing
    /// once the pool holds enough.
    /// Puts `framesPerClass` frames of every size in the pool (once for the
    /// process; a second call only tops up to the larger count), so that the
    /// first sequences of a kind started in play take none from the heap.
    static void reserve(std::size_t framesPerClass);
    static std::size_t framesMade();
    /// Frames lying free in the pool now.
    static std::size_t framesFree();
};

}  // namespace deeplight
