#pragma once
// Draws the world as one camera sees it: sprites, meshes and tile layers in
// drawing order (sorting layer, sorting order, then farther z first), each
// where its object is drawn this frame (DrawPose). A half turn about the
// vertical axis mirrors a sprite, as the flattened transform says.
#include <SDL_render.h>

#include <vector>

#include "app/sdl/GeometryBatch.h"
#include "app/sdl/WaterMeshDrawer.h"
#include "platform/Math.h"

namespace deeplight {

class Camera;
class Renderer;
class SpriteRenderer;
class MeshRenderer;
class TileLayerRenderer;
class SortingLayers;
class SpriteStore;
class DrawPose;
struct SpriteFrame;

class WorldDrawer {
public:
    WorldDrawer(SDL_Renderer* renderer, SpriteStore& sprites) : renderer_(renderer), sprites_(sprites), batch_(renderer) {}

    /// Draws `renderers` (already in order) and `tiles` merged into that
    /// order, as `camera` sees them on a picture of `screenSize` pixels.
    void draw(const Camera& camera, Vec2 screenSize, float alpha, const std::vector<Renderer*>& renderers,
              std::vector<const TileLayerRenderer*>& tiles, const SortingLayers& layers);
    /// Draws one renderer (camera passes draw theirs again).
    void drawRenderer(const Renderer& r);
    void flush() { batch_.flush(); }
    GeometryBatch& batch() { return batch_; }
    /// The water's look over a copy of the frame (set by the frame for each camera).
    WaterMeshDrawer& water() { return water_; }
    int spritesDrawn() const { return sprites_drawn_; }

private:
    void drawSprite(const SpriteRenderer& s, const SpriteFrame& f);
    /// Draws renderers that tie on band, order and depth grouped by picture,
    /// so that they batch; their order among themselves is not the designer's.
    void drawTiedRun(std::size_t first, std::size_t end);
    SDL_Texture* textureOf(const Renderer& r);
    void drawMesh(const MeshRenderer& m);
    void drawTiles(const TileLayerRenderer& t);
    /// One copy of an image collection's grid: each tile from its own picture, moved by `shift`.
    void drawPictureGrid(const TileLayerRenderer& t, const DrawPose& pose, Vec2 shift);
    /// One copy of a tile layer's grid, moved by `shift` (world units) from where its object puts it.
    void drawTileGrid(const TileLayerRenderer& t, const DrawPose& pose, Vec2 shift, int tw, int th, SDL_Color color);
    /// The copies of a repeating grid (start, one copy `length` long) that meet the view; the first, and the last in `last`.
    static int repeatRange(bool repeats, float start, float length, float viewLo, float viewHi, int& last);
    static constexpr int kMaxRepeats = 64;
    Vec2 toScreen(Vec2 world) const;
    bool onScreen(const std::array<Vec2, 4>& corners) const;

    SDL_Renderer* renderer_;
    SpriteStore& sprites_;
    GeometryBatch batch_;
    WaterMeshDrawer water_;
    std::vector<Vec2> meshWorld_, meshScreen_;  // scratch for water meshes: each vertex in the world and on the picture
    const Camera* camera_ = nullptr;
    std::vector<std::pair<int, std::size_t>> run_;  // scratch for drawTiedRun: group, index in the renderers
    std::vector<SDL_Texture*> groups_;
    const std::vector<Renderer*>* renderers_ = nullptr;
    Vec2 screen_{0, 0};
    Vec3 eye_{0, 0, 0};
    Vec2 half_{1, 1};
    float alpha_ = 1.0f;
    int sprites_drawn_ = 0;
};

}  // namespace deeplight
