// Scene files and templates: what a file says lands on the objects, what it
// leaves out keeps the constructor's value, references resolve in the file
// that writes them, and every bad file gives one message and no scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ContentTestSupport.h"
#include "platform/Transform.h"
#include "platform/content/TiledMapLoader.h"

namespace deeplight::test {
namespace {

// Loads scene files and templates into a running engine and checks the resulting objects field by
// field. ContentProbe serves as the test component: it holds plain values and references, and
// records its target at the moment it wakes, which shows whether loading finished first. Broken
// files run through a parameterized suite that expects one message and the menu scene. The reload
// tests write their own folder, open a scene, change the files and reload, and the last test
// checks which files become scenes.
class ContentSceneTest : public ContentFixture {};

TEST_F(ContentSceneTest, SceneFileSetsTreeTransformsAndFieldsAndKeepsDefaults) {
    ASSERT_TRUE(open("good_scene")) << engine().scenes().lastError();
    SceneObject* exit = at("Level/Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->parent(), at("Level"));
    EXPECT_EQ(exit->tag(), "exit");
    EXPECT_EQ(exit->layer(), 3);
    EXPECT_EQ(exit->transform().localPosition(), Vec3(10, 2, 0.5f));
    EXPECT_NEAR(exit->transform().localEulerDegrees().z, 90.0f, 1e-3f);
    EXPECT_EQ(exit->transform().localScale(), Vec3(2, 3, 1)) << "two scale values keep z";

    SceneObject* hidden = at("Level/Hidden");
    ASSERT_NE(hidden, nullptr);
    // An inactive object is still found by its path; only its own active flag is off.
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->layer(), 5) << "a layer by name";
    EXPECT_FALSE(hidden->getComponent<ContentProbe>()->enabled());
    EXPECT_EQ(hidden->getComponent<ContentProbe>()->points, (std::vector<Vec2>{{0, 0}, {1, 2}}));

    ContentProbe* player = probe("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->speed, 6.5f);
    EXPECT_EQ(player->count, 3) << "a field the file leaves out keeps the constructor's value";
    EXPECT_EQ(player->label, "unset");
}

TEST_F(ContentSceneTest, ReferencesResolveForwardBackwardAndToComponents) {
    ASSERT_TRUE(open("good_scene")) << engine().scenes().lastError();
    ContentProbe* exit = probe("Level/Exit");
    ContentProbe* player = probe("Player");
    // Stops the test here if either probe is missing, since the lines below follow both pointers.
    ASSERT_TRUE(exit && player);
    EXPECT_EQ(exit->target.get(), at("Player")) << "forward reference to a later root";
    // The reference names an object, and the probe on it is chosen because the field's type is a
    // probe.
    EXPECT_EQ(exit->partner.get(), player) << "a component reference takes the field's class on that object";
    EXPECT_EQ(player->target.get(), at("Level/Exit")) << "backward reference by path";
    EXPECT_EQ(player->partner.get(), nullptr) << "null is an empty reference";
    EXPECT_EQ(player->targetAtAwake, at("Level/Exit")) << "fields are set before anything wakes";
    EXPECT_EQ(probe("LampB/Shade")->target.get(), at("LampB/Light")) << "a scene reaches into a template instance";
}

TEST_F(ContentSceneTest, TemplateInstancesPointAtTheirOwnPartsAndTakeOverrides) {
    ASSERT_TRUE(open("good_scene")) << engine().scenes().lastError();
    // A and B are placed from the same template and C from one built on another, yet all three
    // must have references that stay inside their own copy.
    for (const char* lamp : {"LampA", "LampB", "LampC"}) {
        SCOPED_TRACE(lamp);
        ContentProbe* root = probe(lamp);
        ContentProbe* light = probe(std::string(lamp) + "/Light");
        ASSERT_TRUE(root && light);
        EXPECT_EQ(root->target.get(), at(std::string(lamp) + "/Light")) << "internal references point into the copy";
        // Root and light point at each other, so references inside a template work from parent to
        // child and back.
        EXPECT_EQ(light->partner.get(), root);
        EXPECT_EQ(root->count, 7) << "the template's own value";
        EXPECT_EQ(at(lamp)->tag(), "lamp");
    }
    EXPECT_EQ(probe("LampA")->label, "lamp");
    EXPECT_EQ(probe("LampB")->label, "second lamp") << "an instance overrides one field, keeps the others";
    EXPECT_EQ(at("LampB")->transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_NEAR(at("LampB")->transform().localEulerDegrees().y, 180.0f, 1e-3f);
    EXPECT_EQ(at("LampB/Light")->transform().localPosition(), Vec3(0, 4, 0)) << "child override by path";
    EXPECT_FALSE(at("LampB/Light")->activeSelf());
    EXPECT_TRUE(at("LampA/Light")->activeSelf()) << "one instance's override leaves the others alone";
    // LampB moved its light to (0, 4, 0); LampA's still has the template's position, so overrides
    // are applied to the copy and not to the shared template.
    EXPECT_EQ(at("LampA/Light")->transform().localPosition(), Vec3(0, 1.5f, 0));
    EXPECT_FLOAT_EQ(probe("LampC/Light")->speed, 9.0f) << "a template built on another template";
    EXPECT_FLOAT_EQ(probe("LampA/Light")->speed, 2.5f);
    // The template's Light and the Shade that this instance adds.
    EXPECT_EQ(at("LampB")->children().size(), 2u) << "an instance may add children";
}

TEST_F(ContentSceneTest, RunTimeTemplateIsCompleteBeforeItWakesAndAFailedOneLeavesNothing) {
    ASSERT_TRUE(open("menu"));
    SceneObject* lamp = scene().instantiate(TemplateId{"Lamp"});
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->name(), "Lamp") << "a template's root is named after it";
    ContentProbe* p = lamp->getComponent<ContentProbe>();
    // Recorded while waking, so the child and the reference to it must already exist when
    // instantiate() wakes the copy.
    EXPECT_EQ(p->targetAtAwake, lamp->findChild("Light"));

    // Taken after the good lamp was placed, so that only the failed attempts below could change
    // the count.
    const std::size_t before = scene().objectCount();
    // Emptied first, so that the message found below must come from the failed template.
    engine().log().clear();
    EXPECT_EQ(scene().instantiate(TemplateId{"BadField"}), nullptr);
    EXPECT_TRUE(engine().log().contains("BadField.json")) << engine().log().recent().back();
    EXPECT_EQ(scene().instantiate(TemplateId{"../scenes/menu"}), nullptr) << "a template name may not leave its folder";
    // Lets a frame pass before counting, so that objects marked for removal are gone by then.
    engine().advanceFrame(1.0f / 60);
    EXPECT_EQ(scene().objectCount(), before) << "the half-built template is removed";
}

// One broken scene: its name, which is also the test's name, and the texts its message has to
// contain.
struct BadScene {
    const char* scene;
    std::vector<const char*> fragments;
};

class ContentBadSceneTest : public ContentFixture, public ::testing::WithParamInterface<BadScene> {};

TEST_P(ContentBadSceneTest, GivesOneMessageAndFallsBackToTheMenu) {
    open(GetParam().scene);
    // Checks the message and the return to the menu together, so a bad file can neither fail
    // silently nor leave a half-loaded scene active.
    expectFellBackWithMessage(GetParam().fragments);
}

// Each row breaks one rule of the file format. Where the fault lies inside a template, the
// fragments ask for both the template's file and the place that used it, as in bad_in_template,
// because either may be the one to correct. Scene names become test names and so must be unique.
INSTANTIATE_TEST_SUITE_P(
    Files, ContentBadSceneTest,
    ::testing::Values(
        BadScene{"bad_unknown_component",
                 {"bad_unknown_component.json", "object 'Player'", "component 'ContentProbee'", "unknown component",
                  "did you mean 'ContentProbe'"}},
        BadScene{"bad_unknown_field",
                 {"bad_unknown_field.json", "object 'Level/Exit'", "component 'ContentProbe'", "field 'sped'",
                  "did you mean 'speed'"}},
        BadScene{"bad_wrong_type",
                 {"bad_wrong_type.json", "object 'Player'", "field 'count'", "expected an integer, got \"three\""}},
        BadScene{"bad_missing_reference",
                 {"field 'target'", "no object at 'Level/Exitt'", "did you mean 'Level/Exit'"}},
        BadScene{"bad_component_reference", {"field 'partner'", "no component of the field's class"}},
        BadScene{"bad_missing_template",
                 {"bad_missing_template.json", "object 'Thing'", "no template named 'Missing'"}},
        BadScene{"bad_template_loop",
                 {"templates/LoopA.json", "contains itself (LoopA -> LoopB -> LoopA)",
                  "placed by content/templates/LoopB.json"}},
        BadScene{"bad_malformed", {"bad_malformed.json:4:", "malformed JSON"}},
        BadScene{"bad_unknown_key", {"unknown key 'postion'", "did you mean 'position'"}},
        BadScene{"bad_override_path",
                 {"bad_override_path.json", "object 'LampA'", "no child at 'Ligth'", "did you mean 'Light'"}},
        BadScene{
            "bad_in_template",
            {"templates/BadField.json", "object 'BadField/Part'", "field 'speed'", "placed by", "object 'Broken'"}},
        BadScene{"bad_ambiguous", {"field 'target'", "more than one object"}},
        BadScene{"bad_layer", {"bad_layer.json", "object 'Player'", "unknown layer \"nowhere\""}},
        BadScene{"bad_not_a_scene", {"a scene file is written"}},
        BadScene{"bad_too_deep", {"bad_too_deep.json", "nested deeper than 256 levels"}}),
    [](const auto& info) { return std::string(info.param.scene); });

/// A content folder of its own, so that a test may rewrite its files.
class ContentReloadTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test programs running at the same time from writing
    // over each other's files.
    ContentReloadTest()
        : root_(std::filesystem::temp_directory_path() / ("deeplight_reload_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
    }
    // Runs after the test body has ended, so the engine and library declared there are gone before
    // their folder is deleted.
    ~ContentReloadTest() override { std::filesystem::remove_all(root_); }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the next line reads it.
    void write(const std::string& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }

    std::filesystem::path root_;
};

TEST_F(ContentReloadTest, DesignersReloadReadsSceneAndTemplatesFromDiskAgain) {
    write("scenes/room.json", R"({ "objects": [ { "template": "Box", "name": "A" } ] })");
    write("templates/Box.json", R"({ "components": [ { "type": "ContentProbe", "fields": { "count": 1 } } ] })");
    // This fixture does not derive from ContentFixture, so the probe has to be registered here
    // before a file can name it.
    registerContentProbe(ComponentRegistry::global());
    EngineConfig config;
    config.echoLog = false;
    config.contentDir = root_.string();
    Engine engine(config);
    // Declared after the engine and so destroyed before it. Without a folder argument the library
    // reads the one set in the config.
    auto content = ContentLibrary::install(engine, ComponentRegistry::global());
    ASSERT_TRUE(engine.scenes().openNow("room")) << engine.scenes().lastError();
    EXPECT_EQ(engine.activeScene()->find("A")->getComponent<ContentProbe>()->count, 1);

    // Each change leaves its own trace: the count goes from 1 to 2 through the template, the
    // object's name from A to B through the scene file, and annex is a new file.
    write("templates/Box.json", R"({ "components": [ { "type": "ContentProbe", "fields": { "count": 2 } } ] })");
    write("scenes/room.json", R"({ "objects": [ { "template": "Box", "name": "B" } ] })");
    write("scenes/annex.json", R"({ "objects": [] })");
    ASSERT_TRUE(content->reloadActiveSceneFromDisk());
    // The reloaded scene is looked up only after a frame has run, and through the engine again,
    // since pointers into the old scene are no longer good.
    engine.advanceFrame(1.0f / 60);
    ASSERT_NE(engine.activeScene()->find("B"), nullptr) << "the scene file is read again";
    EXPECT_EQ(engine.activeScene()->find("B")->getComponent<ContentProbe>()->count, 2) << "and its templates";
    EXPECT_TRUE(engine.scenes().hasScene("annex")) << "a scene file added since the start is found";
}

TEST(ContentRegistrationTest, EverySceneFileAndLevelBecomesASceneNamedAfterItsFile) {
    EngineConfig config;
    config.echoLog = false;
    Engine engine(config);
    // The folder is passed directly here, in contrast to the reload test, which sets it in the
    // config. No scene is opened; installing alone must register them.
    auto content = ContentLibrary::install(engine, ComponentRegistry::global(), kContentFixtures);
    EXPECT_TRUE(engine.scenes().hasScene("good_scene"));
    EXPECT_TRUE(engine.scenes().hasScene("menu"));
    EXPECT_TRUE(engine.scenes().hasScene("good_level")) << "levels are scenes too";
    EXPECT_FALSE(engine.scenes().hasScene("Lamp")) << "templates are not scenes";
}

}  // namespace
}  // namespace deeplight::test
