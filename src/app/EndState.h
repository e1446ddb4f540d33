#pragma once
// What a run ended with, in one line: the scene, the frame count, the game
// time and a digest of every object's name, active switch and pose. Two runs
// of the same replay must print the same line.
#include <cstdint>
#include <string>

namespace deeplight {

class Engine;
class Scene;

struct EndState {
    std::string scene;          ///< active scene's name
    std::uint64_t frames = 0;   ///< frames run
    double gameTimeSec = 0.0;   ///< game time at the end
    std::size_t objects = 0;    ///< objects in the active scene
    std::uint64_t digest = 0;   ///< FNV-1a over names, active switches and world poses, in scene order

    static EndState of(Engine& engine);
    static std::uint64_t digestOf(const Scene& scene);
    std::string toString() const;
    bool operator==(const EndState&) const = default;
};

}  // namespace deeplight
