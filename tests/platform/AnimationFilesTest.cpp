// Controllers and clips read from files: the shipped examples, and the
// messages that broken files give.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/AnimationTestFixture.h"

namespace deeplight::test {
namespace {

namespace fs = std::filesystem;

/// Answers the heroine's attack events, as her combat component does.
class AnimTestCombat : public Component {
public:
    int blows = 0;
    int finishes = 0;
    void CheckAttackHitBox() { ++blows; }
    // The clip's last event ends the attack here: clearing "attack1" is what lets the state
    // machine leave the attack state. The animator is looked up on the same object and used
    // without a null check, so this component needs an Animator beside it.
    void FinishAttack1() {
        ++finishes;
        object().getComponent<Animator>()->setBool("attack1", false);
    }
    // Clip events name their operation by string, so these names must match the ones written in
    // the clip files, not just the C++ method names.
    static void describe(TypeBuilder<AnimTestCombat>& t) {
        t.operation("CheckAttackHitBox", &AnimTestCombat::CheckAttackHitBox)
            .operation("FinishAttack1", &AnimTestCombat::FinishAttack1);
    }
};

/// An engine whose content folder is the project's content/.
class AnimationExamplesTest : public AnimationFixture {
protected:
    // The base constructor has already registered the animation types and built an engine.
    // Reopening replaces that engine and its scene, so take scene references only after this
    // point.
    AnimationExamplesTest() {
        ComponentRegistry::global().add<AnimTestCombat>("AnimTestCombat");
        reopenWithContent(std::string(DEEPLIGHT_SOURCE_DIR) + "/content");
    }
};

TEST_F(AnimationExamplesTest, EveryShippedControllerLoads) {
    int count = 0;
    const fs::path root = fs::path(DEEPLIGHT_SOURCE_DIR) / "content" / "animations";
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // The library wants names relative to the animations folder, with forward slashes on each
        // platform. For example, content/animations/examples/heroine.controller.json becomes
        // "examples/heroine.controller.json" here and "examples/heroine" once the suffix is cut.
        const std::string file = entry.path().lexically_relative(root).generic_string();
        const std::string suffix(AnimationLibrary::kControllerSuffix);
        // The size test comes first because the subtraction is unsigned and would wrap for a
        // shorter name. It also skips a file named by the bare suffix, which would leave an empty
        // controller name. Clips and plain folders fall out here too.
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        std::string error;
        EXPECT_NE(library().controller(file.substr(0, file.size() - suffix.size()), error), nullptr) << error;
        ++count;
    }
    // Without this, an empty folder or a changed suffix would let the test pass without loading
    // anything.
    EXPECT_GE(count, 1);
}

TEST_F(AnimationExamplesTest, AttackClipCallsItsBlowAndItsEndOnce) {
    SceneObject& hero = make("Player");
    AnimTestCombat& combat = hero.addComponent<AnimTestCombat>();
    // Clip tracks address their targets by path, so the names and the nesting of these children
    // matter as much as their existence.
    SceneObject& arm = make("Arm", &hero);
    SceneObject& spark = make("Spark", &arm);
    Animator& a = hero.addComponent<Animator>();
    a.controller = "examples/heroine";
    // Parameters belong to the controller, so its name is set first. The flag is then in place
    // before the first step, which is enough to enter the attack.
    a.setBool("attack1", true);
    step();
    ASSERT_TRUE(a.isInState("attack"));
    // At about 0.12 s the spark is already on but the blow has not landed, which pins the order of
    // the two inside the clip.
    runSeconds(0.12);
    EXPECT_TRUE(spark.activeSelf()) << "the spark shows while the blade is out";
    EXPECT_EQ(combat.blows, 0);
    // By about 0.62 s the attack is over. The exact counts of 1 would catch an event that fires
    // again on a later frame as well as one that is skipped.
    runSeconds(0.5);
    EXPECT_FALSE(spark.activeSelf());
    EXPECT_EQ(combat.blows, 1);
    EXPECT_EQ(combat.finishes, 1);
    EXPECT_TRUE(a.isInState("idle")) << "the end of the attack lets the heroine go back to idle";
}

TEST_F(AnimationExamplesTest, EffectExampleRemovesItself) {
    SceneObject& spark = make("spark");
    // The recorder supplies the "RemoveEffect" operation, which removes the object it sits on, and
    // the sprite component gives sprite tracks something to write to.
    spark.addComponent<AnimTestRecorder>();
    spark.addComponent<AnimTestSprite>();
    spark.addComponent<Animator>().controller = "examples/spark";
    runSeconds(0.2);
    EXPECT_NE(scene().find("spark"), nullptr);
    // This takes the total to 0.3 s, by which time the effect has removed itself. The `spark`
    // reference is dead from then on, so both checks look the object up by name.
    runSeconds(0.1);
    EXPECT_EQ(scene().find("spark"), nullptr);
}

/// A scratch content folder for broken files.
class AnimationBadFilesTest : public AnimationFixture {
protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. Asking for the current test works here because the fixture is constructed while its
    // test is running.
    AnimationBadFilesTest()
        : folder_(fs::temp_directory_path() / ("deeplight-anim-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::create_directories(folder_ / "animations");
    }
    ~AnimationBadFilesTest() override {
        // The error_code overload reports failure instead of throwing. An exception leaving a
        // destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    /// Writes a file under the scratch animations folder.
    void write(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / "animations" / name;
        // A name may carry a subfolder, as "clips/c.clip.json" does, and an existing folder is not
        // an error.
        fs::create_directories(path.parent_path());
        // The temporary stream truncates any earlier file of that name and closes at the end of
        // the statement, so the text is on disk before a library reads it.
        std::ofstream(path) << text;
    }
    // A library built directly takes the animations folder itself, while an engine takes its
    // parent, `folder_`, as the content folder.
    std::string animationsFolder() const { return (folder_ / "animations").string(); }
    fs::path folder_;
};

constexpr const char* kGoodClip = R"({"length": 1, "tracks": [{"property": "sprite", "keys": [[0, "a"]]}]})";

struct BadCase {
    const char* label;
    const char* controller;  // text of bad.controller.json
    const char* clip;        // text of clips/c.clip.json, or nullptr
    // Fragments leave the rest of the wording free to change while still fixing the file, the
    // entry and the reason.
    std::vector<std::string> expected;  // fragments of the message
};

TEST_F(AnimationBadFilesTest, BrokenFileNamesTheFileAndTheEntry) {
    // Each row aims at one fault and expects the message to lead to it. In the second row the
    // misspelt "runing" must be reported under transitions[0], with its end states, and then under
    // conditions[0].
    const BadCase cases[] = {
        {"malformed JSON", R"({"states": [ )", nullptr, {"bad.controller.json", "not valid JSON", "line 1"}},
        {"unknown parameter in a condition",
         R"({"parameters": [{"name": "running", "type": "bool"}], "states": [{"name": "idle"}, {"name": "run"}],
             "transitions": [{"from": "idle", "to": "run", "conditions": [{"parameter": "runing", "test": "true"}]}]})",
         nullptr, {"bad.controller.json", "transitions[0] (idle -> run)", "conditions[0]", "unknown parameter 'runing'"}},
        {"unknown target state",
         R"({"states": [{"name": "idle"}], "transitions": [{"from": "idle", "to": "rn", "exitTime": 1}]})", nullptr,
         {"transitions[0] (idle -> rn)", "unknown state 'rn'"}},
        {"unknown default state", R"({"defaultState": "sleep", "states": [{"name": "idle"}]})", nullptr,
         {"default state 'sleep'"}},
        {"test that does not fit the kind",
         R"({"parameters": [{"name": "grounded", "type": "bool"}], "states": [{"name": "idle"}],
             "transitions": [{"from": "idle", "to": "idle", "conditions": [{"parameter": "grounded", "test": "greater", "value": 0}]}]})",
         nullptr, {"conditions[0]", "'greater' does not apply to the bool parameter 'grounded'"}},
        {"number test without a value",
         R"({"parameters": [{"name": "speed", "type": "float"}], "states": [{"name": "idle"}],
             "transitions": [{"from": "idle", "to": "idle", "conditions": [{"parameter": "speed", "test": "less"}]}]})",
         nullptr, {"transitions[0] (idle -> idle)", "needs a \"value\""}},
        {"misspelt key", R"({"states": [{"name": "idle"}], "transitions": [{"from": "idle", "to": "idle", "exittime": 1}]})",
         nullptr, {"transitions[0] (idle -> idle)", "unknown key 'exittime'"}},
        {"unknown parameter type", R"({"parameters": [{"name": "hp", "type": "double"}], "states": [{"name": "idle"}]})",
         nullptr, {"parameters[0]", "'hp'", "unknown type 'double'"}},
        {"int default that is not whole",
         R"({"parameters": [{"name": "hp", "type": "int", "default": 1.5}], "states": [{"name": "idle"}]})", nullptr,
         {"parameters[0]", "expected a whole number"}},
        {"state name used twice", R"({"states": [{"name": "idle"}, {"name": "idle"}]})", nullptr,
         {"states[1]", "'idle' is used twice"}},
        {"no states", R"({"parameters": []})", nullptr, {"needs \"states\""}},
        {"any-state transition that always holds", R"({"states": [{"name": "idle"}], "transitions": [{"from": "any", "to": "idle"}]})",
         nullptr, {"transitions[0] (any -> idle)", "needs a condition or an exit time"}},
        {"missing clip file", R"({"states": [{"name": "idle", "clip": "clips/none"}]})", nullptr,
         {"states[0]: 'idle': clip 'clips/none'", "none.clip.json", "cannot open"}},
        {"clip with keys out of order", R"({"states": [{"name": "idle", "clip": "clips/c"}]})",
         R"({"length": 1, "tracks": [{"path": "Arm", "property": "position", "keys": [[0.5, [0, 0]], [0.2, [1, 1]]]}]})",
         {"c.clip.json", "tracks[0] ('Arm' position)", "keys[1]", "comes before"}},
        {"clip with an unknown property", R"({"states": [{"name": "idle", "clip": "clips/c"}]})",
         R"({"length": 1, "tracks": [{"property": "colour", "keys": [[0, [1, 1, 1]]]}]})",
         {"c.clip.json", "tracks[0]", "unknown property 'colour'"}},
        {"clip event after its end", R"({"states": [{"name": "idle", "clip": "clips/c"}]})",
         R"({"length": 0.5, "events": [{"time": 0.8, "operation": "FinishAttack1"}]})",
         {"c.clip.json", "events[0]", "outside the clip"}},
        {"clip with a bad value", R"({"states": [{"name": "idle", "clip": "clips/c"}]})",
         R"({"length": 1, "tracks": [{"property": "active", "path": "Spark", "keys": [{"time": 0, "value": "yes"}]}]})",
         {"c.clip.json", "tracks[0]", "keys[0]", "value: expected true or false"}},
        {"clip without a length", R"({"states": [{"name": "idle", "clip": "clips/c"}]})", R"({"loop": true})",
         {"c.clip.json", "needs \"length\""}},
        {"enabled track without a class", R"({"states": [{"name": "idle", "clip": "clips/c"}]})",
         R"({"length": 1, "tracks": [{"property": "enabled", "path": "HitBox", "keys": [[0, true]]}]})",
         {"c.clip.json", "tracks[0]", "class name"}},
        {"number too large for a float", R"({"states": [{"name": "idle", "clip": "clips/c"}]})",
         R"({"length": 1e300})", {"c.clip.json", "\"length\": expected a number"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.label);
        write("bad.controller.json", c.controller);
        // The clip file is rewritten for each case, so a broken clip from one row can't cause the
        // error seen in the next.
        write("clips/c.clip.json", c.clip ? c.clip : kGoodClip);
        // A new library for each case has nothing loaded yet, so the reused name "bad" is read
        // from the new text.
        AnimationLibrary files(animationsFolder());
        std::string error;
        EXPECT_EQ(files.controller("bad", error), nullptr);
        for (const std::string& fragment : c.expected) EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

TEST_F(AnimationBadFilesTest, NamesThatLeaveTheFolderAreRefused) {
    AnimationLibrary files(animationsFolder());
    // The names cover a parent step, an absolute path, an empty segment, an empty name, a dot
    // segment and a space. Expecting "not a valid" shows that the name itself was refused, which
    // differs from the "cannot open" given for a missing file.
    for (const char* name : {"../secret", "/etc/passwd", "a//b", "", "a/./b", "with space"}) {
        std::string error;
        EXPECT_EQ(files.controller(name, error), nullptr) << name;
        EXPECT_NE(error.find("not a valid"), std::string::npos) << error;
    }
}

TEST_F(AnimationBadFilesTest, AnimatorWithABrokenControllerReportsOnceAndStandsStill) {
    write("broken.controller.json", R"({"states": 3})");
    reopenWithContent(folder_.string());
    for (const char* name : {"Player", "Enemy"}) {
        Animator& a = make(name).addComponent<Animator>();
        a.controller = "broken";
    }
    // Ten frames of setting a parameter and playing a state give each animator many chances to
    // repeat its report. Neither call may fail when there is no controller behind it.
    for (int i = 0; i < 10; ++i) {
        Animator* a = scene().find("Player")->getComponent<Animator>();
        a->setBool("isWalking", true);
        a->play("run");
        step();
    }
    Animator* a = scene().find("Player")->getComponent<Animator>();
    // With no controller loaded the animator has no current state, so the name is empty and the
    // data is null.
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_EQ(a->controllerData(), nullptr);
    // Two animators share the broken file, so the message appears twice in total and once for
    // 'Player'.
    EXPECT_EQ(logLinesWith("broken.controller.json: \"states\": expected a list"), 2) << "once per animator";
    EXPECT_EQ(logLinesWith("Animator on 'Player'"), 1);
}

TEST_F(AnimationBadFilesTest, ControllerBuiltInCodeIsCheckedToo) {
    AnimatorController m;
    m.states = {{.name = "idle"}};
    // This controller never passes through the JSON reader, so the check has to happen when it is
    // added. The message has the same entry path as for a file, with the controller's name in
    // place of the file's.
    m.transitions = {{.from = "idle", .to = "idle", .conditions = {{.parameter = "ghost", .test = ConditionTest::IsTrue}}}};
    std::string error;
    EXPECT_FALSE(library().addController("coded", std::move(m), error));
    EXPECT_NE(error.find("animator controller 'coded': transitions[0] (idle -> idle): conditions[0]: unknown parameter 'ghost'"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace deeplight::test
