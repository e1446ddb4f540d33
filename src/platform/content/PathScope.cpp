/*
 * Finds objects by path in a flat list of entries that is sorted only when something is looked up.
 * Adding a tree appends its entries and marks the list unsorted; at() sorts it if needed and
 * searches for the run of entries with equal paths. A run that holds two different objects is
 * ambiguous and resolves to nothing. Adding after a lookup is allowed but costs another sort.
 */
#include "platform/content/PathScope.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/SceneObject.h"
#include "platform/content/ContentMessages.h"

namespace deeplight {

void PathScope::addTree(SceneObject& root, const std::string& prefix) {
    std::string path = prefix;
    addBelow(root, path);
}

void PathScope::addBelow(SceneObject& object, std::string& path) {
    // One buffer for the whole walk: a path is written once, into its entry.
    const std::size_t length = path.size();
    // With "Level/" in the buffer, a child Exit is stored as "Level/Exit" and passes "Level/Exit/"
    // down; the final resize restores "Level/" for its next sibling.
    path += object.name();
    entries_.push_back({path, ObjectRef(&object), entries_.size()});
    sorted_ = false;
    path += '/';
    for (SceneObject* child : object.children()) addBelow(*child, path);
    path.resize(length);
}

void PathScope::sort() const {
    if (sorted_) return;
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        const int c = a.path.compare(b.path);
        // std::sort may reorder equal elements, so the registration number decides between entries
        // at one path.
        return c < 0 || (c == 0 && a.order < b.order);
    });
    sorted_ = true;
}

std::pair<const PathScope::Entry*, const PathScope::Entry*> PathScope::at(const std::string& path) const {
    sort();
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), path,
                                        [](const Entry& e, const std::string& p) { return e.path < p; });
    auto last = first;
    while (last != entries_.end() && last->path == path) ++last;
    return {entries_.data() + (first - entries_.begin()), entries_.data() + (last - entries_.begin())};
}

bool PathScope::ambiguous(const std::string& path) const {
    auto [first, last] = at(path);
    for (const Entry* e = first; e != last; ++e) {
        // One object registered twice at a path is no conflict. An empty run also gives false, so
        // find() tests for that itself.
        if (!(e->object == first->object)) return true;
    }
    return false;
}

SceneObject* PathScope::find(const std::string& path) const {
    auto [first, last] = at(path);
    if (first == last || ambiguous(path)) return nullptr;
    return first->object.get();
}

SceneObject* PathScope::resolve(const nlohmann::json& value, std::string& error) const {
    if (value.is_null()) return nullptr;
    if (!value.is_string()) {
        error = "expected the path of an object of this file (\"Level/Exit\") or null, got " + describeJsonValue(value);
        return nullptr;
    }
    const std::string& path = value.get_ref<const std::string&>();
    // Tested before find(), which returns nullptr both for an ambiguous path and for a missing
    // one.
    if (ambiguous(path)) {
        error = "'" + path + "' names more than one object of this file; give them different names";
        return nullptr;
    }
    if (SceneObject* found = find(path)) return found;
    std::vector<std::string> known;
    known.reserve(entries_.size());
    for (const Entry& e : entries_) known.push_back(e.path);
    // unique() removes only neighbouring duplicates; the lookups above have left the entries
    // sorted by path.
    known.erase(std::unique(known.begin(), known.end()), known.end());
    error = "no object at '" + path + "' in this file" + didYouMean(path, known);
    return nullptr;
}

}  // namespace deeplight
