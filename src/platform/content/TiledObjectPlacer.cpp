/*
 * Turns the JSON objects of a Tiled object layer into scene objects in two stages. The first folds
 * an object with its template and decodes its property values into a MapObject, which depends on
 * the map file and the component registry but not on the scene. The second builds the scene
 * object, registers its id, positions it, and queues collider sizes and property values on the
 * ObjectBuilder. A layer whose objects all went through can be kept with its document, and a later
 * load then skips the first stage. Queued values point into the prepared objects, so these must
 * neither move nor die while the builder works.
 */
#include "platform/content/TiledObjectPlacer.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"
#include "platform/content/ContentLibrary.h"
#include "platform/JsonText.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/MapShape.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/TiledDocument.h"
#include "platform/content/TiledIdScope.h"
#include "platform/content/TiledJson.h"
#include "platform/content/TiledMap.h"

namespace deeplight {

namespace {

using Json = nlohmann::json;
// Upper limit passed to readInt for an object's id; the long long literal matters, as shifting a
// 32-bit int by 40 is undefined.
constexpr long long kMaxObjectId = 1ll << 40;
// Checked before the points are read, so an oversized outline is refused without filling the
// shape.
constexpr std::size_t kMaxOutlinePoints = 4096;
// Colliders that a drawn outline sizes, by registered class and field.
constexpr const char* kBoxCollider = "BoxCollider";
constexpr const char* kBoxSizeField = "size";
constexpr const char* kCircleCollider = "CircleCollider";
constexpr const char* kCircleRadiusField = "radius";
constexpr const char* kPolygonCollider = "PolygonCollider";
constexpr const char* kPolygonPointsField = "points";

// Compares the exact dynamic type, so a component of a class derived from the registered one does
// not match. With several of the same type, the first in the object's list wins.
Component* componentOfType(SceneObject& o, const ComponentType& type) {
    for (const auto& c : o.components()) {
        if (std::type_index(typeid(*c)) == type.type) return c.get();
    }
    return nullptr;
}

/// A Tiled property value as the field reader expects it. `mapFile` and
/// `paths` resolve a file property, which Tiled writes relative to the map.
Json fieldValue(const TiledProperty& p, const FieldInfo& field, const std::filesystem::path& mapFile,
                const ContentPaths& paths) {
    // Id 0 is Tiled's way to say "no object" and becomes JSON null; another id stays a number for
    // the reference to be resolved by.
    if (p.type == "object") return p.value.is_number_integer() && p.value.get<long long>() == 0 ? Json() : p.value;
    // Text fields are exempt from the JSON parsing below: a string field set to "[1, 2]" must keep
    // those characters rather than become a list.
    const bool textField = field.typeName == "string" || field.typeName == "asset name";
    // An empty path is excluded because, joined to the map's folder, it would name the folder
    // itself.
    if (p.type == "file" && p.value.is_string() && !p.value.get_ref<const std::string&>().empty()) {
        // An asset is named by its file's name ("audio/door.wav" is "door"); a
        // text field gets the path under content/ ("" when it lies outside).
        const std::filesystem::path file = (mapFile.parent_path() / p.value.get<std::string>()).lexically_normal();
        // With a map in content/levels, "../audio/door.wav" normalizes to content/audio/door.wav,
        // and an asset name field receives "door".
        if (field.typeName == "asset name") return file.stem().string();
        return paths.contentRelative(file);
    }
    // Tiled has no vectors or lists: a string property may hold them as JSON ("[1, 2]").
    if (p.value.is_string() && !textField) {
        Json parsed;
        // Text that does not parse is no error here: it falls through and is returned as the plain
        // string, leaving the verdict to whoever reads the field.
        if (tryParseJson(p.value.get_ref<const std::string&>(), parsed)) return parsed;
    }
    return p.value;
}

}  // namespace

// Walks the layer's list in order, taking each MapObject from the kept layer or folding it on the
// spot, and places it before going on to the next. A layer without "objects" succeeds and adds
// nothing.
bool TiledObjectPlacer::placeLayer(const Json& layer, SceneObject& layerObject, std::string& error) {
    auto objects = layer.find("objects");
    if (objects == layer.end()) return true;
    if (!objects->is_array()) {
        ContentSpot spot;
        spot.file = map_.shownFile;
        spot.layer = layerObject.name();
        error = formatContentError(spot, "'objects' expected a list");
        return false;
    }
    // The address of this list inside the document is the key for both looking up and storing the
    // prepared objects, so a copy of the list would not find them.
    const Json* list = &*objects;
    auto kept = std::static_pointer_cast<const PreparedLayer>(content_.files().prepared(list));
    std::shared_ptr<PreparedLayer> made;
    if (!kept) {
        // Folded one by one as they are placed, so that messages come in the map's order.
        made = std::make_shared<PreparedLayer>();
        // This reservation is needed for correctness, not just speed: one entry is added per list
        // element, so the vector never reallocates and the pointers already queued into earlier
        // entries stay valid.
        made->objects.reserve(list->size());
    }
    // Handed over before the first object is placed, so the builder shares ownership even if a
    // later object fails and this function returns early.
    builder_.keepAlive(kept ? std::shared_ptr<const void>(kept) : std::shared_ptr<const void>(made));  // queued field values point into it
    std::size_t index = 0;
    for (const Json& obj : *list) {
        // Kept objects run parallel to the list, because a layer is stored after all its objects
        // have been folded in list order.
        const MapObject* mo = kept ? &kept->objects.at(index++) : nullptr;
        if (!mo) {
            MapObject folded;
            std::string what;
            if (!foldTemplate(obj, folded, what)) {
                ContentSpot spot;
                spot.file = map_.shownFile;
                spot.layer = layerObject.name();
                // The folded label may not exist yet when folding fails, so the message falls back
                // on the raw id of the JSON object.
                spot.object = obj.is_object() && obj.contains("id") ? "id " + describeJsonValue(obj["id"]) : "";
                error = formatContentError(spot, what);
                return false;
            }
            decodeProperties(folded);
            made->objects.push_back(std::move(folded));
            mo = &made->objects.back();
        }
        if (!place(*mo, layerObject, error)) return false;
    }
    // Reached when no object failed, so a partly prepared layer is never stored.
    if (made) content_.files().keepPrepared(list, keptDoc_, made);
    return true;
}

// Builds the effective object: the template's keys first, the instance's over them, then the
// properties merged by name. If a template gives name "Battery" and width 16, and the instance
// gives id 7 and a position, the result has all four and the label "Battery (id 7)".
bool TiledObjectPlacer::foldTemplate(const Json& obj, MapObject& out, std::string& what) {
    if (!obj.is_object()) {
        what = "a map object must be a JSON object";
        return false;
    }
    out.desc = obj;
    std::string templatePath;
    if (!tiled::readString(obj, "template", templatePath, what)) return false;
    if (!templatePath.empty()) {
        // The normalized path is the cache key, so different relative spellings of the same file
        // share one entry.
        const std::filesystem::path file = (map_.file.parent_path() / templatePath).lexically_normal();
        auto cached = templateFiles_.find(file.string());
        if (cached == templateFiles_.end()) {
            const std::string shown = content_.paths().display(file);
            const auto doc = content_.files().readJson(file, shown, what);  // parsed once for the game
            if (!doc) return false;
            // On a JSON value that is not an object, find returns end(), so the search may come
            // before the is_object test.
            const auto object = doc->find("object");
            if (!doc->is_object() || object == doc->end() || !object->is_object()) {
                what = shown + ": not a Tiled object template (no \"object\")";
                return false;
            }
            // Stores a copy of the template's object, so the entry does not depend on how long the
            // parsed document lives.
            cached = templateFiles_.emplace(file.string(), *object).first;
        }
        // The instance keeps what it changed; the template gives the rest.
        out.desc = cached->second;
        // An instance key replaces the template's value whole. "properties" is skipped because
        // that would discard the template's list, of which an instance may override just one
        // entry.
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (it.key() != "template" && it.key() != "properties") out.desc[it.key()] = it.value();
        }
        if (!out.properties.read(cached->second, what)) return false;
    }
    // Read into a list of its own, since reading straight into the template's properties would
    // append a second entry of the same name instead of replacing the first.
    TiledProperties own;
    if (!own.read(obj, what)) return false;
    out.properties.merge(own);
    if (!tiled::readInt(out.desc, "id", 0, kMaxObjectId, out.id, what, true) ||
        !tiled::readString(out.desc, "name", out.name, what) || !tiled::readString(out.desc, "class", out.kind, what)) {
        return false;
    }
    // Tiled 1.9 renamed an object's "type" to "class"; both are read.
    if (out.kind.empty() && !tiled::readString(out.desc, "type", out.kind, what)) return false;
    // Falls back from name to kind to the word "object", so an object with neither and id 7 is
    // reported as "object (id 7)".
    out.label = (out.name.empty() ? (out.kind.empty() ? std::string("object") : out.kind) : out.name) + " (id " +
                std::to_string(out.id) + ")";
    return true;
}

// Resolves "Lamp/Glow/Light.color" to the component "Light" and its field "color" through the
// registry alone. No scene object is needed, which is what allows the result to be reused on a
// reload.
void TiledObjectPlacer::decodeProperties(MapObject& mo) const {
    const auto& all = mo.properties.all();
    // Gives one slot per property in the same order; applyProperties pairs the two lists by index,
    // so the properties must not change afterwards.
    mo.decoded.assign(all.size(), std::nullopt);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const TiledProperty& p = all[i];
        // The last slash ends the child path, and the dot is searched after it, so a dot in a
        // child's name is not taken for the field separator.
        const std::size_t slash = p.name.rfind('/');
        const std::string_view rest = std::string_view(p.name).substr(slash == std::string::npos ? 0 : slash + 1);
        const std::size_t dot = rest.find('.');
        // Names without a dot, such as "active" or a class property, stay undecoded and are read
        // from their raw value when applied.
        if (dot == std::string_view::npos) continue;
        const ComponentType* type = builder_.registry().find(rest.substr(0, dot));
        const FieldInfo* field = type ? type->findField(rest.substr(dot + 1)) : nullptr;
        if (field) mo.decoded[i] = fieldValue(p, *field, map_.file, content_.paths());
    }
}

// The order matters: the template is built first because the shape and properties look for its
// components, and the shape is set before the collider sizes derived from it are queued.
bool TiledObjectPlacer::place(const MapObject& mo, SceneObject& parent, std::string& error) {
    std::string what;
    ContentSpot spot;
    spot.file = map_.shownFile;
    spot.layer = parent.name();
    spot.object = mo.label;
    SceneObject* o = nullptr;
    if (!mo.kind.empty()) {
        o = builder_.buildTemplate(mo.kind, &parent, spot, error);
        if (!o) return false;
    } else {
        o = &builder_.makeObject(mo.name.empty() ? "Object" : mo.name, &parent);
    }
    // The name given in the map replaces the one the template built.
    if (!mo.name.empty()) o->setName(mo.name);
    // The id is registered before any field is queued with ids_, and a duplicate stops the load
    // because a reference to it would be ambiguous.
    if (!ids_.add(mo.id, *o)) {
        error = formatContentError(spot, "another object of the map has the same id");
        return false;
    }
    if (!placeShape(mo, *o, what)) {
        error = formatContentError(spot, what);
        return false;
    }
    // placeShape leaves a MapShape on the object whenever it succeeds, so this dereference relies
    // on the check just above.
    const MapShape& shape = *o->getComponent<MapShape>();
    const Json size = {shape.size.x, shape.size.y};
    bool ok = true;
    if (shape.kind == MapShapeKind::Rectangle || shape.kind == MapShapeKind::Tile) {
        ok = queueShapeField(*o, kBoxCollider, kBoxSizeField, size, spot, error);
    } else if (shape.kind == MapShapeKind::Ellipse) {
        // A circle cannot follow an uneven ellipse, so it takes half the longer side: 48 by 32
        // pixels at 16 pixels per unit is 3 by 2 units and gives radius 1.5.
        ok = queueShapeField(*o, kCircleCollider, kCircleRadiusField, std::max(shape.size.x, shape.size.y) / 2, spot,
                             error);
    } else if (shape.kind == MapShapeKind::Polygon) {
        // The points become a list of [x, y] pairs relative to the object. Point and polyline
        // outlines match none of these branches and size no collider.
        Json points = Json::array();
        for (const Vec2 p : shape.points) points.push_back({p.x, p.y});
        ok = queueShapeField(*o, kPolygonCollider, kPolygonPointsField, std::move(points), spot, error);
    }
    return ok && applyProperties(mo, *o, spot, error);
}

// Moves the object from Tiled's anchor to the place its transform needs: the centre for
// rectangles, ellipses and tiles, the anchor itself for points and outlines. The MapShape records
// kind and size for the collider step in place.
bool TiledObjectPlacer::placeShape(const MapObject& mo, SceneObject& o, std::string& what) {
    double x = 0, y = 0, w = 0, h = 0, rot = 0;
    const Json& d = mo.desc;
    if (!tiled::readNumber(d, "x", x, what) || !tiled::readNumber(d, "y", y, what) ||
        !tiled::readNumber(d, "width", w, what) || !tiled::readNumber(d, "height", h, what) ||
        !tiled::readNumber(d, "rotation", rot, what)) {
        return false;
    }
    MapShape* shape = o.getComponent<MapShape>();
    // A template may already bring a MapShape; it is reused, so the object does not end up with
    // two.
    if (!shape) shape = &o.addComponent<MapShape>();
    const Vec2 anchor{float(x), float(y)};
    Vec2 centerOffset(0, 0);
    const char* outline = d.contains("polygon") ? "polygon" : d.contains("polyline") ? "polyline" : nullptr;
    if (outline) {
        // The fifth letter tells the two keys apart: 'g' in "polygon", 'l' in "polyline".
        shape->kind = outline[4] == 'g' ? MapShapeKind::Polygon : MapShapeKind::Polyline;
        const Json& list = d[outline];
        if (!list.is_array() || list.size() < 2 || list.size() > kMaxOutlinePoints) {
            what = std::string("'") + outline + "' expected a list of points";
            return false;
        }
        // A reused MapShape may hold points already, and these must not be mixed with the map's.
        shape->points.clear();
        for (const Json& p : list) {
            double px = 0, py = 0;
            if (!p.is_object() || !tiled::readNumber(p, "x", px, what, true) ||
                !tiled::readNumber(p, "y", py, what, true)) {
                // readNumber supplies its own message, so this one serves mainly for a point that
                // is not a JSON object, where readNumber never ran.
                if (what.empty()) what = "an outline point is written { \"x\": ..., \"y\": ... }";
                return false;
            }
            // Outline points are offsets from the anchor, hence offsetToWorld; using toWorld would
            // add the map's placement a second time, on top of the transform.
            shape->points.push_back(map_.offsetToWorld({float(px), float(py)}));
        }
    } else if (tiled::isTrue(d, "point") || (w == 0 && h == 0 && !d.contains("gid"))) {
        // Without a size or a "gid" there is no area to cover, so the object counts as a point. A
        // tile object stays a tile even at size zero.
        shape->kind = MapShapeKind::Point;
    } else {
        // Rectangles turn about their top-left corner, tiles about their bottom-left one.
        const bool isTile = d.contains("gid");
        shape->kind = isTile                        ? MapShapeKind::Tile
                      : tiled::isTrue(d, "ellipse") ? MapShapeKind::Ellipse
                                                    : MapShapeKind::Rectangle;
        // Screen y runs downward, so an unrotated 32 by 16 rectangle has its centre at (16, 8)
        // from the anchor and a tile at (16, -8). The offset is rotated too, because Tiled turns
        // the object about the anchor rather than the centre.
        centerOffset = TiledMap::rotateOnScreen({float(w) / 2, float(isTile ? -h : h) / 2}, float(rot));
    }
    shape->size = Vec2(float(std::fabs(w)), float(std::fabs(h))) / map_.pixelsPerUnit;
    const Vec2 world = map_.toWorld(anchor + centerOffset);
    Transform& t = o.transform();
    // Tiled positions have no depth, so z keeps the template's value until a "z" property replaces
    // it.
    t.setLocalPosition({world.x, world.y, t.localPosition().z});
    // Tiled's angles run clockwise, so 90 becomes -90 about z. The turn is combined with the
    // template's own rotation instead of overwriting it.
    if (rot != 0) t.setLocalRotation(quatFromEulerDegrees({0, 0, -float(rot)}) * t.localRotation());
    return true;
}

// Sizing a collider is optional: if the class is not registered, the object lacks it or it has no
// such field, the call succeeds and queues nothing. The value is moved into the queue since it is
// a temporary, unlike property values, which live in the MapObject.
bool TiledObjectPlacer::queueShapeField(SceneObject& o, const char* component, const char* field, Json value,
                                        const ContentSpot& spot, std::string& error) {
    const ComponentType* type = builder_.registry().find(component);
    Component* c = type ? componentOfType(o, *type) : nullptr;
    if (!c || !type->findField(field)) return true;  // nothing to size
    ContentSpot at = spot;
    at.component = component;
    at.field = field;
    return builder_.queueField(*c, *type, field, std::move(value), ids_, at, error);
}

bool TiledObjectPlacer::applyProperties(const MapObject& mo, SceneObject& o, const ContentSpot& spot,
                                        std::string& error) {
    const auto& all = mo.properties.all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!applyProperty(all[i], mo.decoded.at(i), o, spot, error)) return false;
    }
    return true;
}

// Handles three forms of name: a setting of the object such as "active", a class property named
// after a component, and "Component.field". Settings take effect at once, while component fields
// go to the builder's queue.
bool TiledObjectPlacer::applyProperty(const TiledProperty& p, const std::optional<Json>& decoded, SceneObject& o,
                                      const ContentSpot& spot, std::string& error) {
    ContentSpot at = spot;
    // Holds `at` by reference, so a component name filled in further down is part of the spot for
    // later messages.
    auto fail = [&](const std::string& what) {
        error = formatContentError(at, "property '" + p.name + "': " + what);
        return false;
    };
    // "Child/Path/Component.field" reaches into the template's children.
    const std::size_t slash = p.name.rfind('/');
    const std::string rest = slash == std::string::npos ? p.name : p.name.substr(slash + 1);
    SceneObject* target = slash == std::string::npos ? &o : o.findPath(p.name.substr(0, slash));
    if (!target) return fail("the object has no child at '" + p.name.substr(0, slash) + "'");
    const std::size_t dot = rest.find('.');
    const std::string componentName = dot == std::string::npos ? rest : rest.substr(0, dot);
    const ComponentType* type = builder_.registry().find(componentName);
    // A name without a dot means a component when its Tiled type is "class" and the registry knows
    // it; otherwise it has to be one of the settings below.
    if (dot == std::string::npos && !(p.type == "class" && type)) {
        std::string what;
        if (rest == "active" && p.value.is_boolean())
            target->setActive(p.value.get<bool>());
        else if (rest == "tag" && p.value.is_string())
            target->setTag(p.value.get<std::string>());
        else if (rest == "z" && detail::isFloatValue(p.value)) {
            // The position is read back first so that x and y, set earlier by placeShape, survive.
            Vec3 pos = target->transform().localPosition();
            pos.z = p.value.get<float>();
            target->transform().setLocalPosition(pos);
        } else if (rest == "layer") {
            // applySettings reports into `error` itself; going through fail would overwrite its
            // message.
            if (!builder_.applySettings(*target, Json{{"layer", p.value}}, at, error)) return false;
        } else {
            return fail("expected 'Component.field', or one of active (bool), tag (string), layer, z (number)");
        }
        return true;
    }
    if (!type)
        return fail("unknown component '" + componentName + "'" +
                    didYouMean(componentName, builder_.registry().names()));
    Component* c = componentOfType(*target, *type);
    if (!c) return fail("the object has no component '" + componentName + "' (its template adds none)");
    at.component = componentName;
    if (dot == std::string::npos) {
        // A class property named after the component: each member is a field.
        if (!p.value.is_object()) return fail("expected the component's members");
        for (auto m = p.value.begin(); m != p.value.end(); ++m) {
            at.field = m.key();
            // The member's value is queued from where it lies in the MapObject, which the
            // keepAlive call in placeLayer keeps in existence.
            if (!builder_.queueKeptField(*c, *type, m.key(), m.value(), ids_, at, error)) return false;
        }
        return true;
    }
    at.field = rest.substr(dot + 1);
    const FieldInfo* field = type->findField(at.field);
    // With no decoded value the raw one is passed on, and the builder is left to judge the field
    // name.
    if (!field || !decoded) return builder_.queueKeptField(*c, *type, at.field, p.value, ids_, at, error);
    return builder_.queueKeptField(*c, *type, at.field, *decoded, ids_, at, error);
}

}  // namespace deeplight
