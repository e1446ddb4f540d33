#pragma once
// Writes a text of the PO files into the UI text element of its object,
// in the stored language, each time the object is enabled: terminals, notes
// and captions placed in levels name their text by its id. Put it before a
// `textAnimacja` on the same object, which then types the text out.
#include <string>

#include "platform/ComponentDecl.h"

namespace deeplight {

class LocalizedText : public Component {
public:
    std::string message;  ///< the text's id ("level/terminal.level1")

    /// A language outside 1 … 9, or an id without a text, leaves the element as it is.
    void onEnable() override;
    static void describe(TypeBuilder<LocalizedText>& t);
};

}  // namespace deeplight
