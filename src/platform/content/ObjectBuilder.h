#pragma once
// Builds object trees from their descriptions in scene and template files,
// in two passes: first every object and component (constructors set the
// defaults), then every field value, so that references may point forward
// and a field a file leaves out keeps its constructor's value.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Handle.h"
#include "platform/content/ContentMessages.h"
#include "platform/content/PathScope.h"

namespace deeplight {

class Component;
class ComponentRegistry;
class ComponentType;
class Scene;
class SceneObject;
struct FieldInfo;
class TemplateLibrary;
struct TemplateFile;

class ObjectBuilder {
public:
    /// Deepest nesting of objects and templates in one build.
    static constexpr int kMaxDepth = 64;
    /// Most objects one build may make: a guard against templates that multiply.
    static constexpr std::size_t kMaxObjects = 200000;

    /// The objects of one file being built: its name for messages and the
    /// paths its references use.
    struct FileContext {
        std::string shownFile;
        std::string usedBy;  ///< for a template: who placed it
        PathScope paths;
    };

    ObjectBuilder(Scene& scene, const ComponentRegistry& registry, TemplateLibrary& templates, LayerLookup layers);
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    /// A new file context, alive as long as the builder.
    FileContext& addFile(std::string shownFile, std::string usedBy = {});
    /// Builds one object description (plain, or a template instance with its
    /// overrides) under `parent`. `prefix` is the path of `parent` in `file`
    /// followed by '/', or "" at a root. Does not register paths: the caller
    /// calls file.paths.addTree() once the file's roots are made.
    /// `defaultName` names an object whose description gives none.
    SceneObject* buildObject(const nlohmann::json& desc, SceneObject* parent, FileContext& file,
                             const std::string& prefix, std::string& error, std::string_view defaultName = "Object");
    /// An instance of the named template under `parent`; `placedAt` tells
    /// messages where it was placed (empty for one made at run time).
    SceneObject* buildTemplate(std::string_view name, SceneObject* parent, const ContentSpot& placedAt,
                               std::string& error);
    /// Queues a value for a field by name; false with a message when the class
    /// has no such field. The value is copied.
    bool queueField(Component& component, const ComponentType& type, std::string_view fieldName, nlohmann::json value,
                    const ReferenceScope& scope, ContentSpot spot, std::string& error);
    /// As queueField, without copying the value: `value` must outlive the
    /// builder (it lies in kept content, or in something given to keepAlive).
    bool queueKeptField(Component& component, const ComponentType& type, std::string_view fieldName,
                        const nlohmann::json& value, const ReferenceScope& scope, ContentSpot spot, std::string& error);
    /// Keeps `owner` alive as long as the builder (the values it holds are queued).
    void keepAlive(std::shared_ptr<const void> owner) { keptOwners_.push_back(std::move(owner)); }
    /// Second pass: reads every queued value into its field, in the order
    /// queued (a template's values first, then the overrides of its instance),
    /// then refuses a component that leaves a required reference empty.
    bool finish(std::string& error);

    const ComponentRegistry& registry() const { return registry_; }
    /// An empty object made through the builder, so that discard() knows it.
    SceneObject& makeObject(std::string name, SceneObject* parent);
    /// After a failed build: switches off and removes every object made, so
    /// that none of their components is ever woken.
    void discard();
    /// Applies "tag", "layer", "active", "position", "rotation" and "scale" of
    /// a description; false with a message on a bad value.
    bool applySettings(SceneObject& o, const nlohmann::json& desc, const ContentSpot& spot, std::string& error);

private:
    struct PendingField {
        HandleId component;
        const FieldInfo* field;
        const nlohmann::json* value;
        const ReferenceScope* scope;
        std::size_t spot;            ///< in spots_: where the value was written, for its message
        std::string_view fieldName;  ///< a key of the description ("" when the spot names the field)
    };
    /// A component whose class has required references, and where it was declared.
    struct RequiredCheck {
        HandleId component;
        const ComponentType* type;
        std::size_t spot;  ///< in spots_
    };
    /// Where queued values were written: a component of a file's object, or
    /// a place given whole (queueField). Written out only for a message.
    struct SpotSource {
        const FileContext* file;  ///< null: `given` is the place
        std::string path;
        const ComponentType* type;
        ContentSpot given;
    };
    ContentSpot spotAt(std::size_t index) const;
    bool checkRequired(std::string& error);
    /// applySettings() with the place built only for a message.
    bool applySettingsIn(SceneObject& o, const nlohmann::json& desc, const FileContext& file, const std::string& path,
                         std::string& error);
    /// The settings; false with the message without its place.
    bool readSettings(SceneObject& o, const nlohmann::json& desc, std::string& what);
    SceneObject* buildPlain(const nlohmann::json& desc, SceneObject* parent, FileContext& file,
                            const std::string& prefix, std::string& error, std::string_view defaultName);
    SceneObject* buildInstance(const nlohmann::json& desc, SceneObject* parent, FileContext& file,
                               const std::string& prefix, std::string& error);
    SceneObject* instantiate(std::shared_ptr<const TemplateFile> tpl, SceneObject* parent, const std::string& usedBy,
                             std::string& error);
    bool applyOverrides(SceneObject& root, const nlohmann::json& overrides, FileContext& file, const std::string& path,
                        std::string& error);
    bool addComponents(SceneObject& o, const nlohmann::json& list, FileContext& file, const std::string& path,
                       bool onInstance, std::string& error);
    bool buildChildren(SceneObject& o, const nlohmann::json& desc, FileContext& file, const std::string& path,
                       std::string& error);
    void queue(Component& c, const FieldInfo& field, const nlohmann::json* value, const ReferenceScope& scope,
               std::size_t spot, std::string_view fieldName);
    ContentSpot spotIn(const FileContext& file, const std::string& path) const;

    Scene& scene_;
    const ComponentRegistry& registry_;
    TemplateLibrary& templates_;
    LayerLookup layers_;
    std::deque<FileContext> files_;
    std::vector<std::shared_ptr<const TemplateFile>> keptTemplates_;  // keeps queued values alive
    std::vector<std::shared_ptr<const void>> keptOwners_;
    std::deque<nlohmann::json> ownedValues_;
    std::vector<PendingField> pending_;
    std::vector<RequiredCheck> requiredChecks_;
    std::vector<SpotSource> spots_;  // one per component written, shared by its fields
    std::vector<std::string> templateStack_;
    std::vector<ObjectRef> madeObjects_;
    int depth_ = 0;
    std::size_t made_ = 0;
};

}  // namespace deeplight
