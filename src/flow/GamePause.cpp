#include "flow/GamePause.h"

#include "platform/Engine.h"
#include "platform/audio/Audio.h"

namespace deeplight {

void pauseGame(Engine& engine) {
    engine.clock().setTimeScale(0.0f);
    // Pausing the sound channels alone would leave the music playing.
    engine.audio().pauseAll();
}

void resumeGame(Engine& engine) {
    engine.clock().setTimeScale(1.0f);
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
