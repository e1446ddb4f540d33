/*
 * Lends out hidden after-images from a queue and makes more when it is empty. awake() fills the
 * queue, GetFromPool() takes from the front, and PlayerAfterImageSprite hands its object back
 * through AddToPool() when its time is up.
 */
#include "player/PlayerAfterImagePool.h"
#include "platform/ComponentRegistry.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace deeplight {

Ref<PlayerAfterImagePool> PlayerAfterImagePool::Instance;

void PlayerAfterImagePool::awake() {
    Instance = this;
    grow();
}

void PlayerAfterImagePool::grow() {
    for (int i = 0; i < kGrowBy; ++i) {
        SceneObject* image = scene().instantiate(afterImageTemplate, &object());
        if (!image) return;  // the scene logged why; a dash then leaves no trail
        ++made_;
        AddToPool(*image);
    }
}

void PlayerAfterImagePool::AddToPool(SceneObject& instance) {
    instance.setActive(false);
    availableObjects.push_back(ObjectRef(&instance));
}

SceneObject* PlayerAfterImagePool::GetFromPool() {
    for (;;) {
        if (availableObjects.empty()) {
            const int before = made_;
            grow();
            // An unchanged count means not one copy could be made, and returning here keeps the
            // loop from running forever. A partial batch, say 3 of 10, is enough to go on.
            if (made_ == before) return nullptr;
        }
        // An image removed with its parent's children reads as none: skip it.
        if (SceneObject* image = availableObjects.pop_front().get()) {
            // Showing the image triggers its onEnable(), which copies the pose.
            image->setActive(true);
            return image;
        }
    }
}

void PlayerAfterImagePool::describe(TypeBuilder<PlayerAfterImagePool>& t) {
    t.field("afterImageTemplate", &PlayerAfterImagePool::afterImageTemplate);
}

}  // namespace deeplight
