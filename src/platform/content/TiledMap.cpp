/*
 * Geometry and tile id lookup for a Tiled map.
 */
#include "platform/content/TiledMap.h"

#include <cmath>

namespace deeplight {

Vec2 TiledMap::rotateOnScreen(Vec2 offsetPx, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // With y down, the usual rotation matrix turns clockwise: (1, 0) by 90 degrees becomes (0, 1),
    // which points down on screen.
    return {offsetPx.x * c - offsetPx.y * s, offsetPx.x * s + offsetPx.y * c};
}

const TiledTileset* TiledMap::tilesetOf(std::uint32_t gid, int& local, std::size_t* index) const {
    // Maps use a few tilesets: a backwards walk beats a search.
    for (std::size_t i = tilesets.size(); i-- > 0;) {
        const TiledTileset& t = tilesets[i];
        // Relies on ascending firstGid: the first match from the back is the only candidate. With
        // sets starting at 1 and 101, gid 105 is tile 4 of the second. `local` and `index` are
        // written only on success.
        if (gid >= std::uint32_t(t.firstGid)) {
            const std::uint32_t n = gid - std::uint32_t(t.firstGid);
            if (n > std::uint32_t(kGidMask) || !t.holds(int(n))) return nullptr;
            local = int(n);
            if (index) *index = i;
            return &t;
        }
    }
    return nullptr;
}

}  // namespace deeplight
