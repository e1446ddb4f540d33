/*
 * Connects content files to the engine: scenes and levels become named builders in the scene
 * manager, and template requests come to instantiate(). install() sets up both, with the engine's
 * template source holding the owning pointer and the builders weak ones. When a scene is opened,
 * its builder calls loadScene() or loadLevel(), which work out the path and hand over to a loader.
 * Parsed files and templates are cached between loads, so a reload from disk has to empty both
 * caches first.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TiledMapLoader.h"
#include "platform/physics/LayerTable.h"

namespace deeplight {

namespace fs = std::filesystem;

namespace {
/// Layer names from the physics layer table (content/layers.json); a number
/// written as text ("8") names that layer too.
int layerOfName(const LayerTable& table, std::string_view name) {
    // Keeps std::stoi within range: "08" gives 8, while "100" is looked up as an ordinary name.
    constexpr std::size_t kMostDigits = 2;
    if (!name.empty() && name.size() <= kMostDigits &&
        std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        const int n = std::stoi(std::string(name));
        return n < LayerTable::kLayerCount ? n : -1;
    }
    return table.indexOf(name);
}
}  // namespace

ContentLibrary::ContentLibrary(Engine& engine, fs::path contentRoot, const ComponentRegistry& registry)
    : engine_(engine),
      registry_(registry),
      paths_(std::move(contentRoot)),
      templates_(files_, paths_),
      layers_([&engine](std::string_view name) { return layerOfName(engine.layers(), name); }) {
    // The callback captures this, which stays valid because the library cannot be copied and owns
    // files_.
    files_.setDisplay([this](const fs::path& file) { return paths_.display(file); });
}

std::shared_ptr<ContentLibrary> ContentLibrary::install(Engine& engine, const ComponentRegistry& registry,
                                                        const std::string& contentDir) {
    const std::string configured = contentDir.empty() ? engine.config().contentDir : contentDir;
    auto library = std::make_shared<ContentLibrary>(engine, ContentPaths::locate(configured), registry);
    // The engine owns the library through its template source.
    engine.setTemplateSource([library](Scene& scene, const TemplateId& id, SceneObject* parent, std::string& error) {
        return library->instantiate(scene, id, parent, error);
    });
    // Must follow make_shared: registerLoader() takes weak_from_this(), which is still empty
    // inside the constructor.
    library->registerScenes();
    return library;
}

void ContentLibrary::registerLoader(const std::string& name, LoadByName load) {
    // Builders hold a weak reference: the engine's template source is the owner.
    engine_.scenes().registerScene(name, [weak = weak_from_this(), name, load](Scene& scene, std::string& error) {
        // The locked pointer also keeps the library alive until the load returns.
        auto self = weak.lock();
        if (!self) error = "the content library is gone";
        return self && (self.get()->*load)(scene, name, error);
    });
}

int ContentLibrary::registerScenes() {
    std::set<std::string> names;
    int count = 0;
    for (const fs::path& file : files_.list(paths_.scenesDir(), ".json")) {
        const std::string name = file.stem().string();
        names.insert(name);
        registerLoader(name, &ContentLibrary::loadScene);
        ++count;
    }
    std::set<std::string> levels;
    // A map saved as JSON wins over an XML twin of the same name (listed first).
    for (const char* extension : {".tmj", ".tmx"}) {
        for (const fs::path& file : files_.list(paths_.levelsDir(), extension)) {
            const std::string name = file.stem().string();
            if (levels.count(name)) {
                engine_.log().write("Level " + paths_.display(file) + " has the name of the level " + name +
                                    ".tmj; the .tmj is used");
                continue;
            }
            // A name lost to a scene file never enters levels, so with a.json, a.tmj and a.tmx
            // both maps are logged as clashing with the scene file.
            if (names.count(name)) {
                engine_.log().write("Level " + paths_.display(file) +
                                    " has the name of a scene file; the scene file is used");
                continue;
            }
            levels.insert(name);
            registerLoader(name, &ContentLibrary::loadLevel);
            ++count;
        }
    }
    return count;
}

bool ContentLibrary::reloadActiveSceneFromDisk() {
    if (engine_.scenes().activeName().empty()) return false;
    // Both caches must be empty before the scene is rebuilt, or it would be made from the old
    // documents.
    templates_.clear();
    files_.forgetParsed();
    registerScenes();  // files added since the start become scenes too
    engine_.scenes().reload();
    return true;
}

bool ContentLibrary::loadScene(Scene& scene, std::string_view name, std::string& error) {
    return SceneLoader(*this).loadFile(scene, paths_.sceneFile(name), error);
}

bool ContentLibrary::loadLevel(Scene& scene, std::string_view name, std::string& error) {
    fs::path file = paths_.levelFile(name);
    if (!files_.exists(file)) file.replace_extension(".tmx");
    return TiledMapLoader(*this).loadFile(scene, file, error);
}

SceneObject* ContentLibrary::instantiate(Scene& scene, const TemplateId& id, SceneObject* parent, std::string& error) {
    scene.beginBatch();
    ObjectBuilder builder(scene, registry_, templates_, layers_);
    SceneObject* root = builder.buildTemplate(id.name, parent, ContentSpot{}, error);
    // A root alone is not success: finish() can still fail, and then the whole tree is discarded
    // while the batch is open. The root is cleared too, so the caller never gets a pointer to a
    // discarded object.
    if (!root || !builder.finish(error)) {
        builder.discard();
        root = nullptr;
    }
    scene.endBatch();
    return root;
}

}  // namespace deeplight
