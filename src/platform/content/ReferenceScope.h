#pragma once
// How the references written in one file are turned into objects. A scene
// or template file names objects by path; a Tiled map names them by the
// map's object ids.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/FieldCodec.h"

namespace deeplight {

class SceneObject;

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
    explicit ScopedReadContext(const ReferenceScope& scope) : scope_(scope) {}
    SceneObject* resolveObject(const nlohmann::json& value, std::string& error) override {
        return scope_.resolve(value, error);
    }

private:
    const ReferenceScope& scope_;
};

}  // namespace deeplight
