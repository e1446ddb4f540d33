#pragma once
// Types a caption out. Whenever its object is enabled it takes the text its
// UI text element holds, empties the element and types the text back one
// character at a time, pausing a little longer after commas and full stops.
// Every wait is game time, so a paused game halts the typing.
#include <string>

#include "platform/ComponentDecl.h"
#include "platform/Sequence.h"

namespace deeplight {

class UIText;

class textAnimacja : public Component {
public:
    Ref<UIText> text;                     ///< the element on the own object, taken on each enable
    float delayToStart = 0.0f;            ///< seconds between enabling and the first character
    float delayBetweenChars = 0.02f;      ///< the wait after each character; while typing, the wait in force
    float delayAfterPunctuation = 0.02f;  ///< the extra pause before, and the wait after, the character after "," or "."
    std::string story;                    ///< the text being typed
    float originDelayBetweenChars = 0.0f; ///< the base wait, copied from delayBetweenChars on each enable
    bool lastCharPunctuation = false;     ///< the character typed last was "," or "."
    char16_t charComma = u',';
    char16_t charPeriod = u'.';

    /// Types `textContent` instead, after `startDelaySec`: empties the element
    /// and stops the typing that is running.
    void ChangeText(const std::string& textContent, float startDelaySec);
    /// Starts typing `story`.
    void Start_PlayText();

    void onEnable() override;
    void onDisable() override;
    static void describe(TypeBuilder<textAnimacja>& t);

private:
    Sequence PlayText();
};

}  // namespace deeplight
