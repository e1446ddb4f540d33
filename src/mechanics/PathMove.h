#pragma once
// Putting a path-following object where its path says.
#include "platform/Math.h"

namespace deeplight {

class SceneObject;

namespace path {

/// Puts `o` at `world`. A kinematic body moves there over the next physics
/// step (so it pushes and carries what it meets) and keeps its z; anything
/// else is placed at once.
void moveTo(SceneObject& o, Vec3 world);

}  // namespace path
}  // namespace deeplight
