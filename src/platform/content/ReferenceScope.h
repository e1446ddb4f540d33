#pragma once
// How the references written in one file are turned into objects. A scene
// or template file names objects by path; a Tiled map names them by the
// map's object ids.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/FieldCodec.h"

namespace deeplight {

class SceneObject;

/// Physics layer number of a layer name, or -1 when there is none.
using LayerLookup = std::function<int(std::string_view)>;

/// A reference written "@Name" names the one object of the whole scene with
/// that name (resolved once the file is built), wherever it was placed.
constexpr char kSceneNamePrefix = '@';

class ReferenceScope {
public:
    virtual ~ReferenceScope() = default;
    /// The object `value` names, or nullptr with a message when it names
    /// nothing. A JSON null is an empty reference: nullptr and no message.
    virtual SceneObject* resolve(const nlohmann::json& value, std::string& error) const = 0;
};

/// The field readers' view of one scope.
class ScopedReadContext : public FieldReadContext {
public:
    /// `layers` names the physics layers for layer masks (none: every name is unknown).
    explicit ScopedReadContext(const ReferenceScope& scope, const LayerLookup* layers = nullptr)
        : scope_(scope), layers_(layers) {}
    SceneObject* resolveObject(const nlohmann::json& value, std::string& error) override {
        return scope_.resolve(value, error);
    }
    int layerNumber(std::string_view name) const override { return layers_ && *layers_ ? (*layers_)(name) : -1; }

private:
    const ReferenceScope& scope_;
    const LayerLookup* layers_;
};

}  // namespace deeplight
