/*
 * Turns picture files under the content folder into textures and answers look-ups by sprite name
 * or content path. The prefetch functions hand files to the decoder ahead of time, and
 * adoptPrefetched() later makes textures of the finished ones. A look-up that comes sooner goes
 * through loadTexture(), which takes the decoder's result or decodes on the spot. Both ways end in
 * makeTexture(), which records the outcome in textures_ under the file's path, failures included.
 * The other maps borrow their pointers from that one, so a texture has to live as long as the
 * store.
 */
#include "app/sdl/SpriteStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/JsonText.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// Reads a JSON file; false if it cannot be read or parsed (the map loader reports those properly).
bool readJsonFile(const fs::path& file, json& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string reason;
    return parseJson(text, out, reason);
}

// An entry that is no object fails at the first key. Without a pivot the default (0.5, 0.5) stays.
// On false `out` may be half filled, so the caller must drop it. Whether the rectangle fits the
// picture is checked in atlas(), where the texture's size is known.
bool readFrame(const json& j, SpriteFrame& out) {
    for (const char* k : {"x", "y", "w", "h"})
        if (!j.contains(k) || !j[k].is_number_integer()) return false;
    out.rect = {j["x"].get<int>(), j["y"].get<int>(), j["w"].get<int>(), j["h"].get<int>()};
    if (out.rect.w <= 0 || out.rect.h <= 0 || out.rect.x < 0 || out.rect.y < 0) return false;
    if (const auto p = j.find("pivot"); p != j.end()) {
        if (!p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number()) return false;
        out.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    }
    return true;
}

}  // namespace

SpriteStore::SpriteStore(SDL_Renderer* renderer, std::string contentDir, LogSink log)
    : renderer_(renderer), contentDir_(std::move(contentDir)), log_(std::move(log)) {
    // Pictures with alpha in the renderer's first such format are uploaded without conversion.
    SDL_RendererInfo info;
    // With no renderer, a failed query or no matching format, the decoder keeps the pixel format
    // it already has.
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) && !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i])) {
                decoder_.setPixelFormat(info.texture_formats[i]);
                break;
            }
}

// Only textures_ owns textures; images_ and the sprite frames hold copies of the same pointers and
// must not free them. The renderer has to outlive the store, because SDL frees a renderer's
// textures along with it.
SpriteStore::~SpriteStore() {
    for (auto& [file, t] : textures_)
        if (t) SDL_DestroyTexture(t);
}

// emplace() tells whether the key is new, so a second problem under the same key stays silent even
// if its text differs.
void SpriteStore::warnOnce(const std::string& name, const std::string& line) {
    if (warned_.emplace(name, true).second) log_(line);
}

SDL_Texture* SpriteStore::loadTexture(const std::string& file) {
    // A stored nullptr is returned as well, so an unreadable file is not decoded again at every
    // draw.
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    PictureDecoder::Picture picture;
    if (!decoder_.take(file, picture)) picture = PictureDecoder::decode(file, decoder_.pixelFormat());
    return makeTexture(file, picture);
}

// Uses up the picture: its surface is freed here whether or not the upload works. The map entry is
// overwritten without destroying an older texture, so callers first check that the file is not in
// textures_ yet.
SDL_Texture* SpriteStore::makeTexture(const std::string& file, PictureDecoder::Picture& picture) {
    SDL_Texture* t = nullptr;
    if (picture.surface) {
        t = SDL_CreateTextureFromSurface(renderer_, picture.surface);
        SDL_FreeSurface(picture.surface);
        picture.surface = nullptr;
        if (!t) picture.problem = SDL_GetError();
    }
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // The pictures are drawn larger or smaller than their pixels (a 1080-high picture, sprites at their own
        // pixels per unit): filtered, they stay smooth instead of blocky.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    } else {
        warnOnce(file, "cannot read picture " + file + ": " + picture.problem);
    }
    textures_[file] = t;
    return t;
}

// Builds the path just as image() does, so that the later look-up finds the same key. Files
// already loaded, or already known to be unreadable, are not requested again.
void SpriteStore::prefetch(const std::string& contentPath) {
    const std::string file = (fs::path(contentDir_) / fs::path(contentPath).lexically_normal()).string();
    if (!textures_.count(file)) decoder_.request(file);
}

bool SpriteStore::prefetchMap(const std::string& contentPath) {
    const fs::path map = fs::path(contentPath).lexically_normal();
    json doc;
    if (!readJsonFile(fs::path(contentDir_) / map, doc) || !doc.is_object()) return false;
    // The big pictures first: backdrops, then tile sets.
    for (const json& layer : doc.value("layers", json::array()))
        if (layer.is_object() && layer.value("type", "") == "imagelayer" && layer.value("image", "") != "")
            prefetch((map.parent_path() / layer.value("image", "")).string());
    // Picture paths are relative to the file that names them. For the map "levels/a.tmj", a set
    // "../tiles/b.json" with the image "c.png" gives "levels/../tiles/c.png", which prefetch()
    // normalises to "tiles/c.png". A set that cannot be read is skipped and the rest go on.
    for (const json& set : doc.value("tilesets", json::array())) {
        if (!set.is_object()) continue;
        fs::path setFile = map;  // an embedded set's picture lies beside the map
        json setDoc = set;
        if (set.contains("source") && set["source"].is_string()) {
            setFile = map.parent_path() / set["source"].get<std::string>();
            if (!readJsonFile(fs::path(contentDir_) / setFile, setDoc) || !setDoc.is_object()) continue;
        }
        if (setDoc.contains("image") && setDoc["image"].is_string())
            prefetch((setFile.parent_path() / setDoc["image"].get<std::string>()).string());
    }
    return true;
}

void SpriteStore::prefetchScene(const std::string& sceneName) {
    // A scene name is a bare name: "cave" becomes "levels/cave.tmj", while names with a slash or
    // ".." request nothing. A scene without a map is passed over quietly, as the result is
    // ignored.
    if (sceneName.empty() || sceneName.find('/') != std::string::npos || sceneName.find("..") != std::string::npos) return;
    prefetchMap("levels/" + sceneName + ".tmj");
}

void SpriteStore::prefetchCommon() {
    // The largest first; the drawing tests' pictures never show in play.
    prefetch("sprites/kira.png");
    prefetch("sprites/darkness.png");
    // The directory iterator does not descend, so subfolders are listed by themselves.
    for (const char* folder : {"sprites", "sprites/hazards", "sprites/platforms", "sprites/climbing", "sprites/water",
                               "sprites/enemies", "sprites/fx", "sprites/hud", "sprites/characters", "sprites/letters",
                               "sprites/portraits"}) {
        // With an error code, a folder that cannot be opened gives an empty range instead of an
        // exception.
        std::error_code ec;
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(fs::path(contentDir_) / folder, ec))
            if (e.path().extension() == ".png" && e.path().filename().string().rfind("test_", 0) != 0)
                files.push_back(std::string(folder) + "/" + e.path().filename().string());
        // Directory order is unspecified; sorting makes the order of requests repeatable.
        std::sort(files.begin(), files.end());
        for (const std::string& f : files) prefetch(f);
    }
}

// A draw may have loaded the same file in the meantime. Its texture is already in use, so the late
// surface is freed rather than replacing it.
void SpriteStore::adoptPrefetched() {
    for (PictureDecoder::Picture& p : decoder_.takeFinished())
        if (!textures_.count(p.file)) {
            makeTexture(p.file, p);
        } else if (p.surface) {
            SDL_FreeSurface(p.surface);
        }
}

SDL_Texture* SpriteStore::image(const std::string& contentPath) {
    // Tile layers ask every frame: a known path is found without building the file's path again.
    if (const auto it = images_.find(contentPath); it != images_.end()) return it->second;
    const std::string file = (fs::path(contentDir_) / fs::path(contentPath).lexically_normal()).string();
    SDL_Texture* t = loadTexture(file);
    // Keyed by the path as asked: two spellings of one path get two entries here but share the
    // texture, since the file path is normalised.
    images_.emplace(contentPath, t);
    return t;
}

const SpriteStore::Atlas& SpriteStore::atlas(const std::string& name) {
    Atlas& a = atlases_[name];
    if (a.loaded) return a;
    // Set before the file is touched, so a missing or broken atlas is tried once and then stays
    // empty.
    a.loaded = true;
    const fs::path base = fs::path(contentDir_) / "sprites";
    const std::string meta = (base / (name + ".atlas.json")).string();
    std::error_code ec;
    // No warning here: in "ui/panel" the first part may be just a folder, and resolve() then looks
    // for a picture file.
    if (!fs::is_regular_file(meta, ec)) return a;
    std::ifstream in(meta, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    json doc;
    std::string reason;
    const bool parsed = parseJson(text, doc, reason);
    const auto frames = parsed && doc.is_object() ? doc.find("frames") : doc.end();
    if (!parsed || !doc.is_object() || frames == doc.end() || !frames->is_object()) {
        warnOnce(meta, meta + ": needs \"frames\": {name: {x, y, w, h, pivot}}");
        return a;
    }
    SDL_Texture* t = loadTexture((base / (name + ".png")).string());
    for (const auto& [frameName, j] : frames->items()) {
        SpriteFrame f;
        if (!readFrame(j, f)) {
            warnOnce(meta + frameName, meta + ": frame \"" + frameName + "\" needs whole x, y, w, h and an optional pivot [x, y]");
            continue;
        }
        f.texture = t;
        if (t) SDL_QueryTexture(t, nullptr, nullptr, &f.textureW, &f.textureH);
        // The far edge may touch the border: in a 256 pixel wide picture a 64 pixel frame fits at
        // x = 192, but at x = 200 it ends at 264 and is left out. Without a texture there is no
        // size to check, and the frame is kept as a missing one with its own rectangle.
        if (t && (f.rect.x + f.rect.w > f.textureW || f.rect.y + f.rect.h > f.textureH)) {
            warnOnce(meta + frameName, meta + ": frame \"" + frameName + "\" reaches outside the " +
                                           std::to_string(f.textureW) + "x" + std::to_string(f.textureH) + " picture");
            continue;
        }
        a.frames[frameName] = f;
    }
    return a;
}

// Splits at the last slash: "a/b/c" asks the atlas "a/b" for the frame "c", then tries
// sprites/a/b/c.png. An atlas frame therefore wins over a file of the same name.
SpriteFrame SpriteStore::resolve(const std::string& name) {
    SpriteFrame f;
    if (const auto slash = name.rfind('/'); slash != std::string::npos) {
        const Atlas& a = atlas(name.substr(0, slash));
        if (const auto it = a.frames.find(name.substr(slash + 1)); it != a.frames.end()) return it->second;
    }
    // A picture file of its own.
    const std::string file = (fs::path(contentDir_) / "sprites" / (name + ".png")).string();
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) f.texture = loadTexture(file);
    if (f.texture) {
        SDL_QueryTexture(f.texture, nullptr, nullptr, &f.textureW, &f.textureH);
        f.rect = {0, 0, f.textureW, f.textureH};
    } else {
        warnOnce(name, "no sprite '" + name + "' under " + (fs::path(contentDir_) / "sprites").string());
        // A real size gives the placeholder something to cover, as size() would otherwise be zero.
        f.rect = {0, 0, kMissingSizePx, kMissingSizePx};
    }
    return f;
}

// Missing sprites are kept too, so a name is resolved once. Entries are not erased, and references
// into an unordered_map survive its growth, so callers may hold the result while the store lives.
const SpriteFrame& SpriteStore::sprite(const SpriteId& id) {
    if (auto it = sprites_.find(id.name); it != sprites_.end()) return it->second;
    return sprites_.emplace(id.name, resolve(id.name)).first->second;
}

}  // namespace deeplight
