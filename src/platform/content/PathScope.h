#pragma once
// References of a scene or template file: the '/'-separated path of names
// from a root object of that file ("Level/Exit"; in a template the path
// starts with the template's root object).
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/content/ReferenceScope.h"

namespace deeplight {

class PathScope : public ReferenceScope {
public:
    /// Registers `root` at `prefix` + its name, and every descendant below it,
    /// with the names they have now. Two different objects at one path make
    /// that path ambiguous.
    void addTree(SceneObject& root, const std::string& prefix = {});
    /// The object at `path`, or nullptr when there is none or it is ambiguous.
    SceneObject* find(const std::string& path) const;
    SceneObject* resolve(const nlohmann::json& value, std::string& error) const override;

private:
    struct Entry {
        std::string path;
        ObjectRef object;
        std::size_t order;  ///< of registration: the first at a path stays first
    };
    void addBelow(SceneObject& object, std::string& path);
    /// Sorts the entries by path once they are looked up (a build registers
    /// every file's paths but resolves few of them).
    void sort() const;
    /// The entries at `path`: [first, last).
    std::pair<const Entry*, const Entry*> at(const std::string& path) const;
    bool ambiguous(const std::string& path) const;

    mutable std::vector<Entry> entries_;
    mutable bool sorted_ = true;
};

}  // namespace deeplight
