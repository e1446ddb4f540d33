/*
 * Turns requests for a scene into an opened one. load() and reload() only record a name;
 * applyPending() later passes it to openNow(), which ends the active scene, runs the registered
 * builder on a fresh one and makes that active only if the builder succeeds. After a failed build,
 * nextAfterFailure() picks another scene to try. Objects given to keepAcrossScenes() move to the
 * persistent scene, which openNow() leaves alone.
 */
#include "platform/SceneManager.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"

namespace deeplight {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "(kept across scenes)")) {
    // Room for any scene's name: asking for the next scene in play allocates nothing.
    pending_.reserve(kNameReserved);
    opening_.reserve(kNameReserved);
}

SceneManager::~SceneManager() {
    // Default destruction runs in reverse order of declaration and would end the persistent scene
    // first.
    active_.reset();
    persistent_.reset();
}

void SceneManager::registerScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : builders_) out.push_back(name);
    return out;
}

void SceneManager::load(std::string_view name) {
    if (!hasScene(name)) {
        engine_.log().write("There is no scene named '" + std::string(name) + "'");
        return;
    }
    pending_.assign(name);  // keeps its room: a request in play allocates nothing
}

void SceneManager::reload() {
    if (!activeName_.empty()) pending_ = activeName_;
}

const std::string& SceneManager::activeName() const { return activeName_; }

bool SceneManager::applyPending() {
    if (pending_.empty()) return false;
    // Copied and cleared before opening, so a load() made by the builder or a listener stays
    // pending for the next call, and cannot change the name openNow() is viewing.
    opening_.assign(pending_);
    pending_.clear();
    return openNow(opening_);
}

void SceneManager::unloadActive() {
    // The old scene ends before the new one starts: class-wide references
    // and registries then see only the new scene's components.
    active_.reset();
    engine_.scheduler().dropFinished();
    activeName_.clear();
}

bool SceneManager::openNow(std::string_view name) {
    auto it = builders_.find(name);
    // An unknown name fails before anything is unloaded, so the active scene stays open.
    if (it == builders_.end()) {
        lastError_ = "There is no scene named '" + std::string(name) + "'";
        ++failedLoads_;
        engine_.log().write(lastError_);
        return false;
    }
    unloadActive();
    auto scene = std::make_unique<Scene>(engine_, std::string(name));
    std::string error;
    scene->beginBatch();
    const bool ok = it->second(*scene, error);
    if (!ok) {
        scene.reset();
        lastError_ = error.empty() ? "Scene '" + std::string(name) + "' could not be loaded" : error;
        ++failedLoads_;
        engine_.log().write(lastError_);
        const std::string next = nextAfterFailure(name);
        // True means that some scene opened, perhaps not the one asked for.
        return !next.empty() && openNow(next);
    }
    // Animation files are read with the scene, not when an animator first plays.
    for (Component* c : scene->components()) {
        if (auto* animator = dynamic_cast<Animator*>(c)) animator->preload();
    }
    active_ = std::move(scene);
    activeName_ = std::string(name);
    ++opened_;
    // Ends the batch only once the new scene and its name are in place, so code run from here sees
    // it as active.
    active_->endBatch();
    for (auto& listener : openedListeners_) listener(*active_);
    return true;
}

// With fallback F and last resort L registered, a failing A leads to F, a failing F to L, and a
// failing L to an empty name, which ends the recursion in openNow().
std::string SceneManager::nextAfterFailure(std::string_view failed) const {
    if (failed == lastResort_) return {};
    if (!fallback_.empty() && failed != fallback_ && hasScene(fallback_)) return fallback_;
    return hasScene(lastResort_) ? lastResort_ : std::string();
}

void SceneManager::keepAcrossScenes(SceneObject& root) {
    Scene& from = root.scene();
    if (&from == persistent_.get()) return;
    root.setParent(nullptr, true);
    std::vector<SceneObject*> tree{&root};
    // The list grows while it is walked, so it goes by index: root with children A and B, and C
    // under A, gives root, A, B, C.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (SceneObject* child : tree[i]->children()) tree.push_back(child);
    }
    for (SceneObject* o : tree) {
        if (auto owned = from.releaseObject(*o)) persistent_->adoptObject(std::move(owned));
    }
}

void SceneManager::addSceneOpenedListener(std::function<void(Scene&)> listener) {
    openedListeners_.push_back(std::move(listener));
}

}  // namespace deeplight
