#pragma once
// The objects of a level's object layers: each becomes an instance of the
// template its kind names ("class", or "type" before Tiled 1.9), or a plain
// object; custom properties set fields ("Component.field"), "object"
// properties are references, and the drawn outline sizes its collider.
#include <filesystem>
#include <map>
#include <string>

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

private:
    /// One object, with its .tj template folded in.
    struct MapObject {
        nlohmann::json desc;
        TiledProperties properties;
        long long id = 0;
        std::string kind;
        std::string name;
        std::string label;  ///< "Battery (id 7)" for messages
    };
    bool place(const nlohmann::json& obj, SceneObject& parent, std::string& error);
    bool foldTemplate(const nlohmann::json& obj, MapObject& out, std::string& what);
    bool placeShape(MapObject& mo, SceneObject& o, std::string& what);
    bool applyProperties(const MapObject& mo, SceneObject& o, const ContentSpot& spot, std::string& error);
    bool applyProperty(const TiledProperty& p, SceneObject& o, const ContentSpot& spot, std::string& error);
    bool queueShapeField(SceneObject& o, const char* component, const char* field, nlohmann::json value,
                         const ContentSpot& spot, std::string& error);

    const TiledMap& map_;
    ObjectBuilder& builder_;
    TiledIdScope& ids_;
    ContentLibrary& content_;
    std::map<std::string, nlohmann::json> templateFiles_;  // .tj files read during this load
};

}  // namespace deeplight
