#pragma once
// References of a scene or template file: the '/'-separated path of names
// from a root object of that file ("Level/Exit"; in a template the path
// starts with the template's root object).
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/Ref.h"
#include "platform/content/ReferenceScope.h"

namespace deeplight {

class PathScope : public ReferenceScope {
public:
    /// Registers `root` at `prefix` + its name, and every descendant below it.
    /// Two different objects at one path make that path ambiguous.
    void addTree(SceneObject& root, const std::string& prefix = {});
    /// The object at `path`, or nullptr when there is none or it is ambiguous.
    SceneObject* find(const std::string& path) const;
    SceneObject* resolve(const nlohmann::json& value, std::string& error) const override;

private:
    void add(const std::string& path, SceneObject& object);
    std::unordered_map<std::string, ObjectRef> paths_;
    std::unordered_set<std::string> ambiguous_;
};

}  // namespace deeplight
