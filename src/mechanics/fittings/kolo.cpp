#include "mechanics/fittings/kolo.h"
#include "platform/ComponentRegistry.h"

#include "platform/physics/Contact.h"

namespace deeplight {

namespace {
/// The parent of the contact's object when the contact is with a rider.
SceneObject* riderCarrier(const Contact& contact) {
    if (contact.otherTag != kolo::kRiderTag || !contact.other) return nullptr;
    return contact.other->parent();
}
}  // namespace

void kolo::onTriggerEnter3D(const Contact& contact) {
    SceneObject* carrier = riderCarrier(contact);
    // A carrier that is the wheel or one of its ancestors cannot hang below it.
    if (carrier && carrier != &object() && !object().isDescendantOf(*carrier)) carrier->setParent(&object(), true);
}

void kolo::onTriggerExit3D(const Contact& contact) {
    if (SceneObject* carrier = riderCarrier(contact)) carrier->setParent(nullptr, true);
}

void kolo::describe(TypeBuilder<kolo>&) {}

}  // namespace deeplight
