#pragma once
// The 32 named layers and which pairs of layers collide (content/layers.json).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace deeplight {

/// Every layer: for masks that take anything.
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

/// Layer names and the collision matrix. Box2D's own filter bits are only 16
/// wide, so the physics world asks this table instead (a 32 x 32 matrix).
/// By default every layer collides with every other. Each engine holds the
/// table of its content folder (Engine::layers()).
class LayerTable {
public:
    static constexpr int kLayerCount = 32;

    /// Index of a named layer, or -1.
    int indexOf(std::string_view name) const;
    /// Name of a layer ("" when unnamed or out of range).
    const std::string& nameOf(int layer) const;
    /// The mask of the named layers; unknown names add nothing.
    std::uint32_t maskOf(std::initializer_list<std::string_view> names) const;
    /// Whether objects on these two layers collide (symmetric).
    bool collides(int layerA, int layerB) const {
        return layerA >= 0 && layerA < kLayerCount && layerB >= 0 && layerB < kLayerCount &&
               (matrix_[layerA] >> layerB & 1u) != 0;
    }
    /// The layers that collide with `layer`, as a mask.
    std::uint32_t collisionMask(int layer) const { return layer >= 0 && layer < kLayerCount ? matrix_[layer] : 0u; }
    void setName(int layer, std::string name);
    void setCollides(int layerA, int layerB, bool on);

    /// Reads a table from JSON text: {"layers": {"0": "Default", "8": "ground", ...},
    /// "ignore": [["player", "effects"], ...]}. False with a message naming
    /// what is wrong; the table is left unchanged then.
    bool loadFromText(std::string_view text, std::string& error);
    /// Reads a file; the message names it.
    bool loadFromFile(const std::string& path, std::string& error);
    /// The file last loaded ("" for the built-in defaults).
    const std::string& sourcePath() const { return sourcePath_; }
    /// Back to the built-in defaults: layer 0 "Default", all collide.
    void reset();

    LayerTable() { reset(); }

private:
    std::array<std::string, kLayerCount> names_;
    std::array<std::uint32_t, kLayerCount> matrix_{};
    std::string sourcePath_;
};

}  // namespace deeplight
