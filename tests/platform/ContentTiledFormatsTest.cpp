// Every way Tiled saves a map gives the same level: XML (.tmx with .tsx and
// .tx) or JSON, tile data as CSV, base64, zlib, gzip or zstd, finite or
// infinite. Each variant is compared with the CSV .tmj fixture object by
// object, terrain shape by shape and tile by tile.
#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <cmath>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ContentTestSupport.h"
#include "platform/content/MapShape.h"
#include "platform/content/TileData.h"
#include "platform/content/TileLayerRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace deeplight::test {
namespace {

using Json = nlohmann::json;

// Reads through a ContentFiles of its own, so texts the fixture sets with setStandIn play no part
// here. A failed read is reported with EXPECT because the function returns a value, and the caller
// then goes on with whatever text it got.
std::string readFixture(const std::string& name) {
    std::string text, error;
    ContentFiles files;
    EXPECT_TRUE(files.read(kContentFixtures + "/levels/" + name, text, error)) << error;
    return text;
}

// Rounds to three decimals so that tiny float differences between loads do not show up as text. A
// small negative such as -0.0004 rounds to minus zero, which would print as "-0"; the test against
// 0.0f turns it into a plain "0".
std::string round3(float v) {
    std::ostringstream s;
    const float r = std::round(v * 1000.0f) / 1000.0f;
    s << (r == 0.0f ? 0.0f : r);
    return s.str();
}

/// Everything the level made, as text: a difference shows as a line.
void describe(const SceneObject& o, int depth, std::ostringstream& out) {
    const Vec3 p = o.transform().position();
    // Indents by two spaces a level, so an object that moved to another parent changes the text
    // even when its own values are equal.
    out << std::string(std::size_t(depth) * 2, ' ') << o.name() << " tag=" << o.tag() << " layer=" << o.layer()
        << " active=" << o.activeSelf() << " at " << round3(p.x) << "," << round3(p.y) << "," << round3(p.z) << "\n";
    for (const auto& c : o.components()) {
        // The type name is written for any component, so a missing, extra or reordered one shows
        // even if none of the casts below knows its type.
        out << std::string(std::size_t(depth) * 2 + 2, ' ') << typeid(*c).name();
        if (auto* tiles = dynamic_cast<const TileLayerRenderer*>(c.get())) {
            out << " " << tiles->imagePath << " " << tiles->columns << "x" << tiles->rows << " order=" << tiles->order
                << " cells=";
            // The flips are cast to int so they print as a number even if the field is a
            // character-sized type. Cells go out in storage order, so a swapped pair shows as a
            // difference.
            for (const TileCell& cell : tiles->cells) out << cell.tile << "/" << int(cell.flips) << " ";
        }
        // Asks through the Collider base, so any collider class is described by the shapes it
        // really gives rather than by its settings.
        if (auto* collider = dynamic_cast<const Collider*>(c.get())) {
            std::vector<ColliderShape> shapes;
            collider->shapes(shapes);
            for (const ColliderShape& s : shapes) {
                out << " [";
                // Points are written in the order the collider lists them: the same outline
                // started from another corner counts as a difference.
                for (int i = 0; i < s.count; ++i) out << round3(s.points[std::size_t(i)].x) << "," << round3(s.points[std::size_t(i)].y) << " ";
                out << "r" << round3(s.radius) << "]";
            }
        }
        // References are written as object names, not pointers, because addresses differ from one
        // load to the next. A reference that resolves to nothing prints as "-".
        if (auto* probe = dynamic_cast<const ContentProbe*>(c.get())) {
            out << " speed=" << probe->speed << " count=" << probe->count << " label=" << probe->label
                << " target=" << (probe->target.get() ? probe->target.get()->name() : "-")
                << " partner=" << (probe->partner.get() ? probe->partner.get()->object().name() : "-")
                << " points=" << probe->points.size();
        }
        out << "\n";
    }
    // Children follow their parent's components in their own order, so the order of siblings is
    // part of the comparison.
    for (const SceneObject* child : o.children()) describe(*child, depth + 1, out);
}

/// Little-endian ids, as Tiled packs them before encoding.
std::vector<std::uint8_t> packIds(const Json& ids) {
    std::vector<std::uint8_t> bytes;
    for (const Json& v : ids) {
        const auto id = v.get<std::uint32_t>();
        // The lowest byte goes first: id 20 becomes 20, 0, 0, 0. All 32 bits are kept, so flip
        // flags in the top bits of an id survive the packing.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(id >> shift));
    }
    return bytes;
}

std::vector<std::uint8_t> deflateBytes(const std::vector<std::uint8_t>& in, bool gzip) {
    z_stream s{};
    // The window bits also choose the wrapper: 15 writes a zlib header and trailer, 31 (15 + 16)
    // writes gzip ones around the same deflate data.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream, so it comes after deflateInit2. With that much
    // room the single Z_FINISH call below can write the whole stream without a loop.
    std::vector<std::uint8_t> out(deflateBound(&s, uLong(in.size())) + 32);
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = uInt(in.size());
    s.next_out = out.data();
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    // Cuts the buffer to the bytes written; otherwise the unused tail would be encoded as if it
    // belonged to the stream.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::string base64(const std::vector<std::uint8_t>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < in.size(); i += 3) {
        // Joins three bytes into one 24-bit number, with zero for bytes past the end. The one byte
        // 1 gives 0x010000, whose six-bit groups are 0, 16, 0, 0, and the text is "AQ==".
        const std::uint32_t n = std::uint32_t(in[i]) << 16 | (i + 1 < in.size() ? std::uint32_t(in[i + 1]) << 8 : 0) |
                                (i + 2 < in.size() ? in[i + 2] : 0);
        out += abc[(n >> 18) & 63];
        out += abc[(n >> 12) & 63];
        // The last two characters become '=' where the input had no byte for them, so the output
        // length is a multiple of four.
        out += i + 1 < in.size() ? abc[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? abc[n & 63] : '=';
    }
    return out;
}

/// The ids encoded as Tiled writes them with `compression` ("" for plain base64).
std::string encodeIds(const Json& ids, const std::string& compression) {
    // A 6x4 layer packs to 24 x 4 = 96 bytes, which is 128 characters of plain base64. A
    // compression name that matches neither test below leaves the bytes as they are.
    std::vector<std::uint8_t> bytes = packIds(ids);
    if (compression == "zlib" || compression == "gzip") bytes = deflateBytes(bytes, compression == "gzip");
    if (compression == "zstd") {
        std::vector<std::uint8_t> out(ZSTD_compressBound(bytes.size()));
        // ZSTD_compress returns the size it wrote, and the resize trims the worst-case buffer to
        // it. The arguments are evaluated before the resize, so the buffer is still full size
        // during compression.
        out.resize(ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3));
        bytes = out;
    }
    return base64(bytes);
}

/// The CSV fixture with every tile layer's data base64-encoded.
std::string jsonVariant(const std::string& compression) {
    Json map = Json::parse(readFixture("good_level.tmj"));
    for (Json& layer : map["layers"]) {
        // Object layers have no tile data and must stay as they are.
        if (layer["type"] != "tilelayer") continue;
        layer["data"] = encodeIds(layer["data"], compression);
        layer["encoding"] = "base64";
        // Plain base64 is written without a "compression" key, rather than with an empty one.
        if (!compression.empty()) layer["compression"] = compression;
    }
    return map.dump(1);
}

/// The fixture as an infinite map: each layer's 6x4 cells in two chunks.
std::string infiniteVariant(const std::string& compression) {
    Json map = Json::parse(readFixture("good_level.tmj"));
    map["infinite"] = true;
    for (Json& layer : map["layers"]) {
        if (layer["type"] != "tilelayer") continue;
        Json chunks = Json::array();
        // The two chunks split the map down the middle: columns 0 to 2 and columns 3 to 5, both
        // over the full four rows.
        for (int x0 : {0, 3}) {
            Json ids = Json::array();
            // Goes row by row within the chunk, while the source index still uses the map's width
            // of 6. For the right chunk, row 1 starts at source cell 1 * 6 + 3 = 9, which becomes
            // the chunk's cell 3.
            for (int r = 0; r < 4; ++r)
                for (int c = x0; c < x0 + 3; ++c) ids.push_back(layer["data"][std::size_t(r * 6 + c)]);
            Json chunk{{"x", x0}, {"y", 0}, {"width", 3}, {"height", 4}};
            // The ids are encoded per chunk, so a compressed variant holds two separate streams of
            // 12 cells a layer. For "csv" the ids stay a JSON array.
            chunk["data"] = compression == "csv" ? ids : Json(encodeIds(ids, compression));
            chunks.push_back(chunk);
        }
        // The flat data can go only now, since the chunks above were copied from it. With it gone,
        // the chunks are the layer's one source of tiles.
        layer.erase("data");
        layer["chunks"] = chunks;
        layer["startx"] = 0;
        layer["starty"] = 0;
        if (compression != "csv") layer["encoding"] = "base64";
        if (compression != "csv" && !compression.empty()) layer["compression"] = compression;
    }
    return map.dump(1);
}

/// The XML fixture (saved by Tiled) with every layer's CSV replaced.
std::string xmlVariant(const std::string& compression) {
    const Json csvMap = Json::parse(readFixture("good_level.tmj"));
    std::string xml = readFixture("good_level_xml.tmx");
    // Walks the JSON map's layers in step with the <data> elements of the XML. This relies on both
    // fixtures listing their tile layers in the same order.
    std::size_t layer = 0;
    std::string out;
    std::size_t at = 0;
    const std::string open = "<data encoding=\"csv\">";
    while (true) {
        const std::size_t start = xml.find(open, at);
        if (start == std::string::npos) break;
        const std::size_t end = xml.find("</data>", start);
        while (csvMap["layers"][layer]["type"] != "tilelayer") ++layer;
        // The index moves on after use, so the next <data> element takes the next tile layer and
        // not this one again.
        const Json& ids = csvMap["layers"][layer++]["data"];
        std::string data;
        // The oldest form has one <tile> element a cell and no encoding attribute. An empty cell
        // is a <tile/> without a gid, so id 0 is never written as a number.
        if (compression == "tiles") {
            data = "<data>\n";
            for (const Json& id : ids) data += "   <tile" + (id == 0 ? std::string() : " gid=\"" + id.dump() + "\"") + "/>\n";
            data += "  </data>";
        } else {
            data = "<data encoding=\"base64\"" + (compression.empty() ? std::string() : " compression=\"" + compression + "\"") +
                   ">\n   " + encodeIds(ids, compression) + "\n  </data>";
        }
        // Copies the untouched text since the last replacement, then the new element. The search
        // continues in the original xml, so offsets stay right although the replacement has
        // another length.
        out += xml.substr(at, start - at) + data;
        at = end + std::string("</data>").size();
    }
    // What follows the last </data> is kept, such as object layers and the closing tag.
    return out + xml.substr(at);
}

class ContentTiledFormatsTest : public ContentFixture {
protected:
    // Runs after ContentFixture's constructor has installed the library and before a test body
    // opens a level, so the extra component names are known by the time a map uses them.
    ContentTiledFormatsTest() {
        ComponentRegistry::global().add<BoxCollider>("BoxCollider");
        ComponentRegistry::global().add<MapShape>("MapShape");
    }
    /// Opens `name` (a shipped fixture, or `text` standing in for it).
    std::string levelAsText(const std::string& file, const std::string& text = {}) {
        // The text has to be in place before registerScenes runs. An empty text means the file on
        // disk is read.
        if (!text.empty()) content().files().setStandIn(content().paths().levelsDir() / file, text);
        content().registerScenes();
        // A scene is named by the file name without its extension, so two variants may not differ
        // in extension alone.
        const std::string name = std::filesystem::path(file).stem().string();
        open(name);
        // A failed load falls back to "menu"; without this check the text below would describe the
        // menu, and the cause would be lost.
        EXPECT_EQ(engine().scenes().activeName(), name) << engine().scenes().lastError();
        std::ostringstream out;
        for (const SceneObject* root : scene().roots()) describe(*root, 0, out);
        return out.str();
    }
};

// A null `make` takes a fixture as it was saved; otherwise `make` builds the text from `encoding`.
struct Variant {
    const char* file;
    std::string (*make)(const std::string&);
    const char* encoding;
};

TEST_F(ContentTiledFormatsTest, EveryFormatAndEncodingGivesTheSameLevelAsTheCsvMap) {
    const std::string expected = levelAsText("good_level.tmj");
    // Guards the comparison itself: if the reference level had no tile layers, equal texts would
    // prove little about tile data.
    ASSERT_NE(expected.find("TileLayerRenderer"), std::string::npos);
    const Variant variants[] = {
        {"saved_by_tiled.tmx", nullptr, ""},  // Tiled's own export, default settings, JSON tileset and template
        {"all_xml.tmx", nullptr, ""},         // .tmx with a .tsx tileset and a .tx template
        {"json_base64.tmj", jsonVariant, ""},
        {"json_zlib.tmj", jsonVariant, "zlib"},
        {"json_gzip.tmj", jsonVariant, "gzip"},
        {"json_zstd.tmj", jsonVariant, "zstd"},
        {"xml_base64.tmx", xmlVariant, ""},
        {"xml_zlib.tmx", xmlVariant, "zlib"},
        {"xml_gzip.tmx", xmlVariant, "gzip"},
        {"xml_zstd.tmx", xmlVariant, "zstd"},
        {"xml_tiles.tmx", xmlVariant, "tiles"},
        {"infinite_csv.tmj", infiniteVariant, "csv"},
        {"infinite_zlib.tmj", infiniteVariant, "zlib"},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.file);
        std::string text;
        // The fixture's text is loaded under the variant's own name but in the same levels folder,
        // so its relative tileset and template paths still resolve.
        if (!v.make) text = readFixture(std::string(v.file) == "saved_by_tiled.tmx" ? "good_level_tiled.tmx" : "good_level_xml.tmx");
        else text = v.make(v.encoding);
        // The text holds no scene name, so variants with different file names can still match
        // exactly.
        EXPECT_EQ(levelAsText(v.file, text), expected);
    }
}

TEST_F(ContentTiledFormatsTest, AnInfiniteMapsChunksLandWhereTiledShowsThem) {
    // One ground tile in a chunk left of and above the origin, an object at the origin's cell.
    Json map = Json::parse(readFixture("good_level.tmj"));
    map["infinite"] = true;
    map["layers"] = Json::array();
    Json ground{{"type", "tilelayer"}, {"name", "Ground"}, {"id", 1}, {"startx", -16}, {"starty", -16}};
    Json ids = Json::array();
    for (int i = 0; i < 16 * 16; ++i) ids.push_back(i == 15 * 16 + 15 ? 1 : 0);  // the chunk's bottom-right cell: (-1, -1)
    ground["chunks"] = Json::array({Json{{"x", -16}, {"y", -16}, {"width", 16}, {"height", 16}, {"data", ids}}});
    map["layers"].push_back(ground);
    Json things{{"type", "objectgroup"}, {"name", "Things"}, {"id", 2}};
    things["objects"] = Json::array({Json{{"id", 1}, {"name", "Mark"}, {"x", 0}, {"y", 0}, {"point", true}}});
    map["layers"].push_back(things);
    // Called for its side effects: it opens the level and checks that it did not fall back. The
    // text is not needed.
    levelAsText("infinite_offset.tmj", map.dump());
    SceneObject* mark = at("Things/Mark");
    SceneObject* ground0 = at("Ground");
    ASSERT_TRUE(mark && ground0);
    const TileLayerRenderer* tiles = ground0->getComponent<TileLayerRenderer>();
    ASSERT_NE(tiles, nullptr);
    // The tile's cell lies one cell left of and one above the object's point (32 px a unit).
    const Vec3 origin = ground0->transform().position();
    // Columns run to the right and rows run down while the world's y points up, so the column
    // offset is added and the row offset subtracted.
    const Vec2 cellTopLeft{origin.x + tiles->topLeft.x + 15 * tiles->cellSize.x,
                           origin.y + tiles->topLeft.y - 15 * tiles->cellSize.y};
    EXPECT_FLOAT_EQ(cellTopLeft.x, mark->transform().position().x - 1.0f);
    EXPECT_FLOAT_EQ(cellTopLeft.y, mark->transform().position().y + 1.0f);
    // Map id 1 reads back as tile 0: a cell holds the number within its tileset, not the map-wide
    // id.
    EXPECT_EQ(tiles->at(15, 15).tile, 0);
}

TEST_F(ContentTiledFormatsTest, AnImageCollectionTilesetGivesEachTileItsOwnPictureAndShape) {
    // Tile numbers 0 and 3 (1 and 2 were removed in the editor): a 4x1-cell picture and a 1x1 one.
    Json map = Json::parse(readFixture("good_level.tmj"));
    // With firstgid 20, tile 0 has map id 20 and tile 3 has map id 23. The tile count is 2
    // although the highest number is 3, so a range check by count would lose tile 3.
    Json set{{"firstgid", 20}, {"name", "props"}, {"tilewidth", 128}, {"tileheight", 32}, {"tilecount", 2},
             {"columns", 0}, {"margin", 0}, {"spacing", 0}};
    set["properties"] = Json::array({Json{{"name", "layer"}, {"type", "string"}, {"value", "ground"}}});
    set["tiles"] = Json::array({Json{{"id", 0}, {"image", "fixture_tiles.png"}, {"imagewidth", 128}, {"imageheight", 32}},
                                Json{{"id", 3}, {"image", "fixture_tiles.png"}, {"imagewidth", 32}, {"imageheight", 32}}});
    map["tilesets"].push_back(set);
    Json ids = Json::array();
    // Cell 18 is row 3, column 0, and cell 23 is row 3, column 5. The wide picture covers columns
    // 0 to 3, so column 4 keeps the two apart.
    for (int i = 0; i < 24; ++i) ids.push_back(i == 18 ? 20 : i == 23 ? 23 : 0);  // bottom row: columns 0 and 5
    map["layers"] = Json::array({Json{{"type", "tilelayer"}, {"name", "Props"}, {"id", 1}, {"width", 6},
                                      {"height", 4}, {"data", ids}}});
    levelAsText("collection.tmj", map.dump());
    const TileLayerRenderer* tiles = at("Props")->getComponent<TileLayerRenderer>();
    ASSERT_NE(tiles, nullptr);
    EXPECT_TRUE(tiles->imagePath.empty());
    // The list is indexed by tile number, so it has slots 0 to 3, and the removed numbers 1 and 2
    // stay as entries with an empty path.
    ASSERT_EQ(tiles->pictures.size(), 4u);
    EXPECT_EQ(tiles->pictures[0].path, "levels/fixture_tiles.png");
    // 128x32 pixels at 32 pixels a unit give 4x1 units.
    EXPECT_EQ(tiles->pictures[0].size, Vec2(4, 1));
    EXPECT_EQ(tiles->pictures[3].size, Vec2(1, 1));
    EXPECT_TRUE(tiles->pictures[1].path.empty());
    std::vector<ColliderShape> pieces;
    at("Props/Props terrain")->getComponent<Collider>()->shapes(pieces);
    ASSERT_EQ(pieces.size(), 2u) << "each tile collides as its picture's box";

    ids[18] = 21;  // a removed tile's number
    // The map holds its own copy of the ids, so the changed array has to be assigned again before
    // the dump.
    map["layers"][0]["data"] = ids;
    content().files().setStandIn(content().paths().levelsDir() / "collection_gap.tmj", map.dump());
    content().registerScenes();
    open("collection_gap");
    expectFellBackWithMessage({"collection_gap.tmj", "id 21, which no tileset of the map holds"});
}

TEST_F(ContentTiledFormatsTest, GroupLayersAndPropertiesOfEveryTiledTypeReachTheLevel) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="2" height="2" tilewidth="32"
     tileheight="32" infinite="0">
 <tileset firstgid="1" source="fixture_tiles.tsx"/>
 <group id="1" name="Room" offsetx="64" offsety="-32" opacity="0.5">
  <layer id="2" name="Floor" width="2" height="2"><data encoding="csv">0,0,1,1</data></layer>
  <objectgroup id="3" name="Things">
   <object id="1" name="Mark" x="0" y="0"><point/></object>
   <object id="2" name="Door" type="Gate" x="0" y="32" width="32" height="32">
    <properties>
     <property name="ContentProbe.count" type="int" value="-4"/>
     <property name="ContentProbe.speed" type="float" value="0.25"/>
     <property name="ContentProbe.label" type="file" value="../sprites/door.png"/>
     <property name="ContentProbe.target" type="object" value="1"/>
     <property name="ContentProbe.points">[[1, 2]]</property>
    </properties>
   </object>
  </objectgroup>
 </group>
 <group id="4" name="Hidden" visible="0">
  <layer id="5" name="Ghost" width="2" height="2"><data encoding="csv">1,1,1,1</data></layer>
 </group>
</map>)";
    levelAsText("groups.tmx", xml);
    const ContentProbe* door = probe("Room/Things/Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->count, -4);
    EXPECT_FLOAT_EQ(door->speed, 0.25f);
    EXPECT_EQ(door->label, "sprites/door.png") << "a file property is resolved from the map's folder";
    // The property's value 1 is the id of the object "Mark" in this map, and it must resolve to
    // that very instance.
    EXPECT_EQ(door->target.get(), at("Room/Things/Mark"));
    EXPECT_EQ(door->points.size(), 1u) << "a multi-line string property is the element's text";
    EXPECT_FLOAT_EQ(at("Room")->transform().position().x, 2.0f) << "the group's offset moves its layers";
    EXPECT_FLOAT_EQ(at("Room/Floor")->getComponent<TileLayerRenderer>()->tint.a, 0.5f);
    // The hidden group's objects still exist, which is why the path finds the layer; only its tint
    // is fully transparent.
    EXPECT_FLOAT_EQ(at("Hidden/Ghost")->getComponent<TileLayerRenderer>()->tint.a, 0.0f)
        << "a hidden group's tiles are not drawn";
}

struct Refusal {
    const char* file;
    std::string text;
    std::vector<const char*> fragments;
};

TEST_F(ContentTiledFormatsTest, WhatTheGameCannotUseIsRefusedWithOneLine) {
    const std::string xml = readFixture("good_level_xml.tmx");
    // `from` is a regular expression and every match is replaced. If a fixture changes and nothing
    // matches, the text stays valid, the level loads, and the fallback check fails instead of
    // passing unnoticed.
    auto replaced = [](std::string s, const std::string& from, const std::string& to) {
        return std::regex_replace(s, std::regex(from), to);
    };
    // In the damaged case, "AAAA" puts three zero bytes before the zlib header while keeping the
    // base64 groups aligned, so the base64 still decodes and the fault lies in the stream.
    const Refusal refusals[] = {
        {"iso.tmx", replaced(xml, "orthogonal", "isometric"), {"iso.tmx", "only orthogonal maps", "isometric"}},
        {"hex.tmx", replaced(xml, "orthogonal", "hexagonal"), {"hex.tmx", "hexagonal"}},
        {"broken.tmx", xml.substr(0, xml.size() / 2), {"broken.tmx:", "malformed XML"}},
        {"lzma.tmx", replaced(xml, "encoding=\"csv\"", "encoding=\"base64\" compression=\"lzma\""),
         {"lzma.tmx", "'lzma' is not read"}},
        {"damaged.tmx", replaced(xmlVariant("zlib"), "compression=\"zlib\">\n   ", "compression=\"zlib\">\n   AAAA"), {"damaged.tmx", "zlib data is damaged"}},
        {"not_a_map.tmx", "<?xml version=\"1.0\"?><svg/>", {"not_a_map.tmx", "not a Tiled map", "<svg>"}},
        {"bad_int.tmx", replaced(xml, "value=\"11\"", "value=\"eleven\""),
         {"bad_int.tmx", "property 'ContentProbe.count'", "expected a whole number"}},
        {"bad_csv.tmx", replaced(xml, "0,0,0,4,3,0", "0,0,x,4,3,0"), {"bad_csv.tmx", "CSV data"}},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.file);
        content().files().setStandIn(content().paths().levelsDir() / r.file, r.text);
        content().registerScenes();
        open(std::filesystem::path(r.file).stem().string());
        // After the first round "menu" may already be open, so its name alone proves little. The
        // fragments include the file's own name, so a message left from an earlier round cannot
        // pass.
        expectFellBackWithMessage(r.fragments);
    }
}

TEST(TileDataTest, InflatingRefusesDataThatGrowsPastTheLayer) {
    // A zlib stream of a million zero bytes claimed for a 2x2 layer.
    const std::vector<std::uint8_t> bomb = deflateBytes(std::vector<std::uint8_t>(1 << 20, 0), false);
    std::vector<std::uint8_t> out;
    std::string what;
    // The limit is 2 * 2 cells of 4 bytes, 16 in all, against a stream that unpacks to 1,048,576
    // bytes.
    EXPECT_FALSE(tiled::decompress(bomb, "zlib", 16, out, what));
    // One byte over the limit is allowed, as that is enough to notice that the data goes on too
    // long.
    EXPECT_LE(out.size(), 17u) << "never inflated past the layer's size";
    EXPECT_NE(what.find("damaged or has the wrong length"), std::string::npos) << what;
}

}  // namespace
}  // namespace deeplight::test
