#include "support/ReplayFrames.h"

#include <fstream>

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

}  // namespace deeplight::test
