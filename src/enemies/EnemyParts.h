#pragma once
// Small helpers the enemies share: reading the attack details of "Damage",
// making effects from templates where something stands, and a random turn.
#include <random>
#include <string_view>

#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/OpArg.h"

namespace deeplight {

class Scene;
class SceneObject;

/// The attack details of a "Damage" request, or {0, 0} when the argument is something else.
FloatPair attackDetailsOf(const OpArg& arg);

/// Makes an effect from `effect` at `at`, keeping its template's rotation;
/// nullptr when the template is unset or cannot be made (the scene logs it).
SceneObject* spawnEffect(Scene& scene, const TemplateId& effect, const Vec3& at);

/// Makes an effect at `at` turned about z by a random angle in [0°, 360°).
SceneObject* spawnSpunEffect(Scene& scene, const TemplateId& effect, const Vec3& at, std::minstd_rand& random);

}  // namespace deeplight

namespace deeplight {

/// Sets a bool field of every component of the registered class `typeName`
/// on `object`, through the registry's declaration; false when there is none.
/// The piranha reaches the alternate heroine's controller this way, by name,
/// so the enemies need not be built against it.
bool setDeclaredBool(SceneObject& object, std::string_view typeName, std::string_view field, bool value);

}  // namespace deeplight
