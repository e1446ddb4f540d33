#include "player/PlayerAfterImageSprite.h"
#include "platform/ComponentRegistry.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "player/PlayerAfterImagePool.h"

namespace deeplight {

void PlayerAfterImageSprite::onEnable() {
    // Posed afresh each time it is shown, so it copies her picture of this
    // moment, not of when the pool made it.
    SR = object().getComponent<SpriteRenderer>();
    SceneObject* heroine = scene().findWithTag("Player");
    player = heroine;
    playerSR = heroine ? heroine->getComponentInChildren<SpriteRenderer>() : nullptr;
    alpha = alphaSet;
    if (heroine) {
        SpriteRenderer* own = SR.get();
        SpriteRenderer* hers = playerSR.get();
        if (own && hers) own->sprite = hers->sprite;
        // Her facing is a rotation, so the copy faces her way.
        transform().setPosition(heroine->transform().position());
        transform().setRotation(heroine->transform().rotation());
    }
    timeActivated = engine().clock().time();
}

void PlayerAfterImageSprite::frame() {
    alpha -= alphaDecay * engine().clock().deltaTime();
    color = Color{1.0f, 1.0f, 1.0f, alpha};
    if (SpriteRenderer* own = SR.get()) own->color = color;
    if (engine().clock().time() >= timeActivated + activeTime) {
        if (PlayerAfterImagePool* pool = PlayerAfterImagePool::Instance.get()) {
            pool->AddToPool(object());
        } else {
            object().setActive(false);
        }
    }
}

void PlayerAfterImageSprite::describe(TypeBuilder<PlayerAfterImageSprite>& t) {
    t.field("activeTime", &PlayerAfterImageSprite::activeTime)
        .field("alphaSet", &PlayerAfterImageSprite::alphaSet)
        .field("alphaDecay", &PlayerAfterImageSprite::alphaDecay);
}

}  // namespace deeplight
