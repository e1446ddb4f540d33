/*
 * Turns one camera's view into textured triangles in a shared batch. draw() first stores the view
 * (eye, half extents, picture size, pose blend) in members that toScreen, onScreen and the drawing
 * methods read, so drawRenderer called by itself uses the view of the last draw(). It then merges
 * two sequences: renderers, walked in the order given, and tile layers, sorted here. Renderers
 * with equal keys go out as one run grouped by texture. draw() ends with a flush; drawRenderer
 * does not flush.
 */
#include "app/sdl/WorldDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/sdl/DrawPose.h"
#include "app/sdl/SpriteStore.h"
#include "platform/SceneObject.h"
#include "platform/content/TileLayerRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight {
namespace {

const Color kMissingColor{1.0f, 0.0f, 1.0f, 1.0f};  // magenta: art that did not load
constexpr float kTileInset = 0.5f;                  // pixels: tile pictures are sampled this far inside their border

/// Texture coordinates of a frame's corners, counter-clockwise from the bottom left.
std::array<Vec2, 4> frameUvs(const SpriteFrame& f, bool flipX, bool flipY) {
    // A frame without a texture size divides by 1 instead of 0.
    const float w = f.textureW > 0 ? static_cast<float>(f.textureW) : 1.0f;
    const float h = f.textureH > 0 ? static_cast<float>(f.textureH) : 1.0f;
    // A rect at x 32, 16 wide, in a texture 128 wide gives u from 0.25 to 0.375.
    float u0 = f.rect.x / w, u1 = (f.rect.x + f.rect.w) / w;
    float vTop = f.rect.y / h, vBottom = (f.rect.y + f.rect.h) / h;
    // Swapping the edges mirrors the picture inside an unchanged quad.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    return {Vec2{u0, vBottom}, Vec2{u1, vBottom}, Vec2{u1, vTop}, Vec2{u0, vTop}};
}

/// Tile flips: the diagonal swaps the corners' roles first, then the mirrors.
std::array<Vec2, 4> tileUvs(std::array<Vec2, 4> uv, std::uint8_t flips) {
    // uv: bottom-left, bottom-right, top-right, top-left of the tile picture.
    if (flips & TileLayerRenderer::kFlipDiagonal) std::swap(uv[0], uv[2]);  // mirror about TL-BR diagonal
    // The mirrors work on corners the diagonal may already have swapped, so the order matters:
    // diagonal then horizontal puts the picture's bottom right at the bottom left, a quarter turn
    // clockwise, while diagonal then vertical turns it the other way.
    if (flips & TileLayerRenderer::kFlipHorizontal) uv = {uv[1], uv[0], uv[3], uv[2]};
    if (flips & TileLayerRenderer::kFlipVertical) uv = {uv[3], uv[2], uv[1], uv[0]};
    return uv;
}

struct OrderKey {
    int rank;
    int order;
    float z;
};

// A strict order: when neither key draws before the other they tie, which draw() uses to find
// runs.
bool drawsBefore(const OrderKey& a, const OrderKey& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.order != b.order) return a.order < b.order;
    return a.z > b.z;
}

}  // namespace

// With the eye at 0, half extents (8, 4.5) and a 1600x900 picture, world (4, 2.25) becomes (0.5,
// 0.5) and then pixel (1200, 225); y is flipped on the way. It divides by half_, so both halves
// must be non-zero.
Vec2 WorldDrawer::toScreen(Vec2 w) const {
    const Vec2 ndc{(w.x - eye_.x) / half_.x, (w.y - eye_.y) / half_.y};
    return {(ndc.x + 1.0f) * 0.5f * screen_.x, (1.0f - ndc.y) * 0.5f * screen_.y};
}

// Tests the bounding box of the corners, so a rotated quad just outside a corner of the picture
// may still pass; that costs only some triangles. Touching the border counts as on screen.
bool WorldDrawer::onScreen(const std::array<Vec2, 4>& c) const {
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return maxX >= 0 && maxY >= 0 && minX <= screen_.x && minY <= screen_.y;
}

void WorldDrawer::draw(const Camera& camera, Vec2 screenSize, float alpha, const std::vector<Renderer*>& renderers,
                       std::vector<const TileLayerRenderer*>& tiles, const SortingLayers& layers) {
    camera_ = &camera;
    screen_ = screenSize;
    eye_ = camera.transform().position();
    half_ = camera.halfExtents(screenSize);
    // toScreen divides by these, so a view without extent has to stop here.
    if (half_.x <= 0.0f || half_.y <= 0.0f) return;
    alpha_ = alpha;
    sprites_drawn_ = 0;
    // Tile layers sit in the default band at their own order.
    const int tileRank = layers.rank(SortingLayers::kDefault);
    const auto tileKey = [&](const TileLayerRenderer* t) {
        return OrderKey{tileRank, t->order, t->transform().position().z};
    };
    // A stable insertion sort: a level has a handful of tile layers (already in
    // order for every camera after the first), and std::stable_sort would take
    // a buffer from the heap every frame.
    const auto tileBefore = [&](auto* a, auto* b) { return drawsBefore(tileKey(a), tileKey(b)); };
    // Everything before `it` is sorted; upper_bound finds the place after any equal layers and the
    // rotation moves the layer there, which keeps ties in their order. Orders 1, 3, 2 become 1, 2,
    // 3 at the last step. The caller's vector itself is reordered.
    for (auto it = tiles.begin(); it != tiles.end(); ++it)
        std::rotate(std::upper_bound(tiles.begin(), it, *it, tileBefore), it, it + 1);
    std::size_t nextTile = 0;
    // Sends out the layers that sort strictly ahead of `key`, or all that remain when it is null.
    // A layer that ties with a renderer therefore comes after that renderer's run. nextTile also
    // steps past layers the camera does not draw, so the merge cannot stall on them.
    const auto drawTilesBefore = [&](const OrderKey* key) {
        while (nextTile < tiles.size() && (!key || drawsBefore(tileKey(tiles[nextTile]), *key))) {
            const TileLayerRenderer* t = tiles[nextTile++];
            if (camera.drawsLayer(t->object().layer())) drawTiles(*t);
        }
    };
    renderers_ = &renderers;
    const auto keyOf = [&](const Renderer* r) {
        return OrderKey{layers.rank(r->sortingLayer), r->sortingOrder, r->transform().position().z};
    };
    std::size_t i = 0;
    while (i < renderers.size()) {
        const OrderKey key = keyOf(renderers[i]);
        // The renderers come sorted, so "not before" can only mean equal here. The run is [i, end)
        // and holds at least one renderer, so the loop moves on.
        std::size_t end = i + 1;
        while (end < renderers.size() && !drawsBefore(key, keyOf(renderers[end]))) ++end;  // equal keys
        drawTilesBefore(&key);
        drawTiedRun(i, end);
        i = end;
    }
    drawTilesBefore(nullptr);
    batch_.flush();
}

// The grouping key of drawTiedRun; renderers without a picture share the null group.
SDL_Texture* WorldDrawer::textureOf(const Renderer& r) {
    if (const auto* s = dynamic_cast<const SpriteRenderer*>(&r)) return s->sprite.empty() ? nullptr : sprites_.sprite(s->sprite).texture;
    if (const auto* m = dynamic_cast<const MeshRenderer*>(&r)) return m->texture.empty() ? nullptr : sprites_.sprite(m->texture).texture;
    return nullptr;
}

void WorldDrawer::drawTiedRun(std::size_t first, std::size_t end) {
    const std::vector<Renderer*>& all = *renderers_;
    // A lone renderer needs no grouping, so the scratch lists stay untouched.
    if (end - first == 1) {
        if (camera_->drawsLayer(all[first]->object().layer())) drawRenderer(*all[first]);
        return;
    }
    // Group by picture, the groups in the order their picture first appears,
    // so the result does not depend on where textures sit in memory.
    run_.clear();
    groups_.clear();
    for (std::size_t i = first; i < end; ++i) {
        if (!camera_->drawsLayer(all[i]->object().layer())) continue;
        SDL_Texture* t = textureOf(*all[i]);
        // Pictures A, B, A give the pairs (0, 0), (1, 1), (0, 2), which sort to (0, 0), (0, 2),
        // (1, 1): both A sprites go out together, then B.
        const auto g = std::find(groups_.begin(), groups_.end(), t);
        const int group = static_cast<int>(g - groups_.begin());
        if (g == groups_.end()) groups_.push_back(t);
        run_.emplace_back(group, i);
    }
    // By group, then by place in the run: what std::stable_sort would give,
    // without the buffer it takes from the heap every frame.
    std::sort(run_.begin(), run_.end());
    for (const auto& [group, i] : run_) drawRenderer(*all[i]);
}

// The camera's layers are not checked here; drawTiedRun does so before it calls, and other callers
// have to do it themselves.
void WorldDrawer::drawRenderer(const Renderer& r) {
    if (const auto* s = dynamic_cast<const SpriteRenderer*>(&r)) {
        if (!s->sprite.empty()) drawSprite(*s, sprites_.sprite(s->sprite));
    }
    else if (const auto* m = dynamic_cast<const MeshRenderer*>(&r)) drawMesh(*m);
}

void WorldDrawer::drawSprite(const SpriteRenderer& s, const SpriteFrame& f) {
    if (s.color.a <= 0.0f) return;
    const Vec2 size = s.localSize(f.size());
    // The pivot is a share of the size and lands on the object's origin: size (2, 4) with pivot
    // (0.5, 0) spans (-1, 0) to (1, 4).
    const Vec2 lo{-f.pivot.x * size.x, -f.pivot.y * size.y};
    const Vec2 hi = lo + size;
    const DrawPose pose = DrawPose::of(s.object(), alpha_);
    const std::array<Vec2, 4> corners{toScreen(pose.apply(lo)), toScreen(pose.apply({hi.x, lo.y})),
                                      toScreen(pose.apply(hi)), toScreen(pose.apply({lo.x, hi.y}))};
    // Culling comes before batch_.use, so a sprite out of view does not switch the texture.
    if (!onScreen(corners)) return;
    batch_.use(f.texture);
    // Without a texture the magenta replaces the sprite's own colour, alpha included.
    batch_.quad(corners, frameUvs(f, s.flipX, s.flipY), toSdlColor(f.texture ? s.color : kMissingColor));
    ++sprites_drawn_;
}

void WorldDrawer::drawMesh(const MeshRenderer& m) {
    if (m.vertices.empty() || !m.isValid()) return;
    const DrawPose pose = DrawPose::of(m.object(), alpha_);
    // Decided before any texture is looked up, since the water look samples the frame copy instead
    // of the mesh's picture.
    if (water_.draws(m)) {
        // Both lists keep the vertex order, because the mesh's triangle indices are used on each
        // of them.
        meshWorld_.clear();
        meshScreen_.clear();
        for (const Vec2& v : m.vertices) {
            meshWorld_.push_back(pose.apply(v));
            meshScreen_.push_back(toScreen(meshWorld_.back()));
        }
        water_.draw(batch_, m, meshWorld_, meshScreen_);
        return;
    }
    const SpriteFrame* f = m.texture.empty() ? nullptr : &sprites_.sprite(m.texture);
    SDL_Texture* texture = f ? f->texture : nullptr;
    batch_.use(texture);
    // Coordinates count only when there is one per vertex; otherwise each vertex gets (0, 0).
    const bool hasUv = texture && m.uvs.size() == m.vertices.size();
    const float tw = f && f->textureW > 0 ? static_cast<float>(f->textureW) : 1.0f;
    const float th = f && f->textureH > 0 ? static_cast<float>(f->textureH) : 1.0f;
    int first = -1;
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const Color c = m.colors.empty() ? Color{} : m.colors[i];
        Vec2 uv{0, 0};
        // Mesh coordinates are shares of the frame's rect: u 0.5 in a rect at x 64, 32 wide, in a
        // texture 256 wide gives 80 / 256 = 0.3125.
        if (hasUv) uv = {(f->rect.x + m.uvs[i].x * f->rect.w) / tw, (f->rect.y + m.uvs[i].y * f->rect.h) / th};
        const int at = batch_.addVertex(toScreen(pose.apply(m.vertices[i])), uv, toSdlColor(c));
        // The mesh's indices start at 0, so the batch index of its first vertex is added to each.
        // This needs the vertices to be added in one unbroken sequence.
        if (first < 0) first = at;
    }
    for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3)
        batch_.addTriangle(first + m.triangles[i], first + m.triangles[i + 1], first + m.triangles[i + 2]);
}

int WorldDrawer::repeatRange(bool repeats, float start, float length, float viewLo, float viewHi, int& last) {
    last = 0;
    if (!repeats || length <= 0.0f) return 0;
    // Floor, not a plain cast, so that copies left of or below the start get negative numbers.
    // With start 0, length 10 and a view from -5 to 12 the copies are -1 to 1.
    const int first = static_cast<int>(std::floor((viewLo - start) / length));
    last = static_cast<int>(std::floor((viewHi - start) / length));
    last = std::min(last, first + kMaxRepeats - 1);  // a tiny picture in a huge view: enough copies, not millions
    return first;
}

void WorldDrawer::drawTiles(const TileLayerRenderer& t) {
    if (t.tint.a <= 0.0f || t.columns <= 0 || t.rows <= 0) return;
    const bool pictures = !t.pictures.empty();  // an image collection: no one picture to bind
    SDL_Texture* texture = pictures ? nullptr : sprites_.image(t.imagePath);
    // Stay 1 when no image loaded, so the divisions in drawTileGrid hold.
    int tw = 1, th = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const DrawPose pose = DrawPose::of(t.object(), alpha_);
    const SDL_Color color = toSdlColor(texture ? t.tint : kMissingColor);
    if (!pictures) batch_.use(texture);
    // Parallax moves the whole layer with a share of the camera; a repeating
    // layer is drawn again one grid over until the view is covered.
    const Vec2 shift = t.parallaxShift({eye_.x, eye_.y});
    const Vec2 gridSize{t.columns * t.cellSize.x, t.rows * t.cellSize.y};
    const Vec2 corner = pose.apply(t.topLeft) + shift;  // the grid's top-left corner in the world
    int lastX = 0, lastY = 0;
    const int firstX = repeatRange(t.repeatX, corner.x, gridSize.x, eye_.x - half_.x, eye_.x + half_.x, lastX);
    // Rows run downward from the corner, so the range starts at the grid's bottom: a corner at y
    // 10 with a grid 4 high makes copy 0 span 6 to 10.
    const int firstY = repeatRange(t.repeatY, corner.y - gridSize.y, gridSize.y, eye_.y - half_.y, eye_.y + half_.y, lastY);
    for (int ky = firstY; ky <= lastY; ++ky) {
        for (int kx = firstX; kx <= lastX; ++kx) {
            // Added after the pose, so the copies step along the world's axes.
            const Vec2 copy = shift + Vec2{kx * gridSize.x, ky * gridSize.y};
            if (pictures)
                drawPictureGrid(t, pose, copy);
            else
                drawTileGrid(t, pose, copy, tw, th, color);
        }
    }
}

void WorldDrawer::drawTileGrid(const TileLayerRenderer& t, const DrawPose& pose, Vec2 shift, int tw, int th,
                               SDL_Color color) {
    for (int row = 0; row < t.rows; ++row) {
        for (int col = 0; col < t.columns; ++col) {
            const TileCell cell = t.at(col, row);
            if (cell.tile < 0) continue;
            // The cell's bottom-left corner: with the top at y 10 and cells 1 high, row 0 starts
            // at y 9. A tile larger than its cell grows up and to the right from there.
            const Vec2 lo{t.topLeft.x + col * t.cellSize.x, t.topLeft.y - (row + 1) * t.cellSize.y};
            const Vec2 hi = lo + t.tileSize;
            const std::array<Vec2, 4> corners{toScreen(pose.apply(lo) + shift), toScreen(pose.apply({hi.x, lo.y}) + shift),
                                              toScreen(pose.apply(hi) + shift), toScreen(pose.apply({lo.x, hi.y}) + shift)};
            if (!onScreen(corners)) continue;
            int x = 0, y = 0, w = 0, h = 0;
            t.sourceRect(cell.tile, x, y, w, h);
            // Half a pixel in from the tile's border, so filtering never reaches into the neighbouring tile.
            const float u0 = (x + kTileInset) / tw, u1 = (x + w - kTileInset) / tw;
            // v0 is the tile's top edge and v1 its bottom, hence v1 for the two lower corners.
            const float v0 = (y + kTileInset) / th, v1 = (y + h - kTileInset) / th;
            batch_.quad(corners, tileUvs({Vec2{u0, v1}, Vec2{u1, v1}, Vec2{u1, v0}, Vec2{u0, v0}}, cell.flips), color);
        }
    }
}

void WorldDrawer::drawPictureGrid(const TileLayerRenderer& t, const DrawPose& pose, Vec2 shift) {
    for (int row = 0; row < t.rows; ++row) {
        for (int col = 0; col < t.columns; ++col) {
            const TileCell cell = t.at(col, row);
            // The tile number indexes the layer's pictures, so a number past their end is skipped
            // like an empty cell.
            if (cell.tile < 0 || std::size_t(cell.tile) >= t.pictures.size()) continue;
            const TilePicture& picture = t.pictures[std::size_t(cell.tile)];
            const Vec2 lo{t.topLeft.x + col * t.cellSize.x, t.topLeft.y - (row + 1) * t.cellSize.y};
            const Vec2 hi = lo + picture.size;
            const std::array<Vec2, 4> corners{toScreen(pose.apply(lo) + shift), toScreen(pose.apply({hi.x, lo.y}) + shift),
                                              toScreen(pose.apply(hi) + shift), toScreen(pose.apply({lo.x, hi.y}) + shift)};
            if (!onScreen(corners)) continue;
            // Looked up after the culling, so only tiles in view ask the store for their image.
            SDL_Texture* texture = sprites_.image(picture.path);
            batch_.use(texture);
            // The whole picture, without the inset of drawTileGrid: no neighbouring tile shares
            // this texture.
            batch_.quad(corners, tileUvs({Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}}, cell.flips),
                        toSdlColor(texture ? t.tint : kMissingColor));
        }
    }
}

}  // namespace deeplight
