#pragma once
// Scenes registered by name and opened by name. A requested change happens
// at the start of the next frame; objects kept across scenes live in a
// persistent scene that is never unloaded.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace deeplight {

class Engine;
class Scene;
class SceneObject;

class SceneManager {
public:
    /// Fills a new scene; false with a message naming what is wrong.
    using SceneBuilder = std::function<bool(Scene& scene, std::string& error)>;

    explicit SceneManager(Engine& engine);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    /// Opens the named scene at the start of the next frame. An unknown name
    /// is logged and ignored.
    void load(std::string_view name);
    /// Opens the active scene again.
    void reload();
    /// Name of the active scene ("" before the first).
    const std::string& activeName() const;
    Scene* active() { return active_.get(); }
    /// The scene of objects that survive scene loads.
    Scene& persistent() { return *persistent_; }
    /// Moves an object tree (a root) into the persistent scene.
    void keepAcrossScenes(SceneObject& root);
    /// The scene opened when another fails to load (the main menu).
    void setFallbackScene(std::string name) { fallback_ = std::move(name); }
    /// The scene opened when the fallback itself fails to load (or there is no
    /// fallback): one built in code that cannot fail, so a failure never leaves
    /// the game without a scene. lastError() is the failure it shows.
    void setLastResortScene(std::string name) { lastResort_ = std::move(name); }
    /// The message of the last scene that failed to load, "" if none.
    const std::string& lastError() const { return lastError_; }
    /// Scene loads that have failed so far: it grows with every failure, so a
    /// caller notices one even when the message is the same as the last.
    std::uint64_t failedLoadCount() const { return failedLoads_; }
    /// Scenes opened so far (a reload counts): tells one load from the next
    /// where the new scene may well sit at the old one's address.
    std::uint64_t openedCount() const { return opened_; }
    bool hasPendingLoad() const { return !pending_.empty(); }
    /// Frame step 1: applies a requested change. True if a scene was opened.
    bool applyPending();
    /// Opens a scene at once (start-up and tools; the game uses load()).
    bool openNow(std::string_view name);
    /// Unloads the active scene (tests check that registries return to baseline).
    void unloadActive();
    /// Called after every scene change, with the new scene.
    void addSceneOpenedListener(std::function<void(Scene&)> listener);

private:
    /// Where a failed load of `failed` goes: the fallback, then the last resort.
    std::string nextAfterFailure(std::string_view failed) const;

    Engine& engine_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string activeName_;
    std::string pending_;
    std::string opening_;
    static constexpr std::size_t kNameReserved = 64;  // the name being opened, apart from pending_ (a load may ask for another)
    std::string fallback_;
    std::string lastResort_;
    std::string lastError_;
    std::uint64_t failedLoads_ = 0;
    std::uint64_t opened_ = 0;
    std::vector<std::function<void(Scene&)>> openedListeners_;
};

}  // namespace deeplight
