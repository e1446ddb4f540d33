/*
 * Lists the shape's fields by name, so that content JSON can set them.
 */
#include "platform/content/MapShape.h"

#include "platform/ComponentRegistry.h"

namespace deeplight {

void MapShape::describe(TypeBuilder<MapShape>& t) {
    t.field("kind", &MapShape::kind).field("size", &MapShape::size).field("points", &MapShape::points);
}

}  // namespace deeplight
