#pragma once
// One after-image of the dash: when taken from the pool it copies the
// heroine's picture and pose, then fades and goes back after a fixed time.
#include "platform/Component.h"
#include "platform/ComponentDecl.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace deeplight {

class SpriteRenderer;

class PlayerAfterImageSprite : public Component {
public:
    float activeTime = 0.1f;     ///< how long an image stays out, s
    float alphaSet = 0.8f;       ///< opacity when taken out
    float alphaDecay = 0.85f;    ///< opacity lost per second
    float alpha = 0.0f;          ///< current opacity
    double timeActivated = 0.0;  ///< game time when taken out, s
    ObjectRef player;            ///< the heroine's object, found by the tag "Player"
    Ref<SpriteRenderer> SR;      ///< its own picture
    Ref<SpriteRenderer> playerSR;  ///< the heroine's picture
    Color color;                 ///< last colour applied: white at opacity `alpha`

    void onEnable() override;
    void frame() override;
    static void describe(TypeBuilder<PlayerAfterImageSprite>& t);
};

}  // namespace deeplight
