#pragma once
// The level-number caption shown when a level opens: the localized "Level "
// prefix and the stored level number, hidden 2 s of real time later.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class UIText;

class levelNapis : public Component {
public:
    /// Real-time seconds the caption stays, counted from its first frame.
    static constexpr double kShownSec = 2.0;

    Ref<UIText> tekst;          ///< its own text element, taken when it starts
    float numerPoziomu = 0.0f;  ///< the level number shown ("lewel")
    float jezyk = 0.0f;         ///< the language number read from "language"

    /// Writes the caption; a language outside 1 … 9 keeps the scene's text.
    void start() override;
    /// Starts the real-time wait that hides the caption, once.
    void frame() override;
    static void describe(TypeBuilder<levelNapis>& t);

private:
    Sequence hideLater();
    bool hiding_ = false;
};

}  // namespace deeplight
