#pragma once
// The one declaration of a component class: its type name, fields and named
// operations. The scene loader, scheduling by name, buttons, animation events
// and asking an object by name all read it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/OpArg.h"

namespace deeplight {

class Component;
class SceneObject;
class FieldReadContext;
class RefRemap;

/// A named operation: a member function taking no argument or one argument.
struct OperationInfo {
    std::string name;
    std::function<void(Component&, const OpArg&)> invoke;
};

/// A field that scene files set and template copies carry over.
struct FieldInfo {
    std::string name;
    std::string typeName;  ///< for messages: "float", "bool", "object", "list of string" ...
    /// Reads the JSON value into the field; false with a message on a bad value.
    std::function<bool(Component&, const nlohmann::json&, FieldReadContext&, std::string& error)> read;
    /// Copies the field from `from` into `to`, remapping references into a copied tree.
    std::function<void(const Component& from, Component& to, const RefRemap&)> copy;
    /// A reference the component cannot work without: the loader refuses a
    /// scene or template that leaves it empty (TypeBuilder::required).
    bool required = false;
    /// For required references: whether the field points at something now.
    std::function<bool(const Component&)> isSet;
};

/// Everything the engine knows about one component class.
class ComponentType {
public:
    std::string name;            ///< the class name used in scene files
    std::type_index type = typeid(void);
    std::function<Component&(SceneObject&)> create;  ///< adds a default-built instance
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const OperationInfo* findOperation(std::string_view opName) const;
    /// The first required field that `c` leaves empty, or nullptr.
    const FieldInfo* firstMissingRequired(const Component& c) const;
    /// Whether the class declares any required field.
    bool hasRequiredFields() const;
    const FieldInfo* findField(std::string_view fieldName) const;
};

}  // namespace deeplight
