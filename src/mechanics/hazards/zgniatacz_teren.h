#pragma once
// The crusher's arming area: the heroine entering it switches the crusher
// on; anything leaving it switches the crusher off, even while she is
// still inside.
#include "platform/ComponentDecl.h"

namespace deeplight {

struct Contact;

class zgniatacz_teren : public Component {
public:
    ObjectRef zgniatacz;  ///< the crusher object switched on and off

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;
    static void describe(TypeBuilder<zgniatacz_teren>& t);
};

}  // namespace deeplight
