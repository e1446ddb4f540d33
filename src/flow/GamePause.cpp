#include "flow/GamePause.h"

#include "platform/Engine.h"
#include "flow/LevelRunTracker.h"
#include "platform/OptionSettings.h"
#include "platform/audio/Audio.h"

namespace deeplight {

void pauseGame(Engine& engine) {
    engine.clock().setTimeScale(0.0f);
    // Pausing the sound channels alone would leave the music playing.
    engine.audio().pauseAll();
}

void resumeGame(Engine& engine) {
    // A level plays at the speed assist's pace; anywhere else at full speed.
    const bool inLevel = LevelRunTracker::instance.get() != nullptr;
    engine.clock().setTimeScale(inLevel ? playTimeScale(engine.prefs()) : 1.0f);
    resumeSound(engine);
}

void resumeSound(Engine& engine) {
    if (engine.audio().allPaused()) engine.audio().resumeAll();
}

void restartActiveScene(Engine& engine) {
    resumeGame(engine);
    engine.scenes().load(engine.scenes().activeName());
}

}  // namespace deeplight
