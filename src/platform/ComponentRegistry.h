#pragma once
// The registry of component classes. Each class declares itself once:
//
//   void PlayerController::describe(TypeBuilder<PlayerController>& t) {
//       t.field("movementSpeed", &PlayerController::movementSpeed)
//        .operation("smierc", &PlayerController::smierc);
//   }
//
// and its subsystem's register function calls registry.add<PlayerController>("PlayerController").
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/ComponentType.h"
#include "platform/FieldCodec.h"
#include "platform/SceneObject.h"

namespace deeplight {

/// Object and component references: the fields that can be required.
template <class M>
inline constexpr bool IsReferenceField = std::is_same_v<M, ObjectRef>;
template <class T>
inline constexpr bool IsReferenceField<Ref<T>> = true;

/// Fluent declaration of a component class's fields and operations.
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class M>
    TypeBuilder& field(std::string name, M C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = FieldCodec<M>::kName;
        f.read = [member](Component& c, const nlohmann::json& j, FieldReadContext& ctx, std::string& err) {
            return FieldCodec<M>::read(j, ctx, static_cast<C&>(c).*member, err);
        };
        f.copy = [member](const Component& from, Component& to, const RefRemap& remap) {
            FieldCodec<M>::copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member, remap);
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    /// A reference field the component cannot work without (a trap's spikes,
    /// a saw's far end): a scene, level or template that leaves it empty is
    /// refused when it loads, with a message naming the object and the field.
    template <class M>
        requires IsReferenceField<M>
    TypeBuilder& required(std::string name, M C::*member) {
        field(std::move(name), member);
        FieldInfo& f = type_.fields.back();
        f.required = true;
        f.isSet = [member](const Component& c) { return static_cast<bool>(static_cast<const C&>(c).*member); };
        return *this;
    }

    TypeBuilder& operation(std::string name, void (C::*fn)()) {
        type_.operations.push_back({std::move(name), [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& operation(std::string name, void (C::*fn)(const OpArg&)) {
        type_.operations.push_back(
            {std::move(name), [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(a); }});
        return *this;
    }
    TypeBuilder& operation(std::string name, void (C::*fn)(int)) {
        type_.operations.push_back(
            {std::move(name), [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(argAsInt(a)); }});
        return *this;
    }
    TypeBuilder& operation(std::string name, void (C::*fn)(float)) {
        type_.operations.push_back(
            {std::move(name), [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(argAsFloat(a)); }});
        return *this;
    }
    TypeBuilder& operation(std::string name, void (C::*fn)(const std::string&)) {
        type_.operations.push_back({std::move(name), [fn](Component& c, const OpArg& a) {
                                        const std::string* s = std::get_if<std::string>(&a);
                                        (static_cast<C&>(c).*fn)(s ? *s : std::string());
                                    }});
        return *this;
    }

private:
    ComponentType& type_;
};

/// Process-wide table of component classes by name and by C++ type.
class ComponentRegistry {
public:
    static ComponentRegistry& global();

    /// Declares class C under `name`, with C::describe(TypeBuilder<C>&) if it has one.
    template <class C>
    ComponentType& add(std::string name) {
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->type = typeid(C);
        type->create = [](SceneObject& o) -> Component& { return o.addComponent<C>(); };
        if constexpr (requires(TypeBuilder<C>& b) { C::describe(b); }) {
            TypeBuilder<C> builder(*type);
            C::describe(builder);
        }
        return insert(std::move(type));
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    /// Names of every registered class, sorted (for messages and tools).
    std::vector<std::string> names() const;
    /// Registrations refused so far, one message each: a second class under a
    /// taken name, or a class under a second name. Registering a class again
    /// under its own name is no conflict (several test fixtures share a setup).
    const std::vector<std::string>& conflicts() const { return conflicts_; }

private:
    ComponentType& insert(std::unique_ptr<ComponentType> type);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    /// The same by hash, for loads that look a class up per component: keys view byName_'s names.
    std::unordered_map<std::string_view, const ComponentType*> byNameHashed_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
    std::vector<std::string> conflicts_;
};

}  // namespace deeplight
