#include "support/ReplayFrames.h"

#include <fstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace deeplight::test {

bool readReplayFrames(const std::string& path, std::string& scene, ReplayFrames& frames, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            error = path + ":" + std::to_string(number) + ": not JSON";
            return false;
        }
        if (number == 1) {  // the header
            scene = j.value("scene", "");
            continue;
        }
        InputFrame frame;
        if (j.contains("input") && !InputFrame::fromJson(j["input"], frame, error)) {
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
        frames.emplace_back(j.value("dt", 1.0f / 60.0f), frame);
    }
    return true;
}

void expectOnTrack(const nlohmann::json& track, std::size_t& sample, std::size_t frame, Vec3 position,
                   float tolerance) {
    if (sample >= track.size() || track[sample][0].get<std::size_t>() != frame) return;
    EXPECT_NEAR(position.x, track[sample][1].get<float>(), tolerance) << "frame " << frame;
    EXPECT_NEAR(position.y, track[sample][2].get<float>(), tolerance) << "frame " << frame;
    ++sample;
}

}  // namespace deeplight::test
