// The shipped pictures and sounds: every picture a scene, template, animation,
// tile set or level names exists (an atlas frame in its atlas), every sound a
// scene or template plays exists, and every source under art/ has its
// rendered files in content/ (tools/make_art.py, tools/make_music.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace deeplight {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Reads the content and art folders of the source tree directly, with no engine running. Each test
// lists files by suffix, parses their JSON, turns the names found there into paths and adds a line
// to its own problems list for whatever is absent. The list is checked once at the end, so one run
// reports all the gaps it meets instead of stopping at the first. Pictures named by scenes,
// templates and animations go through one lookup that knows both atlas frames and single files.
// The tests share only constants and helpers, so they can run in any order.
const fs::path kRoot = DEEPLIGHT_SOURCE_DIR;
const fs::path kContent = kRoot / "content";
const fs::path kArt = kRoot / "art";

/// Fields of components that name a picture (sprite renderers, UI images, meshes, fittings' second pictures).
const std::set<std::string> kPictureFields = {"sprite",    "texture",   "krysztalAktywny", "switchOn",
                                              "switchOff", "openExit",  "unlocked",        "dead",
                                              "selectedSprite", "pressedSprite"};

Json readJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the text empty, and parse throws on that as it does on
    // broken JSON, so the test fails instead of treating the file as having nothing to check.
    return Json::parse(text.str());
}

std::vector<fs::path> filesUnder(const fs::path& dir, const std::string& suffix) {
    std::vector<fs::path> out;
    // The directory iterator would throw on a missing folder; an empty list lets callers simply
    // find nothing to check.
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // The whole ending is compared because extension() gives only ".json" for
        // "walk.clip.json". The length test comes first, since the subtraction would wrap around
        // for a name shorter than the suffix.
        if (e.is_regular_file() && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(e.path());
    }
    return out;
}

/// Why a sprite name does not resolve, or "" when it does.
std::string missingPicture(const std::string& name) {
    // An empty field means that no picture is set, which is allowed.
    if (name.empty()) return "";
    // The part before the first slash may be an atlas: "hero/run/1" looks for the frame "run/1" in
    // hero.atlas.json. If that atlas exists its answer is final; if not, the slash is taken as a
    // folder and the full name is tried as a .png below.
    if (const auto slash = name.find('/'); slash != std::string::npos) {
        const fs::path atlas = kContent / "sprites" / (name.substr(0, slash) + ".atlas.json");
        if (fs::exists(atlas)) {
            // An atlas without "frames" counts as an empty one, so every name asked of it is
            // reported.
            const Json frames = readJson(atlas).value("frames", Json::object());
            return frames.contains(name.substr(slash + 1)) ? "" : "no frame '" + name.substr(slash + 1) + "' in " + atlas.string();
        }
    }
    const fs::path picture = kContent / "sprites" / (name + ".png");
    return fs::exists(picture) ? "" : "no picture " + picture.string();
}

bool soundExists(const std::string& name) {
    // Names carry no extension, so a file in any one of the four formats is enough.
    for (const char* ext : {".ogg", ".wav", ".flac", ".mp3"})
        if (fs::exists(kContent / "audio" / (name + ext))) return true;
    return false;
}

/// Walks a scene or template: every picture field and every sound clip.
void collect(const Json& j, std::vector<std::string>& pictures, std::vector<std::string>& sounds) {
    if (j.is_array()) {
        for (const Json& x : j) collect(x, pictures, sounds);
        return;
    }
    // Numbers, plain strings and null end the walk; strings of interest are picked up one level
    // higher, where their key is known.
    if (!j.is_object()) return;
    for (const auto& [key, value] : j.items()) {
        // The key decides only when its value is a string. An object or array under the same key
        // is walked like any other, so names nested inside it are still found by their own keys.
        if (value.is_string() && kPictureFields.count(key)) pictures.push_back(value.get<std::string>());
        else if (value.is_string() && key == "clip") sounds.push_back(value.get<std::string>());
        else collect(value, pictures, sounds);
    }
}

TEST(ArtContent, EveryPictureAndSoundNamedBySceneOrTemplateExists) {
    std::vector<std::string> problems;
    for (const char* folder : {"scenes", "templates"}) {
        for (const fs::path& file : filesUnder(kContent / folder, ".json")) {
            // Fresh lists for each file let a problem be reported with the file that names the
            // picture or sound.
            std::vector<std::string> pictures, sounds;
            collect(readJson(file), pictures, sounds);
            for (const std::string& p : pictures)
                if (const std::string why = missingPicture(p); !why.empty()) problems.push_back(file.string() + ": " + why);
            for (const std::string& s : sounds) {
                // A "clip" that is a path inside the template ("HomingShot/Burst") names its sound object, not a sound.
                if (s.starts_with(file.stem().string() + "/")) continue;
                if (!soundExists(s)) problems.push_back(file.string() + ": no sound '" + s + "' under content/audio");
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST(ArtContent, EveryFrameAnAnimationShowsExists) {
    std::vector<std::string> problems;
    for (const fs::path& file : filesUnder(kContent / "animations", ".clip.json")) {
        for (const Json& track : readJson(file).value("tracks", Json::array())) {
            // Tracks for other properties hold values that are not picture names.
            if (track.value("property", "") != "sprite") continue;
            for (const Json& key : track.value("keys", Json::array())) {
                // A key is written either as an array, with the value second, or as an object with
                // a "value" field. From [0.5, "hero/run"] this takes "hero/run". at() throws if
                // the value is absent, so a malformed key fails the test.
                const Json& value = key.is_array() ? key.at(1) : key.at("value");
                if (!value.is_string()) continue;
                if (const std::string why = missingPicture(value.get<std::string>()); !why.empty())
                    problems.push_back(file.string() + ": " + why);
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST(ArtContent, EveryTileSetAndImageLayerPictureExists) {
    std::vector<std::string> problems;
    // Tile sets and image layers both keep their picture under "image", relative to the file that
    // holds them, so one check serves both. An entry without an image passes.
    const auto check = [&](const fs::path& owner, const Json& j) {
        const std::string image = j.value("image", "");
        if (!image.empty() && !fs::exists(owner.parent_path() / image))
            problems.push_back(owner.string() + ": no picture " + image);
    };
    for (const fs::path& file : filesUnder(kContent / "levels", ".tsj")) check(file, readJson(file));
    for (const fs::path& file : filesUnder(kContent / "levels", ".tmj")) {
        const Json map = readJson(file);
        for (const Json& layer : map.value("layers", Json::array()))
            if (layer.value("type", "") == "imagelayer") check(file, layer);
        for (const Json& set : map.value("tilesets", Json::array())) {
            // Only a tile set kept in a file of its own has a "source"; one embedded in the map
            // has none and is passed over.
            const std::string source = set.value("source", "");
            if (!source.empty() && !fs::exists(file.parent_path() / source))
                problems.push_back(file.string() + ": no tile set " + source);
        }
    }
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

TEST(ArtContent, EverySourceHasItsRenderedFiles) {
    std::vector<std::string> problems;
    const auto need = [&](const fs::path& source, const fs::path& rendered) {
        if (!fs::exists(rendered)) problems.push_back(source.string() + ": not rendered, no " + rendered.string());
    };
    for (const fs::path& svg : filesUnder(kArt / "sprites", ".svg"))
        need(svg, (kContent / "sprites" / fs::relative(svg, kArt / "sprites")).replace_extension(".png"));
    for (const fs::path& rig : filesUnder(kArt, "rig.json")) {
        // A rig takes its name from its folder, so art/hero/rig.json needs hero.png and
        // hero.atlas.json.
        const std::string name = rig.parent_path().filename().string();
        const fs::path atlas = kContent / "sprites" / (name + ".atlas.json");
        need(rig, kContent / "sprites" / (name + ".png"));
        need(rig, atlas);
        // The missing atlas has been reported just above; reading it would throw and hide the
        // problems of the remaining rigs.
        if (!fs::exists(atlas)) continue;
        const Json frames = readJson(atlas).value("frames", Json::object());
        // Every pose needs a frame of the same name, while further frames in the atlas are not an
        // error. poses.json has to lie beside the rig, because reading it throws otherwise.
        for (const Json& pose : readJson(rig.parent_path() / "poses.json").value("frames", Json::array()))
            if (!frames.contains(pose.value("name", ""))) problems.push_back(atlas.string() + ": no frame " + pose.value("name", ""));
    }
    // Each area file stands for seven rendered files: five pictures in a folder of its name and
    // two tile sets that begin with its name.
    for (const fs::path& area : filesUnder(kArt / "areas", ".json")) {
        const std::string name = area.stem().string();
        for (const char* picture : {"ground", "wall", "backdrop_far", "backdrop_mid", "backdrop_near"})
            need(area, kContent / "sprites" / "areas" / name / (std::string(picture) + ".png"));
        for (const char* set : {"_ground.tsj", "_wall.tsj"}) need(area, kContent / "levels" / "tilesets" / (name + set));
    }
    for (const fs::path& score : filesUnder(kArt / "music", ".mid"))
        need(score, (kContent / "audio" / "music" / score.filename()).replace_extension(".ogg"));
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace deeplight
