// The world drawn off screen: sprites where the scene puts them, mirrored by
// a half turn or by flipX, tinted, in sorting order; meshes; drawing between
// physics steps; a missing picture shows.
#include <gtest/gtest.h>

#include "app/DrawFixture.h"
#include "platform/content/TileLayerRenderer.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace deeplight::test {
namespace {

using WorldDrawingTest = DrawFixture;

bool isRed(const Rgba& p) { return p.r > 200 && p.g < 50 && p.b < 50; }
bool isGreen(const Rgba& p) { return p.g > 200 && p.r < 50 && p.b < 50; }
bool isBlack(const Rgba& p) { return p.r < 20 && p.g < 20 && p.b < 20; }

// test_halves is 64x64 pixels at 64 to the metre: a 1 m square, 100 picture
// pixels wide, red on its left half and green on its right.
TEST_F(WorldDrawingTest, ASpriteLandsWhereTheScenePutsItAndFacesLeftWhenTurned) {
    struct Case {
        const char* name;
        Vec3 eulerDegrees;
        bool flipX;
        bool redOnLeft;
    };
    const Case cases[] = {
        {"facing right", {0, 0, 0}, false, true},
        {"half turn about the vertical axis (faces left)", {0, 180, 0}, false, false},
        {"flipX", {0, 0, 0}, true, false},
        {"turned and flipped: right again", {0, 180, 0}, true, true},
    };
    SceneObject& o = sprite("Halves", "test_halves", {2.0f, 1.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        o.transform().setLocalEulerDegrees(c.eulerDegrees);
        o.getComponent<SpriteRenderer>()->flipX = c.flipX;
        draw();
        const Vec2 centre = toPicture({2.0f, 1.0f});  // (1160, 440)
        const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
        EXPECT_EQ(isRed(pixel(cx - 25, cy)), c.redOnLeft);
        EXPECT_EQ(isGreen(pixel(cx + 25, cy)), c.redOnLeft);
        EXPECT_EQ(isGreen(pixel(cx - 25, cy)), !c.redOnLeft);
        // The square's edges: 50 pixels either side of its centre.
        EXPECT_FALSE(isBlack(pixel(cx - 48, cy - 48)));
        EXPECT_FALSE(isBlack(pixel(cx + 48, cy + 48)));
        EXPECT_TRUE(isBlack(pixel(cx - 53, cy)));
        EXPECT_TRUE(isBlack(pixel(cx + 53, cy)));
        EXPECT_TRUE(isBlack(pixel(cx, cy - 53)));
    }
}

TEST_F(WorldDrawingTest, ColourTintsAndOpacityFades) {
    SceneObject& o = sprite("Halves", "test_halves", {0.0f, 0.0f, 0.0f});
    auto* s = o.getComponent<SpriteRenderer>();
    s->color = {1.0f, 1.0f, 1.0f, 0.5f};
    draw();
    const Rgba half = pixel(960 - 25, 540);
    EXPECT_NEAR(half.r, 128, 6);  // red over black at half opacity
    s->color = {0.0f, 1.0f, 1.0f, 1.0f};
    draw();
    EXPECT_TRUE(isBlack(pixel(960 - 25, 540)));  // red tinted without red is black
    EXPECT_TRUE(isGreen(pixel(960 + 25, 540)));
}

TEST_F(WorldDrawingTest, SortingLayerThenOrderThenDepthDecideWhatIsInFront) {
    // Created front-to-back on purpose: the drawing order must not follow the scene order.
    SceneObject& front = sprite("Front", "test_halves", {0.0f, 0.0f, 0.0f}, 2);
    SceneObject& back = sprite("Back", "test_halves", {0.0f, 0.0f, 0.0f}, 1);
    back.transform().setLocalEulerDegrees({0, 180, 0});  // green on the left
    draw();
    EXPECT_TRUE(isRed(pixel(960 - 25, 540))) << "order 2 is in front of order 1";
    back.getComponent<SpriteRenderer>()->sortingLayer = "Foreground";
    draw();
    EXPECT_TRUE(isGreen(pixel(960 - 25, 540))) << "a later band beats any order";
    back.getComponent<SpriteRenderer>()->sortingLayer = "Default";
    back.getComponent<SpriteRenderer>()->sortingOrder = 2;
    back.transform().setLocalPosition({0.0f, 0.0f, 1.0f});  // farther from the camera
    draw();
    EXPECT_TRUE(isRed(pixel(960 - 25, 540))) << "on a tie the nearer one is in front";
    front.transform().setLocalPosition({0.0f, 0.0f, 2.0f});
    draw();
    EXPECT_TRUE(isGreen(pixel(960 - 25, 540)));
}

TEST_F(WorldDrawingTest, RenderersThatTieDrawGroupedByPictureInTheOrderThePicturesFirstAppear) {
    // A, B, A at one place, order and depth: drawn A, A, B in two calls, so B
    // is on top although an A comes after it in the scene.
    sprite("A1", "test_halves", {0.0f, 0.0f, 0.0f});
    sprite("B", "ui_white", {0.0f, 0.0f, 0.0f}).getComponent<SpriteRenderer>()->color = {0.0f, 0.0f, 1.0f, 1.0f};
    sprite("A2", "test_halves", {0.0f, 0.0f, 0.0f}).transform().setLocalEulerDegrees({0, 180, 0});  // green on the left
    draw();
    EXPECT_EQ(frontEnd_->drawer()->stats().geometryCalls, 2);
    const Rgba middle = pixel(958, 540);
    EXPECT_TRUE(middle.b > 200 && middle.r < 50 && middle.g < 50) << "the later picture's group is drawn last";
    EXPECT_TRUE(isGreen(pixel(960 - 25, 540))) << "inside a group the scene order holds";
}

TEST_F(WorldDrawingTest, TileLayersTakeTheirPlaceInTheDrawingOrderByTheirOrder) {
    // Two one-cell layers over the square -0.5..0.5 and a blue square sprite
    // between them; on the cell's left half the upper layer shows red, the
    // lower one (mirrored) green.
    const auto layer = [&](const char* name, int order, std::uint8_t flips) -> TileLayerRenderer& {
        auto& t = make(name).addComponent<TileLayerRenderer>();
        t.imagePath = "sprites/test_halves.png";
        t.tileWidthPx = t.tileHeightPx = 64;
        t.columns = t.rows = 1;
        t.topLeft = {-0.5f, 0.5f};
        t.cells = {{0, flips}};
        t.order = order;
        return t;
    };
    TileLayerRenderer& upper = layer("Upper", 2, 0);
    auto& blue = *sprite("Blue", "ui_white", {0.0f, 0.0f, 0.0f}, 1).getComponent<SpriteRenderer>();
    blue.pixelsPerUnit = 8.0f;  // 8 pixels: 1 m
    blue.color = {0.0f, 0.0f, 1.0f, 1.0f};
    layer("Lower", 0, TileLayerRenderer::kFlipHorizontal);
    const auto leftHalf = [&] { return pixel(static_cast<int>(toPicture({-0.25f, 0.0f}).x), 540); };
    draw();
    EXPECT_TRUE(isRed(leftHalf())) << "order 2 over the sprite's 1 and the other layer's 0";
    upper.order = -1;
    draw();
    const Rgba p = leftHalf();
    EXPECT_TRUE(p.b > 200 && p.r < 50 && p.g < 50) << "the sprite's order 1 over both layers";
    blue.sortingOrder = -2;
    draw();
    EXPECT_TRUE(isGreen(leftHalf())) << "order 0 over -1 and -2";
    upper.order = 0;
    draw();
    EXPECT_TRUE(isGreen(leftHalf())) << "layers that tie draw in scene order";
}

TEST_F(WorldDrawingTest, AMeshIsDrawnInItsObjectsSpaceWithVertexColours) {
    SceneObject& o = make("Water");
    o.transform().setLocalPosition({-3.0f, -2.0f, 0.0f});
    auto& m = o.addComponent<MeshRenderer>();
    m.vertices = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    m.colors.assign(4, Color{0.0f, 0.0f, 1.0f, 1.0f});
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.markChanged();
    draw();
    const Vec2 inside = toPicture({-2.0f, -1.5f});
    const Rgba p = pixel(static_cast<int>(inside.x), static_cast<int>(inside.y));
    EXPECT_GT(p.b, 240);
    EXPECT_LT(p.r, 20);
    const Vec2 outside = toPicture({-0.9f, -1.5f});
    EXPECT_TRUE(isBlack(pixel(static_cast<int>(outside.x), static_cast<int>(outside.y))));
    m.triangles = {0, 1, 7};  // an index out of range: the mesh is not drawn rather than read out of bounds
    draw();
    EXPECT_TRUE(isBlack(pixel(static_cast<int>(inside.x), static_cast<int>(inside.y))));
}

TEST_F(WorldDrawingTest, ABodyIsDrawnBetweenItsLastTwoStepsByTheAlpha) {
    SceneObject& o = sprite("Mover", "test_halves", {0.0f, 0.0f, 0.0f});
    auto& body = o.addComponent<PhysicsBody>();
    body.setGravityScale(0.0f);
    step();
    body.setVelocity({10.0f, 0.0f});  // 0.2 m, 20 picture pixels, per step
    step(6);
    ASSERT_GT(body.position().x, body.previousPosition().x);
    const auto leftEdge = [&] {
        for (int x = 0; x < 1920; ++x)
            if (!isBlack(pixel(x, 540))) return x;
        return -1;
    };
    draw(1.0f);
    const int now = leftEdge();
    draw(0.0f);
    const int before = leftEdge();
    draw(0.5f);
    const int between = leftEdge();
    EXPECT_NEAR(now - before, 20, 1);
    EXPECT_NEAR(between - before, 10, 1);
    // Moved by hand since the step (a teleport): drawn where it is now, not interpolated.
    o.transform().setLocalPosition({3.0f, 0.0f, 0.0f});
    draw(0.0f);
    EXPECT_NEAR(leftEdge(), toPicture({2.5f, 0.0f}).x, 1);
}

TEST_F(WorldDrawingTest, TileLayersDrawTheirCellsWithTiledFlips) {
    // One 64x64 tile (red left, green right) in four cells of a row, 1 m each,
    // the row's top-left corner at (-2, 1): cells span x -2..2, y 0..1.
    SceneObject& o = make("Layer");
    auto& t = o.addComponent<TileLayerRenderer>();
    t.imagePath = "sprites/test_halves.png";
    t.tileWidthPx = t.tileHeightPx = 64;
    t.columns = 4;
    t.rows = 1;
    t.topLeft = {-2.0f, 1.0f};
    using T = TileLayerRenderer;
    t.cells = {{0, 0}, {0, T::kFlipHorizontal}, {0, T::kFlipDiagonal}, {-1, 0}};
    draw();
    const auto at = [&](float x, float y) {
        const Vec2 p = toPicture({x, y});
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(isRed(at(-1.75f, 0.5f)));
    EXPECT_TRUE(isGreen(at(-1.25f, 0.5f)));
    EXPECT_TRUE(isGreen(at(-0.75f, 0.5f))) << "mirrored left-right";
    EXPECT_TRUE(isRed(at(-0.25f, 0.5f)));
    EXPECT_TRUE(isRed(at(0.5f, 0.75f))) << "the diagonal flip puts the left half on top";
    EXPECT_TRUE(isGreen(at(0.5f, 0.25f)));
    EXPECT_TRUE(isBlack(at(1.5f, 0.5f))) << "an empty cell";
    EXPECT_TRUE(isBlack(at(-1.5f, -0.2f))) << "below the row";
}

TEST_F(WorldDrawingTest, AnImageCollectionsTilesDrawTheirOwnPicturesRisingFromTheirCells) {
    // Cells of 1 m from (-2, 1): a 1 m picture in the first, a 2 m one in the second.
    SceneObject& o = make("Layer");
    auto& t = o.addComponent<TileLayerRenderer>();
    t.columns = 3;
    t.rows = 1;
    t.topLeft = {-2.0f, 1.0f};
    t.pictures = {{"sprites/test_halves.png", {1.0f, 1.0f}}, {}, {"sprites/test_halves.png", {2.0f, 2.0f}}};
    t.cells = {{0, 0}, {2, 0}, {-1, 0}};
    draw();
    const auto at = [&](float x, float y) {
        const Vec2 p = toPicture({x, y});
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_TRUE(isRed(at(-1.75f, 0.5f)));
    EXPECT_TRUE(isGreen(at(-1.25f, 0.5f)));
    EXPECT_TRUE(isRed(at(-0.5f, 1.5f))) << "the larger picture rises above its cell";
    EXPECT_TRUE(isGreen(at(0.5f, 0.5f))) << "and reaches over the next one";
    EXPECT_TRUE(isBlack(at(-1.5f, 1.5f)));
}

TEST_F(WorldDrawingTest, AParallaxLayerMovesByItsShareOfTheCameraAndARepeatingOneCoversTheView) {
    // One 1 m cell (red left, green right) at x -0.5..0.5, y 0..1.
    auto& t = make("Backdrop").addComponent<TileLayerRenderer>();
    t.imagePath = "sprites/test_halves.png";
    t.tileWidthPx = t.tileHeightPx = 64;
    t.columns = t.rows = 1;
    t.topLeft = {-0.5f, 1.0f};
    t.cells = {{0, 0}};
    SceneObject& camera = *scene().find("Camera");
    const Vec3 home = camera.transform().position();
    const auto at = [&](float screenX, float y) {
        const Vec2 p = toPicture({screenX, y});
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    struct Case {
        float parallax;
        float cameraX;
        float redAtScreenX;  // where the cell's left half shows, metres from the picture's centre
    };
    for (const Case c : {Case{1.0f, 0.0f, -0.25f}, Case{1.0f, 2.0f, -2.25f}, Case{0.0f, 2.0f, -0.25f},
                         Case{0.5f, 2.0f, -1.25f}}) {
        t.parallax = {c.parallax, 1.0f};
        camera.transform().setPosition({home.x + c.cameraX, home.y, home.z});
        draw();
        EXPECT_TRUE(isRed(at(c.redAtScreenX, 0.5f))) << "parallax " << c.parallax << ", camera at " << c.cameraX;
        EXPECT_TRUE(isGreen(at(c.redAtScreenX + 0.5f, 0.5f))) << "parallax " << c.parallax << ", camera at " << c.cameraX;
    }
    t.parallax = {0.5f, 1.0f};
    t.parallaxOrigin = {2.0f, 0.0f};
    draw();
    EXPECT_TRUE(isRed(at(-2.25f, 0.5f))) << "at the parallax origin the layer sits where it is placed";

    t.parallax = {1.0f, 1.0f};
    t.parallaxOrigin = {0.0f, 0.0f};
    camera.transform().setPosition(home);
    EXPECT_TRUE(isBlack(at(-6.75f, 0.5f))) << "one copy only";
    t.repeatX = true;
    draw();
    for (const float x : {-9.25f, -6.25f, 3.75f, 8.75f}) EXPECT_TRUE(isRed(at(x, 0.5f))) << "a copy at " << x;
    EXPECT_TRUE(isBlack(at(0.0f, 1.5f))) << "repeated sideways only";
    t.repeatY = true;
    draw();
    EXPECT_TRUE(isRed(at(-0.25f, 4.5f))) << "and upwards too";
}

TEST_F(WorldDrawingTest, APictureLargerThanTheScreenIsMappedWithoutASeam) {
    // test_halves_big (1536 x 864 pixels, red left, green right) over 24 x 13.5
    // m, wider than the 19.2 x 10.8 m view: the red-green border must stay at
    // x 0 from the top of the picture to the bottom. Drawn as two big
    // triangles, the software renderer put the upper one's texture off by tens
    // of pixels (a diagonal seam).
    SceneObject& o = sprite("Backdrop", "test_halves_big", {0.0f, 0.0f, 0.0f});
    o.getComponent<SpriteRenderer>()->pixelsPerUnit = 64.0f;
    draw();
    for (const int y : {20, 200, 540, 880, 1060}) {
        EXPECT_TRUE(isRed(pixel(940, y))) << "left of the border at y " << y;
        EXPECT_TRUE(isGreen(pixel(980, y))) << "right of the border at y " << y;
    }
}

TEST_F(WorldDrawingTest, AMissingPictureIsDrawnAsAMagentaBoxAndLoggedOnce) {
    sprite("Lost", "no_such_picture", {0.0f, 0.0f, 0.0f});
    draw();
    draw();
    const Rgba p = pixel(960, 540);
    EXPECT_GT(p.r, 240);
    EXPECT_GT(p.b, 240);
    EXPECT_LT(p.g, 20);
    int lines = 0;
    for (const std::string& line : engine().log().recent()) lines += line.find("no_such_picture") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace deeplight::test
