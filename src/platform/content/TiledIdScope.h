#pragma once
// References of a Tiled map: an "object" property holds the id of an object
// of the same map (0 for none).
#include <unordered_map>

#include "platform/Ref.h"
#include "platform/content/ReferenceScope.h"

namespace deeplight {

class TiledIdScope : public ReferenceScope {
public:
    /// False when the id is already taken (a damaged map).
    bool add(long long id, SceneObject& object);
    SceneObject* resolve(const nlohmann::json& value, std::string& error) const override;

private:
    std::unordered_map<long long, ObjectRef> objects_;
};

}  // namespace deeplight
