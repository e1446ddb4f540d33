#pragma once
// The ending scenes' credits: a caption, then the black credits screen, then
// back to the loading scene before the main menu. It cannot be skipped.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class koncowka : public Component {
public:
    /// Real-time seconds before the first caption.
    static constexpr double kCaptionDelaySec = 3.0;
    /// Real-time seconds from the caption to the credits.
    static constexpr double kCreditsDelaySec = 3.0;
    /// Real-time seconds the credits run.
    static constexpr double kCreditsSec = 23.0;

    ObjectRef napis;          ///< first caption of the ending
    ObjectRef czarny;         ///< black background of the credits
    ObjectRef napisyKoncowe;  ///< the end credits

    void start() override;
    static void describe(TypeBuilder<koncowka>& t);

private:
    Sequence play();
};

}  // namespace deeplight
