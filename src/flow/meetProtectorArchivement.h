#pragma once
// The achievement of meeting the guardian: a marker without behaviour.
#include "platform/ComponentRegistry.h"

namespace deeplight {

class meetProtectorArchivement : public Component {
public:
    static void describe(TypeBuilder<meetProtectorArchivement>& t);
};

}  // namespace deeplight
