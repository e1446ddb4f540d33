/*
 * Expands a recorded run into one entry per frame and compares positions with a recorded track.
 * The first line of a run is the header and gives the scene; each later line is a JSON object
 * whose input and length are copied as often as its repeat count says, within the replay's frame
 * limit.
 */
#include "support/ReplayFrames.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ReplayFile.h"

namespace deeplight::test {
namespace {

/// How many frames a line stands for ("repeat", 1 when absent), as the
/// game's reader takes it: 1 or more, and no more than `room`.
bool readRepeat(const nlohmann::json& j, std::size_t room, std::size_t& repeat, std::string& error) {
    const auto it = j.find("repeat");
    const bool absent = it == j.end();
    // The parser stores a whole number without a minus sign as unsigned, so both kinds are asked:
    // 3 passes, while 0, -2 and 2.0 (a float) are refused.
    const bool whole = !absent && (it->is_number_unsigned() ? it->get<std::uint64_t>() >= 1
                                                            : it->is_number_integer() && it->get<std::int64_t>() >= 1);
    if (!absent && !whole) {
        error = "\"repeat\" must be a whole number of frames, 1 or more, not " + it->dump();
        return false;
    }
    const std::uint64_t n = absent ? 1 : it->is_number_unsigned() ? it->get<std::uint64_t>()
                                                                  : static_cast<std::uint64_t>(it->get<std::int64_t>());
    if (n > room) {
        error = "more frames than a replay may hold";
        return false;
    }
    repeat = static_cast<std::size_t>(n);
    return true;
}

}  // namespace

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
        std::size_t repeat = 1;
        // The room left is the limit less the frames already in `frames`, which is appended to and
        // not cleared here; the min() keeps the unsigned subtraction from wrapping.
        if ((j.contains("input") && !InputFrame::fromJson(j["input"], frame, error)) ||
            !readRepeat(j, Replay::kMaxFrames - std::min(frames.size(), Replay::kMaxFrames), repeat, error)) {
            error = path + ":" + std::to_string(number) + ": " + error;
            return false;
        }
        frames.insert(frames.end(), repeat, {j.value("dt", 1.0f / 60.0f), frame});
    }
    return true;
}

void expectOnTrack(const nlohmann::json& track, std::size_t& sample, std::size_t frame, Vec3 position,
                   float tolerance) {
    // Frames between samples pass unchecked. Only an exact match moves `sample` on, so call this
    // for every frame in order: a sample whose frame is skipped holds back those after it.
    if (sample >= track.size() || track[sample][0].get<std::size_t>() != frame) return;
    EXPECT_NEAR(position.x, track[sample][1].get<float>(), tolerance) << "frame " << frame;
    EXPECT_NEAR(position.y, track[sample][2].get<float>(), tolerance) << "frame " << frame;
    ++sample;
}

}  // namespace deeplight::test
