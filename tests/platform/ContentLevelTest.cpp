// Tiled levels: tile layers become drawing data and merged terrain, object
// layers place templates with their properties, and bad maps give one
// message naming the map and the object.
#include <gtest/gtest.h>

#include <algorithm>

#include "ContentTestSupport.h"
#include "platform/content/MapShape.h"
#include "platform/content/TileLayerRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TerrainCollider.h"

namespace deeplight::test {
namespace {

// Opens Tiled maps from the fixture folder as scenes and checks the objects they turn into. Tile
// layers become renderers plus a child holding merged terrain, object layers become template
// instances with their properties applied, and image layers become renderers with a single tile.
// Pixel positions with y down turn into units with y up, so most expected numbers are a pixel
// value divided by 32 and flipped. The parameterized suite at the end opens broken maps and
// expects one message and a return to the menu.
class ContentLevelTest : public ContentFixture {
protected:
    // Maps name components by their registered names, so both must be known before a level is
    // opened. This runs for every test, which is fine because adding the same class under the same
    // name again changes nothing.
    ContentLevelTest() {
        ComponentRegistry::global().add<BoxCollider>("BoxCollider");
        ComponentRegistry::global().add<MapShape>("MapShape");
    }
    // Gives an empty list when the object or its terrain collider is missing, so a test then fails
    // on the piece count instead of following a null pointer.
    std::vector<ColliderShape> terrainPieces(const std::string& path) {
        std::vector<ColliderShape> out;
        SceneObject* o = at(path);
        if (TerrainCollider* t = o ? o->getComponent<TerrainCollider>() : nullptr) t->shapes(out);
        return out;
    }
    // Looks at the first count points only, as the rest of the array is not part of the shape.
    // Corner order does not matter, and the tolerance takes up rounding from the pixel conversion.
    static bool hasCorner(const ColliderShape& s, Vec2 p) {
        return std::any_of(s.points.begin(), s.points.begin() + s.count,
                           [&](Vec2 q) { return std::abs(q.x - p.x) < 1e-4f && std::abs(q.y - p.y) < 1e-4f; });
    }
};

TEST_F(ContentLevelTest, TileLayerBecomesOneMergedTerrainBodyWithTheTilesetsTagAndLayer) {
    ASSERT_TRUE(open("good_level")) << engine().scenes().lastError();
    SceneObject* ground = at("Ground/Ground terrain");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->tag(), "ground");
    EXPECT_EQ(ground->layer(), 8);
    EXPECT_EQ(ground->getComponent<PhysicsBody>(), nullptr) << "terrain gets the collider's own static body";
    const std::vector<ColliderShape> pieces = terrainPieces("Ground/Ground terrain");
    // Eight whole-cell tiles merge into a 2x2 and a 4x1 box; the slope and
    // the half-height tile keep their own shapes; the decoration tile has none.
    ASSERT_EQ(pieces.size(), 4u);
    int boxes = 0;
    for (const ColliderShape& s : pieces) boxes += s.count == 4;
    // The two merged boxes and the half-height tile have four corners each; the slope is the one
    // piece with three.
    EXPECT_EQ(boxes, 3);
    // The 2x2 box spans x 0..2 and y 0..2 (map bottom at y 0, 32 px a unit).
    EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [](const ColliderShape& s) {
        return hasCorner(s, {0, 0}) && hasCorner(s, {2, 2});
    }));
    // The half-height tile at column 3, row 1: its box fills the lower half of the cell.
    EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [](const ColliderShape& s) {
        return hasCorner(s, {3, 2}) && hasCorner(s, {4, 2.5f});
    }));
    EXPECT_EQ(at("Deco")->children().size(), 0u) << "a layer with collision off has no terrain";
}

TEST_F(ContentLevelTest, FlipBitsMirrorShapesAndReachTheRendererButNotTheTileNumber) {
    ASSERT_TRUE(open("good_level")) << engine().scenes().lastError();
    const std::vector<ColliderShape> pieces = terrainPieces("Ground/Ground terrain");
    // The slope is the only three-cornered piece in this level, which is how it is told apart from
    // the boxes.
    const auto slope = std::find_if(pieces.begin(), pieces.end(), [](const ColliderShape& s) { return s.count == 3; });
    ASSERT_NE(slope, pieces.end());
    // The slope rises to the right in the tileset; mirrored, its high corner is on the left.
    EXPECT_TRUE(hasCorner(*slope, {5, 2}));
    // The slope is in column 5, row 2 from the top. With the layer's top at y 4, that cell spans x
    // 5..6 and y 1..2, so its upper corners are (5, 2) and (6, 2), and mirroring leaves just the
    // first.
    EXPECT_FALSE(hasCorner(*slope, {6, 2}));

    const TileLayerRenderer* walls = at("Walls")->getComponent<TileLayerRenderer>();
    ASSERT_NE(walls, nullptr);
    // Tiled stores the flips in the top bits of the gid. They must be masked off before the
    // tileset's first gid is subtracted: 5 - 5 = 0.
    EXPECT_EQ(walls->at(0, 0).tile, 0) << "gid 5 is the first tile of the second tileset, flips masked off";
    EXPECT_EQ(walls->at(0, 0).flips, TileLayerRenderer::kFlipVertical | TileLayerRenderer::kFlipDiagonal);
    EXPECT_EQ(at("Walls/Walls terrain")->tag(), "wall");
    EXPECT_EQ(at("Walls/Walls terrain")->layer(), 9);

    const TileLayerRenderer* ground = at("Ground")->getComponent<TileLayerRenderer>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->imagePath, "levels/fixture_tiles.png");
    EXPECT_EQ(ground->at(5, 2), (TileCell{1, TileLayerRenderer::kFlipHorizontal}));
    EXPECT_EQ(ground->at(4, 1).tile, 2) << "decoration tiles are drawn";
    // -1 marks a cell without a tile; 0 would be the first tile of the set.
    EXPECT_EQ(ground->at(0, 0).tile, -1);
    // The map's bottom is at y 0 and its cells are one unit high, so four rows put the top edge at
    // y 4.
    EXPECT_EQ(ground->topLeft, Vec2(0, 4));
    EXPECT_EQ(ground->cellSize, Vec2(1, 1));
    EXPECT_LT(ground->order, at("Walls")->getComponent<TileLayerRenderer>()->order) << "later layers draw in front";
}

TEST_F(ContentLevelTest, ObjectsBecomeTemplatesWithPropertiesReferencesAndShapes) {
    ASSERT_TRUE(open("good_level")) << engine().scenes().lastError();
    SceneObject* spawn = at("Things/Spawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->transform().localPosition(), Vec3(1.5f, 1.5f, 0)) << "y flipped, 32 px a unit";

    SceneObject* door = at("Things/Door");
    ASSERT_NE(door, nullptr) << "the old \"type\" key names the template";
    ContentProbe* p = door->getComponent<ContentProbe>();
    EXPECT_EQ(p->label, "gate") << "the template's value where the map sets none";
    EXPECT_EQ(p->count, 11);
    EXPECT_EQ(p->target.get(), spawn) << "an object property is a reference by map id";
    EXPECT_EQ(p->points, (std::vector<Vec2>{{1, 2}, {3, 4}})) << "a string property holds a list";
    // Tiled keeps a rectangle's top-left corner, here (2, 3) in units. Half of the 2 by 1 size,
    // right and down, gives the centre (3, 2.5).
    EXPECT_EQ(door->transform().localPosition(), Vec3(3, 2.5f, 0)) << "a rectangle's object sits at its centre";
    EXPECT_EQ(door->getComponent<BoxCollider>()->size(), Vec2(2, 1)) << "the drawn rectangle sizes the collider";
    EXPECT_TRUE(door->getComponent<BoxCollider>()->isTrigger());

    SceneObject* fromTj = at("Things/Gate from file");
    ASSERT_NE(fromTj, nullptr) << "a .tj template gives the name and, by \"class\", the kind";
    EXPECT_EQ(fromTj->getComponent<ContentProbe>()->label, "from tj");
    EXPECT_EQ(fromTj->getComponent<ContentProbe>()->count, 6) << "the instance's property wins over the .tj's";
    EXPECT_EQ(fromTj->getComponent<BoxCollider>()->size(), Vec2(1, 2)) << "size from the .tj";

    const MapShape* zone = at("Things/Zone")->getComponent<MapShape>();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->kind, MapShapeKind::Polygon);
    // Points are relative to the object and have y flipped too: a corner one unit below it in
    // Tiled becomes (0, -1).
    EXPECT_EQ(zone->points, (std::vector<Vec2>{{0, 0}, {1, 0}, {0, -1}}));

    SceneObject* lantern = at("Things/Lantern");
    ASSERT_NE(lantern, nullptr) << "the new \"class\" key names the template";
    // The map gives only an object id; the field's class picks the component on that object, here
    // the door's probe.
    EXPECT_EQ(lantern->getComponent<ContentProbe>()->partner.get(), p) << "a component reference by map id";
    EXPECT_EQ(lantern->findChild("Light")->getComponent<ContentProbe>()->label, "lit")
        << "a property on a child by path";
    EXPECT_EQ(lantern->getComponent<ContentProbe>()->target.get(), lantern->findChild("Light"))
        << "the template's own references still point into the copy";
    // A quarter turn clockwise in Tiled is -90 degrees here, which reads back as 270.
    EXPECT_NEAR(lantern->transform().localEulerDegrees().z, 270.0f, 1e-3f) << "Tiled turns clockwise";
}

TEST_F(ContentLevelTest, ImageLayersAreDrawnPicturesAndEveryLayerKeepsItsParallax) {
    ASSERT_TRUE(open("parallax_level")) << engine().scenes().lastError();
    const TileLayerRenderer* far = at("Far")->getComponent<TileLayerRenderer>();
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->imagePath, "levels/fixture_tiles.png");
    EXPECT_EQ(far->tileWidthPx, 128) << "the picture's own size, read from its header";
    EXPECT_EQ(far->tileHeightPx, 32);
    // 128 by 32 pixels at 32 pixels a unit make 4 by 1 units.
    EXPECT_EQ(far->tileSize, Vec2(4, 1));
    // The whole picture is a single cell showing tile 0, so image layers go through the same
    // renderer as tile layers.
    EXPECT_EQ(far->cells, (std::vector<TileCell>{TileCell{0, 0}}));
    EXPECT_TRUE(far->repeatX);
    EXPECT_FALSE(far->repeatY);
    EXPECT_EQ(far->parallax, Vec2(0.25f, 1.0f));
    // 64 pixels right is x 2; 32 pixels down from the top at y 4 is y 3.
    EXPECT_EQ(far->parallaxOrigin, Vec2(2, 3)) << "the map's origin, 64 and 32 pixels from its top-left corner";
    EXPECT_EQ(far->order, -100) << "behind the tile layers";

    const TileLayerRenderer* near = at("Hall/Near")->getComponent<TileLayerRenderer>();
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->parallax, Vec2(0.2f, 0.8f)) << "a group's factors multiply its layers'";
    EXPECT_EQ(near->order, 7) << "its own order property";
    EXPECT_TRUE(near->repeatY);
    EXPECT_FLOAT_EQ(near->tint.a, 0.5f) << "the group's opacity";
    const Vec3 offset = at("Hall/Near")->transform().position();
    EXPECT_FLOAT_EQ(offset.x, 1.0f);
    // Tiled measures layer offsets downward, so a shift down the map comes out as a negative y.
    EXPECT_FLOAT_EQ(offset.y, -2.0f);

    EXPECT_EQ(at("Hall/Deco")->getComponent<TileLayerRenderer>()->parallax, Vec2(0.5f, 0.8f));
    // A factor of 1 on both axes means the layer moves with the world, without parallax.
    EXPECT_EQ(at("Ground")->getComponent<TileLayerRenderer>()->parallax, Vec2(1, 1));
}

// One broken map: the scene name to open, which also names the test, and the pieces of text its
// message must contain.
struct BadLevel {
    const char* level;
    std::vector<const char*> fragments;
};

// Derives from ContentLevelTest for its registrations: without BoxCollider in the registry, the
// map that sets a property on a missing one would fail with another message.
class ContentBadLevelTest : public ContentLevelTest, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(ContentBadLevelTest, GivesOneMessageAndFallsBackToTheMenu) {
    // The result is not checked here; the failure shows in the message and in the scene that is
    // active afterwards.
    open(GetParam().level);
    expectFellBackWithMessage(GetParam().fragments);
}

// One row for each kind of mistake. Fragments are used so that the wording between them may
// change, while the file, layer, object and field must still be named. GoogleTest builds test
// names from the level names, so these must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Maps, ContentBadLevelTest,
    ::testing::Values(
        BadLevel{"bad_tile_id", {"bad_tile_id.tmj: layer 'Ground':", "id 99, which no tileset of the map holds"}},
        BadLevel{"bad_missing_tileset", {"bad_missing_tileset.tmj", "the tileset 'nope.tsj' is missing"}},
        BadLevel{"bad_property",
                 {"bad_property.tmj", "object 'Door (id 1)'", "component 'ContentProbe'", "field 'cont'",
                  "did you mean 'count'"}},
        BadLevel{"bad_object_ref", {"object 'Door (id 1)'", "field 'target'", "no object with id 42"}},
        BadLevel{"bad_kind", {"bad_kind.tmj: layer 'Things', object 'Thing (id 1)'", "no template named 'Nothing'"}},
        BadLevel{"bad_data_length", {"layer 'Ground'", "3 tiles for 24 cells"}},
        BadLevel{"bad_physics_layer", {"unknown physics layer 'lava'"}},
        BadLevel{"bad_no_component", {"object 'Lantern (id 1)'", "has no component 'BoxCollider'"}},
        BadLevel{"bad_map_property", {"unknown property 'pixelPerUnit'", "did you mean 'pixelsPerUnit'"}},
        BadLevel{"bad_field_type", {"field 'points'", "expected a list"}},
        BadLevel{"bad_malformed_map", {"bad_malformed_map.tmj:3:", "malformed JSON"}},
        BadLevel{"bad_image_layer", {"bad_image_layer.tmj: layer 'Far'", "the picture 'nope.png' is missing"}}),
    [](const auto& info) { return std::string(info.param.level); });

}  // namespace
}  // namespace deeplight::test
