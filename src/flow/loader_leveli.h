#pragma once
// The universal loading scene before every level: it turns the stored level
// number into the level's scene and opens it after a fixed wait.
#include <string>

#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class loader_leveli : public Component {
public:
    /// Real-time seconds the loading scene is shown, even when the target is known at once.
    static constexpr double kWaitSec = 4.0;

    /// Scene opened after the wait: chosen from "lewel" when the component
    /// starts; a number outside 0 … 100, or a level the game does not have,
    /// keeps the scene's value.
    std::string nazwaSceny;

    void start() override;
    static void describe(TypeBuilder<loader_leveli>& t);

private:
    Sequence openAfterWait();
};

}  // namespace deeplight
