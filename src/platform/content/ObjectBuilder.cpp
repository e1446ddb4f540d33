/*
 * Turns JSON descriptions into scene objects with their components, in two passes. The first walks
 * a description, expands templates, creates the objects and applies names, transforms and layers
 * at once, while component fields are only queued. finish() is the second: it reads the queued
 * values, when a reference can also name an object created after it, and then checks required
 * fields. Failure is reported as null or false with the message in `error`, and the objects made
 * so far stay in the scene until discard() removes them. The queue points into the JSON, which
 * must therefore outlive finish().
 */
#include "platform/content/ObjectBuilder.h"

#include <algorithm>
#include <span>

#include "platform/ComponentRegistry.h"
#include "platform/FieldCodec.h"
#include "platform/Scene.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/physics/LayerTable.h"

namespace deeplight {

namespace {

using Json = nlohmann::json;

// Plain objects and template instances share this list; buildPlain rejects "overrides" itself.
// "comment" is accepted so that authors can leave notes, and nothing here reads it.
constexpr std::string_view kObjectKeys[] = {"name",     "tag",      "layer",     "active",
                                                            "position", "rotation", "scale",     "components",
                                                            "children", "template", "overrides", "comment"};
// A patch edits an object that already exists, so "template" and "overrides" are not allowed in
// it. Objects listed under its "children" are new ones and may use both.
constexpr std::string_view kPatchKeys[] = {"name",     "tag",   "layer",      "active",   "position",
                                                           "rotation", "scale", "components", "children", "comment"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields", "comment"};

/// An unknown key is most often a typo that would silently do nothing.
bool checkKeys(const Json& desc, std::span<const std::string_view> allowed, std::string& what) {
    // A value that is no object passes, because the callers test for that themselves and have
    // their own message for it.
    if (!desc.is_object()) return true;
    for (const auto& [key, value] : desc.get_ref<const Json::object_t&>()) {
        if (std::find(allowed.begin(), allowed.end(), std::string_view(key)) != allowed.end()) continue;
        const std::vector<std::string> known(allowed.begin(), allowed.end());
        what = "unknown key '" + key + "'" + didYouMean(key, known);
        return false;
    }
    return true;
}

bool isFinite(const Json& v) {
    return detail::isFloatValue(v);
}

/// [x, y] (keeping `current.z`) or [x, y, z].
bool readVector(const Json& v, Vec3& current, std::string& what) {
    // Nothing is written unless the whole value fits. With `current` at (0, 0, 5), [1, 2] gives
    // (1, 2, 5) and [1, 2, 3] gives (1, 2, 3).
    if (v.is_array() && (v.size() == 2 || v.size() == 3) && std::all_of(v.begin(), v.end(), isFinite)) {
        current.x = v[0].get<float>();
        current.y = v[1].get<float>();
        if (v.size() == 3) current.z = v[2].get<float>();
        return true;
    }
    what = "expected [x, y] or [x, y, z], got " + describeJsonValue(v);
    return false;
}

// Null both when the key is missing and when its value is no string, so a caller that must tell
// these apart looks at the value itself. The pointer leads into `desc`.
const std::string* stringAt(const Json& desc, const char* key) {
    auto it = desc.find(key);
    return it != desc.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// "enemies/Drone" gives "Drone"; a name without a slash is returned whole.
std::string baseName(std::string_view templateName) {
    const std::size_t slash = templateName.rfind('/');
    return std::string(slash == std::string_view::npos ? templateName : templateName.substr(slash + 1));
}

/// "unknown field", with the class's field closest to `wrong` when it is a likely typo.
std::string unknownField(const ComponentType& type, std::string_view wrong) {
    std::vector<std::string> names;
    for (const FieldInfo& known : type.fields) names.push_back(known.name);
    return "unknown field" + didYouMean(wrong, names);
}

/// Paths of every descendant of `root`, relative to it (for suggestions).
void descendantPaths(const SceneObject& root, const std::string& prefix, std::vector<std::string>& out) {
    for (const SceneObject* child : root.children()) {
        out.push_back(prefix + child->name());
        // The prefix is a new string, not a reference into `out`, which may move its elements as
        // the recursion adds to it. A child Arm holding a Hand yields "Arm", then "Arm/Hand".
        descendantPaths(*child, out.back() + "/", out);
    }
}

}  // namespace

// `layers` may be empty: readSettings then reports a layer name as unknown, while layer numbers
// still work.
ObjectBuilder::ObjectBuilder(Scene& scene, const ComponentRegistry& registry, TemplateLibrary& templates,
                             LayerLookup layers)
    : scene_(scene), registry_(registry), templates_(templates), layers_(std::move(layers)) {}

// The returned context is pointed to by spots_ and, through its paths, by pending_. files_ must
// therefore keep its elements in place as it grows.
ObjectBuilder::FileContext& ObjectBuilder::addFile(std::string shownFile, std::string usedBy) {
    files_.push_back({std::move(shownFile), std::move(usedBy), {}});
    return files_.back();
}

// Leaves the component and field empty; callers that know them fill them in.
ContentSpot ObjectBuilder::spotIn(const FileContext& file, const std::string& path) const {
    ContentSpot spot;
    spot.file = file.shownFile;
    spot.object = path;
    spot.usedBy = file.usedBy;
    return spot;
}

// Children and template roots both come through here, so one counter bounds the recursion of both.
// A top-level instance is level 1, the root of its template level 2 and that root's children level
// 3.
SceneObject* ObjectBuilder::buildObject(const Json& desc, SceneObject* parent, FileContext& file,
                                        const std::string& prefix, std::string& error, std::string_view defaultName) {
    if (depth_ >= kMaxDepth) {
        error = formatContentError(spotIn(file, prefix),
                                   "objects and templates nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    ++depth_;
    SceneObject* made = nullptr;
    std::string what;
    if (!desc.is_object()) {
        error = formatContentError(spotIn(file, prefix),
                                   "an object is written { \"name\": ... }, got " + describeJsonValue(desc));
    } else if (!checkKeys(desc, kObjectKeys, what)) {
        // The name has not been checked yet, so it goes into the message only if it is a string.
        const std::string* name = stringAt(desc, "name");
        error = formatContentError(spotIn(file, prefix + (name ? *name : std::string())), what);
    } else {
        made = desc.contains("template") ? buildInstance(desc, parent, file, prefix, error)
                                         : buildPlain(desc, parent, file, prefix, error, defaultName);
    }
    // Reached on success and failure alike, so depth_ returns to its former value. An early return
    // between the increment and this line would leave it too high.
    --depth_;
    return made;
}

// Builds an object that is not a template instance. `defaultName` is used only when "name" is
// missing; a "name" that is no string is an error, not a reason to fall back.
SceneObject* ObjectBuilder::buildPlain(const Json& desc, SceneObject* parent, FileContext& file,
                                       const std::string& prefix, std::string& error, std::string_view defaultName) {
    std::string name(defaultName);
    if (auto it = desc.find("name"); it != desc.end()) {
        if (!it->is_string()) {
            error = formatContentError(spotIn(file, prefix), "'name' expected a string, got " + describeJsonValue(*it));
            return nullptr;
        }
        name = it->get<std::string>();
    }
    const std::string path = prefix + name;
    // Refused instead of ignored, as the patches would otherwise silently do nothing.
    if (desc.contains("overrides")) {
        error = formatContentError(spotIn(file, path),
                                   "'overrides' belongs to a template instance (one with \"template\")");
        return nullptr;
    }
    // Counting here is enough: an instance arrives through its template's root, which adds one for
    // the object they share. The test comes before the creation, so the object over the limit is
    // never made.
    if (++made_ > kMaxObjects) {
        error = formatContentError(spotIn(file, path), "more than " + std::to_string(kMaxObjects) + " objects");
        return nullptr;
    }
    // From here on a failure leaves a partly built object in the scene; makeObject has recorded it
    // for discard().
    SceneObject& o = makeObject(name, parent);
    if (!applySettingsIn(o, desc, file, path, error)) return nullptr;
    if (auto it = desc.find("components"); it != desc.end() && !addComponents(o, *it, file, path, false, error)) {
        return nullptr;
    }
    return buildChildren(o, desc, file, path, error) ? &o : nullptr;
}

// Builds the template's whole tree first and then lays the instance's own keys over it. The
// template's field values are thus queued before the instance's, and as finish() works in queue
// order, the instance's value is set last and wins.
SceneObject* ObjectBuilder::buildInstance(const Json& desc, SceneObject* parent, FileContext& file,
                                          const std::string& prefix, std::string& error) {
    const Json& nameValue = desc.at("template");
    const std::string* ownName = stringAt(desc, "name");
    if (!nameValue.is_string()) {
        error = formatContentError(spotIn(file, prefix + (ownName ? *ownName : std::string())),
                                   "'template' expected a template name, got " + describeJsonValue(nameValue));
        return nullptr;
    }
    const std::string& templateName = nameValue.get_ref<const std::string&>();
    // A provisional path for messages, needed before there is an object. An unnamed instance of
    // "enemies/Drone" under "Room/" is shown as "Room/Drone".
    const std::string shownPath = prefix + (ownName ? *ownName : baseName(templateName));
    std::string what;
    auto tpl = templates_.find(templateName, what);
    if (!tpl) {
        error = formatContentError(spotIn(file, shownPath), what);
        return nullptr;
    }
    SceneObject* root = instantiate(tpl, parent, file.shownFile + ", object '" + shownPath + "'", error);
    if (!root) {
        if (error.empty())
            error = formatContentError(spotIn(file, shownPath), "template '" + templateName + "' failed");
        return nullptr;
    }
    if (auto it = desc.find("name"); it != desc.end()) {
        if (!it->is_string()) {
            error =
                formatContentError(spotIn(file, shownPath), "'name' expected a string, got " + describeJsonValue(*it));
            return nullptr;
        }
        root->setName(it->get<std::string>());
    }
    // Taken from the object again, because without a "name" of its own the instance keeps the name
    // that the template gave its root.
    const std::string path = prefix + root->name();
    if (!applySettingsIn(*root, desc, file, path, error)) return nullptr;
    // `true` lets entries edit the components that came with the template instead of always adding
    // new ones.
    if (auto it = desc.find("components"); it != desc.end() && !addComponents(*root, *it, file, path, true, error)) {
        return nullptr;
    }
    if (auto it = desc.find("overrides"); it != desc.end()) {
        // Paths in overrides are relative to the instance, as the template file names them.
        if (!applyOverrides(*root, *it, file, path, error)) return nullptr;
    }
    // Comes after the overrides, so that their paths cannot land on children which the instance
    // itself adds.
    return buildChildren(*root, desc, file, path, error) ? root : nullptr;
}

bool ObjectBuilder::applyOverrides(SceneObject& root, const Json& overrides, FileContext& file, const std::string& path,
                                   std::string& error) {
    if (!overrides.is_object()) {
        error = formatContentError(spotIn(file, path), "'overrides' expected { \"Child/Path\": { ... } }, got " +
                                                           describeJsonValue(overrides));
        return false;
    }
    // nlohmann::json keeps object keys sorted, so "Arm" is patched before "Arm/Hand" in whatever
    // order they were written.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string childPath = path + "/" + it.key();
        // An empty key is refused like an unknown path: the instance itself is changed through its
        // own keys, not through an override.
        SceneObject* target = it.key().empty() ? nullptr : root.findPath(it.key());
        if (!target) {
            std::vector<std::string> known;
            // The tree is walked for suggestions only once the lookup has failed.
            descendantPaths(root, "", known);
            error = formatContentError(spotIn(file, path),
                                       "the template has no child at '" + it.key() + "'" + didYouMean(it.key(), known));
            return false;
        }
        const Json& patch = it.value();
        std::string what;
        if (!patch.is_object() || !checkKeys(patch, kPatchKeys, what)) {
            // checkKeys has filled `what` if a key was wrong; still empty, it means that the patch
            // is no object at all.
            if (what.empty()) what = "an override is written { \"position\": ..., \"components\": [...] }";
            error = formatContentError(spotIn(file, childPath), what);
            return false;
        }
        if (auto n = patch.find("name"); n != patch.end()) {
            if (!n->is_string()) {
                error = formatContentError(spotIn(file, childPath), "'name' expected a string");
                return false;
            }
            target->setName(n->get<std::string>());
        }
        if (!applySettingsIn(*target, patch, file, childPath, error)) return false;
        // Runs with the same rules as on the instance root: entries edit the child's existing
        // components first and add new ones when there are none left to edit.
        if (auto c = patch.find("components");
            c != patch.end() && !addComponents(*target, *c, file, childPath, true, error)) {
            return false;
        }
        if (!buildChildren(*target, patch, file, childPath, error)) return false;
    }
    return true;
}

// A missing "children" counts as success. The first child that fails ends the loop, and the
// siblings already built stay until discard().
bool ObjectBuilder::buildChildren(SceneObject& o, const Json& desc, FileContext& file, const std::string& path,
                                  std::string& error) {
    auto it = desc.find("children");
    if (it == desc.end()) return true;
    if (!it->is_array()) {
        error = formatContentError(spotIn(file, path),
                                   "'children' expected a list of objects, got " + describeJsonValue(*it));
        return false;
    }
    for (const Json& child : *it) {
        // The prefix ends in a slash, so a child "Hand" of "Body/Arm" is shown as "Body/Arm/Hand".
        if (!buildObject(child, &o, file, path + "/", error)) return false;
    }
    return true;
}

// Places a template for a caller that has no JSON instance to go with it. `placedAt` serves
// messages only: it locates a failed lookup and becomes the "used by" text of errors inside the
// template.
SceneObject* ObjectBuilder::buildTemplate(std::string_view name, SceneObject* parent, const ContentSpot& placedAt,
                                          std::string& error) {
    std::string what;
    auto tpl = templates_.find(name, what);
    if (!tpl) {
        error = formatContentError(placedAt, what);
        return nullptr;
    }
    std::string usedBy = placedAt.file;
    if (!placedAt.object.empty()) usedBy += ", object '" + placedAt.object + "'";
    return instantiate(tpl, parent, usedBy, error);
}

SceneObject* ObjectBuilder::instantiate(std::shared_ptr<const TemplateFile> shared, SceneObject* parent,
                                        const std::string& usedBy, std::string& error) {
    const TemplateFile& tpl = *shared;
    // Only templates still being built are on the stack, so using one twice side by side is fine.
    // If A places B and B places A, the stack holds A and B when A comes up again, and the message
    // shows "A -> B -> A".
    if (std::find(templateStack_.begin(), templateStack_.end(), tpl.name) != templateStack_.end()) {
        std::string chain;
        for (const std::string& t : templateStack_) chain += t + " -> ";
        ContentSpot spot;
        spot.file = tpl.shownFile;
        spot.usedBy = usedBy;
        error = formatContentError(spot, "template '" + tpl.name + "' contains itself (" + chain + tpl.name + ")");
        return nullptr;
    }
    // Pending fields point into the template's JSON, so the template is held here until after
    // finish(). `tpl` stays valid across the move because the kept pointer still owns the same
    // file.
    keptTemplates_.push_back(std::move(shared));
    FileContext& tplFile = addFile(tpl.shownFile, usedBy);
    templateStack_.push_back(tpl.name);
    SceneObject* root = buildObject(tpl.root, parent, tplFile, "", error, baseName(tpl.name));
    // Popped before the result is tested, so that a failed build does not leave its name behind
    // and make a later use look like a cycle.
    templateStack_.pop_back();
    if (!root) return nullptr;
    // Matters when the root is itself an instance, which takes the inner template's name. A
    // template "enemies/BigDrone" whose unnamed root places "enemies/Drone" ends up as "BigDrone".
    if (!tpl.root.contains("name")) root->setName(baseName(tpl.name));
    // Done once the tree is complete. The fields queued meanwhile already refer to these paths,
    // but do not resolve anything through them before finish().
    tplFile.paths.addTree(*root);
    return root;
}

// Creates or edits the components in `list`. "enabled" takes effect at once, whereas field values
// are only queued, together with the place to name if one turns out to be wrong.
bool ObjectBuilder::addComponents(SceneObject& o, const Json& list, FileContext& file, const std::string& path,
                                  bool onInstance, std::string& error) {
    if (!list.is_array()) {
        error = formatContentError(
            spotIn(file, path),
            "'components' expected a list of { \"type\": ..., \"fields\": {...} }, got " + describeJsonValue(list));
        return false;
    }
    // On an instance the n-th entry of a class edits its n-th component.
    std::vector<std::pair<const ComponentType*, int>> seen;
    for (const Json& entry : list) {
        const std::string* typeName = entry.is_object() ? stringAt(entry, "type") : nullptr;
        // The place is written out only for a message.
        auto fail = [&](const std::string& what, std::string_view field = {}) {
            ContentSpot spot = spotIn(file, path);
            if (typeName) spot.component = *typeName;
            spot.field = std::string(field);
            error = formatContentError(spot, what);
            return false;
        };
        if (!entry.is_object() || !typeName) {
            return fail("a component is written { \"type\": \"ClassName\", \"fields\": {...} }, got " +
                        describeJsonValue(entry));
        }
        const ComponentType* type = registry_.find(*typeName);
        if (!type) return fail("unknown component" + didYouMean(*typeName, registry_.names()));
        std::string what;
        if (!checkKeys(entry, kComponentKeys, what)) return fail(what);
        Component* component = nullptr;
        if (onInstance) {
            // `seen` counts the entries of each class so far. If the template has one MapShape and
            // the instance lists two, the first entry looks for number 0 and edits it; the second
            // looks for number 1, finds none and creates a new component.
            auto counted = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == type; });
            if (counted == seen.end()) counted = seen.insert(seen.end(), {type, 0});
            int wanted = counted->second++;
            for (const auto& c : o.components()) {
                // The type must match exactly, so a derived class does not count. `wanted` goes
                // down only on a match, as the right side is not evaluated otherwise.
                if (std::type_index(typeid(*c)) == type->type && wanted-- == 0) {
                    component = c.get();
                    break;
                }
            }
        }
        auto fields = entry.find("fields");
        const bool hasFields = fields != entry.end();
        // Only a new component needs a check. One that came from the template had its check
        // recorded when it was created, and that check also sees what the instance sets, since it
        // runs in finish().
        const bool checked = !component && type->hasRequiredFields();
        // One place for the component's fields and its check: a message is rare, copies of it per field were not.
        if (hasFields || checked) spots_.push_back({&file, path, type, {}});
        if (!component) {
            component = &type->create(o);
            // The index refers to the spot pushed just above, which `checked` guarantees even for
            // an entry without "fields".
            if (checked) requiredChecks_.push_back({component->handleId(), type, spots_.size() - 1});
        }
        if (auto e = entry.find("enabled"); e != entry.end()) {
            if (!e->is_boolean()) return fail("'enabled' expected true or false, got " + describeJsonValue(*e));
            component->setEnabled(e->get<bool>());
        }
        if (!hasFields) continue;
        if (!fields->is_object())
            return fail("'fields' expected { \"fieldName\": value }, got " + describeJsonValue(*fields));
        for (auto f = fields->begin(); f != fields->end(); ++f) {
            const FieldInfo* info = type->findField(f.key());
            if (!info) return fail(unknownField(*type, f.key()), f.key());
            // The value and the key are kept as pointers into the JSON. References resolve in the
            // paths of the file that wrote the value, so an override in a level means the level's
            // objects, not the template's.
            queue(*component, *info, &f.value(), file.paths, spots_.size() - 1, f.key());
        }
    }
    return true;
}

// A spot without a file was handed in complete by queueField or queueKeptField. The others keep
// just their parts, and the text is put together when a message needs it.
ContentSpot ObjectBuilder::spotAt(std::size_t index) const {
    const SpotSource& source = spots_.at(index);
    if (!source.file) return source.given;
    ContentSpot spot = spotIn(*source.file, source.path);
    spot.component = source.type->name;
    return spot;
}

// Stores a handle instead of a pointer, because the component may be removed before finish() gets
// to it. `scope` is kept by address and must still exist then.
void ObjectBuilder::queue(Component& c, const FieldInfo& field, const Json* value, const ReferenceScope& scope,
                          std::size_t spot, std::string_view fieldName) {
    pending_.push_back({c.handleId(), &field, value, &scope, spot, fieldName});
}

// For values that the caller cannot keep alive: the builder takes the value over. An unknown field
// is reported at once and queues nothing.
bool ObjectBuilder::queueField(Component& component, const ComponentType& type, std::string_view fieldName, Json value,
                               const ReferenceScope& scope, ContentSpot spot, std::string& error) {
    const FieldInfo* info = type.findField(fieldName);
    if (!info) {
        error = formatContentError(spot, unknownField(type, fieldName));
        return false;
    }
    ownedValues_.push_back(std::move(value));
    spots_.push_back({nullptr, {}, nullptr, std::move(spot)});
    // The queue holds this address, so ownedValues_ must not move its elements when more are
    // added. The empty name tells finish() to leave the field in the given spot as it is.
    queue(component, *info, &ownedValues_.back(), scope, spots_.size() - 1, {});
    return true;
}

// Like queueField but without taking the value over: the queue points at the caller's `value`,
// which has to live and stay unchanged until finish() is done.
bool ObjectBuilder::queueKeptField(Component& component, const ComponentType& type, std::string_view fieldName,
                                   const Json& value, const ReferenceScope& scope, ContentSpot spot,
                                   std::string& error) {
    const FieldInfo* info = type.findField(fieldName);
    if (!info) {
        error = formatContentError(spot, unknownField(type, fieldName));
        return false;
    }
    spots_.push_back({nullptr, {}, nullptr, std::move(spot)});
    queue(component, *info, &value, scope, spots_.size() - 1, {});
    return true;
}

SceneObject& ObjectBuilder::makeObject(std::string name, SceneObject* parent) {
    SceneObject& o = scene_.createObject(std::move(name), parent);
    // Each object is recorded the moment it exists, so discard() also finds those whose building
    // failed later.
    madeObjects_.emplace_back(&o);
    return o;
}

// Undoes a load. finish() does not clear madeObjects_, so this also removes the objects after a
// successful finish().
void ObjectBuilder::discard() {
    for (const ObjectRef& ref : madeObjects_) {
        // Null for an object that is already gone; there is nothing left to remove then.
        if (SceneObject* o = ref.get()) {
            o->setActive(false);
            scene_.remove(*o);
        }
    }
    madeObjects_.clear();
    pending_.clear();
    requiredChecks_.clear();
    // Must be emptied together with pending_ and requiredChecks_, whose entries are indexes into
    // it.
    spots_.clear();
}

namespace {

/// The scene's objects by name, made when a value first names one ("@Name"):
/// the builder's last pass resolves many such references and renames nothing.
class SceneNames {
public:
    explicit SceneNames(const Scene& scene) : scene_(scene) {}
    /// Objects of the scene with the name, up to two, in scene-tree order.
    void collect(std::string_view name, std::vector<SceneObject*>& out) const {
        if (!built_) build();
        auto it = std::lower_bound(byName_.begin(), byName_.end(), name,
                                   [](const Named& n, std::string_view wanted) { return n.name < wanted; });
        // Equal names lie next to each other after the sort. Two hits are enough to tell "exactly
        // one" from "more than one", so the search stops there.
        for (; it != byName_.end() && it->name == name && out.size() < 2; ++it) out.push_back(it->object);
    }

private:
    // Holds a view of the name, not a copy, so the objects may not be renamed or removed while the
    // index is in use.
    struct Named {
        std::string_view name;
        SceneObject* object;
    };
    void build() const {
        for (SceneObject* root : scene_.roots()) add(*root);
        // A stable sort keeps objects of the same name in the order in which add() met them,
        // parents before children.
        std::stable_sort(byName_.begin(), byName_.end(), [](const Named& a, const Named& b) { return a.name < b.name; });
        built_ = true;
    }
    void add(SceneObject& o) const {
        byName_.push_back({o.name(), &o});
        for (SceneObject* child : o.children()) add(*child);
    }
    const Scene& scene_;
    // Mutable because the index is filled by the first collect(), which is const like the
    // resolve() that calls it.
    mutable std::vector<Named> byName_;
    mutable bool built_ = false;
};

/// A file's own references, and "@Name": the one object of the scene with
/// that name ("@Name/Child" a child of it; a trailing "?" makes it optional,
/// null when the scene has no such object). A template only sees itself;
/// what it must reach outside (the heroine, the exit) it names so, and the
/// level that places it provides it.
class SceneNameScope : public ReferenceScope {
public:
    SceneNameScope(const ReferenceScope& own, const SceneNames& names) : own_(own), names_(names) {}
    SceneObject* resolve(const Json& value, std::string& error) const override {
        // Anything that is not a string with the prefix, including values of other types, is left
        // to the file's own scope and its messages.
        if (!value.is_string() || !value.get_ref<const std::string&>().starts_with(kSceneNamePrefix))
            return own_.resolve(value, error);
        const std::string& written = value.get_ref<const std::string&>();
        // Drops the prefix. "@Door/Handle?" becomes "Door/Handle?", then "Door/Handle" marked
        // optional, and splits into the name "Door" and the path "Handle".
        std::string_view reference = std::string_view(written).substr(1);
        const bool optional = reference.ends_with('?');
        if (optional) reference.remove_suffix(1);
        const std::size_t slash = reference.find('/');
        // Without a slash the count is npos, and substr then takes the whole reference.
        const std::string_view name = reference.substr(0, slash);
        std::vector<SceneObject*> found;
        names_.collect(name, found);
        // Null with `error` untouched means "deliberately nothing". The "?" excuses only a missing
        // object: two objects of that name, or a missing child below a found one, are still
        // errors.
        if (found.empty() && optional) return nullptr;
        if (found.size() != 1) {
            error = "'" + written + "': " + (found.empty() ? "no object" : "more than one object") +
                    " of the scene is named '" + std::string(name) + "'";
            return nullptr;
        }
        if (slash == std::string_view::npos) return found.front();
        const std::string below(reference.substr(slash + 1));
        if (SceneObject* child = found.front()->findPath(below)) return child;
        error = "'" + written + "': '" + std::string(name) + "' has no '" + below + "'";
        return nullptr;
    }

private:
    const ReferenceScope& own_;
    const SceneNames& names_;
};

}  // namespace

// Sets the queued fields and then checks the required ones. It stops at the first problem and
// leaves the queues filled, for discard() to clear.
bool ObjectBuilder::finish(std::string& error) {
    // One index serves the whole pass, and it is built only if some value uses an "@Name"
    // reference.
    const SceneNames names(scene_);
    for (const PendingField& p : pending_) {
        Component* c = componentFromHandle(p.component);
        if (!c) continue;  // removed while loading: nothing to set
        // Made anew for each field, because the file scope behind it depends on which file wrote
        // the value.
        const SceneNameScope scope(*p.scope, names);
        ScopedReadContext context(scope, &layers_);
        std::string what;
        bool ok = false;
        try {
            ok = p.field->read(*c, *p.value, context, what);
        } catch (const nlohmann::json::exception& e) {
            what = e.what();  // a reader that forgot a type check must not end the game
        }
        if (!ok) {
            // Readers that begin with "expected" state only what they wanted, so the value found
            // is added here. Other messages stay as they are.
            if (what.starts_with("expected")) what += ", got " + describeJsonValue(*p.value);
            ContentSpot spot = spotAt(p.spot);
            // For entries from a file the field name travels in the queue, since one spot is
            // shared by all fields of a component.
            if (!p.fieldName.empty()) spot.field = std::string(p.fieldName);
            error = formatContentError(spot, what.empty() ? "bad value " + describeJsonValue(*p.value) : what);
            return false;
        }
    }
    pending_.clear();
    // Must follow the loop: a required field may be filled by the last queued value. spots_ is
    // cleared only afterwards, because the check still looks up places in it.
    const bool ok = checkRequired(error);
    spots_.clear();
    return ok;
}

// Looks at the final state of the component, so it does not matter whether a template, an instance
// or an override supplied the value. Components removed in the meantime are skipped.
bool ObjectBuilder::checkRequired(std::string& error) {
    for (const RequiredCheck& check : requiredChecks_) {
        const Component* c = componentFromHandle(check.component);
        if (!c) continue;
        if (const FieldInfo* missing = check.type->firstMissingRequired(*c)) {
            ContentSpot spot = spotAt(check.spot);
            spot.field = missing->name;
            error = formatContentError(spot, "this " + missing->typeName + " must be set (the component cannot work without it)");
            return false;
        }
    }
    requiredChecks_.clear();
    return true;
}

// For callers that already have a finished spot; applySettingsIn does the same with a file and a
// path.
bool ObjectBuilder::applySettings(SceneObject& o, const Json& desc, const ContentSpot& spot, std::string& error) {
    std::string what;
    if (readSettings(o, desc, what)) return true;
    error = formatContentError(spot, what);
    return false;
}

bool ObjectBuilder::applySettingsIn(SceneObject& o, const Json& desc, const FileContext& file, const std::string& path,
                                    std::string& error) {
    std::string what;
    if (readSettings(o, desc, what)) return true;
    error = formatContentError(spotIn(file, path), what);  // the place is written out only for a message
    return false;
}

// Changes only what `desc` names, which is what lets instances and patches keep the template's
// other settings. Values are applied one by one, so those before a bad one remain set. The message
// names the key, and the callers add the place.
bool ObjectBuilder::readSettings(SceneObject& o, const Json& desc, std::string& error) {
    std::string what;
    auto fail = [&](const char* key, const std::string& detail) {
        error = "'" + std::string(key) + "' " + detail;
        return false;
    };
    if (auto it = desc.find("tag"); it != desc.end()) {
        if (!it->is_string()) return fail("tag", "expected a string, got " + describeJsonValue(*it));
        o.setTag(it->get<std::string>());
    }
    if (auto it = desc.find("layer"); it != desc.end()) {
        int layer = -1;
        if (it->is_number_integer()) {
            // Unsigned values are compared before the conversion, so one too large for long long
            // never reaches it. 18446744073709551615 gives -1 and is refused, -3 is converted and
            // then refused by the range test, and 5 passes.
            const bool small = !it->is_number_unsigned() || it->get<unsigned long long>() < LayerTable::kLayerCount;
            const long long v = small ? it->get<long long>() : -1;
            layer = v >= 0 && v < LayerTable::kLayerCount ? static_cast<int>(v) : -1;
            if (layer < 0)
                return fail("layer", "expected a layer number 0-31 or a layer name, got " + describeJsonValue(*it));
        } else if (it->is_string()) {
            // A negative result means that the name is unknown; without a lookup function each
            // name is.
            layer = layers_ ? layers_(it->get_ref<const std::string&>()) : -1;
            if (layer < 0)
                return fail("layer", "unknown layer " + describeJsonValue(*it) + " (names are in content/layers.json)");
        } else {
            return fail("layer", "expected a layer number 0-31 or a layer name, got " + describeJsonValue(*it));
        }
        o.setLayer(layer);
    }
    if (auto it = desc.find("active"); it != desc.end()) {
        if (!it->is_boolean()) return fail("active", "expected true or false, got " + describeJsonValue(*it));
        o.setActive(it->get<bool>());
    }
    Transform& t = o.transform();
    if (auto it = desc.find("position"); it != desc.end()) {
        // Starts from the current position, so [x, y] on an instance keeps the z of its template.
        Vec3 p = t.localPosition();
        if (!readVector(*it, p, what)) return fail("position", what);
        t.setLocalPosition(p);
    }
    if (auto it = desc.find("rotation"); it != desc.end()) {
        // Starts from zero, unlike position and scale: a rotation replaces the old one completely.
        // The number 90 gives (0, 0, 90), while [10, 20] is refused although readVector would
        // accept it.
        Vec3 euler{0, 0, 0};
        if (isFinite(*it)) {
            euler.z = it->get<float>();  // a side view turns about z
        } else if (!it->is_array() || it->size() != 3 || !readVector(*it, euler, what)) {
            return fail("rotation", "expected degrees about z, or [x, y, z] in degrees, got " + describeJsonValue(*it));
        }
        t.setLocalEulerDegrees(euler);
    }
    if (auto it = desc.find("scale"); it != desc.end()) {
        // Starts from the current scale. From (1, 1, 1), the number 2 gives (2, 2, 2), while [2,
        // 3] gives (2, 3, 1).
        Vec3 s = t.localScale();
        if (isFinite(*it)) {
            const float k = it->get<float>();
            s = {k, k, k};
        } else if (!readVector(*it, s, what)) {
            return fail("scale", "expected a number, [x, y] or [x, y, z], got " + describeJsonValue(*it));
        }
        t.setLocalScale(s);
    }
    return true;
}

}  // namespace deeplight
