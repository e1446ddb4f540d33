// "@Name" references: a template reaches the one object of the scene with
// that name, wherever the scene placed it; none or two is an error.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

namespace deeplight::test {
namespace {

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

TEST_F(ContentSceneNameTest, NoObjectOrTwoOfThatNameIsAnError) {
    struct Case {
        const char* roots;
        const char* message;
    };
    for (const Case& c : {Case{R"({"template": "Seeker"})", "no object of the scene is named 'Goal'"},
                          Case{R"({"name": "A", "children": [{"name": "Goal"}]}, {"name": "Goal"}, {"template": "Seeker"})",
                               "more than one object of the scene is named 'Goal'"}}) {
        SCOPED_TRACE(c.message);
        openScene(c.roots);
        expectFellBackWithMessage({"'@Goal'", c.message, "field 'target'"});
    }
}

}  // namespace
}  // namespace deeplight::test
