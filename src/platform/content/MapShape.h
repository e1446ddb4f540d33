#pragma once
// The outline an object was given in the level editor: a point, rectangle,
// ellipse, polygon, polyline or tile. Plain data for the components that
// want it (a moving platform's path, a zone's outline); the level loader
// also sizes the object's collider from it.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/render/EnumNames.h"
#include "platform/Math.h"

namespace deeplight {

template <class C>
class TypeBuilder;

enum class MapShapeKind { Point, Rectangle, Ellipse, Polygon, Polyline, Tile };

constexpr auto enumNames(MapShapeKind) {
    return std::array{EnumName<MapShapeKind>{MapShapeKind::Point, "Point"},
                      EnumName<MapShapeKind>{MapShapeKind::Rectangle, "Rectangle"},
                      EnumName<MapShapeKind>{MapShapeKind::Ellipse, "Ellipse"},
                      EnumName<MapShapeKind>{MapShapeKind::Polygon, "Polygon"},
                      EnumName<MapShapeKind>{MapShapeKind::Polyline, "Polyline"},
                      EnumName<MapShapeKind>{MapShapeKind::Tile, "Tile"}};
}

class MapShape : public Component {
public:
    static void describe(TypeBuilder<MapShape>& t);

    MapShapeKind kind = MapShapeKind::Point;  ///< what the editor drew
    Vec2 size{0, 0};                          ///< width and height of rectangles, ellipses and tiles, world units
    /// Polygon outline or polyline path, world units, relative to the
    /// object's position and before its rotation (y up).
    std::vector<Vec2> points;
};

}  // namespace deeplight
