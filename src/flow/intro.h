#pragma once
// The scene that opens the game. It gives a fresh installation its language
// (English), plays for 7.5 s and leads to the loading scene before the main
// menu; Space skips it.
#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class intro : public Component {
public:
    /// Real-time seconds before `cos` appears.
    static constexpr double kFirstPartSec = 5.0;
    /// Real-time seconds `cos` is shown before the menu's loading scene opens.
    static constexpr double kLastPartSec = 2.5;
    /// Language given to a store that has none: English.
    static constexpr int kDefaultLanguage = 1;

    ObjectRef cos;  ///< shown for the last 2.5 s of the intro

    void start() override;
    /// Space opens the menu's loading scene at once.
    void frame() override;
    static void describe(TypeBuilder<intro>& t);

private:
    Sequence play();
};

}  // namespace deeplight
