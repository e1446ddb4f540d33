#pragma once
// The key card: anything touching it swaps it for the blue card indicator.
// Nothing is stored; the card is the level's only.
#include "platform/ComponentDecl.h"

namespace deeplight {

class karta : public Component {
public:
    ObjectRef kartaNiebieska;  ///< the blue card indicator that replaces the card

    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<karta>& t);
};

}  // namespace deeplight
