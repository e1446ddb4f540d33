#pragma once
// A set of physics layers, for ray casts and overlap tests ("what counts as
// ground"). Content writes it as layer names (content/layers.json):
// "ground", or ["ground", "wall"]; a bare number is read as the bits
// themselves, as older files wrote it.
#include <cstdint>

namespace deeplight {

struct LayerMask {
    std::uint32_t bits = 0;  ///< bit n set: layer n is in the set

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t layerBits) : bits(layerBits) {}  // NOLINT: a mask is its bits
    constexpr operator std::uint32_t() const { return bits; }          // NOLINT: what the queries take
    /// The mask of one layer number (0..31).
    static constexpr LayerMask of(int layer) { return LayerMask(1u << layer); }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace deeplight
