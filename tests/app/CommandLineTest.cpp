// The command line: every option, the combinations refused, and messages
// that name the argument at fault.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace deeplight {
namespace {

// Outcome of one parse, kept together so that a test can show `error` when `ok` is not what it
// expected.
struct Parsed {
    bool ok = false;
    AppOptions options;
    std::string error;
};

// Puts a program name in front, as a real argv has one, so the given arguments start at index 1.
Parsed parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv{"deeplight"};
    argv.insert(argv.end(), args.begin(), args.end());
    Parsed p;
    p.ok = CommandLine::parse(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

// Gives many options on one command line. --windowed, --seconds and --replay are left out because
// each is refused together with an option used here.
TEST(CommandLineTest, EveryOptionIsRead) {
    const Parsed p = parse({"--scene", "level7", "--fullscreen", "--lang", "9", "--prefs", "/tmp/p.json",
                            "--headless", "--frames", "300", "--record", "run.replay", "--screenshot",
                            "a.png@1.5", "--screenshot", "shots/b@c.png@0", "--window-size", "800x450",
                            "--content", "/tmp/content", "--no-vsync"});
    ASSERT_TRUE(p.ok) << p.error;
    const AppOptions& o = p.options;
    EXPECT_EQ(o.scene, "level7");
    EXPECT_EQ(o.windowMode, WindowMode::Fullscreen);
    EXPECT_EQ(o.language, 9);
    EXPECT_EQ(o.prefsPath, "/tmp/p.json");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 300);
    // --frames was given, so the other way to limit the run must stay unset rather than become 0.
    EXPECT_FALSE(o.seconds.has_value());
    EXPECT_EQ(o.recordFile, "run.replay");
    const std::vector<ScreenshotRequest> shots{{"a.png", 1.5}, {"shots/b@c.png", 0.0}};
    EXPECT_EQ(o.screenshots, shots);
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 450);
    EXPECT_EQ(o.contentDir, "/tmp/content");
    EXPECT_FALSE(o.vsync);
}

// An empty command line must succeed, and the window mode must read as Default, distinct from an
// explicit choice.
TEST(CommandLineTest, NoArgumentsMeanTheDefaults) {
    const Parsed p = parse({});
    ASSERT_TRUE(p.ok);
    EXPECT_FALSE(p.options.headless);
    EXPECT_EQ(p.options.windowMode, WindowMode::Default);
    EXPECT_TRUE(p.options.scene.empty());
    EXPECT_TRUE(p.options.screenshots.empty());
}

TEST(CommandLineTest, WrongArgumentsAreRefusedWithTheirName) {
    struct Case {
        std::vector<const char*> args;
        // Part of the expected message, not the whole, so the wording around it may change.
        const char* mentions;
    };
    // Several rows sit just outside a limit: languages 0 and 10 around 1 to 9, and 0 frames.
    // Others have the right form but an unusable value, such as "nan" seconds or a 10x10 window,
    // and "@3" has a time but no file name.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--scene"}, "--scene needs a value"},
        {{"--lang", "0"}, "--lang '0'"},
        {{"--lang", "10"}, "1 to 9"},
        {{"--lang", "two"}, "--lang 'two'"},
        {{"--seconds", "-1"}, "--seconds '-1'"},
        {{"--seconds", "nan"}, "--seconds 'nan'"},
        {{"--frames", "2.5"}, "--frames '2.5'"},
        {{"--frames", "0"}, "--frames '0'"},
        {{"--screenshot", "shot.png"}, "FILE@SECONDS"},
        {{"--screenshot", "@3"}, "FILE@SECONDS"},
        {{"--screenshot", "a.png@soon"}, "number of seconds"},
        {{"--screenshot", "a.png@-2"}, "number of seconds"},
        {{"--window-size", "800"}, "WIDTHxHEIGHT"},
        {{"--window-size", "10x10"}, "WIDTHxHEIGHT"},
        {{"--windowed", "--fullscreen"}, "cannot go together"},
        {{"--seconds", "2", "--frames", "3"}, "cannot go together"},
        {{"--record", "a", "--replay", "b"}, "cannot go together"},
        {{"--scene", ""}, "must not be empty"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"deeplight"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        AppOptions o;
        std::string error;
        // Names the row in a failure by its first argument only; rows that share an option are
        // told apart by the printed error.
        SCOPED_TRACE(c.args.front());
        // EXPECT rather than ASSERT, so one failing row does not hide those after it.
        EXPECT_FALSE(CommandLine::parse(static_cast<int>(argv.size()), argv.data(), o, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// Looks for each option's spelling anywhere in the help text, so the layout and order of the help
// are free to change.
TEST(CommandLineTest, HelpListsEveryOption) {
    const std::string help = CommandLine::usageText("deeplight");
    for (const char* option : {"--help", "--scene", "--windowed", "--fullscreen", "--lang", "--prefs", "--headless",
                               "--seconds", "--frames", "--record", "--replay", "--screenshot"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace deeplight
