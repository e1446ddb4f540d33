#include "mechanics/MechanicsTypes.h"

#include "mechanics/DoorLock.h"
#include "mechanics/blur.h"
#include "mechanics/circle.h"
#include "mechanics/drzwi.h"
#include "mechanics/kolo.h"
#include "mechanics/lampka.h"
#include "mechanics/obrocswiat.h"
#include "mechanics/przycisk.h"
#include "mechanics/swiatloBar.h"
#include "mechanics/teleport2.h"
#include "mechanics/ukrytePomieszczenie.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void registerMechanicsTypes(ComponentRegistry& registry) {
    // Doors, switches, teleports and hidden rooms.
    registry.add<DoorLock>("DoorLock");
    registry.add<drzwi>("drzwi");
    registry.add<przycisk>("przycisk");
    registry.add<teleport2>("teleport2");
    registry.add<ukrytePomieszczenie>("ukrytePomieszczenie");
    // Small effects.
    registry.add<lampka>("lampka");
    registry.add<circle>("circle");
    registry.add<kolo>("kolo");
    registry.add<obrocswiat>("obrocswiat");
    registry.add<swiatloBar>("swiatloBar");
    registry.add<blur>("blur");
}

}  // namespace deeplight
