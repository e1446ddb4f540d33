#pragma once
// Shows, in any scene, the one of nine variants of a text or picture that
// matches the chosen language. It reads the language every frame, so a
// language button switches every variant from the next frame on.
#include <array>

#include "flow/Localization.h"
#include "platform/ComponentDecl.h"

namespace deeplight {

class language : public Component {
public:
    ObjectRef langen;   ///< variant for language 1, English
    ObjectRef langpl;   ///< 2, Polish
    ObjectRef langRU;   ///< 3, Russian
    ObjectRef langPOR;  ///< 4, Portuguese
    ObjectRef langFR;   ///< 5, French
    ObjectRef langIT;   ///< 6, Italian
    ObjectRef langCHN;  ///< 7, Chinese
    ObjectRef langJP;   ///< 8, Japanese
    ObjectRef langKOR;  ///< 9, Korean

    /// For "language" in 1 … 9 shows its variant and hides the other eight;
    /// any other value leaves all nine as they are.
    void frame() override;
    static void describe(TypeBuilder<language>& t);

private:
    std::array<const ObjectRef*, kLanguageCount> variants() const;
};

}  // namespace deeplight
