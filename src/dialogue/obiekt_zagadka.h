#pragma once
// A hint shown while anything is in the area.
#include "platform/ComponentDecl.h"

namespace deeplight {

class obiekt_zagadka : public Component {
public:
    ObjectRef tekst;  ///< the hint text

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;
    static void describe(TypeBuilder<obiekt_zagadka>& t);
};

}  // namespace deeplight
