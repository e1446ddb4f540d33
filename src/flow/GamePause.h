#pragma once
// Pausing a level: the game clock stops (time scale 0) and so does every
// sound, the music included; resuming starts both again. Real-time waits
// (the controller poll, loading screens) run on while paused.
namespace deeplight {

class Engine;

/// Time scale 0 and every sound and the music paused.
void pauseGame(Engine& engine);
/// The play speed (the speed assist's in a level, else 1) and the sound going again.
void resumeGame(Engine& engine);
/// The sound going again, the clock left as it is: for a pause menu's owner
/// that goes while paused, so that the next scene is not silent.
void resumeSound(Engine& engine);
/// Opens the active scene again from its start, unpaused.
void restartActiveScene(Engine& engine);

}  // namespace deeplight
