// UI images (fill amount and the triangles that show it) and the layout of
// boxes under a canvas.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/render/PlatformModelTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiLayout.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

// Turns fill settings and scene trees into boxes and triangles and compares them with values
// worked out by hand. The image tests set fields on a UIImage, call buildGeometry to refill one
// ImageGeometry, and measure the result by area and bounds, so they do not depend on vertex order.
// The layout tests build objects under a canvas, walk them with UiLayout and read back the boxes
// in visiting order. Boxes are y up while the v texture coordinate runs down, which is why several
// checks flip the vertical axis.
class UiImageLayoutTest : public test::SceneFixture {
protected:
    // The fill test looks up "UIImage" by name in the global registry, so the types must be
    // registered before a test body runs. GoogleTest builds a new fixture for each test, so this
    // runs once per test on the same registry.
    UiImageLayoutTest() { registerPlatformModelTypes(ComponentRegistry::global()); }
};

// Takes each three positions in a row as a triangle and adds half the absolute cross product of
// two of its sides. Winding therefore does not matter, and overlapping triangles count twice, so a
// match with the box's area also speaks against overlap. For (0,0), (200,0), (0,100) it gives 200
// * 100 / 2 = 10000.
float area(const ImageGeometry& g) {
    float sum = 0.0f;
    // Written as i + 2 < size because size() - 2 would wrap around to a huge unsigned number for
    // empty geometry.
    for (std::size_t i = 0; i + 2 < g.positions.size(); i += 3) {
        const Vec2 a = g.positions[i], b = g.positions[i + 1], c = g.positions[i + 2];
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

// The smallest box around the positions. With no positions it returns an inside-out box with a
// negative size, so callers must pass at least one point.
Rect2D bounds(const ImageGeometry& g) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (Vec2 p : g.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi - lo};
}

TEST_F(UiImageLayoutTest, FillAmountIsClampedWhetherSetOrReadFromAFile) {
    auto& image = make("bar").addComponent<UIImage>();
    // NaN needs its own case: comparisons with it are false, so a plain clamp would hand it back
    // unchanged.
    for (const auto& [given, kept] : {std::pair{0.4f, 0.4f}, {-0.0004f, 0.0f}, {1.7f, 1.0f}, {NAN, 0.0f}}) {
        image.setFillAmount(given);
        EXPECT_EQ(image.fillAmount(), kept) << given;
    }
    // Reading a field needs a context that can resolve object references. A fill amount is a plain
    // number, so answering with no object is enough.
    struct NoRefs : FieldReadContext {
        SceneObject* resolveObject(const nlohmann::json&, std::string&) override { return nullptr; }
    } ctx;
    std::string error;
    const FieldInfo* field = ComponentRegistry::global().find("UIImage")->findField("fillAmount");
    ASSERT_NE(field, nullptr);
    // Reads through the registered field instead of the setter, as a file would; 2.5 must come out
    // as 1, so this path has to clamp too.
    ASSERT_TRUE(field->read(image, 2.5, ctx, error)) << error;
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.setFillAmount(0.5f);
    // 0.5 - 0.8 = -0.3, which is kept as 0.
    image.setFillAmount(image.fillAmount() - 0.0004f * 2000);  // the air bar running down past empty
    EXPECT_EQ(image.fillAmount(), 0.0f);
}

TEST_F(UiImageLayoutTest, GeometryShowsTheFilledPart) {
    auto& image = make("bar").addComponent<UIImage>();
    const Rect2D box{{10, 20}, {200, 100}};
    // Reused by all the cases, so buildGeometry has to replace the old triangles; if it appended,
    // the area check would fail from the second case on.
    ImageGeometry g;
    struct Case {
        FillMethod method;
        bool reversed;
        float amount;
        float areaFraction;  // of the box; a radial sweep is even in angle, not in area, so only quarters are checked
        Rect2D covered;
    };
    // The covered boxes follow from the box spanning x 10 to 210 and y 20 to 120. A quarter of the
    // width is 50, so the reversed horizontal fill starts at 210 - 50 = 160. The reversed vertical
    // half starts at 120 - 50 = 70. The radial quarters meet at the centre, (110, 70).
    const Case cases[] = {
        {FillMethod::None, false, 0.3f, 1.0f, box},
        {FillMethod::Horizontal, false, 0.25f, 0.25f, {{10, 20}, {50, 100}}},
        {FillMethod::Horizontal, true, 0.25f, 0.25f, {{160, 20}, {50, 100}}},
        {FillMethod::Vertical, false, 0.5f, 0.5f, {{10, 20}, {200, 50}}},
        {FillMethod::Vertical, true, 0.5f, 0.5f, {{10, 70}, {200, 50}}},
        {FillMethod::Radial, false, 0.25f, 0.25f, {{110, 70}, {100, 50}}},  // twelve to three o'clock
        {FillMethod::Radial, true, 0.25f, 0.25f, {{10, 70}, {100, 50}}},    // twelve to nine
        {FillMethod::Radial, false, 1.0f, 1.0f, box},
        {FillMethod::Horizontal, false, 0.0f, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(enumName(c.method)) + (c.reversed ? " reversed " : " ") + std::to_string(c.amount));
        image.fillMethod = c.method;
        image.fillReversed = c.reversed;
        image.setFillAmount(c.amount);
        image.buildGeometry(box, {64, 64}, g);
        ASSERT_EQ(g.positions.size(), g.uvs.size());
        EXPECT_NEAR(area(g), c.areaFraction * 200 * 100, 0.5f);
        // An empty fill has no positions to bound, so only its zero area is checked.
        if (c.covered.size.x > 0) {
            const Rect2D b = bounds(g);
            EXPECT_NEAR(b.min.x, c.covered.min.x, 1e-3f);
            EXPECT_NEAR(b.min.y, c.covered.min.y, 1e-3f);
            EXPECT_NEAR(b.size.x, c.covered.size.x, 1e-3f);
            EXPECT_NEAR(b.size.y, c.covered.size.y, 1e-3f);
        }
    }
    // A tenth of a turn ends 36 degrees past twelve o'clock on the top edge.
    image.fillMethod = FillMethod::Radial;
    // fillReversed is still false from the last case, so the sweep runs clockwise.
    image.setFillAmount(0.1f);
    image.buildGeometry(box, {64, 64}, g);
    ASSERT_EQ(g.positions.size(), 3u);
    // Half the width, 100, times tan 36 degrees is about 72.65, so x is about 182.65. Using the
    // width here means the angle is taken as if the box were square, with its corner at 45
    // degrees; 36 falls short of that, so one triangle is enough.
    EXPECT_NEAR(g.positions[2].x, 110 + 100 * std::tan(36.0f * kDegToRad), 1e-3f);
    EXPECT_NEAR(g.positions[2].y, 120, 1e-3f);

    // Texture coordinates follow the picture: the left quarter of the bar shows the left quarter of the sprite.
    image.fillMethod = FillMethod::Horizontal;
    image.fillReversed = false;
    image.setFillAmount(0.25f);
    image.buildGeometry(box, {64, 64}, g);
    for (std::size_t i = 0; i < g.positions.size(); ++i) {
        // At the fill's right end x is 60, and (60 - 10) / 200 = 0.25. At the top y is 120, which
        // gives v = 0.
        EXPECT_NEAR(g.uvs[i].x, (g.positions[i].x - 10) / 200, 1e-5f);
        EXPECT_NEAR(g.uvs[i].y, 1.0f - (g.positions[i].y - 20) / 100, 1e-5f) << "v runs down the picture";
    }
}

TEST_F(UiImageLayoutTest, ASlicedPictureKeepsItsCornersAndStretchesTheRest) {
    auto& image = make("button").addComponent<UIImage>();
    image.sliceBorderPx = 28.0f;
    ImageGeometry g;
    // The picture position that each box position shows, from the triangle holding it.
    const auto uvAtPoint = [&](Vec2 p) {
        for (std::size_t i = 0; i + 2 < g.positions.size(); i += 3) {
            // Tests the triangle's bounding box, not the triangle. A right triangle that halves an
            // upright rectangle has that rectangle's bounds, so either half gives the same answer.
            const Rect2D b = bounds(ImageGeometry{{g.positions[i], g.positions[i + 1], g.positions[i + 2]}, {}});
            if (p.x < b.min.x - 1e-4f || p.y < b.min.y - 1e-4f || p.x > b.max().x + 1e-4f || p.y > b.max().y + 1e-4f) continue;
            Vec2 uvLo(1e9f), uvHi(-1e9f);
            for (std::size_t k = i; k < i + 3; ++k) {
                uvLo = glm::min(uvLo, g.uvs[k]);
                uvHi = glm::max(uvHi, g.uvs[k]);
            }
            const Vec2 f = (p - b.min) / b.size;
            // Blends within the cell, with y flipped. The point (10, 74) lies in the corner cell x
            // 0 to 28, y 56 to 84, so f.y = 18/28 and v = 28/96 - 18/96 = 10/96, the picture's row
            // 10.
            return Vec2{uvLo.x + f.x * (uvHi.x - uvLo.x), uvHi.y - f.y * (uvHi.y - uvLo.y)};
        }
        // Outside the 0 to 1 range, so a point that no triangle holds fails the comparison instead
        // of passing by chance.
        return Vec2{-1.0f, -1.0f};
    };
    struct Case {
        const char* what;
        Rect2D box;
        Vec2 point;       // in the box
        Vec2 pictureAt;   // the picture's pixel it shows (y down, a 96x96 picture)
    };
    // In the last case a height of 40 leaves 20 for each border instead of 28. The point 10 below
    // the top must still show row 10, so the border's share of the picture shrinks to 20 as well;
    // squeezing 28 rows into 20 would show row 14.
    const Case cases[] = {
        {"a corner keeps its pixels", {{0, 0}, {520, 84}}, {10, 74}, {10, 10}},
        {"the far corner too", {{0, 0}, {520, 84}}, {510, 10}, {86, 86}},
        {"the top edge stretches along", {{0, 0}, {520, 84}}, {260, 80}, {48, 4}},
        {"the middle stretches both ways", {{0, 0}, {520, 84}}, {260, 42}, {48, 48}},
        {"a box lower than two borders halves them", {{0, 0}, {300, 40}}, {10, 30}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image.buildGeometry(c.box, {96, 96}, g);
        EXPECT_NEAR(area(g), c.box.size.x * c.box.size.y, 0.5f) << "the whole box is covered once";
        const Vec2 uv = uvAtPoint(c.point) * 96.0f;
        EXPECT_NEAR(uv.x, c.pictureAt.x, 0.5f);
        EXPECT_NEAR(uv.y, c.pictureAt.y, 0.5f);
    }
    image.fillMethod = FillMethod::Horizontal;
    image.setFillAmount(0.5f);
    image.buildGeometry({{0, 0}, {520, 84}}, {96, 96}, g);
    EXPECT_EQ(g.positions.size(), 6u) << "a fill shows its part unsliced";
}

TEST_F(UiImageLayoutTest, PreserveAspectFitsThePictureInTheBox) {
    auto& image = make("icon").addComponent<UIImage>();
    const Rect2D box{{0, 0}, {200, 100}};
    EXPECT_EQ(image.pictureRect(box, {50, 50}), box) << "stretched by default";
    image.preserveAspect = true;
    // The height is the tighter limit: 50 grows to 100, and the 100 units of width left over are
    // split evenly, 50 on each side.
    EXPECT_EQ(image.pictureRect(box, {50, 50}), (Rect2D{{50, 0}, {100, 100}}));
    // preserveAspect is still on here, and a zero size has no ratio to keep.
    EXPECT_EQ(image.pictureRect(box, {0, 0}), box) << "no picture size: the box";
}

TEST_F(UiImageLayoutTest, BoxesFollowAnchorsPivotsAndScale) {
    SceneObject& root = make("canvas");
    root.addComponent<Canvas>();
    SceneObject& panel = make("panel", &root);
    auto& panelRect = panel.addComponent<UIRect>();
    panelRect.stretch(100);  // the whole canvas but 100 px
    SceneObject& corner = make("corner", &panel);
    auto& cornerRect = corner.addComponent<UIRect>();
    // The panel's top right corner is (1820, 980). Moving it by -10 each way and hanging the 50x40
    // box by its own top right corner puts the minimum at (1760, 930).
    cornerRect.place({1, 1}, {-10, -10}, {50, 40});
    cornerRect.pivot = {1, 1};  // hangs from the panel's top right corner
    SceneObject& filler = make("filler", &corner);  // no UIRect: fills its parent
    SceneObject& hidden = make("hidden", &panel);
    hidden.setActive(false);

    std::vector<std::pair<std::string, Rect2D>> boxes;
    // Clears the list first, so the indexes below mean the same objects after each walk: canvas,
    // panel, corner, filler.
    auto collect = [&] {
        boxes.clear();
        UiLayout::walk(root, Rect2D{{0, 0}, {1920, 1080}},
                       [&](SceneObject& o, const Rect2D& box) { boxes.emplace_back(o.name(), box); });
    };
    collect();
    ASSERT_EQ(boxes.size(), 4u) << "inactive objects are left out";
    EXPECT_EQ(boxes[1].second, (Rect2D{{100, 100}, {1720, 880}}));
    EXPECT_EQ(boxes[2].second, (Rect2D{{1760, 930}, {50, 40}}));
    EXPECT_EQ(boxes[3].second, boxes[2].second);
    (void)filler;

    // Scaling the panel by half about its centre shrinks it and moves its children with it.
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    collect();
    // The panel's centre is (960, 540), so half of 1720x880 starts at 960 - 430 and 540 - 220. The
    // corner's minimum was 800 right of and 390 above that centre, and now lies 400 and 195 away,
    // at (1360, 735).
    EXPECT_EQ(boxes[1].second, (Rect2D{{530, 320}, {860, 440}}));
    EXPECT_EQ(boxes[2].second, (Rect2D{{1360, 735}, {25, 20}}));
}

TEST_F(UiImageLayoutTest, CanvasKeepsTheReferenceHeightOnAnyScreen) {
    auto& canvas = make("canvas").addComponent<Canvas>();
    EXPECT_EQ(canvas.size({1920, 1080}), Vec2(1920, 1080));
    const Vec2 wide = canvas.size({2560, 1080});
    EXPECT_NEAR(wide.x, 2560.0f, 1e-3f);
    EXPECT_NEAR(wide.y, 1080.0f, 1e-3f);
    // 720 / 1080 and 1280 / 1920 are both 2/3, so this holds whichever side is matched.
    EXPECT_NEAR(canvas.scale({1280, 720}), 2.0f / 3.0f, 1e-5f);
    canvas.matchHeight = 0.0f;
    EXPECT_NEAR(canvas.size({1920, 1440}).y, 1440.0f, 1e-3f) << "matching the width lets a taller screen show more";
    const Vec2 p = canvas.toCanvas({100, 200}, {1920, 1440});
    // A round trip: the free function must be given the canvas's own reference resolution and
    // match value, or the point would not come back to y 200.
    EXPECT_NEAR(canvasToScreen(p, {1920, 1440}, canvas.referenceResolution, canvas.matchHeight).y, 200.0f, 1e-3f);
}

}  // namespace
}  // namespace deeplight
