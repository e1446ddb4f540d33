#pragma once
// What a run of level N proves, watched frame by frame from where a player
// enters the level: its caption read "Level N" (the stored level, which the
// exit before it wrote), she took all three batteries (and the level's letter),
// the exit stored the next level (the guardian's exit of level 30 stores 31;
// level 100 ends in an ending instead) and Space led on to the loading
// screen, and the checkpoints came on in the order of their respawn slots.
// The level solver (tools/levels/solver) and the tests that play
// the levels' proofs (tests/replays/levelN.replay) judge runs with it.
#include <string>
#include <utility>
#include <vector>

#include "app/ReplayFile.h"
#include "platform/Engine.h"

namespace deeplight::test {

/// The last level: its run ends in one of the endings.
inline constexpr int kLastLevel = 100;

/// What is stored as a player enters level N from the loading screen:
/// "lewel" N, English. A level's proof replay carries them in its header.
std::vector<std::pair<std::string, int>> levelEntryPrefs(int number);

/// Opens level N as a player enters it (levelEntryPrefs()); the loading
/// screen after it becomes an empty stand-in, so that leaving the level ends
/// the run there. False with the reason.
bool enterLevel(Engine& engine, int number, std::string& error);

/// The frames a player waits after the exit for its panels and the prompt.
inline constexpr int kExitPanelFrames = 150;

class LevelProof {
public:
    /// Watches level N's run; made right after enterLevel().
    LevelProof(Engine& engine, int number);

    /// Looks at the game after each frame.
    void watch();
    /// What the run lacks to prove the level, "" when it proves it.
    std::string shortfall() const;
    /// Plays a recorded run to its end as the game plays a replay, watching every frame.
    void play(const Replay& replay);

private:
    Engine& engine_;
    int number_;
    int batteriesBefore_;
    float levelBatteries_ = 0.0f;  ///< the level manager's count, the last time it was seen
    std::string caption_;          ///< what the level's caption first showed
    bool captionSeen_ = false;
    bool endingReached_ = false;
    std::vector<int> checkpointsLit_;  ///< the respawn slots, in the order their lights came on

    void noteCheckpointsLit();
};

}  // namespace deeplight::test
