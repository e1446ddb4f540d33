#pragma once
// Activated at the end of level 30: the game goes on at level 31.
#include "platform/ComponentDecl.h"

namespace deeplight {

class wyjscieZ30levelu : public Component {
public:
    /// Level stored when level 30 is left.
    static constexpr int kNextLevel = 31;

    /// Writes "lewel" 31 without a flush (it becomes durable with the next
    /// flush or the orderly end) and opens the universal loading scene.
    void start() override;
};

}  // namespace deeplight
