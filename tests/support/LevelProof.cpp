/*
 * Replays a recorded run of one level and reports in words what it failed to achieve. enterLevel()
 * sets the preferences and opens the level, a LevelProof is then built to note the starting
 * battery total, and play() feeds the frames in and calls watch() after each. watch() gathers what
 * may vanish when the scene changes, while shortfall() compares it with the preferences and active
 * scene left at the end.
 */
#include "support/LevelProof.h"

#include <algorithm>


#include "flow/Localization.h"
#include "flow/ShippedLevels.h"
#include "flow/levelNapis.h"
#include "flow/zarzadca.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UIText.h"

namespace deeplight::test {
namespace {

// Registered as an empty scene by enterLevel(), and the place where a run of any level but the
// last must end.
constexpr const char* kLoadingScreen = "preloader_uniwersal";
constexpr const char* kEndingPrefix = "koncowka";  ///< koncowka1, koncowka2: the endings

int storedInt(Engine& engine, std::string_view key) { return engine.prefs().getInt(key); }

}  // namespace

// Language 1 belongs with levelCaptionPrefix(1) in shortfall(): change one and the caption check
// needs the other.
std::vector<std::pair<std::string, int>> levelEntryPrefs(int number) {
    return {{std::string(prefkeys::kLanguage), 1}, {std::string(prefkeys::kLevel), number}};
}

bool enterLevel(Engine& engine, int number, std::string& error) {
    engine.scenes().registerScene(kLoadingScreen, [](Scene&, std::string&) { return true; });
    // The preferences are written before the level opens, so its objects can already read them as
    // they start.
    for (const auto& [key, value] : levelEntryPrefs(number)) engine.prefs().setInt(key, value);
    const std::string level = "level" + std::to_string(number);
    if (!engine.scenes().openNow(level)) {
        error = level + ": " + engine.scenes().lastError();
        return false;
    }
    return true;
}

// Build this before the first replayed frame: batteries collected earlier would be part of the
// starting total and not be counted.
LevelProof::LevelProof(Engine& engine, int number)
    : engine_(engine), number_(number), batteriesBefore_(storedInt(engine, prefkeys::kBatteries)) {}

void LevelProof::watch() {
    // Copied every frame because the manager can disappear with its scene; the last value seen is
    // then kept.
    if (const zarzadca* manager = zarzadca::instance.get()) levelBatteries_ = manager->baterie;
    if (!captionSeen_ && engine_.activeScene()) {
        for (Component* c : engine_.activeScene()->components()) {
            const auto* caption = dynamic_cast<levelNapis*>(c);
            const UIText* text = caption ? caption->tekst.get() : nullptr;
            // A caption without a text object is passed over and looked for again on the next
            // frame.
            if (!text) continue;
            caption_ = text->text;
            captionSeen_ = true;
        }
    }
    // Once true it stays true, even if the run leaves the ending again.
    endingReached_ = endingReached_ || engine_.scenes().activeName().starts_with(kEndingPrefix);
    noteCheckpointsLit();
}

void LevelProof::noteCheckpointsLit() {
    const Scene* scene = engine_.activeScene();
    // Other scenes are ignored, so a like-named object there cannot add a slot.
    if (!scene || engine_.scenes().activeName() != "level" + std::to_string(number_)) return;
    for (int slot = 1; slot <= 3; ++slot) {
        // Each slot is noted once, when first seen lit. Slots lit in the same frame are noted in
        // ascending order.
        if (std::find(checkpointsLit_.begin(), checkpointsLit_.end(), slot) != checkpointsLit_.end()) continue;
        const SceneObject* checkpoint = scene->find("Checkpoint" + std::to_string(slot));
        const SceneObject* light = checkpoint ? checkpoint->findChild("Light") : nullptr;
        if (light && light->activeInHierarchy()) checkpointsLit_.push_back(slot);
    }
}

// An empty result means the run met every demand.
std::string LevelProof::shortfall() const {
    std::vector<std::string> missing;
    const std::string caption = std::string(levelCaptionPrefix(1)) + std::to_string(number_);
    if (caption_ != caption)
        missing.push_back(captionSeen_ ? "the caption says \"" + caption_ + "\", not \"" + caption + "\""
                                       : "no level caption");
    const int batteries = storedInt(engine_, prefkeys::kBatteries) - batteriesBefore_;
    // Both counts must be three: the gain in the saved total (5 before, 8 after) and the level's
    // own count. The message gives only the saved gain.
    if (batteries != 3 || levelBatteries_ != 3.0f)
        missing.push_back(std::to_string(batteries) + " of the three batteries");
    // Letters are numbered from 1 and the flags from 0, so letter 2 is read from index 1.
    if (const auto letter = kLetterOfLevel.find(number_);
        letter != kLetterOfLevel.end() && storedInt(engine_, prefkeys::kLetterFlags[letter->second - 1]) != 1)
        missing.push_back("no letter " + std::to_string(letter->second));
    // She is put back at the highest slot she has lit: slots lit out of
    // order would send her back past a checkpoint she had reached.
    if (!std::is_sorted(checkpointsLit_.begin(), checkpointsLit_.end())) {
        // Lit order 1, 3 passes and 2, 1 does not; a slot never lit is no failure here.
        std::string order;
        for (int slot : checkpointsLit_) order += (order.empty() ? "" : ", ") + std::to_string(slot);
        missing.push_back("checkpoints lit in the order " + order + ": number them in the order she reaches them");
    }
    if (number_ == kLastLevel) {
        if (!endingReached_) missing.push_back("no ending");
    } else {
        const int stored = storedInt(engine_, prefkeys::kLevel);
        // A finished level 4 must leave 5 stored.
        if (stored != number_ + 1) missing.push_back("\"lewel\" is " + std::to_string(stored) + ", not " +
                                                     std::to_string(number_ + 1));
        if (engine_.scenes().activeName() != kLoadingScreen)
            missing.push_back("the run ends in " + engine_.scenes().activeName() + ", not the loading screen");
    }
    std::string out;
    for (const std::string& m : missing) out += (out.empty() ? "" : "; ") + m;
    return out;
}

void LevelProof::play(const Replay& replay) {
    for (const ReplayFrame& frame : replay.frames) {
        // Input goes in before the frame that uses it, and watch() runs after every frame so that
        // brief states are not missed.
        engine_.input().apply(frame.input);
        engine_.advanceFrame(frame.frameSec);
        watch();
    }
}

}  // namespace deeplight::test
