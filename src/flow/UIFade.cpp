/*
 * Runs a fade in two stages: FadeToBlack raises a flag, and frame() then advances picture and
 * sound by elapsed game time until the sound reports silence and the next scene is loaded.
 * fadeStep keeps no state of its own, so another fader can pass in its own overlay, sound and
 * speeds.
 */
#include "flow/UIFade.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>

#include "platform/RefSwitches.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UIImage.h"

namespace deeplight {

namespace {
/// The volume drops by `startVolume` every half second.
constexpr float kVolumeStepsPerSec = 2.0f;
constexpr float kOpaque = 1.0f;
}  // namespace

bool UIFade::fadeStep(UIImage* screen, AudioSource* sound, float fadeSpeed, float startVolume, float dtSec) {
    if (screen) {
        Color c = screen->color;
        const float step = fadeSpeed * dtSec;
        // Moves towards opaque from either side and clamps there, so a long frame cannot
        // overshoot: alpha 0.9 with a step of 0.3 ends at 1.
        c.a = c.a < kOpaque ? std::min(kOpaque, c.a + step) : std::max(kOpaque, c.a - step);
        screen->color = c;
    }
    if (!sound) return true;
    // startVolume acts as a rate: at 1, a frame of 0.1 s takes 0.2 off the volume, so a sound at
    // volume 1 lasts about 0.5 s.
    sound->setVolume(sound->volume - startVolume * dtSec * kVolumeStepsPerSec);
    return sound->volume <= 0.0f;
}

void UIFade::FadeToBlack() {
    setActive(black, true);
    shouldFadeToBlack = true;
}

void UIFade::frame() {
    if (!shouldFadeToBlack) return;
    // Game time: a paused game does not fade.
    const float dt = engine().clock().deltaTime();
    if (!fadeStep(fadeScreen.get(), Sound1.get(), fadeSpeed, startVolume, dt)) return;
    scene().removeComponent(*this);
    engine().scenes().load("preloader_uniwersal");
}

void UIFade::describe(TypeBuilder<UIFade>& t) {
    t.field("fadeScreen", &UIFade::fadeScreen)
        .field("fadeSpeed", &UIFade::fadeSpeed)
        .field("shouldFadeToBlack", &UIFade::shouldFadeToBlack)
        .field("black", &UIFade::black)
        .field("Sound1", &UIFade::Sound1)
        .field("startVolume", &UIFade::startVolume)
        .operation("FadeToBlack", &UIFade::FadeToBlack);
}

}  // namespace deeplight
