/*
 * Chooses each frame between opening a stored level directly and fading into a fresh game, and the
 * stored number decides before the fade flag is looked at. A fade requested through FadeToBlack
 * therefore advances only while that number is 0. Both routes end in open(), which checks that the
 * scene exists before loading it.
 */
#include "flow/kontynuuj.h"
#include "platform/ComponentRegistry.h"

#include "platform/PreferenceKeys.h"
#include "platform/RefSwitches.h"
#include "flow/UIFade.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UIImage.h"

namespace deeplight {

void kontynuuj::UIFade::FadeToBlack() {
    setActive(black, true);
    shouldFadeToBlack = true;
}

void kontynuuj::UIFade::frame() {
    const int level = engine().prefs().getInt(prefkeys::kLevel);
    // Every nonzero number ends the frame inside this block: 3 opens level3, while 6 or -1 returns
    // without opening anything or moving a running fade.
    if (level != 0) {
        if (level >= 1 && level <= kDirectLevels) open("level" + std::to_string(level));
        return;
    }
    if (!shouldFadeToBlack) return;
    const float dt = engine().clock().deltaTime();
    // The namespace is spelled out because plain UIFade means the nested class here, which has no
    // fadeStep.
    if (deeplight::UIFade::fadeStep(fadeScreen.get(), Sound1.get(), fadeSpeed, startVolume, dt)) open("level0");
}

void kontynuuj::UIFade::open(const std::string& sceneName) {
    // Asked again every frame until the scene changes; a scene the game does
    // not have is reported once instead of every frame.
    if (!engine().scenes().hasScene(sceneName)) {
        if (!reportedMissing_) engine().log().write("kontynuuj: there is no scene '" + sceneName + "'");
        reportedMissing_ = true;
        return;
    }
    engine().scenes().load(sceneName);
}

void kontynuuj::UIFade::describe(TypeBuilder<UIFade>& t) {
    t.field("fadeScreen", &UIFade::fadeScreen)
        .field("fadeSpeed", &UIFade::fadeSpeed)
        .field("shouldFadeToBlack", &UIFade::shouldFadeToBlack)
        .field("black", &UIFade::black)
        .field("Sound1", &UIFade::Sound1)
        .field("startVolume", &UIFade::startVolume)
        .field("nazwaSceny", &UIFade::nazwaSceny)
        .operation("FadeToBlack", &UIFade::FadeToBlack);
}

}  // namespace deeplight
