#pragma once
// The game's content on disk: scene files, templates and Tiled levels. One
// library per engine: it registers every scene and level with the scene
// manager, makes templates for Scene::instantiate(TemplateId), and reloads
// the open scene from disk for the designer (F5).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Assets.h"
#include "platform/content/ContentFiles.h"
#include "platform/content/ContentPaths.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/TemplateLibrary.h"

namespace deeplight {

class ComponentRegistry;
class Engine;
class Scene;
class SceneObject;

class ContentLibrary : public std::enable_shared_from_this<ContentLibrary> {
public:
    /// A library over `contentRoot` (the content/ folder). Prefer install().
    ContentLibrary(Engine& engine, std::filesystem::path contentRoot, const ComponentRegistry& registry);
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    /// Makes a library over the content folder (see ContentPaths::locate),
    /// installs it as the engine's template source and registers every scene
    /// file and level as a scene. The engine keeps it alive.
    static std::shared_ptr<ContentLibrary> install(Engine& engine, const ComponentRegistry& registry,
                                                   const std::string& contentDir = {});

    /// Registers content/scenes/*.json and content/levels/*.tmj and *.tmx with
    /// the scene manager, each named after its file without the extension. A
    /// name used twice keeps the scene file, then the .tmj, and logs the
    /// clash. Returns how many.
    int registerScenes();
    /// Reloads the open scene, reading its file and every template again
    /// (nothing cached survives). False when no scene is open.
    bool reloadActiveSceneFromDisk();

    /// Builds content/scenes/NAME.json into `scene`.
    bool loadScene(Scene& scene, std::string_view name, std::string& error);
    /// Builds content/levels/NAME.tmj (or NAME.tmx when there is no .tmj) into `scene`.
    bool loadLevel(Scene& scene, std::string_view name, std::string& error);
    /// An object tree from a template, or nullptr with a message; a failed
    /// template leaves nothing behind in the scene.
    SceneObject* instantiate(Scene& scene, const TemplateId& id, SceneObject* parent, std::string& error);

    ContentFiles& files() { return files_; }
    const ContentPaths& paths() const { return paths_; }
    TemplateLibrary& templates() { return templates_; }
    const ComponentRegistry& registry() const { return registry_; }
    /// Physics layer names; set by whoever owns content/layers.json.
    const LayerLookup& layerLookup() const { return layers_; }
    void setLayerLookup(LayerLookup layers) { layers_ = std::move(layers); }

private:
    using LoadByName = bool (ContentLibrary::*)(Scene&, std::string_view, std::string&);
    /// Registers scene `name` as built by `load`.
    void registerLoader(const std::string& name, LoadByName load);

    Engine& engine_;
    const ComponentRegistry& registry_;
    ContentPaths paths_;
    ContentFiles files_;
    TemplateLibrary templates_;
    LayerLookup layers_;
};

}  // namespace deeplight
