// Every reader of outside JSON refuses a value nested tens of thousands deep
// with a short message, instead of overflowing the stack while it reports it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameSettings.h"
#include "platform/JsonText.h"
#include "platform/PreferenceStore.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/input/InputMap.h"
#include "platform/physics/LayerTable.h"

#include <nlohmann/json.hpp>

namespace deeplight {
namespace {

namespace fs = std::filesystem;

/// `depth` open brackets, then as many closing ones: about 2 bytes a level.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Gives each test a fresh temporary folder, so files such as prefs.json never carry over from one
// test to the next.
class DeepJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp needs the six X at the end and overwrites them in place, so the pattern must be
        // a writable string; afterwards it holds the real folder name.
        std::string pattern = (fs::path(::testing::TempDir()) / "deeplight-deep-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed clean-up cannot fail a test
        // that passed.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path file = folder_ / name;
        fs::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned to a reader.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    fs::path folder_;
};

// Makes about 200,000 bytes of brackets, far past the limit of 256 levels.
constexpr int kAttackDepth = 100000;

TEST_F(DeepJsonTest, EveryReaderRefusesDeepNestingWithAShortMessage) {
    const std::string deep = nested(kAttackDepth);
    struct Reader {
        const char* name;
        std::function<std::string()> read;  // the message, "" when accepted
    };
    // The lambdas capture `deep` and the fixture by reference and run in the loop below, while
    // both are still alive.
    const std::vector<Reader> readers = {
        {"input map", [&] {
             std::string error;
             InputMap map;
             const std::string path = write("input.json", R"({"version": 1, "actions": )" + deep + "}").string();
             return InputMap::load(path, map, error) ? std::string() : error;
         }},
        {"settings", [&] {
             // 30000 levels take 60,000 bytes, which with the key around them stays under 65,536,
             // so the size limit does not refuse the file before its depth is looked at.
             std::string error;
             GameSettings settings;
             // A settings file is at most 64 KiB: deep enough still.
             const fs::path file = write("settings.json", R"({"communityLink": )" + nested(30000) + "}");
             return settings.load(file, error) ? std::string() : error;
         }},
        {"animation clip", [&] {
             write("animations/deep.clip.json", R"({"length": 1, "tracks": )" + deep + "}");
             AnimationLibrary library((folder_ / "animations").string());
             std::string error;
             return library.clip("deep", error) ? std::string() : error;
         }},
        {"layer table", [&] {
             LayerTable table;
             std::string error;
             return table.loadFromText(R"({"ignore": )" + deep + "}", error) ? std::string() : error;
         }},
    };
    for (const Reader& reader : readers) {
        const std::string message = reader.read();
        // An accepted document gives an empty message, in which nothing is found, so wrongly
        // accepting it fails here as well.
        EXPECT_NE(message.find("nested deeper than"), std::string::npos) << reader.name << ": " << message;
        EXPECT_LT(message.size(), 400u) << reader.name;
    }
}

TEST_F(DeepJsonTest, DeepPreferenceFileIsMovedAsideAndTheGameStartsEmpty) {
    const fs::path prefs = write("prefs.json", R"({"version": )" + nested(kAttackDepth) + "}");
    std::vector<std::string> log;
    {
        // The inner block destroys this store before the second one opens the same path. Both
        // append to the same log.
        PreferenceStore store(prefs, [&](const std::string& line) { log.push_back(line); });
        EXPECT_EQ(store.getInt("lewel"), 0);
    }
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("nested deeper than"), std::string::npos) << log[0];
    EXPECT_TRUE(fs::exists(folder_ / "prefs.json.damaged-1"));
    // The next start reads the file the store wrote, not the deep one again.
    PreferenceStore again(prefs, [&](const std::string& line) { log.push_back(line); });
    // Still one line in total: the second store had nothing to report.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(DeepJsonTest, ValuesInMessagesAreQuotedInShort) {
    const std::string huge(200000, 'x');
    std::vector<std::string> log;
    // The version is a string of 200,000 characters where a number belongs, so the message has to
    // quote a huge value.
    PreferenceStore store(write("prefs.json", R"({"version": ")" + huge + R"("})"),
                          [&](const std::string& line) { log.push_back(line); });
    ASSERT_EQ(log.size(), 1u);
    EXPECT_LT(log[0].size(), 600u);
    EXPECT_NE(log[0].find("has version \"xxx"), std::string::npos) << log[0].substr(0, 200);

    log.clear();
    // Here the version is accepted, and the fault is a text value under "integers", so the message
    // has to name the huge key instead.
    PreferenceStore longKey(write("prefs2.json", R"({"version": 1, "integers": {")" + huge + R"(": "x"}, "strings": {}})"),
                            [&](const std::string& line) { log.push_back(line); });
    ASSERT_EQ(log.size(), 1u);
    EXPECT_LT(log[0].size(), 600u) << "a key is quoted in short too";

    std::string error;
    InputMap map;
    // With the five levels around it, the value is 205 deep and within the limit of 256. It
    // therefore parses, and the input map's own message about a bad key has to be short.
    ASSERT_FALSE(InputMap::load(write("input.json", R"({"version": 1, "actions": {"jump": {"keys": [[)" +
                                                           nested(200) + "]]}}}").string(),
                                map, error));
    EXPECT_LT(error.size(), 400u) << error;
}

TEST(JsonTextTest, ParseJsonNamesThePlaceOfTheFault) {
    nlohmann::json out;
    std::string reason;
    EXPECT_FALSE(parseJson("{\n  \"a\": ", out, reason));
    EXPECT_NE(reason.find("at line 2"), std::string::npos) << reason;
    // One bracket more than the limit, and also one left unclosed: the depth has to be reported
    // rather than the missing end.
    EXPECT_FALSE(parseJson("[" + nested(kMaxJsonDepth), out, reason));
    EXPECT_NE(reason.find("nested deeper than 256 levels"), std::string::npos) << reason;
    // Exactly 256 levels are still accepted, so the limit is inclusive.
    EXPECT_TRUE(parseJson(nested(kMaxJsonDepth), out, reason)) << reason;
    EXPECT_TRUE(parseJson(R"({"a": "[[[[[[ \" [[[["})", out, reason)) << "brackets inside strings are text";
}

}  // namespace
}  // namespace deeplight
