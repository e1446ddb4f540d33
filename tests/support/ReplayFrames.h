#pragma once
// Reads a recorded run (tests/replays/*.replay) as the tests play it: the
// scene it starts in and, per frame, its length and the devices' input. The
// game's own reader (app/ReplayFile) also knows touches; the level tests
// drive the engine's input directly and need only this. A frame line with
// "repeat": N stands for N equal frames, as in the game's reader.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"
#include "platform/input/InputFrame.h"

namespace deeplight::test {

/// One frame of a run: its length in seconds and what the devices fed.
using ReplayFrames = std::vector<std::pair<float, InputFrame>>;

/// False with a message naming the file and the line.
bool readReplayFrames(const std::string& path, std::string& scene, ReplayFrames& frames, std::string& error);

/// Checks her position against a recorded track ([[frame, x, y], ...], in
/// frame order) when `frame` is the next sample's; moves `sample` on.
void expectOnTrack(const nlohmann::json& track, std::size_t& sample, std::size_t frame, Vec3 position,
                   float tolerance);

}  // namespace deeplight::test
