#pragma once
// Writes "gracz" to the debug log when the heroine enters its trigger.
#include "platform/ComponentDecl.h"

namespace deeplight {

class teststop : public Component {
public:
    void onTriggerEnter(const Contact& contact) override;
};

}  // namespace deeplight
