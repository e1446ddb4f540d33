/*
 * Mirrors contact into the animator's bool: a collision's start sets it and a collision's end
 * clears it, whatever the other object is. An empty anim is skipped.
 */
#include "mechanics/platforms/bounce_platform.h"
#include "platform/ComponentRegistry.h"

#include "platform/animation/Animator.h"

namespace deeplight {

void bounce_platform::onCollisionEnter(const Contact&) {
    if (Animator* a = anim.get()) a->setBool("skok", true);
}

void bounce_platform::onCollisionExit(const Contact&) {
    if (Animator* a = anim.get()) a->setBool("skok", false);
}

void bounce_platform::describe(TypeBuilder<bounce_platform>& t) { t.field("anim", &bounce_platform::anim); }

}  // namespace deeplight
