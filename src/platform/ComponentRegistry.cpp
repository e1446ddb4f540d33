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
    // Registering twice (two test programs sharing a setup) keeps the first.
    if (auto it = byName_.find(type->name); it != byName_.end()) return *it->second;
    ComponentType& ref = *type;
    byType_[ref.type] = &ref;
    byName_.emplace(ref.name, std::move(type));
    return ref;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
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
