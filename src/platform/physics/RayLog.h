#pragma once
// The rays a physics world cast lately, kept for the debug view (F3) to draw.
// A fixed ring: recording one costs a few stores and never allocates, so it
// stays on in every build.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/Math.h"

namespace deeplight {

/// One ray as it was cast: from `origin` to `end` (its full length), and
/// where it stopped when it met something.
struct RayTrace {
    Vec2 origin{0.0f, 0.0f};
    Vec2 end{0.0f, 0.0f};
    Vec2 hitPoint{0.0f, 0.0f};
    bool hit = false;
    std::uint64_t step = 0;  ///< the world's step count when it was cast
};

class RayLog {
public:
    static constexpr std::size_t kCapacity = 256;

    void record(const RayTrace& ray) {
        rays_[next_] = ray;
        next_ = (next_ + 1) % kCapacity;
        if (size_ < kCapacity) ++size_;
    }
    /// Rays kept, at most kCapacity; the oldest are overwritten first.
    std::size_t size() const { return size_; }
    /// The i-th kept ray, oldest first.
    const RayTrace& operator[](std::size_t i) const { return rays_[(next_ + kCapacity - size_ + i) % kCapacity]; }

private:
    std::array<RayTrace, kCapacity> rays_{};
    std::size_t next_ = 0;
    std::size_t size_ = 0;
};

}  // namespace deeplight
