// "@Name" references: a template reaches the one object of the scene with
// that name, wherever the scene placed it; none or two is an error.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

namespace deeplight::test {
namespace {

// Builds small scenes from JSON text instead of fixture files and checks how a template's "@Name"
// reference finds its object. The constructor provides a Seeker template that points at "@Goal";
// each test then passes its root objects to openScene() and looks either at the resolved pointers
// or at the error.
class ContentSceneNameTest : public ContentFixture {
protected:
    ContentSceneNameTest() {
        content().files().setStandIn(content().paths().templateFile("Seeker"),
                                     R"({"name": "Seeker", "components": [
                                          {"type": "ContentProbe", "fields": {"target": "@Goal"}}]})");
    }
    void openScene(const std::string& roots) {
        content().files().setStandIn(content().paths().sceneFile("named"), R"({"objects": [)" + roots + "]}");
        content().registerScenes();
        open("named");
    }
};

TEST_F(ContentSceneNameTest, ATemplateFindsTheObjectOfThatNameAnywhereInTheScene) {
    openScene(R"({"name": "Room", "children": [{"name": "Goal"}]}, {"template": "Seeker"})");
    ASSERT_EQ(engine().scenes().activeName(), "named") << engine().scenes().lastError();
    EXPECT_EQ(probe("Seeker")->target.get(), at("Room/Goal"));
    EXPECT_EQ(probe("Seeker")->targetAtAwake, at("Room/Goal")) << "resolved before anything wakes";
}

TEST_F(ContentSceneNameTest, AChildOfTheNamedObjectAndAnOptionalReferenceThatFindsNothing) {
    // A path after the name goes on to a child, and a trailing "?" makes the reference optional.
    // The three probes are read back in the order written here.
    content().files().setStandIn(content().paths().templateFile("Finder"),
                                 R"({"name": "Finder", "components": [
                                      {"type": "ContentProbe", "fields": {"target": "@Room/Goal"}},
                                      {"type": "ContentProbe", "fields": {"target": "@Nobody?"}},
                                      {"type": "ContentProbe", "fields": {"target": "@Room/Goal?"}}]})");
    openScene(R"({"name": "Room", "children": [{"name": "Goal"}]}, {"template": "Finder"})");
    ASSERT_EQ(engine().scenes().activeName(), "named") << engine().scenes().lastError();
    std::vector<ContentProbe*> probes;
    at("Finder")->getComponents(probes);
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(probes[0]->target.get(), at("Room/Goal"));
    EXPECT_EQ(probes[1]->target.get(), nullptr) << "optional: null, no error";
    EXPECT_EQ(probes[2]->target.get(), at("Room/Goal"));
}

TEST_F(ContentSceneNameTest, NoObjectOrTwoOfThatNameIsAnError) {
    struct Case {
        const char* roots;
        const char* message;
    };
    // No match, two matches at different depths, and a match that lacks the child asked for. In
    // the last, the instance replaces Seeker's own target.
    for (const Case& c : {Case{R"({"template": "Seeker"})", "no object of the scene is named 'Goal'"},
                          Case{R"({"name": "A", "children": [{"name": "Goal"}]}, {"name": "Goal"}, {"template": "Seeker"})",
                               "more than one object of the scene is named 'Goal'"},
                          Case{R"({"name": "Goal"}, {"template": "Seeker", "components": [{"type": "ContentProbe",
                                 "fields": {"target": "@Goal/Light"}}]})", "'Goal' has no 'Light'"}}) {
        SCOPED_TRACE(c.message);
        openScene(c.roots);
        // The first fragment leaves its quote open so that it matches both '@Goal' and
        // '@Goal/Light'.
        expectFellBackWithMessage({"'@Goal", c.message, "field 'target'"});
    }
}

}  // namespace
}  // namespace deeplight::test
