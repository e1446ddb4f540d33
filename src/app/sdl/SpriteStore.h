#pragma once
// Pictures for drawing, loaded from content/ on first use and kept for the
// run. A sprite name is "atlas/frame" (content/sprites/atlas.png cut by
// content/sprites/atlas.atlas.json) or the name of a picture file under
// content/sprites/ without ".png" ("battery", "ui/panel"). A missing picture
// is logged once and drawn as a magenta box, so it shows.
#include <SDL_render.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "app/sdl/PictureDecoder.h"
#include "platform/Assets.h"
#include "platform/Math.h"

namespace deeplight {

/// A part of a texture that a sprite name stands for.
struct SpriteFrame {
    SDL_Texture* texture = nullptr;   ///< nullptr: missing (draw the placeholder)
    SDL_Rect rect{0, 0, 0, 0};        ///< pixels of the texture
    Vec2 pivot{0.5f, 0.5f};           ///< the object's origin in the frame: (0, 0) bottom left, (1, 1) top right
    int textureW = 0, textureH = 0;   ///< the whole texture, pixels (for texture coordinates)
    Vec2 size() const { return {static_cast<float>(rect.w), static_cast<float>(rect.h)}; }
};

class SpriteStore {
public:
    using LogSink = std::function<void(const std::string&)>;
    /// Size of a missing sprite's placeholder, pixels.
    static constexpr int kMissingSizePx = 64;

    SpriteStore(SDL_Renderer* renderer, std::string contentDir, LogSink log);
    SpriteStore(const SpriteStore&) = delete;
    SpriteStore& operator=(const SpriteStore&) = delete;
    ~SpriteStore();

    /// The frame of a sprite name; a missing one has texture == nullptr.
    const SpriteFrame& sprite(const SpriteId& id);
    /// A whole picture by its path under content/ ("levels/tiles.png"), or nullptr.
    SDL_Texture* image(const std::string& contentPath);
    std::size_t textureCount() const { return textures_.size(); }

    /// Decodes a picture file (a path under content/) on the worker thread,
    /// ahead of its first draw; adoptPrefetched() makes it a texture.
    void prefetch(const std::string& contentPath);
    /// Prefetches the pictures a Tiled map under content/ names (its image
    /// layers and its tile sets' pictures); false if it is no such map.
    bool prefetchMap(const std::string& contentPath);
    /// Prefetches the pictures of the level scene `sceneName`
    /// (content/levels/NAME.tmj), if it is one; the loading screen asks.
    void prefetchScene(const std::string& sceneName);
    /// Prefetches the pictures every level may show (her sheet, the darkness,
    /// the fittings, hazards, platforms, enemies, effects, letters and
    /// portraits): at start-up, so the intro and the menu hide their decoding.
    void prefetchCommon();
    /// Makes textures of the pictures the worker has finished; once a frame.
    void adoptPrefetched();
    /// The worker (benchmarks and tests wait for it).
    PictureDecoder& decoder() { return decoder_; }

private:
    struct Atlas {
        bool loaded = false;
        std::unordered_map<std::string, SpriteFrame> frames;
    };
    const Atlas& atlas(const std::string& name);
    SpriteFrame resolve(const std::string& name);
    SDL_Texture* loadTexture(const std::string& file);
    SDL_Texture* makeTexture(const std::string& file, PictureDecoder::Picture& picture);
    void warnOnce(const std::string& name, const std::string& line);

    SDL_Renderer* renderer_;
    std::string contentDir_;
    LogSink log_;
    std::unordered_map<std::string, SDL_Texture*> textures_;   // by file; nullptr: unreadable
    std::unordered_map<std::string, SDL_Texture*> images_;     // by path under content/, as image() is asked
    std::unordered_map<std::string, Atlas> atlases_;
    std::unordered_map<std::string, SpriteFrame> sprites_;
    std::unordered_map<std::string, bool> warned_;
    // Last: destroyed first, so the worker stops before the maps it fills go.
    PictureDecoder decoder_;
};

}  // namespace deeplight
