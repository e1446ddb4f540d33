// Required references: a placed object whose component lacks a reference it
// cannot work without is refused when its scene loads, naming the file, the
// object and the field, instead of failing later in play.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"

namespace deeplight::test {
namespace {

struct RequiredProbe : Component {
    static void describe(TypeBuilder<RequiredProbe>& t) {
        t.required("spikes", &RequiredProbe::spikes).required("keeper", &RequiredProbe::keeper).field("spare", &RequiredProbe::spare);
    }
    ObjectRef spikes;
    ObjectRef keeper;
    ObjectRef spare;  ///< not required: may stay empty
};

class ContentRequiredReferenceTest : public ContentFixture {
protected:
    ContentRequiredReferenceTest() { ComponentRegistry::global().add<RequiredProbe>("RequiredProbe"); }
};

TEST_F(ContentRequiredReferenceTest, ALevelThatWiresEveryRequiredReferenceLoads) {
    open("good_required_reference");
    ASSERT_EQ(engine().scenes().activeName(), "good_required_reference") << engine().scenes().lastError();
    const auto* trap = scene().find("Trap")->getComponent<RequiredProbe>();
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->spikes.get(), scene().find("Trap")->findChild("Spikes"));
    EXPECT_EQ(trap->keeper.get(), scene().find("Keeper"));
}

TEST_F(ContentRequiredReferenceTest, AnEmptyRequiredReferenceIsRefusedNamingTheFileObjectAndField) {
    struct Case {
        const char* scene;
        std::vector<const char*> fragments;
    };
    const Case cases[] = {
        // Set inside the template but not by the map: the message names the
        // template's field and the map object that placed it.
        {"bad_required_reference",
         {"Trap.json", "component 'RequiredProbe'", "field 'keeper'", "must be set",
          "bad_required_reference.tmj, object 'Second trap (id 4)'"}},
        {"bad_required_scene", {"bad_required_scene.json", "object 'Lonely'", "field 'spikes'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        open(c.scene);
        expectFellBackWithMessage(c.fragments);
    }
}

}  // namespace
}  // namespace deeplight::test
