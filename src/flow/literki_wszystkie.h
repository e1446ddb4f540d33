#pragma once
// The collection display of the 21 letters: one icon per letter found,
// lit when it starts and every frame after, so a letter found in the same
// scene lights on the next frame. It never switches an icon off.
#include "platform/ComponentDecl.h"

namespace deeplight {

class literki_wszystkie : public Component {
public:
    ObjectRef lit1;   ///< icon of letter 1
    ObjectRef lit2;   ///< icon of letter 2
    ObjectRef lit3;   ///< icon of letter 3
    ObjectRef lit4;   ///< icon of letter 4
    ObjectRef lit5;   ///< icon of letter 5
    ObjectRef lit6;   ///< icon of letter 6
    ObjectRef lit7;   ///< icon of letter 7
    ObjectRef lit8;   ///< icon of letter 8
    ObjectRef lit9;   ///< icon of letter 9
    ObjectRef lit10;  ///< icon of letter 10
    ObjectRef lit11;  ///< icon of letter 11
    ObjectRef lit12;  ///< icon of letter 12
    ObjectRef lit13;  ///< icon of letter 13
    ObjectRef lit14;  ///< icon of letter 14
    ObjectRef lit15;  ///< icon of letter 15
    ObjectRef lit16;  ///< icon of letter 16
    ObjectRef lit17;  ///< icon of letter 17
    ObjectRef lit18;  ///< icon of letter 18
    ObjectRef lit19;  ///< icon of letter 19
    ObjectRef lit20;  ///< icon of letter 20
    ObjectRef lit21;  ///< icon of letter 21

    /// The icon of letter `number` (1 … 21), or nullptr outside.
    ObjectRef* icon(int number);

    void start() override { lightFound(); }
    void frame() override { lightFound(); }
    static void describe(TypeBuilder<literki_wszystkie>& t);

private:
    void lightFound();
};

}  // namespace deeplight
