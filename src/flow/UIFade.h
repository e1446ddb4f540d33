#pragma once
// The fade-out that leads into the universal loading scene: a full-screen
// overlay grows opaque while a sound fades. The sound alone decides the end.
#include "platform/ComponentDecl.h"

namespace deeplight {

class UIImage;
class AudioSource;

class UIFade : public Component {
public:
    Ref<UIImage> fadeScreen;         ///< the full-screen overlay whose opacity rises
    float fadeSpeed = 1.0f;          ///< opacity gained per second of game time
    bool shouldFadeToBlack = false;  ///< the fade-out is running
    ObjectRef black;                 ///< shown when the fade-out starts
    Ref<AudioSource> Sound1;         ///< the sound faded out with the picture
    float startVolume = 1.0f;        ///< volume removed per half second of game time

    /// Shows `black` and starts the fade.
    void FadeToBlack();
    /// While fading: overlay towards opaque, sound down; once the sound is
    /// silent this component goes and "preloader_uniwersal" opens.
    void frame() override;
    static void describe(TypeBuilder<UIFade>& t);

    /// One frame of a fade shared with the continue fader: moves the overlay's
    /// opacity towards 1 and lowers the sound. Returns true once the sound is
    /// at 0 or below; a fader without a sound counts as silent.
    static bool fadeStep(UIImage* screen, AudioSource* sound, float fadeSpeed, float startVolume, float dtSec);
};

}  // namespace deeplight
