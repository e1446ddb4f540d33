#pragma once
// One line of a conversation as the dialogue box shows it.
#include <functional>
#include <string>

#include "dialogue/DialogueSelection.h"

namespace deeplight {

struct DialogueLine {
    std::string text;                ///< the line, with inline commands ("/emote:Sad/...")
    std::string speaker;             ///< portrait set to show ("Kira", "Protektor", "Mother"); empty: keep the current one
    std::function<void()> callback;  ///< run once when the line closes; may be empty
    bool skippable = true;           ///< advancing while it types completes it at once
    DialogueSelection selection;     ///< choices shown from the line's start; empty: advance closes the line
};

}  // namespace deeplight
