/*
 * Exposes the removal of its own object as an operation that can be called by name.
 */
#include "enemies/ParticleController.h"
#include "platform/ComponentRegistry.h"

#include "platform/Scene.h"

namespace deeplight {

void ParticleController::FinishAnim() { scene().remove(object()); }

void ParticleController::describe(TypeBuilder<ParticleController>& t) {
    t.operation("FinishAnim", &ParticleController::FinishAnim);
}

}  // namespace deeplight
