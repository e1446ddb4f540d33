#pragma once
// A text element of the UI: the string, its size, colour and alignment in
// its layout box, and which face of the font family to draw it with.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ComponentDecl.h"
#include "platform/render/EnumNames.h"

namespace deeplight {

/// Where the text sits in its box.
enum class TextAlignment : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight,
};
template <>
struct EnumNames<TextAlignment> {
    static constexpr std::array<std::string_view, 9> kNames = {
        "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};

/// The face of the font family: one family covers Latin, Cyrillic and the
/// CJK scripts, but Japanese, Korean and Chinese each want their own face.
enum class FontFace : std::uint8_t {
    Auto,       ///< follows the chosen language (the "language" preference)
    Latin,      ///< Latin and Cyrillic
    Japanese,
    Korean,
    Chinese,    ///< simplified Chinese
};
template <>
struct EnumNames<FontFace> {
    static constexpr std::array<std::string_view, 5> kNames = {"Auto", "Latin", "Japanese", "Korean", "Chinese"};
};

class UIText : public Component {
public:
    std::string text;                                      ///< what is shown; "\n" breaks lines
    float fontSize = 36.0f;                                ///< glyph height in reference pixels
    Color color{1.0f, 1.0f, 1.0f, 1.0f};                   ///< colour and opacity of the glyphs
    TextAlignment alignment = TextAlignment::UpperLeft;    ///< place in the layout box
    FontFace face = FontFace::Auto;                        ///< face of the font family
    bool wrap = true;                                      ///< break lines at the box's width
    /// How many characters (code points) show, -1 all. The whole text is laid
    /// out, so a text typed out this way keeps its words on their lines.
    int visibleCharacters = -1;

    /// Replaces the text (also as the operation "SetText" for buttons and animation events).
    void setText(const std::string& value);

    /// How many times a text has been replaced by another, in every UIText of
    /// the process: a new line of a conversation or a panel's figures are
    /// shown, which the steady-frame checks count as events, not play.
    static std::uint64_t replacements();

    static void describe(TypeBuilder<UIText>& t);
};

}  // namespace deeplight
