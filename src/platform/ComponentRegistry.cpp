/*
 * Stores one declaration per component class and finds it by name or by C++ type. insert fills
 * three tables together: byName_ owns the declarations and the other two point at them. A lookup
 * that finds nothing returns nullptr.
 */
#include "platform/ComponentRegistry.h"

namespace deeplight {

const OperationInfo* ComponentType::findOperation(std::string_view opName) const {
    for (const OperationInfo& op : operations) {
        if (op.name == opName) return &op;
    }
    return nullptr;
}

const FieldInfo* ComponentType::findField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) return &f;
    }
    return nullptr;
}

// Goes in declaration order, so the earliest empty field is returned; a required field without an
// isSet test is passed over.
const FieldInfo* ComponentType::firstMissingRequired(const Component& c) const {
    for (const FieldInfo& f : fields) {
        if (f.required && f.isSet && !f.isSet(c)) return &f;
    }
    return nullptr;
}

bool ComponentType::hasRequiredFields() const {
    for (const FieldInfo& f : fields) {
        if (f.required) return true;
    }
    return false;
}

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
    // For a taken name the new declaration is discarded and the stored one returned, so references
    // handed out earlier stay valid.
    if (auto it = byName_.find(type->name); it != byName_.end()) {
        // The same class again (fixtures sharing a setup) is no news; another class is refused.
        if (it->second->type != type->type)
            conflicts_.push_back("component type '" + type->name + "' is taken by another class; the second is refused");
        return *it->second;
    }
    if (auto it = byType_.find(type->type); it != byType_.end()) {
        conflicts_.push_back("a component class registered as '" + it->second->name + "' cannot also be '" +
                             type->name + "'; the second name is refused");
        // byType_ holds const pointers, so the writable declaration is fetched from byName_ under
        // its first name.
        return *byName_.find(it->second->name)->second;
    }
    ComponentType& ref = *type;
    byType_[ref.type] = &ref;
    auto placed = byName_.emplace(ref.name, std::move(type)).first;
    // The key views the string inside the map's node, which stays put as more classes are added.
    byNameHashed_.emplace(placed->first, placed->second.get());
    return ref;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byNameHashed_.find(name);
    return it == byNameHashed_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, type] : byName_) out.push_back(name);
    return out;
}

}  // namespace deeplight
