/*
 * Remembers the overlay's and sprite's strengths in awake(), then weakens both on each enable
 * while the reduced-flashing option is on. The components are looked up on the same object, and
 * any of them may be absent.
 */
#include "platform/render/FlashSoftener.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/OptionSettings.h"
#include "platform/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/render/FullScreenOverlay.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight {

void FlashSoftener::awake() {
    if (const auto* overlay = object().getComponent<FullScreenOverlay>()) overlayOpacity_ = overlay->opacity;
    if (const auto* sprite = object().getComponent<SpriteRenderer>()) spriteColor_ = sprite->color;
}

void FlashSoftener::onEnable() {
    if (!optionOn(engine().prefs(), options::kReducedFlashing)) return;
    if (auto* animator = object().getComponent<Animator>()) animator->setEnabled(false);
    if (auto* overlay = object().getComponent<FullScreenOverlay>()) {
        // Scaled from the remembered value, not the current one, so repeated enables do not
        // compound: at a quarter, 0.8 gives 0.2 every time, never 0.05.
        overlay->opacity = overlayOpacity_ * options::kReducedFlashAlpha;
    }
    if (auto* sprite = object().getComponent<SpriteRenderer>()) {
        sprite->color = spriteColor_;
        sprite->color.a = spriteColor_.a * options::kReducedFlashAlpha;
    }
}

void FlashSoftener::describe(TypeBuilder<FlashSoftener>&) {}

}  // namespace deeplight
