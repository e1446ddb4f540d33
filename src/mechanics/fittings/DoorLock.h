#pragma once
// The battery lock of the level exit. The heroine walking into it with the
// three battery icons of the display lit opens the exit ("OpenDoor"); with
// fewer it shows the missing-batteries caption. Stepping away hides both
// captions. The opened lock stays open, and walking in again repeats the
// opening (which changes nothing more).
#include "platform/Assets.h"
#include "platform/ComponentDecl.h"

namespace deeplight {

class DoorLock : public Component {
public:
    /// Tag of what opens the lock.
    static constexpr const char* kOpenerTag = "Player";
    /// Operation the exit door runs when the lock opens.
    static constexpr const char* kOpenOperation = "OpenDoor";

    ObjectRef door;                     ///< the exit; asked to run "OpenDoor"
    ObjectRef napisExit;                ///< caption shown while she stands at the opened lock
    SpriteId unlocked;                  ///< the lock's picture once opened
    ObjectRef bater1;                   ///< battery icon 1 of the display
    ObjectRef bater2;                   ///< battery icon 2
    ObjectRef bater3;                   ///< battery icon 3
    ObjectRef nieMaBateriiTekst;        ///< caption telling that batteries are missing
    ObjectRef przyciskSwiatlo;          ///< the lock's light, shown once opened
    ObjectRef przyciskSwiatloCzerwone;  ///< the lock's red light, hidden once opened

    /// All three icons lit.
    bool allBatteriesShown() const;

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;
    static void describe(TypeBuilder<DoorLock>& t);

private:
    void open();
};

}  // namespace deeplight
