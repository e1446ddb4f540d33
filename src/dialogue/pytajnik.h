#pragma once
// A question mark shown while anything stands in the area.
#include "platform/ComponentDecl.h"

namespace deeplight {

class pytajnik : public Component {
public:
    ObjectRef pytajni;  ///< the mark

    /// Every physics step with something inside shows the mark.
    void onTriggerStay(const Contact& contact) override;
    /// Anything leaving hides it.
    void onTriggerExit(const Contact& contact) override;
    static void describe(TypeBuilder<pytajnik>& t);
};

}  // namespace deeplight
