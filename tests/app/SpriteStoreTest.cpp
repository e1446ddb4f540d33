// Sprite names to pictures: atlas frames with pivots, single files, and bad
// atlas entries refused with a message naming the file and the frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/sdl/OffscreenFrame.h"
#include "app/sdl/SpriteStore.h"

namespace deeplight {
namespace {

namespace fs = std::filesystem;

// Points a SpriteStore at a small content folder built for each test, then judges it by the
// textures it hands out, how many it counts and what it logs. Names go through sprite(), which
// looks in atlases and single files; paths go through image(). Prefetched files are decoded by a
// worker, and adoptPrefetched() takes the results into the store. Each test makes its store as a
// local on the fixture's renderer, so the store is gone before TearDown deletes the folder and
// shuts SDL down.
class SpriteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // renderer without checking it.
        ASSERT_TRUE(frame_.open(64, 64, error)) << error;
        root_ = fs::temp_directory_path() / ("deeplight_sprites_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "sprites" / "ui");
        // One 64x64 picture serves twice: as the sheet the atlas cuts up and as a single file in a
        // subfolder.
        const fs::path halves = fs::path(DEEPLIGHT_SOURCE_DIR) / "content" / "sprites" / "test_halves.png";
        fs::copy_file(halves, root_ / "sprites" / "sheet.png", fs::copy_options::overwrite_existing);
        fs::copy_file(halves, root_ / "sprites" / "ui" / "button.png", fs::copy_options::overwrite_existing);
        // "right" ends exactly at the edge, 32 + 32 = 64, and is good; "outside" would end at 40 +
        // 32 = 72; "broken" has a negative width. Only "left" gives a pivot, so "right" shows the
        // default.
        std::ofstream(root_ / "sprites" / "sheet.atlas.json") << R"({"frames": {
            "left": {"x": 0, "y": 0, "w": 32, "h": 64, "pivot": [0.5, 0.0]},
            "right": {"x": 32, "y": 0, "w": 32, "h": 64},
            "outside": {"x": 40, "y": 0, "w": 32, "h": 64},
            "broken": {"x": 0, "y": 0, "w": -4, "h": 64}}})";
    }
    void TearDown() override {
        fs::remove_all(root_);
        SDL_Quit();
    }
    // Counts lines and not occurrences, which lets the tests tell "logged once" from "logged on
    // every call".
    int linesWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& l : log_) n += l.find(fragment) != std::string::npos;
        return n;
    }
    OffscreenFrame frame_;
    fs::path root_;
    std::vector<std::string> log_;
};

TEST_F(SpriteStoreTest, NamesFindAtlasFramesAndSingleFiles) {
    SpriteStore store(frame_.renderer(), root_.string(), [this](const std::string& l) { log_.push_back(l); });
    // This reference is used again after the next lookup, so the store must not move its entries
    // as it adds more.
    const SpriteFrame& left = store.sprite(SpriteId{"sheet/left"});
    ASSERT_NE(left.texture, nullptr);
    EXPECT_EQ(left.rect.w, 32);
    EXPECT_EQ(left.pivot, (Vec2{0.5f, 0.0f}));
    const SpriteFrame& right = store.sprite(SpriteId{"sheet/right"});
    EXPECT_EQ(right.rect.x, 32);
    EXPECT_EQ(right.pivot, (Vec2{0.5f, 0.5f})) << "the centre by default";
    EXPECT_EQ(right.texture, left.texture) << "one texture per atlas";
    // The slash does not always mean an atlas: no atlas file exists for "ui", so this name stands
    // for sprites/ui/button.png.
    const SpriteFrame& single = store.sprite(SpriteId{"ui/button"});
    ASSERT_NE(single.texture, nullptr);
    EXPECT_EQ(single.rect.w, 64);
    // Textures are counted per file and not per content: button.png is a copy of sheet.png and
    // still gets its own.
    EXPECT_EQ(store.textureCount(), 2u);
    EXPECT_EQ(linesWith("no sprite"), 0);
}

TEST_F(SpriteStoreTest, BadFramesAndMissingNamesAreLoggedOnceAndDrawAsMissing) {
    SpriteStore store(frame_.renderer(), root_.string(), [this](const std::string& l) { log_.push_back(l); });
    // Each name is looked up twice, once for each check, so the single log lines expected below
    // show that a failure is remembered.
    for (const char* name : {"sheet/outside", "sheet/broken", "sheet/absent", "nothing"}) {
        EXPECT_EQ(store.sprite(SpriteId{name}).texture, nullptr) << name;
        EXPECT_EQ(store.sprite(SpriteId{name}).rect.w, SpriteStore::kMissingSizePx) << name;
    }
    EXPECT_EQ(linesWith("\"outside\" reaches outside the 64x64 picture"), 1);
    EXPECT_EQ(linesWith("\"broken\" needs whole x, y, w, h"), 1);
    EXPECT_EQ(linesWith("no sprite 'nothing'"), 1);
    // The first lookup is what reads the atlas, so its complaint is the first line in the log and
    // must name the file.
    EXPECT_NE(log_.front().find("sheet.atlas.json"), std::string::npos);
}

TEST_F(SpriteStoreTest, WholePicturesLoadOnceAndAMissingOneIsLoggedOnce) {
    SpriteStore store(frame_.renderer(), root_.string(), [this](const std::string& l) { log_.push_back(l); });
    SDL_Texture* sheet = store.image("sprites/sheet.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(store.image("sprites/sheet.png"), sheet);
    EXPECT_EQ(store.sprite(SpriteId{"sheet/left"}).texture, sheet) << "the atlas and the path share the file's texture";
    EXPECT_EQ(store.textureCount(), 1u);
    // Three calls stand for three drawn frames; a store that forgot the failure would read the
    // disk and log each time.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(store.image("levels/absent.png"), nullptr);
    EXPECT_EQ(linesWith("cannot read picture"), 1);
    EXPECT_EQ(linesWith("absent.png"), 1);
}

TEST_F(SpriteStoreTest, APictureClaimingAHugeSizeIsRefusedFromItsHeader) {
    // A real PNG's first 24 bytes with the size set to 65535x65535: decoding
    // it would ask for 16 GB before failing.
    std::ifstream in(root_ / "sprites" / "sheet.png", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The edits below write up to index 23 and need a file at least that long.
    ASSERT_GT(bytes.size(), 24u);
    // A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, high byte first, so 00
    // 00 FF FF reads as 65535 for each.
    bytes[18] = bytes[19] = bytes[22] = bytes[23] = '\xFF';
    bytes[16] = bytes[17] = bytes[20] = bytes[21] = '\x00';
    std::ofstream(root_ / "sprites" / "huge.png", std::ios::binary) << bytes;
    // The name says PNG but the first bytes do not: the file is to be judged by its content.
    std::ofstream(root_ / "sprites" / "fake.png", std::ios::binary) << "GIF89a not a png at all, really not";

    SpriteStore store(frame_.renderer(), root_.string(), [this](const std::string& l) { log_.push_back(l); });
    EXPECT_EQ(store.image("sprites/huge.png"), nullptr);
    EXPECT_EQ(store.image("sprites/fake.png"), nullptr);
    EXPECT_EQ(linesWith("65535x65535"), 1);
    EXPECT_EQ(linesWith("fake.png: not a PNG picture"), 1);
    EXPECT_NE(store.image("sprites/sheet.png"), nullptr) << "an ordinary picture still loads";
}

TEST_F(SpriteStoreTest, PrefetchedPicturesMatchThoseDecodedOnFirstUseAndBadOnesAreRefusedTheSameWay) {
    std::ofstream(root_ / "sprites" / "fake.png", std::ios::binary) << "GIF89a not a png at all, really not";
    struct Case {
        const char* what;
        bool prefetch;
        bool waitAndAdopt;  // false: asked for while the worker may still be at it
    };
    // The same checks run for all three ways, so when a file is decoded must not change the
    // texture, the refusals or the number of log lines.
    for (const Case c : {Case{"first use", false, false}, Case{"prefetched, adopted", true, true},
                         Case{"prefetched, asked at once", true, false}}) {
        // The log belongs to the fixture and outlives each store; without this the second case
        // would count the first one's lines too.
        log_.clear();
        SpriteStore store(frame_.renderer(), root_.string(), [this](const std::string& l) { log_.push_back(l); });
        if (c.prefetch)
            for (const char* p : {"sprites/sheet.png", "sprites/fake.png", "sprites/absent.png"}) store.prefetch(p);
        if (c.waitAndAdopt) {
            // Waiting comes first: adopting while the worker is still busy could leave some files
            // unsettled and make the count below vary from run to run.
            store.decoder().waitIdle();
            store.adoptPrefetched();
            // The count includes the two refused files: sheet, fake and absent make 3, though only
            // the sheet has a texture.
            EXPECT_EQ(store.textureCount(), 3u) << c.what << ": every prefetched file is settled before its first use";
        }
        SDL_Texture* sheet = store.image("sprites/sheet.png");
        ASSERT_NE(sheet, nullptr) << c.what;
        int w = 0, h = 0;
        // The width is asked of the texture itself, which shows that the real picture was decoded.
        SDL_QueryTexture(sheet, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, 64) << c.what;
        EXPECT_EQ(store.sprite(SpriteId{"sheet/right"}).texture, sheet) << c.what << ": one texture per file";
        EXPECT_EQ(store.image("sprites/fake.png"), nullptr) << c.what;
        EXPECT_EQ(store.image("sprites/absent.png"), nullptr) << c.what;
        EXPECT_EQ(linesWith("fake.png: not a PNG picture"), 1) << c.what;
        EXPECT_EQ(linesWith("absent.png"), 1) << c.what;
        // In the last case a result may be left over from a file that image() has already settled;
        // adopting it must not add a second entry.
        store.adoptPrefetched();
        EXPECT_EQ(store.textureCount(), 3u) << c.what << ": nothing decoded twice";
    }
}

TEST_F(SpriteStoreTest, ALevelsPicturesArePrefetchedFromItsMapAndTileSets) {
    fs::create_directories(root_ / "levels" / "tilesets");
    fs::copy_file(root_ / "sprites" / "sheet.png", root_ / "sprites" / "far.png");
    // The path starts from the tile set's own folder: from levels/tilesets, two steps up lead to
    // sprites/ui/button.png.
    std::ofstream(root_ / "levels" / "tilesets" / "ground.tsj") << R"({"type": "tileset", "image": "../../sprites/ui/button.png"})";
    // Paths here start from levels/. The layer with an empty image, the tile layer and the absent
    // tile set add no picture, which leaves far.png, button.png and sheet.png.
    std::ofstream(root_ / "levels" / "level7.tmj") << R"({"layers": [
        {"type": "imagelayer", "image": "../sprites/far.png"}, {"type": "imagelayer", "image": ""},
        {"type": "tilelayer", "data": [1]}],
        "tilesets": [{"firstgid": 1, "source": "tilesets/ground.tsj"}, {"firstgid": 9, "source": "tilesets/missing.tsj"},
                     {"firstgid": 20, "image": "../sprites/sheet.png"}]})";
    SpriteStore store(frame_.renderer(), root_.string(), [this](const std::string& l) { log_.push_back(l); });
    store.prefetchScene("level7");
    store.prefetchScene("../sprites/sheet");  // not a level name: ignored
    store.prefetchScene("menu");              // a scene without a map: nothing to do
    store.decoder().waitIdle();
    store.adoptPrefetched();
    EXPECT_EQ(store.textureCount(), 3u) << "the backdrop, the external set's picture and the embedded set's";
    SDL_Texture* far = store.image("sprites/far.png");
    EXPECT_NE(far, nullptr);
    // The path is reduced before the lookup: levels/../sprites/far.png becomes sprites/far.png,
    // and the count below stays at 3.
    EXPECT_EQ(store.image("levels/../sprites/far.png"), far) << "one texture however the path is written";
    EXPECT_EQ(store.textureCount(), 3u);
    // The absent tile set must not be logged by prefetching either. The message is built only when
    // the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SpriteStoreTest, AStoreGoneWhileItsWorkerIsBusyLeavesNothingBehind) {
    // How far the worker gets before the store goes differs from run to run, so the test tries
    // three times.
    for (int round = 0; round < 3; ++round) {
        SpriteStore store(frame_.renderer(), root_.string(), [](const std::string&) {});
        // The added number makes 20 different names with no file behind them, so they are separate
        // requests queued ahead of the real picture. Nothing waits for them: the store is
        // destroyed at the end of the round with work possibly still open.
        for (int i = 0; i < 20; ++i) store.prefetch("sprites/sheet.png?" + std::to_string(i));
        store.prefetch("sprites/sheet.png");
    }  // ASan and a hang would both show here
}

}  // namespace
}  // namespace deeplight
