#pragma once
// A lamp that anything entering its area switches on, for good.
#include "platform/ComponentDecl.h"

namespace deeplight {

class lampka : public Component {
public:
    ObjectRef swiatelko;  ///< the light that switches on

    void onTriggerEnter(const Contact& contact) override;
    static void describe(TypeBuilder<lampka>& t);
};

}  // namespace deeplight
