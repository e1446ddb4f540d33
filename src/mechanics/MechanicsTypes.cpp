#include "mechanics/MechanicsTypes.h"

#include "mechanics/fittings/DoorLock.h"
#include "mechanics/fittings/blur.h"
#include "mechanics/fittings/circle.h"
#include "mechanics/fittings/drzwi.h"
#include "mechanics/fittings/kolo.h"
#include "mechanics/fittings/lampka.h"
#include "mechanics/fittings/obrocswiat.h"
#include "mechanics/fittings/przycisk.h"
#include "mechanics/fittings/swiatloBar.h"
#include "mechanics/fittings/teleport2.h"
#include "mechanics/fittings/ukrytePomieszczenie.h"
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
