#pragma once
// The supply of after-images for the heroine's dash: made ten at a time from
// a template, hidden under the pool's object, handed out in the order they
// came back, and never destroyed, so that a dash makes no objects.
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/ComponentDecl.h"
#include "platform/Ref.h"
#include "player/RingQueue.h"

namespace deeplight {

class SceneObject;

class PlayerAfterImagePool : public Component {
public:
    TemplateId afterImageTemplate;            ///< an after-image: a sprite renderer and a PlayerAfterImageSprite
    RingQueue<ObjectRef> availableObjects;    ///< hidden after-images ready for use, longest waiting first

    /// The pool that woke last (one per scene); none once gone.
    static Ref<PlayerAfterImagePool> Instance;

    static constexpr int kGrowBy = 10;        ///< after-images made each time the supply runs dry

    /// An after-image, shown (and so posed as she is now); nullptr only when
    /// the template cannot be made.
    SceneObject* GetFromPool();
    /// Hides `instance` and queues it for reuse.
    void AddToPool(SceneObject& instance);
    /// Every after-image this pool has made.
    int madeCount() const { return made_; }

    void awake() override;
    static void describe(TypeBuilder<PlayerAfterImagePool>& t);

private:
    void grow();
    int made_ = 0;
};

}  // namespace deeplight
