#pragma once
// The objects of a level's object layers: each becomes an instance of the
// template its kind names ("class", or "type" before Tiled 1.9), or a plain
// object; custom properties set fields ("Component.field"), "object"
// properties are references, and the drawn outline sizes its collider.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentMessages.h"
#include "platform/content/TiledProperties.h"

namespace deeplight {

class ContentLibrary;
class ObjectBuilder;
class SceneObject;
class TiledIdScope;
class TiledMap;

class TiledObjectPlacer {
public:
    TiledObjectPlacer(const TiledMap& map, ObjectBuilder& builder, TiledIdScope& ids, ContentLibrary& content)
        : map_(map), builder_(builder), ids_(ids), content_(content) {}

    /// Places every object of an object layer under `layerObject`.
    bool placeLayer(const nlohmann::json& layer, SceneObject& layerObject, std::string& error);
    /// The map's document as the content files keep it: a layer's objects,
    /// once folded with their templates, are kept with it (a reload places
    /// them again without reading them). Null: nothing is kept.
    void keepPreparedWith(std::shared_ptr<const nlohmann::json> doc) { keptDoc_ = std::move(doc); }

private:
    /// One object, with its .tj template folded in and its field values decoded.
    struct MapObject {
        nlohmann::json desc;
        TiledProperties properties;
        /// Per property: the value as its field reads it, when the property names a known field.
        std::vector<std::optional<nlohmann::json>> decoded;
        long long id = 0;
        std::string kind;
        std::string name;
        std::string label;  ///< "Battery (id 7)" for messages
    };
    /// A layer's objects, prepared at its first load.
    struct PreparedLayer {
        std::vector<MapObject> objects;
    };
    bool place(const MapObject& mo, SceneObject& parent, std::string& error);
    bool foldTemplate(const nlohmann::json& obj, MapObject& out, std::string& what);
    /// Fills `mo.decoded`: what does not depend on the object placed.
    void decodeProperties(MapObject& mo) const;
    bool placeShape(const MapObject& mo, SceneObject& o, std::string& what);
    bool applyProperties(const MapObject& mo, SceneObject& o, const ContentSpot& spot, std::string& error);
    bool applyProperty(const TiledProperty& p, const std::optional<nlohmann::json>& decoded, SceneObject& o,
                       const ContentSpot& spot, std::string& error);
    bool queueShapeField(SceneObject& o, const char* component, const char* field, nlohmann::json value,
                         const ContentSpot& spot, std::string& error);

    const TiledMap& map_;
    ObjectBuilder& builder_;
    TiledIdScope& ids_;
    ContentLibrary& content_;
    std::map<std::string, nlohmann::json> templateFiles_;  // .tj files read during this load
    std::shared_ptr<const nlohmann::json> keptDoc_;
};

}  // namespace deeplight
