// Copies of object trees: internal references point into the copy.
#include <gtest/gtest.h>

#include "platform/ComponentRegistry.h"
#include "support/SceneFixture.h"

namespace deeplight {
namespace {

// Checks what Scene::instantiate does with references and poses when it copies an object tree.
// Linked carries a plain value, an object reference, a component reference and a list, all named
// in describe(), and the fixture registers it before a test copies one. References to something
// inside the copied tree must lead to its counterpart, while others keep their target.
struct Linked : Component {
    float speed = 1.0f;
    ObjectRef target;
    Ref<Linked> partner;
    std::vector<ObjectRef> list;
    static void describe(TypeBuilder<Linked>& t) {
        t.field("speed", &Linked::speed)
            .field("target", &Linked::target)
            .field("partner", &Linked::partner)
            .field("list", &Linked::list);
    }
};

class TemplateCopyTest : public test::SceneFixture {
protected:
    // The registry is global and a fixture is built for each test, so the same name is added
    // repeatedly.
    TemplateCopyTest() { ComponentRegistry::global().add<Linked>("TestLinked"); }
};

TEST_F(TemplateCopyTest, InternalReferencesPointIntoTheCopyExternalOnesStay) {
    SceneObject& outside = make("outside");
    SceneObject& root = make("root");
    SceneObject& child = make("child", &root);
    child.setActive(false);
    auto& rootLink = root.addComponent<Linked>();
    auto& childLink = child.addComponent<Linked>();
    rootLink.speed = 4.5f;
    rootLink.target = &child;
    rootLink.partner = &childLink;
    // One list mixes both cases, so the choice has to be made for each element.
    rootLink.list = {&child, &outside};
    childLink.target = &outside;

    SceneObject& copy = scene().instantiate(root);
    SceneObject* copiedChild = copy.findChild("child");
    ASSERT_NE(copiedChild, nullptr);
    auto* copiedLink = copy.getComponent<Linked>();
    ASSERT_NE(copiedLink, nullptr);
    EXPECT_FLOAT_EQ(copiedLink->speed, 4.5f);
    EXPECT_EQ(copiedLink->target.get(), copiedChild);
    EXPECT_EQ(copiedLink->partner.get(), copiedChild->getComponent<Linked>());
    EXPECT_EQ(copiedLink->list[0].get(), copiedChild);
    EXPECT_EQ(copiedLink->list[1].get(), &outside);
    EXPECT_EQ(copiedChild->getComponent<Linked>()->target.get(), &outside);
    EXPECT_FALSE(copiedChild->activeSelf()) << "the active switch is copied";
    EXPECT_NE(&copy, &root);
}

TEST_F(TemplateCopyTest, CopyKeepsTheLocalPoseUnderANewParent) {
    SceneObject& original = make("o");
    original.transform().setLocalPosition({1, 2, 3});
    original.transform().setLocalEulerDegrees({0, 180, 0});
    SceneObject& holder = make("holder");
    holder.transform().setLocalPosition({10, 0, 0});
    SceneObject& copy = scene().instantiate(original, &holder);
    EXPECT_EQ(copy.parent(), &holder);
    // The local x of 1 is kept under a holder at 10, giving 11; keeping the world pose would have
    // left 1.
    EXPECT_NEAR(copy.transform().position().x, 11, 1e-4);
    EXPECT_NEAR(copy.transform().eulerDegrees().y, 180, 1e-3);
}

}  // namespace
}  // namespace deeplight
