/*
 * Answers a landing by placing and showing the puff, then leaves the hiding to a delayed call of
 * DoSomething2.
 */
#include "mechanics/climbing/groundTouch.h"
#include "platform/ComponentRegistry.h"

#include "platform/RefSwitches.h"
#include "platform/physics/Contact.h"

namespace deeplight {

void groundTouch::onCollisionEnter(const Contact& contact) {
    if (contact.otherTag != "ground") return;
    SceneObject* puff = dymekGround.get();
    const SceneObject* her = bohaterka.get();
    if (!puff || !her) return;
    const Vec3 at = her->transform().position();
    // With her y at 3.0 the puff goes to 2.8; its z becomes 0 whatever her depth.
    puff->transform().setPosition({at.x, at.y - kBelowFeet, 0.0f});
    puff->setActive(true);
    // The string is the name under which describe registers the operation.
    schedule("DoSomething2", kPuffSec);
}

void groundTouch::DoSomething2() { setActive(dymekGround, false); }

void groundTouch::describe(TypeBuilder<groundTouch>& t) {
    t.field("bohaterka", &groundTouch::bohaterka)
        .field("dymekGround", &groundTouch::dymekGround)
        .operation("DoSomething2", &groundTouch::DoSomething2);
}

}  // namespace deeplight
