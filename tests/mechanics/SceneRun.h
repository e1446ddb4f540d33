#pragma once
// Recorded runs of the test scenes: a replay file (the front end's format: a
// header line, then one line per frame with its length and the devices'
// input) written from a scripted player that looks at the scene as it goes,
// and played back headless for the regression tests. The front end plays the
// same files: build/src/app/deeplight --headless --replay tests/replays/NAME.replay
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "mechanics/MechanicsTypes.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputFrame.h"
#include "player/PlayerTypes.h"
#include "support/ShippedContent.h"
#include "water/WaterTypes.h"

namespace deeplight::test {

inline const std::string kReplayFolder = std::string(DEEPLIGHT_SOURCE_DIR) + "/tests/replays/";

/// The shipped content with the heroine's and the mechanics' classes.
class SceneRunFixture : public ShippedContentFixture {
protected:
    SceneRunFixture()
        : ShippedContentFixture([](ComponentRegistry& r) {
              registerPlayerTypes(r);
              registerMechanicsTypes(r);
              registerWaterTypes(r);  // a swimming zone draws its water with a water body
          }) {}

    Scene& scene() { return *engine->activeScene(); }

    /// Keys the scripted player holds this frame; it may look at the scene.
    using Player = std::function<std::vector<KeyCode>(int frame)>;

    /// Plays `player` for at most `maxFrames` frames, or until it asks for
    /// no more (`done`), writing every frame to the replay file `name`.
    void record(const std::string& name, const Player& player, const std::function<bool()>& done, int maxFrames) {
        ASSERT_TRUE(engine->scenes().openNow(name)) << engine->scenes().lastError();
        std::ofstream out(kReplayFolder + name + ".replay");
        ASSERT_TRUE(out) << kReplayFolder << name;
        out << nlohmann::json{{"deeplight-replay", 1}, {"scene", name}}.dump() << "\n";
        std::vector<KeyCode> held;
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            const std::vector<KeyCode> want = player(frame);
            for (KeyCode k : held) engine->input().setKey(k, false);
            for (KeyCode k : want) engine->input().setKey(k, true);
            held = want;
            nlohmann::json line{{"dt", kFrameSec}};
            const nlohmann::json input = engine->input().capture().toJson();
            if (!input.empty()) line["input"] = input;
            out << line.dump() << "\n";
            engine->advanceFrame(kFrameSec);
        }
    }

    /// Plays the replay file `name`, calling `watch` after every frame.
    void play(const std::string& name, const std::function<void(int frame)>& watch) {
        const std::string path = kReplayFolder + name + ".replay";
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        std::string line;
        ASSERT_TRUE(std::getline(in, line)) << path;
        const nlohmann::json header = nlohmann::json::parse(line, nullptr, false);
        ASSERT_EQ(header.value("scene", ""), name) << path;
        ASSERT_TRUE(engine->scenes().openNow(name)) << engine->scenes().lastError();
        for (int frame = 0; std::getline(in, line); ++frame) {
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            ASSERT_TRUE(j.is_object()) << path << ":" << frame + 2;
            InputFrame input;
            std::string error;
            if (j.contains("input")) {
                ASSERT_TRUE(InputFrame::fromJson(j["input"], input, error)) << error;
            }
            engine->input().apply(input);
            engine->advanceFrame(j.value("dt", kFrameSec));
            watch(frame);
        }
    }

    /// Position of a named object of the open scene ({} when it is missing).
    Vec2 at(const char* name) {
        const SceneObject* o = scene().find(name);
        if (!o) return {-1000.0f, -1000.0f};
        const Vec3 p = o->transform().position();
        return {p.x, p.y};
    }
};

}  // namespace deeplight::test
