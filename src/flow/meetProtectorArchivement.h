#pragma once
// The achievement of meeting the guardian: a marker without behaviour.
#include "platform/ComponentDecl.h"

namespace deeplight {

class meetProtectorArchivement : public Component {
public:
    static void describe(TypeBuilder<meetProtectorArchivement>& t);
};

}  // namespace deeplight
