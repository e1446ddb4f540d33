#include "platform/content/PathScope.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/SceneObject.h"
#include "platform/content/ContentMessages.h"

namespace deeplight {

void PathScope::add(const std::string& path, SceneObject& object) {
    auto [it, inserted] = paths_.emplace(path, ObjectRef(&object));
    if (!inserted && it->second.get() != &object) ambiguous_.insert(path);
}

void PathScope::addTree(SceneObject& root, const std::string& prefix) {
    const std::string path = prefix + root.name();
    add(path, root);
    for (SceneObject* child : root.children()) addTree(*child, path + "/");
}

SceneObject* PathScope::find(const std::string& path) const {
    if (ambiguous_.count(path)) return nullptr;
    auto it = paths_.find(path);
    return it == paths_.end() ? nullptr : it->second.get();
}

SceneObject* PathScope::resolve(const nlohmann::json& value, std::string& error) const {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) {
        error = "expected the path of an object of this file (\"Level/Exit\") or null, got " + describeJsonValue(value);
        return nullptr;
    }
    const std::string& path = value.get_ref<const std::string&>();
    if (ambiguous_.count(path)) {
        error = "'" + path + "' names more than one object of this file; give them different names";
        return nullptr;
    }
    if (SceneObject* found = find(path)) return found;
    std::vector<std::string> known;
    known.reserve(paths_.size());
    for (const auto& [p, ref] : paths_) known.push_back(p);
    error = "no object at '" + path + "' in this file" + didYouMean(path, known);
    return nullptr;
}

}  // namespace deeplight
