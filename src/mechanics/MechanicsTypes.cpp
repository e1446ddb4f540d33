/*
 * Ties the mechanics classes to the names by which scene files ask for them. It is a flat run of
 * registry.add calls: the template argument picks the C++ class, the string is the name it is
 * registered under, and here both are spelled alike. No call uses the result of another, so the
 * groups serve the reader. A new class needs its include above, since the template is given the
 * type itself, and its own line below.
 */
#include "mechanics/MechanicsTypes.h"

#include "mechanics/PathEnd.h"
#include "mechanics/climbing/RopeBuilder.h"
#include "mechanics/climbing/drabina.h"
#include "mechanics/climbing/groundTouch.h"
#include "mechanics/climbing/lina.h"
#include "mechanics/climbing/obszarSkakaniaPoScianach.h"
#include "mechanics/climbing/ropeSegment.h"
#include "mechanics/climbing/wall.h"
#include "mechanics/climbing/wallTouch.h"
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
#include "mechanics/hazards/kolce_spadajace.h"
#include "mechanics/hazards/kolce_spadajace_7.h"
#include "mechanics/hazards/laser.h"
#include "mechanics/hazards/saw.h"
#include "mechanics/hazards/zgniatacz.h"
#include "mechanics/hazards/zgniatacz_teren.h"
#include "mechanics/hazards/zgniot_dzwiek.h"
#include "mechanics/platforms/bounce_platform.h"
#include "mechanics/platforms/boxpull.h"
#include "mechanics/platforms/destrukcyjnaPlatforma.h"
#include "mechanics/platforms/destrukcyjnyBlok.h"
#include "mechanics/platforms/klocowy_blok.h"
#include "mechanics/platforms/platforma_ruchoma.h"
#include "mechanics/swimming/HeroWaterArea.h"
#include "mechanics/swimming/PoolFill.h"
#include "mechanics/swimming/babelki.h"
#include "mechanics/swimming/woda.h"
#include "mechanics/swimming/woda_progressbar.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void registerMechanicsTypes(ComponentRegistry& registry) {
    // Doors, switches, teleports and hidden rooms.
    registry.add<DoorLock>("DoorLock");
    // The string is the name used by scene files. If the C++ class is renamed, the string has to
    // stay, or scenes that say "drzwi" no longer match an entry.
    registry.add<drzwi>("drzwi");
    registry.add<przycisk>("przycisk");
    registry.add<teleport2>("teleport2");
    registry.add<ukrytePomieszczenie>("ukrytePomieszczenie");
    // Small effects.
    registry.add<lampka>("lampka");
    registry.add<circle>("circle");
    registry.add<kolo>("kolo");
    registry.add<obrocswiat>("obrocswiat");
    // zarzadca::start() also reaches this class directly, setting the bar to 0 through a call on
    // the class rather than through a scene reference.
    registry.add<swiatloBar>("swiatloBar");
    registry.add<blur>("blur");
    // Hazards.
    registry.add<kolce_spadajace>("kolce_spadajace");
    // A separate class from kolce_spadajace, with its own header and entry; the suffix is part of
    // the name, so neither entry stands in for the other.
    registry.add<kolce_spadajace_7>("kolce_spadajace_7");
    registry.add<saw>("saw");
    registry.add<zgniatacz>("zgniatacz");
    registry.add<zgniatacz_teren>("zgniatacz_teren");
    registry.add<zgniot_dzwiek>("zgniot_dzwiek");
    registry.add<laser>("laser");
    // Breakable and moving platforms.
    registry.add<destrukcyjnaPlatforma>("destrukcyjnaPlatforma");
    registry.add<destrukcyjnyBlok>("destrukcyjnyBlok");
    registry.add<platforma_ruchoma>("platforma_ruchoma");
    registry.add<klocowy_blok>("klocowy_blok");
    registry.add<bounce_platform>("bounce_platform");
    registry.add<boxpull>("boxpull");
    // The far end of a path drawn in the level editor.
    registry.add<PathEnd>("PathEnd");

    // Ladders, ropes and wall contacts.
    registry.add<drabina>("drabina");
    registry.add<lina>("lina");
    registry.add<ropeSegment>("ropeSegment");
    registry.add<RopeBuilder>("RopeBuilder");
    registry.add<wall>("wall");
    registry.add<wallTouch>("wallTouch");
    registry.add<obszarSkakaniaPoScianach>("obszarSkakaniaPoScianach");
    registry.add<groundTouch>("groundTouch");
    // The swimming zone and its air bar.
    registry.add<woda>("woda");
    // These classes come from mechanics/swimming; those of the water subsystem go through
    // registerWaterTypes() instead, so a new class belongs in the list of its own folder.
    registry.add<woda_progressbar>("woda_progressbar");
    registry.add<babelki>("babelki");
    registry.add<HeroWaterArea>("HeroWaterArea");
    registry.add<PoolFill>("PoolFill");
}

}  // namespace deeplight
