#pragma once
// A prologue hint shown while something stands in the trigger area.
#include "platform/ComponentDecl.h"

namespace deeplight {

class prolog_2 : public Component {
public:
    ObjectRef text;  ///< the hint caption

    /// Any collider entering shows the hint.
    void onTriggerEnter(const Contact& contact) override;
    /// Any collider leaving hides it.
    void onTriggerExit(const Contact& contact) override;
    static void describe(TypeBuilder<prolog_2>& t);
};

}  // namespace deeplight
