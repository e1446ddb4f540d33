#pragma once
// What the two falling-spike traps share: springing (camera shake on, the
// trap's sound, the release scheduled) and letting one spike fall.
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace deeplight {

class Animator;
class AudioSource;

namespace spikes {

/// The camera rig's bool that shakes the view.
inline constexpr std::string_view kShake = "shake";
/// The traps' release step, scheduled by name.
inline constexpr std::string_view kReleaseStep = "DoSomething";

/// Sets the camera's "shake"; an empty reference is a mistake of the scene.
void setShake(const Ref<Animator>& camera, bool on);
/// Shake on, release scheduled after `releaseDelaySec`, sound played.
void springTrap(Component& trap, const Ref<Animator>& camera, const Ref<AudioSource>& sound, float releaseDelaySec);
/// Gives the spike's body the gravity scale that lets it fall (waking it).
void release(const ObjectRef& spike, float gravityScale);

}  // namespace spikes
}  // namespace deeplight
