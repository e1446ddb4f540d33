/*
 * Checks that the registry ties one name to one class. Adding the same pair again is silent, while
 * a taken name or a second name for a class is refused, leaves the first entry as it was and
 * appends one message to conflicts().
 */
#include "platform/ComponentRegistry.h"

#include <gtest/gtest.h>

#include "platform/Component.h"

namespace deeplight {
namespace {

class Lamp : public Component {};
class Door : public Component {};

TEST(ComponentRegistryTest, ATakenNameOrASecondNameForAClassIsRefusedWithAMessage) {
    ComponentRegistry registry;
    registry.add<Lamp>("lampka");
    registry.add<Lamp>("lampka");  // the same class again: nothing to say
    EXPECT_TRUE(registry.conflicts().empty());

    registry.add<Door>("lampka");
    ASSERT_EQ(registry.conflicts().size(), 1u);
    EXPECT_NE(registry.conflicts()[0].find("'lampka' is taken"), std::string::npos) << registry.conflicts()[0];
    EXPECT_EQ(registry.find("lampka")->type, std::type_index(typeid(Lamp))) << "the first class keeps the name";
    // The refused class is not registered at all, so looking it up by type finds nothing, just as
    // the refused name below finds nothing.
    EXPECT_EQ(registry.find(std::type_index(typeid(Door))), nullptr);

    registry.add<Lamp>("lamp");
    ASSERT_EQ(registry.conflicts().size(), 2u);
    EXPECT_NE(registry.conflicts()[1].find("registered as 'lampka' cannot also be 'lamp'"), std::string::npos)
        << registry.conflicts()[1];
    EXPECT_EQ(registry.find("lamp"), nullptr);
    EXPECT_EQ(registry.find(std::type_index(typeid(Lamp)))->name, "lampka") << "the class reads back as its first name";
}

}  // namespace
}  // namespace deeplight
