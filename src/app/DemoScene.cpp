/*
 * Builds the demo scene in code and registers it with the engine under the name "demo". The
 * builder makes the world first and then the interface, both through small helpers that create an
 * object or component, fill it in and return a reference for further changes. The interface is
 * wired by pointers: the buttons aim at a menu object, and the effects component on that object
 * drives the overlay, the bar and the dial. The scripted keys at the end are timed for the
 * positions set here and the heroine's speeds, so changing either can spoil the self-played run.
 */
#include "app/DemoScene.h"

#include <array>
#include <string>

#include "app/DemoComponents.h"
#include "app/LanguageSamples.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/FullScreenOverlay.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace deeplight {
namespace {

// The world is drawn 64 picture pixels to the metre: a tile of the atlas is one metre.
constexpr float kPixelsPerUnit = 64.0f;
// Half of 1080 lines at 64 a metre is 8.4375 m, so the camera sees 16.875 m from top to bottom and
// the floor's top at -5 lies well inside the picture.
constexpr float kCameraHalfHeight = 1080.0f / 2.0f / kPixelsPerUnit;
constexpr float kFloorTop = -5.0f;
constexpr int kFloorHalfWidth = 16;
constexpr int kFloorRows = 4;
constexpr Vec2 kPlatformAt{-1.0f, -1.5f};
constexpr int kPlatformTiles = 4;
// Read with the same index as kLanguageSamples in buildInterface(), so both must keep the same
// language order.
constexpr FontFace kLineFaces[9] = {FontFace::Latin, FontFace::Latin, FontFace::Latin, FontFace::Latin, FontFace::Latin,
                                    FontFace::Latin, FontFace::Chinese, FontFace::Japanese, FontFace::Korean};

// Returns the component so that a caller can override a default, as the heroine does with
// pixelsPerUnit.
SpriteRenderer& addSprite(SceneObject& o, const char* sprite, const char* layer = "Default", int order = 0) {
    auto& s = o.addComponent<SpriteRenderer>();
    s.sprite = SpriteId{sprite};
    s.pixelsPerUnit = kPixelsPerUnit;
    s.sortingLayer = layer;
    s.sortingOrder = order;
    return s;
}

// The position is local: relative to the parent when there is one, as for the floor's tiles and
// the platform's planks.
SceneObject& at(Scene& scene, const std::string& name, Vec3 position, SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(position);
    return o;
}

void buildWorld(Scene& scene) {
    SceneObject& cam = at(scene, "Main Camera", {0.0f, 0.0f, -10.0f});
    cam.setTag(Camera::kMainCameraTag);
    auto& camera = cam.addComponent<Camera>();
    camera.orthographicSize = kCameraHalfHeight;
    camera.backgroundColor = {0.08f, 0.1f, 0.16f, 1.0f};

    SceneObject& floor = at(scene, "Floor", {0.0f, kFloorTop, 0.0f});
    // The box is 32 by 8 m and is shifted down by 4, so its upper edge lies exactly at kFloorTop.
    // It reaches 8 m down, twice as deep as the tiles drawn over it.
    floor.addComponent<BoxCollider>().setSize({2.0f * kFloorHalfWidth, 2.0f * kFloorRows});
    floor.getComponent<BoxCollider>()->setOffset({0.0f, -static_cast<float>(kFloorRows)});
    // The half metre shifts put tile centres at x from -15.5 to 15.5 and y from -0.5 down to -3.5,
    // so the tiles meet without gaps and the top row ends at the floor's surface.
    for (int row = 0; row < kFloorRows; ++row)
        for (int x = -kFloorHalfWidth; x < kFloorHalfWidth; ++x)
            addSprite(at(scene, "Tile", {x + 0.5f, -0.5f - row, 0.0f}, &floor), row == 0 ? "tiles/ground" : "tiles/wall",
                      "Background");

    SceneObject& platform = at(scene, "Platform", {kPlatformAt.x, kPlatformAt.y, 0.0f});
    platform.addComponent<BoxCollider>().setSize({static_cast<float>(kPlatformTiles), 0.4f});
    // Plank centres fall at -1.5, -0.5, 0.5 and 1.5, which centres the row on the platform's
    // collider.
    for (int i = 0; i < kPlatformTiles; ++i)
        addSprite(at(scene, "Plank", {i - kPlatformTiles / 2.0f + 0.5f, 0.0f, 0.0f}, &platform), "tiles/platform",
                  "Background", 1);

    // The batteries hang 1 m above the platform's centre line at x = -2, -1 and 0. Their periods
    // of 1.2, 1.5 and 1.8 s make them bob out of step.
    for (int i = 0; i < 3; ++i) {
        SceneObject& battery = at(scene, "Battery", {kPlatformAt.x - 1.0f + i, kPlatformAt.y + 1.0f, 0.0f});
        addSprite(battery, "battery", "Default", 1);
        battery.addComponent<DemoBob>().periodSec = 1.2f + 0.3f * i;
    }
    // The crates start in the air at heights 2, 3.6 and 5.2, tilted by 0, 15 and 30 degrees, so
    // they land one after another and tumble.
    for (int i = 0; i < 3; ++i) {
        SceneObject& crate = at(scene, "Crate", {-10.0f + 1.5f * i, 2.0f + 1.6f * i, 0.0f});
        crate.transform().setLocalEulerDegrees({0.0f, 0.0f, 15.0f * i});
        addSprite(crate, "crate");
        crate.addComponent<PhysicsBody>().setMass(2.0f);
        crate.addComponent<BoxCollider>();
    }

    // Her centre is 1 m above the floor and her collider reaches 0.95 m down, so she starts 5 cm
    // clear of the ground instead of inside it.
    SceneObject& heroine = at(scene, "Player", {-6.0f, kFloorTop + 1.0f, 0.0f});
    heroine.setTag("Player");
    // Her frames are drawn at 160 pixels a metre in the levels; the demo's heroine is a little taller.
    addSprite(heroine, "kira/idle", "Default", 5).pixelsPerUnit = 128.0f;
    auto& body = heroine.addComponent<PhysicsBody>();
    // Keeps collisions from tipping her over; DemoHeroine turns her only about the vertical axis.
    body.setFixedRotation(true);
    body.setMass(55.0f);
    heroine.addComponent<BoxCollider>().setSize({0.8f, 1.9f});
    // DemoHeroine looks up the body and the sprite in start(), so both have to be on this object
    // by then.
    heroine.addComponent<DemoHeroine>();

    // The origin is the still surface: the default depth of 2.6 m puts the bottom on the floor,
    // and the default width of 8 m spans x from 6 to 14.
    SceneObject& water = at(scene, "Water", {6.0f, kFloorTop + 2.6f, -0.5f});
    auto& mesh = water.addComponent<MeshRenderer>();
    mesh.sortingLayer = "Foreground";
    water.addComponent<DemoWater>();
}

UIRect& place(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    auto& r = o.addComponent<UIRect>();
    r.place(anchor, position, size);
    r.pivot = pivot;
    return r;
}

UIText& addText(Scene& scene, SceneObject& parent, const std::string& text, float size, Vec2 position, FontFace face) {
    SceneObject& o = scene.createObject("Text", &parent);
    // Anchor and pivot are both the parent's top left corner, so lines further down have a more
    // negative y. The box is 1.4 times the font size, 44.8 for size 32, which fits the 52 between
    // the sample lines.
    place(o, {0.0f, 1.0f}, position, {1100.0f, size * 1.4f}, {0.0f, 1.0f});
    auto& t = o.addComponent<UIText>();
    t.text = text;
    t.fontSize = size;
    t.face = face;
    t.alignment = TextAlignment::MiddleLeft;
    return t;
}

SceneObject& addButton(Scene& scene, SceneObject& canvas, SceneObject& menu, const char* label, const char* operation,
                       float x, int order) {
    SceneObject& b = scene.createObject(std::string("Button ") + label, &canvas);
    // Hung from the middle of the canvas's lower edge. With x at -200 and 200, two buttons 360
    // wide leave a gap of 40 between them.
    place(b, {0.5f, 0.0f}, {x, 70.0f}, {360.0f, 84.0f}, {0.5f, 0.0f});
    auto& image = b.addComponent<UIImage>();
    image.sprite = SpriteId{"ui_panel"};
    auto& button = b.addComponent<UIButton>();
    button.target = &menu;
    // Must match a name that DemoMenu::describe() declares, because the button holds only the
    // string.
    button.operation = operation;
    button.selectionOrder = order;
    SceneObject& text = scene.createObject("Label", &b);
    auto& t = text.addComponent<UIText>();
    t.text = label;
    t.fontSize = 34.0f;
    t.alignment = TextAlignment::MiddleCenter;
    return b;
}

void buildInterface(Scene& scene) {
    SceneObject& canvasObject = scene.createObject("Canvas");
    auto& canvas = canvasObject.addComponent<Canvas>();

    SceneObject& panel = scene.createObject("Panel", &canvasObject);
    place(panel, {0.0f, 1.0f}, {30.0f, -30.0f}, {1180.0f, 560.0f}, {0.0f, 1.0f});
    panel.addComponent<UIImage>().sprite = SpriteId{"ui_panel"};
    addText(scene, panel, "Deeplight - the front end's demo", 44.0f, {30.0f, -14.0f}, FontFace::Latin);
    // The lines start at -78 and go down by 52 to -494; the last box ends at -538.8, still inside
    // the panel's height of 560.
    for (int i = 0; i < 9; ++i)
        addText(scene, panel, std::string(kLanguageSamples[i]), 32.0f, {30.0f, -78.0f - 52.0f * i}, kLineFaces[i]);

    SceneObject& barBack = scene.createObject("Bar back", &canvasObject);
    place(barBack, {1.0f, 1.0f}, {-180.0f, -40.0f}, {420.0f, 36.0f}, {1.0f, 1.0f});  // clear of the touch pause button
    barBack.addComponent<UIImage>().color = {0.1f, 0.1f, 0.1f, 0.7f};
    SceneObject& bar = scene.createObject("Bar", &barBack);
    auto& barImage = bar.addComponent<UIImage>();
    barImage.sprite = SpriteId{"ui_white"};
    barImage.color = {0.95f, 0.8f, 0.2f, 1.0f};
    barImage.fillMethod = FillMethod::Horizontal;
    SceneObject& dial = scene.createObject("Dial", &canvasObject);
    place(dial, {1.0f, 1.0f}, {-180.0f, -100.0f}, {120.0f, 120.0f}, {1.0f, 1.0f});
    auto& dialImage = dial.addComponent<UIImage>();
    dialImage.color = {0.3f, 0.9f, 0.5f, 0.9f};
    dialImage.fillMethod = FillMethod::Radial;

    // Lies outside the canvas because it has no picture of its own, only the components that the
    // buttons and the effects need.
    SceneObject& menu = scene.createObject("Menu");
    menu.addComponent<DemoMenu>();
    SceneObject& first = addButton(scene, canvasObject, menu, "Full screen", "ToggleFullscreen", -200.0f, 0);
    addButton(scene, canvasObject, menu, "Community", "OpenCommunity", 200.0f, 1);
    canvas.firstSelected = &first;

    SceneObject& fadeCanvas = scene.createObject("Fade");
    auto& fade = fadeCanvas.addComponent<FullScreenOverlay>();
    // Starts opaque so that the scene does not show before DemoScreenEffects sets the first
    // opacity of the fade.
    fade.opacity = 1.0f;
    fade.sortingOrder = 100;
    auto& effects = menu.addComponent<DemoScreenEffects>();
    // These references are how the effects find their targets; one left empty is skipped in
    // frame().
    effects.overlay = &fadeCanvas;
    effects.bar = &bar;
    effects.dial = &dial;
}

/// Right, a jump onto the platform, left along it and down, a dash, a jump.
constexpr KeyHold kAutoplay[] = {
    {KeyCode::RightArrow, 0.5, 2.2},
    {KeyCode::Space, 1.3, 1.45},
    {KeyCode::LeftArrow, 2.8, 5.2},
    {KeyCode::X, 4.2, 4.3},
    {KeyCode::Space, 5.6, 5.75},
    {KeyCode::RightArrow, 6.0, 7.5},
};

}  // namespace

void registerDemoTypes(ComponentRegistry& registry) {
    registry.add<DemoHeroine>("DemoHeroine");
    registry.add<DemoBob>("DemoBob");
    registry.add<DemoWater>("DemoWater");
    registry.add<DemoScreenEffects>("DemoScreenEffects");
    registry.add<DemoMenu>("DemoMenu");
}

void registerDemoScene(Engine& engine) {
    // The builder captures nothing, so it does not depend on the lifetime of anything here. It
    // leaves the error text alone and returns true, since it reads no files that could be missing.
    engine.scenes().registerScene("demo", [](Scene& scene, std::string&) {
        buildWorld(scene);
        buildInterface(scene);
        return true;
    });
}

// The span views a constant array that lives as long as the program, so callers may keep it. Holds
// may overlap: Space from 1.3 to 1.45 falls within the right arrow's 0.5 to 2.2, which makes the
// jump a running one.
std::span<const KeyHold> demoAutoplayScript() { return kAutoplay; }

}  // namespace deeplight
