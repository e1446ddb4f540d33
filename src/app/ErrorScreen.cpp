/*
 * Builds a small scene in code: a camera, a title, the scene manager's last error and a Quit
 * button. Registration gives the scene manager a builder function and names the scene as its last
 * resort. The builder reads the error when it runs, not when it is registered. The button reaches
 * ErrorScreenQuit through an operation name, and that component asks the system services to quit.
 */
#include "app/ErrorScreen.h"

#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace deeplight {
namespace {

constexpr Color kBackground{0.06f, 0.06f, 0.09f, 1.0f};
constexpr Color kButtonColor{0.25f, 0.28f, 0.36f, 1.0f};
constexpr Color kMessageColor{1.0f, 0.92f, 0.7f, 1.0f};
constexpr float kTitleSizePx = 56.0f;
constexpr float kMessageSizePx = 30.0f;
constexpr float kButtonLabelSizePx = 40.0f;
constexpr Vec2 kTextBoxPx{1600.0f, 520.0f};
constexpr Vec2 kButtonPx{360.0f, 96.0f};
/// A loader's message names a file, an object, a component and a field; far
/// longer is a message about garbage, and the screen shows its start.
constexpr std::size_t kMaxShownChars = 900;

// Hangs a text box from the top centre of its parent: the pivot is the middle of the box's top
// edge, so a negative y in the offset moves the box down. The title box, 56 * 1.5 = 84 pixels
// tall, spans -170 to -254 and so ends above the message at -290. The returned reference lets the
// caller adjust the text, as the message does with its colour.
UIText& addText(Scene& scene, SceneObject& parent, const char* name, std::string text, float size, Vec2 at,
                Vec2 box) {
    SceneObject& o = scene.createObject(name, &parent);
    auto& rect = o.addComponent<UIRect>();
    rect.place({0.5f, 1.0f}, at, box);
    rect.pivot = {0.5f, 1.0f};
    auto& t = o.addComponent<UIText>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = TextAlignment::UpperCenter;
    return t;
}

// An empty message gets a general sentence so the screen still says something. A text of 900 stays
// whole, while one of 1000 becomes its first 900 plus three dots.
std::string shownMessage(const std::string& message) {
    if (message.empty()) return "The game's content could not be loaded.";
    return message.size() <= kMaxShownChars ? message : message.substr(0, kMaxShownChars) + "...";
}

bool buildErrorScreen(Scene& scene) {
    SceneObject& cam = scene.createObject("Camera");
    cam.setTag(Camera::kMainCameraTag);
    cam.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    cam.addComponent<Camera>().backgroundColor = kBackground;

    SceneObject& canvasObject = scene.createObject("Canvas");
    auto& canvas = canvasObject.addComponent<Canvas>();
    addText(scene, canvasObject, "Title", "Deeplight cannot show its menu", kTitleSizePx, {0.0f, -170.0f},
            {kTextBoxPx.x, kTitleSizePx * 1.5f});
    addText(scene, canvasObject, "Message", shownMessage(scene.engine().scenes().lastError()), kMessageSizePx,
            {0.0f, -290.0f}, kTextBoxPx)
        .color = kMessageColor;

    SceneObject& button = scene.createObject("Quit", &canvasObject);
    auto& rect = button.addComponent<UIRect>();
    rect.place({0.5f, 0.0f}, {0.0f, 160.0f}, kButtonPx);
    rect.pivot = {0.5f, 0.0f};
    button.addComponent<UIImage>().color = kButtonColor;  // a colour, no picture: nothing to load
    button.addComponent<ErrorScreenQuit>();
    auto& quit = button.addComponent<UIButton>();
    quit.target = &button;
    // This string must match the operation name given in describe, and the target must be the
    // object that holds ErrorScreenQuit.
    quit.operation = "Quit";
    SceneObject& label = scene.createObject("Label", &button);
    auto& labelText = label.addComponent<UIText>();
    labelText.text = "Quit";
    labelText.fontSize = kButtonLabelSizePx;
    labelText.alignment = TextAlignment::MiddleCenter;
    canvas.firstSelected = &button;
    return true;
}

}  // namespace

void ErrorScreenQuit::Quit() { engine().system().quit(); }

void ErrorScreenQuit::describe(TypeBuilder<ErrorScreenQuit>& t) { t.operation("Quit", &ErrorScreenQuit::Quit); }

void registerErrorScreenTypes(ComponentRegistry& registry) { registry.add<ErrorScreenQuit>("ErrorScreenQuit"); }

void registerErrorScreen(Engine& engine) {
    // The builder has no failing path, so the loader's error string is left unused.
    engine.scenes().registerScene(kErrorScreenScene, [](Scene& scene, std::string&) { return buildErrorScreen(scene); });
    engine.scenes().setLastResortScene(kErrorScreenScene);
}

}  // namespace deeplight
