/*
 * Gives enemy code shared ways to read a blow, make effects and set a field by name. The effect
 * helpers build on each other: the spun one makes a plain effect and then turns it. The field
 * setter works through the component registry and JSON, so its caller needs only the names and not
 * the class.
 */
#include "enemies/EnemyParts.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace deeplight {

FloatPair attackDetailsOf(const OpArg& arg) {
    // get_if gives null when the argument holds another type, so a wrong argument becomes a blow
    // without damage.
    if (const FloatPair* details = std::get_if<FloatPair>(&arg)) return *details;
    return {0.0f, 0.0f};
}

SceneObject* spawnEffect(Scene& scene, const TemplateId& effect, const Vec3& at) {
    if (effect.empty()) return nullptr;
    SceneObject* made = scene.instantiate(effect);
    if (made) made->transform().setPosition(at);
    return made;
}

SceneObject* spawnSpunEffect(Scene& scene, const TemplateId& effect, const Vec3& at, std::minstd_rand& random) {
    SceneObject* made = spawnEffect(scene, effect, at);
    if (!made) return nullptr;
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    Vec3 euler = made->transform().localEulerDegrees();
    // Only z is replaced, so a tilt about x or y from the template stays. The caller's generator
    // advances with each effect made.
    euler.z = turn(random);
    made->transform().setLocalEulerDegrees(euler);
    return made;
}

}  // namespace deeplight

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"

namespace deeplight {

namespace {
/// A bool field names no objects.
class NoReferences : public FieldReadContext {
public:
    SceneObject* resolveObject(const nlohmann::json&, std::string& error) override {
        error = "no references here";
        return nullptr;
    }
};
}  // namespace

bool setDeclaredBool(SceneObject& object, std::string_view typeName, std::string_view field, bool value) {
    const ComponentType* type = ComponentRegistry::global().find(typeName);
    const FieldInfo* info = type ? type->findField(field) : nullptr;
    // An unknown class or field ends here with nothing written.
    if (!info) return false;
    bool any = false;
    NoReferences context;
    std::string error;
    for (const auto& c : object.components()) {
        // The read stands before "|| any" on purpose: the other way round, the first success would
        // skip the remaining components of this type.
        if (c->type() == type) any = info->read(*c, nlohmann::json(value), context, error) || any;
    }
    return any;
}

}  // namespace deeplight
