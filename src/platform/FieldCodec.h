#pragma once
// How each field type is read from a scene file and copied into a template
// copy. Add a specialisation of FieldCodec to support a new field type.
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Assets.h"
#include "platform/LayerMask.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/EnumNames.h"

namespace deeplight {

class SceneObject;

/// What a field reader needs from the scene loader.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    /// The object that a reference value names, or nullptr with a message.
    /// A JSON null is a valid empty reference and returns nullptr with no message.
    virtual SceneObject* resolveObject(const nlohmann::json& value, std::string& error) = 0;
    /// The number of the physics layer `name` (content/layers.json), or -1.
    virtual int layerNumber(std::string_view /*name*/) const { return -1; }
};

/// Maps the objects and components of an original tree to their copies.
/// Objects and components live in separate handle tables, so each has its own map.
class RefRemap {
public:
    void addObject(HandleId original, HandleId copy) { objects_[key(original)] = copy; }
    void addComponent(HandleId original, HandleId copy) { components_[key(original)] = copy; }
    /// The copy's handle, or the original when it lies outside the copied tree.
    HandleId mapObject(HandleId original) const { return lookUp(objects_, original); }
    HandleId mapComponent(HandleId original) const { return lookUp(components_, original); }

private:
    using Map = std::unordered_map<std::uint64_t, HandleId>;
    static std::uint64_t key(HandleId h) { return (std::uint64_t(h.index) << 32) | h.generation; }
    static HandleId lookUp(const Map& map, HandleId original) {
        auto it = map.find(key(original));
        return it == map.end() ? original : it->second;
    }
    Map objects_;
    Map components_;
};

/// Resolves handles back into references (defined in SceneObject.cpp).
ObjectRef objectRefFromHandle(HandleId id);
Component* componentFromHandle(HandleId id);
/// The first component of the given class on an object (defined in SceneObject.cpp).
template <class T>
T* findComponentOn(SceneObject* object);

template <class T, class Enable = void>
struct FieldCodec;  // undefined: a field of an unsupported type fails to compile

/// Plain values: copied as they are.
template <class T>
struct PlainCodec {
    static void copy(const T& from, T& to, const RefRemap&) { to = from; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static constexpr const char* kName = "bool";
    static bool read(const nlohmann::json& j, FieldReadContext&, bool& out, std::string& err) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        if (j.is_number_integer()) { out = j.get<int>() != 0; return true; }  // Tiled writes 0/1 sometimes
        err = "expected true or false";
        return false;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> : PlainCodec<T> {
    static constexpr const char* kName = std::is_integral_v<T> ? "integer" : "number";
    static bool read(const nlohmann::json& j, FieldReadContext&, T& out, std::string& err) {
        if constexpr (std::is_integral_v<T>) {
            // Range first: converting an out-of-range number is undefined, and
            // a file may hold anything.
            if (!j.is_number()) {
                err = "expected an integer";
                return false;
            }
            const double v = j.get<double>();
            // 2^digits is exact in a double and is one past the largest value.
            if (v < double(std::numeric_limits<T>::min()) || v >= std::ldexp(1.0, std::numeric_limits<T>::digits)) {
                err = "integer out of range";
                return false;
            }
            if (j.is_number_integer()) {
                out = j.is_number_unsigned() ? static_cast<T>(j.get<unsigned long long>()) : static_cast<T>(j.get<long long>());
                return true;
            }
            if (v == std::trunc(v)) {
                out = static_cast<T>(v);
                return true;
            }
            err = "expected an integer";
        } else {
            if (j.is_number()) {
                const double v = j.get<double>();
                if (std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<T>::max())) {
                    out = static_cast<T>(v);
                    return true;
                }
                err = "number out of range";
                return false;
            }
            err = "expected a number";
        }
        return false;
    }
};

/// Enums read as their integer value, or by name when the enum declares a
/// table found by argument-dependent lookup next to it:
///   constexpr auto enumNames(BodyType) { return std::array{EnumName<BodyType>{BodyType::Static, "Static"}, ...}; }
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : PlainCodec<T> {
    static constexpr const char* kName = "enum";
    static bool read(const nlohmann::json& j, FieldReadContext&, T& out, std::string& err) {
        using Under = std::underlying_type_t<T>;
        // Non-negative literals parse as unsigned; keep them within long long first.
        const bool isInt = j.is_number_integer() &&
                           (!j.is_number_unsigned() || j.get<unsigned long long>() <= std::numeric_limits<long long>::max());
        const long long v = isInt ? j.get<long long>() : 0;
        const bool fits = isInt && v >= std::numeric_limits<Under>::min() && v <= std::numeric_limits<Under>::max();
        if constexpr (requires { enumNames(T{}); }) {
            // With a table only its values are valid, so no stray value is stored.
            std::string known;
            for (const auto& entry : enumNames(T{})) {
                const bool byValue = fits && static_cast<Under>(entry.value) == static_cast<Under>(v);
                if (byValue || (j.is_string() && j.template get_ref<const std::string&>() == entry.name)) {
                    out = entry.value;
                    return true;
                }
                known += known.empty() ? "" : ", ";
                known += entry.name;
            }
            err = "expected one of " + known;
        } else {
            if (fits) {
                out = static_cast<T>(v);
                return true;
            }
            err = "expected the enum's integer value";
        }
        return false;
    }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static constexpr const char* kName = "string";
    static bool read(const nlohmann::json& j, FieldReadContext&, std::string& out, std::string& err) {
        if (j.is_string()) { out = j.get<std::string>(); return true; }
        err = "expected a string";
        return false;
    }
};

namespace detail {
/// A number that fits a float (files may hold 1e999).
bool isFloatValue(const nlohmann::json& j);
bool readFloats(const nlohmann::json& j, float* out, int count, std::string& err);
}

template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static constexpr const char* kName = "vector [x, y]";
    static bool read(const nlohmann::json& j, FieldReadContext&, Vec2& out, std::string& err) {
        return detail::readFloats(j, &out.x, 2, err);
    }
};

template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static constexpr const char* kName = "vector [x, y, z]";
    static bool read(const nlohmann::json& j, FieldReadContext&, Vec3& out, std::string& err) {
        return detail::readFloats(j, &out.x, 3, err);
    }
};

/// Colours read as [r, g, b] or [r, g, b, a] in [0, 1], or "#rrggbb" / "#aarrggbb" (Tiled's form).
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static constexpr const char* kName = "colour";
    static bool read(const nlohmann::json& j, FieldReadContext&, Color& out, std::string& err);
};

/// Layer masks read as a layer name, a list of names, or the bits as a number.
template <>
struct FieldCodec<LayerMask> : PlainCodec<LayerMask> {
    static constexpr const char* kName = "layer mask";
    static bool read(const nlohmann::json& j, FieldReadContext& ctx, LayerMask& out, std::string& err);
};

template <class Id>
struct AssetCodec : PlainCodec<Id> {
    static constexpr const char* kName = "asset name";
    static bool read(const nlohmann::json& j, FieldReadContext&, Id& out, std::string& err) {
        if (j.is_string()) { out.name = j.get<std::string>(); return true; }
        if (j.is_null()) { out.name.clear(); return true; }
        err = "expected an asset name";
        return false;
    }
};
template <> struct FieldCodec<SpriteId> : AssetCodec<SpriteId> {};
template <> struct FieldCodec<SoundId> : AssetCodec<SoundId> {};
template <> struct FieldCodec<TemplateId> : AssetCodec<TemplateId> {};

template <>
struct FieldCodec<ObjectRef> {
    static constexpr const char* kName = "object reference";
    static bool read(const nlohmann::json& j, FieldReadContext& ctx, ObjectRef& out, std::string& err) {
        SceneObject* o = ctx.resolveObject(j, err);
        if (!o && !err.empty()) return false;
        out = ObjectRef(o);
        return true;
    }
    static void copy(const ObjectRef& from, ObjectRef& to, const RefRemap& remap) {
        to = objectRefFromHandle(remap.mapObject(from.id()));
    }
};

/// A component reference is written as a reference to its object; the first
/// component of the field's class on that object is taken.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr const char* kName = "component reference";
    static bool read(const nlohmann::json& j, FieldReadContext& ctx, Ref<T>& out, std::string& err) {
        SceneObject* o = ctx.resolveObject(j, err);
        if (!o) {
            out.reset();
            return err.empty();
        }
        T* c = findComponentOn<T>(o);
        if (!c) {
            err = "the referenced object has no component of the field's class";
            return false;
        }
        out = Ref<T>(c);
        return true;
    }
    static void copy(const Ref<T>& from, Ref<T>& to, const RefRemap& remap) {
        to = Ref<T>(static_cast<T*>(componentFromHandle(remap.mapComponent(from.id()))));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* kName = "list";
    static bool read(const nlohmann::json& j, FieldReadContext& ctx, std::vector<T>& out, std::string& err) {
        if (!j.is_array()) {
            err = "expected a list";
            return false;
        }
        std::vector<T> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::read(j[i], ctx, values[i], err)) {
                err = "item " + std::to_string(i) + ": " + err;
                return false;
            }
        }
        out = std::move(values);
        return true;
    }
    static void copy(const std::vector<T>& from, std::vector<T>& to, const RefRemap& remap) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldCodec<T>::copy(from[i], to[i], remap);
    }
};

}  // namespace deeplight
