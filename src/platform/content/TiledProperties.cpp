/*
 * Holds a list of named, typed JSON values in the order in which they were read, and gives checked
 * access to them. Reading appends, merging replaces by name, and the getters look a name up
 * linearly and test its JSON kind before converting. Errors come back as text in `what`, without
 * the place in the map, which the caller adds.
 */
#include "platform/content/TiledProperties.h"

#include <algorithm>

#include "platform/FieldCodec.h"
#include "platform/content/ContentMessages.h"

namespace deeplight {

bool TiledProperties::read(const nlohmann::json& owner, std::string& what) {
    auto it = owner.find("properties");
    if (it == owner.end()) return true;
    if (!it->is_array()) {
        what = "'properties' expected a list, got " + describeJsonValue(*it);
        return false;
    }
    for (const nlohmann::json& p : *it) {
        // A non-object entry yields end() for both lookups, and the test below checks is_object
        // first, so name and value are not dereferenced for it.
        auto name = p.is_object() ? p.find("name") : p.end();
        auto value = p.is_object() ? p.find("value") : p.end();
        if (!p.is_object() || name == p.end() || !name->is_string() || value == p.end()) {
            what =
                "a property is written { \"name\": ..., \"type\": ..., \"value\": ... }, got " + describeJsonValue(p);
            return false;
        }
        TiledProperty prop;
        prop.name = name->get<std::string>();
        auto type = p.find("type");
        // A missing or non-text type counts as "string", Tiled's default.
        prop.type = type != p.end() && type->is_string() ? type->get<std::string>() : "string";
        prop.value = *value;
        // Entries are appended without a check for duplicates, so reading into a filled list can
        // hold a name twice.
        list_.push_back(std::move(prop));
    }
    return true;
}

// Merging {b: 3, c: 4} over {a: 1, b: 2} gives a: 1, b: 3, c: 4. A replaced entry keeps its
// position but takes the new type along with the value.
void TiledProperties::merge(const TiledProperties& over) {
    for (const TiledProperty& p : over.list_) {
        auto it = std::find_if(list_.begin(), list_.end(), [&](const TiledProperty& q) { return q.name == p.name; });
        if (it == list_.end())
            list_.push_back(p);
        else
            *it = p;
    }
}

// Returns the first match; the pointer goes stale once the list is changed by read or merge.
const TiledProperty* TiledProperties::find(std::string_view name) const {
    for (const TiledProperty& p : list_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

bool TiledProperties::getString(std::string_view name, std::string& out, std::string& what) const {
    const TiledProperty* p = find(name);
    if (!p) return true;
    if (!p->value.is_string()) {
        what = "property '" + p->name + "' expected a string, got " + describeJsonValue(p->value);
        return false;
    }
    out = p->value.get<std::string>();
    return true;
}

bool TiledProperties::getBool(std::string_view name, bool& out, std::string& what) const {
    const TiledProperty* p = find(name);
    if (!p) return true;
    if (!p->value.is_boolean()) {
        what = "property '" + p->name + "' expected a bool, got " + describeJsonValue(p->value);
        return false;
    }
    out = p->value.get<bool>();
    return true;
}

bool TiledProperties::getNumber(std::string_view name, double& out, std::string& what) const {
    const TiledProperty* p = find(name);
    if (!p) return true;
    if (!detail::isFloatValue(p->value)) {
        what = "property '" + p->name + "' expected a number, got " + describeJsonValue(p->value);
        return false;
    }
    out = p->value.get<double>();
    return true;
}

// With "layer" and "tag" known, a property "tga" is reported together with the list "layer, tag".
// Further unknown names are not mentioned.
std::string TiledProperties::firstUnknown(const std::vector<std::string>& known) const {
    for (const TiledProperty& p : list_) {
        if (std::find(known.begin(), known.end(), p.name) == known.end()) {
            std::string list;
            for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
            return "unknown property '" + p.name + "'" + didYouMean(p.name, known) + " (known here: " + list + ")";
        }
    }
    return {};
}

}  // namespace deeplight
