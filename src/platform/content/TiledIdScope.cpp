/*
 * Maps the object ids of one Tiled map to scene objects: add() registers them, and resolve() then
 * turns the value of an object property into a pointer.
 */
#include "platform/content/TiledIdScope.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentMessages.h"

namespace deeplight {

bool TiledIdScope::add(long long id, SceneObject& object) {
    return objects_.emplace(id, ObjectRef(&object)).second;
}

SceneObject* TiledIdScope::resolve(const nlohmann::json& value, std::string& error) const {
    // Null and 0 mean "no object": the result is nullptr with `error` untouched. Failures also
    // give nullptr but set `error`, so a caller must look at both.
    if (value.is_null() || (value.is_number_integer() && value.get<long long>() == 0)) return nullptr;
    if (!value.is_number_integer()) {
        error =
            "a reference in a map is an object property (pick the object in Tiled), got " + describeJsonValue(value);
        return nullptr;
    }
    auto it = objects_.find(value.get<long long>());
    // A reference that has become empty counts as an unknown id.
    if (it == objects_.end() || !it->second) {
        error = "no object with id " + std::to_string(value.get<long long>()) + " in this map";
        return nullptr;
    }
    return it->second.get();
}

}  // namespace deeplight
