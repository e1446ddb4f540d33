#pragma once
// Menu pieces made in code, in the main menu's own style (the dark blue
// buttons, 38-pixel white text): the option pages and the level's timer are
// tables of rows, and writing each row's nine texts into a scene file would
// bury the rows. Texts come from the PO files by id (docs/texts.md).
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/OpArg.h"
#include "platform/ui/UIText.h"

namespace deeplight {

class Engine;
class SceneObject;
class UIButton;

namespace codeui {
inline constexpr Color kButtonColor{0.16f, 0.22f, 0.32f, 0.92f};  ///< the menu's buttons
inline constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kNoteColor{0.85f, 0.85f, 0.7f, 1.0f};      ///< remarks under a page
inline constexpr float kFontPx = 38.0f;                           ///< the menu's text size
inline constexpr float kRowHeightPx = 84.0f;                      ///< the menu's button height
inline constexpr const char* kButtonSprite = "ui_white";
}  // namespace codeui

/// A new child that fills its parent (a page, a canvas's layer).
SceneObject& addFillObject(SceneObject& parent, std::string name);
/// A text box anchored at `anchor` of the parent, its centre at `at` from there.
UIText& addText(SceneObject& parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size, TextAlignment alignment,
                float fontPx = codeui::kFontPx);
/// A button calling `operation(argument)` on `target`, with a centred label;
/// `label` receives the label's text element. With `look`, the button takes
/// that button's picture and tints (copyButtonLook).
UIButton& addButton(SceneObject& parent, std::string name, Vec2 at, Vec2 size, SceneObject& target,
                    std::string operation, OpArg argument, UIText** label = nullptr, const SceneObject* look = nullptr);
/// Gives `button` the image and button look of `look` (a button of the scene):
/// every field of its UIImage and every field of its UIButton but what the
/// button does (target, component, operation, argument, order, interactable).
/// So the pages made in code dress like the scene's own buttons, whatever
/// pictures the menu's buttons have.
void copyButtonLook(const SceneObject& look, SceneObject& button);
/// copyButtonLook on every button at or under `root`.
void copyButtonLookUnder(const SceneObject& look, SceneObject& root);
/// The text of `id` in `language` from the PO files of the engine's content;
/// English when the language has none, the id itself without any.
std::string localText(const Engine& engine, int language, std::string_view id);

}  // namespace deeplight
