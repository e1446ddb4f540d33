#include "mechanics/swimming/PoolFill.h"
#include "platform/ComponentRegistry.h"

#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace deeplight {

void PoolFill::awake() {
    SceneObject* body = water.get();
    const BoxCollider* box = object().getComponent<BoxCollider>();
    if (!body || !box) return;
    // The water's square is centred on its object like the box, so only the size carries over.
    const Vec2 size = box->size();
    const Vec3 offset{box->offset().x, box->offset().y, 0.0f};
    body->transform().setLocalPosition(offset);
    body->transform().setLocalScale({size.x, size.y, 1.0f});
}

void PoolFill::describe(TypeBuilder<PoolFill>& t) { t.field("water", &PoolFill::water); }

}  // namespace deeplight
