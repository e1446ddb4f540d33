// The drawing models as the front end walks them: order, culling and what
// is left out.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/FullScreenOverlay.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

// Checks what DrawList::collect gathers from a scene and in which order, then Camera's conversions
// and MeshRenderer's validity rules. The list tests build objects, run collect() for a 1920x1080
// screen and compare the result. Plain renderers are compared by name, while canvases and overlays
// are read from list.screen, whose canvas entries point to runs of list.uiItems. The last three
// tests work on the components directly and do not use the list.
class RenderDrawListTest : public test::SceneFixture {
protected:
    // Layer, order and z are the whole sort key here, so a test can vary one and hold the others.
    // The component is returned so that the caller can disable it or reach its object.
    SpriteRenderer& sprite(const char* name, const char* layer, int order, float z) {
        SceneObject& o = make(name);
        o.transform().setPosition({0, 0, z});
        auto& s = o.addComponent<SpriteRenderer>();
        s.sortingLayer = layer;
        s.sortingOrder = order;
        return s;
    }
    std::vector<std::string> rendererNames() const {
        std::vector<std::string> out;
        // One name per renderer, not per object: an object with two renderers shows up twice.
        for (Renderer* r : list.renderers) out.push_back(r->object().name());
        return out;
    }
    // The position in this list is the rank of a layer, so Background is drawn before Default and
    // Default before Foreground.
    SortingLayers layers{{"Background", "Default", "Foreground"}};
    DrawList list;
};

TEST_F(RenderDrawListTest, RenderersSortByLayerThenOrderThenDistance) {
    // Order -5 still ends up last, because the layer is compared before the order; "back" comes
    // first in spite of its order 9 for the same reason.
    sprite("front", "Foreground", -5, 0);
    sprite("near", "Default", 0, -1);
    // The larger z goes first: 3 before -1. "higherOrder" has z 10 and would lead its layer by
    // distance, but its order 1 puts it after every order 0 entry.
    sprite("far", "Default", 0, 3);
    sprite("higherOrder", "Default", 1, 10);
    sprite("back", "Background", 9, 0);
    // A layer name missing from the list ranks as Default, so this one sorts by its z among the
    // Default entries.
    sprite("unknownBand", "Misspelt", 0, 0);
    sprite("meshToo", "Default", 0, 0).object().addComponent<MeshRenderer>();
    list.collect(engine(), {1920, 1080}, layers);
    EXPECT_EQ(rendererNames(), (std::vector<std::string>{"back", "far", "unknownBand", "meshToo", "meshToo", "near",
                                                         "higherOrder", "front"}));
}

TEST_F(RenderDrawListTest, InactiveDisabledAndRemovedAreLeftOutAndTheListKeepsNoStaleEntries) {
    sprite("shown", "Default", 0, 0);
    sprite("inactive", "Default", 0, 0).object().setActive(false);
    sprite("disabled", "Default", 0, 0).setEnabled(false);
    SpriteRenderer& removed = sprite("removed", "Default", 0, 0);
    // The first collect() runs before step(), so the object must already be left out while its
    // removal is still pending.
    scene().remove(removed.object());
    list.collect(engine(), {1920, 1080}, layers);
    EXPECT_EQ(rendererNames(), (std::vector<std::string>{"shown"})) << "an object being removed is not drawn";
    step();
    // The same list is filled a second time; if collect() appended instead of starting over,
    // "shown" would appear twice.
    list.collect(engine(), {1920, 1080}, layers);
    EXPECT_EQ(rendererNames(), (std::vector<std::string>{"shown"}));
}

TEST_F(RenderDrawListTest, PersistentObjectsAreDrawnToo) {
    SceneObject& kept = make("kept");
    kept.addComponent<SpriteRenderer>();
    engine().scenes().keepAcrossScenes(kept);
    sprite("local", "Default", 0, 0);
    list.collect(engine(), {1920, 1080}, layers);
    EXPECT_EQ(list.renderers.size(), 2u);
}

TEST_F(RenderDrawListTest, CanvasesAndOverlaysShareOneScreenOrder) {
    SceneObject& hud = make("hud");
    hud.addComponent<Canvas>().sortOrder = 0;
    SceneObject& icon = make("icon", &hud);
    icon.addComponent<UIImage>();
    icon.addComponent<UIText>().text = "3";
    SceneObject& pressedButton = make("button", &hud);
    pressedButton.addComponent<UIImage>();
    pressedButton.addComponent<UIButton>().interactable = false;
    SceneObject& hiddenIcon = make("hidden", &hud);
    hiddenIcon.addComponent<UIImage>();
    hiddenIcon.setActive(false);
    SceneObject& nested = make("nested", &hud);
    // Taken as a root, this canvas would add a fifth screen entry between menu (10) and fade
    // (100).
    nested.addComponent<Canvas>().sortOrder = 50;  // inside another canvas: part of it

    auto& fade = make("fade").addComponent<FullScreenOverlay>();
    fade.sortingOrder = 100;
    fade.opacity = 0.5f;
    auto& deathFlash = make("death").addComponent<FullScreenOverlay>();
    // Ties with the hud's 0. The hud was made earlier, so creation order alone would put this
    // overlay second.
    deathFlash.sortingOrder = 0;
    SceneObject& menu = make("menu");
    menu.addComponent<Canvas>().sortOrder = 10;

    list.collect(engine(), {1920, 1080}, layers);
    ASSERT_EQ(list.canvases.size(), 2u) << "a nested canvas is not a root";
    ASSERT_EQ(list.screen.size(), 4u);
    EXPECT_EQ(list.screen[0].overlay, &deathFlash) << "an overlay goes first on a tie";
    EXPECT_EQ(list.screen[1].canvas->canvas->object().name(), "hud");
    EXPECT_EQ(list.screen[2].canvas->canvas->object().name(), "menu");
    EXPECT_EQ(list.screen[3].overlay, &fade);
    EXPECT_EQ(fade.drawnColor().a, 0.5f);

    const CanvasDraw& h = *list.screen[1].canvas;
    ASSERT_EQ(h.itemCount, 3u) << "image and text of the icon, the button's image; not the hidden one";
    // The canvas does not hold its items: they are the itemCount entries of the shared uiItems
    // that start at firstItem.
    const UiDrawItem* items = &list.uiItems[h.firstItem];
    EXPECT_NE(items[0].image, nullptr);
    EXPECT_NE(items[1].text, nullptr);
    EXPECT_EQ(items[2].tint, pressedButton.getComponent<UIButton>()->disabledColor) << "a button tints its image";
}

TEST_F(RenderDrawListTest, CameraMapsScreenToWorldAndCullsByLayer) {
    SceneObject& o = make("camera");
    o.transform().setPosition({10, 5, -10});
    auto& cam = o.addComponent<Camera>();
    cam.orthographicSize = 5;
    const Vec2 screen{1600, 900};
    // orthographicSize is half the visible height, so the half width is 5 * 1600 / 900, about
    // 8.89.
    EXPECT_EQ(cam.halfExtents(screen), Vec2(5.0f * 16 / 9, 5));
    // Pixel (0, 0) is the upper left corner: x is 10 - 8.89 = 1.11 and y is 5 + 5 = 10, as world y
    // runs up.
    const Vec2 topLeft = cam.screenToWorld({0, 0}, screen);
    EXPECT_NEAR(topLeft.x, 10 - 5.0f * 16 / 9, 1e-4f);
    EXPECT_NEAR(topLeft.y, 10, 1e-4f);
    const Vec2 back = cam.worldToScreen({12, 3, 0}, screen);
    const Vec2 again = cam.screenToWorld(back, screen);
    EXPECT_NEAR(again.x, 12, 1e-4f);
    EXPECT_NEAR(again.y, 3, 1e-4f);

    constexpr int kWaterLayer = 4;
    EXPECT_TRUE(cam.drawsLayer(kWaterLayer));
    cam.setLayerDrawn(kWaterLayer, false);
    // Layer 4 is bit 1 << 4 = 0x10, and only that bit may be cleared.
    EXPECT_EQ(cam.cullingMask, ~0x10u);
    cam.setLayerDrawn(kWaterLayer, true);
    EXPECT_EQ(cam.cullingMask, Camera::kAllLayers);
    // Layer 32 lies past the last bit of a 32-bit mask, and a shift by 32 would be undefined, so
    // the answer has to be no even with all layers drawn.
    EXPECT_FALSE(cam.drawsLayer(32));
}

TEST_F(RenderDrawListTest, MainCameraPrefersTheTaggedOne) {
    EXPECT_EQ(Camera::main(scene()), nullptr);
    auto& first = make("first").addComponent<Camera>();
    // Depth 5 puts this camera behind the other in collect(), although it was made first.
    first.depth = 5;
    SceneObject& tagged = make("tagged");
    auto& main = tagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(scene()), &first);
    tagged.setTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(scene()), &main);
    tagged.setActive(false);
    // An inactive camera does not count, tagged or not, so the choice falls back to the untagged
    // one.
    EXPECT_EQ(Camera::main(scene()), &first);
    tagged.setActive(true);
    std::vector<Camera*> all;
    Camera::collect(scene(), all);
    EXPECT_EQ(all, (std::vector<Camera*>{&main, &first})) << "by depth";
}

TEST_F(RenderDrawListTest, MeshValidityAndChangeVersion) {
    auto& mesh = make("water").addComponent<MeshRenderer>();
    mesh.vertices = {{0, 0}, {1, 0}, {1, 1}};
    mesh.triangles = {0, 1, 2};
    EXPECT_TRUE(mesh.isValid());
    mesh.uvs = {{0, 0}};
    EXPECT_FALSE(mesh.isValid()) << "one uv per vertex or none";
    // Emptied again so that the next failure can only come from the indices.
    mesh.uvs.clear();
    // With three vertices the valid indices are 0 to 2, so 3 is the first one out of range.
    mesh.triangles = {0, 1, 3};
    EXPECT_FALSE(mesh.isValid()) << "index out of range";
    mesh.triangles = {0, 1};
    EXPECT_FALSE(mesh.isValid()) << "a partial triangle";
    const auto v = mesh.version();
    mesh.markChanged();
    EXPECT_GT(mesh.version(), v);
}

}  // namespace
}  // namespace deeplight
