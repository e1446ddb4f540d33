// Every shipped level (content/levels/levelN.tmj): each loads and runs with nothing logged, its
// objects are wired the way play needs them (the display's battery icons
// shared by the manager and the lock, the lock opening the exit, the
// countdown's lights), and every text it shows agrees with the text tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/LevelComplete.h"
#include "flow/ShippedFlowContent.h"
#include "flow/ShippedLevels.h"
#include "flow/bateryjka.h"
#include "flow/language.h"
#include "flow/literka.h"
#include "flow/odlicz60sekund.h"
#include "flow/zarzadca.h"
#include "mechanics/fittings/DoorLock.h"
#include "mechanics/fittings/circle.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "player/PlayerController.h"

namespace deeplight::test {
namespace {

// Opens the shipped levels one after another in a single engine and checks that they follow on in
// number, load quietly, are wired for play and show known texts. The numbers come from
// shippedLevels(), and levelName() turns one into the scene name that open() loads, so 3 becomes
// "level3". Opening a level replaces the scene, so object pointers and instance values hold for
// one pass of a loop only. SCOPED_TRACE names the level in a failure.
std::string levelName(int number) { return "level" + std::to_string(number); }

/// The game over the shipped content; each level opens by its own name, as
/// the loading scene opens it.
class LevelContentTest : public ShippedFlowFixture {
protected:
    // Success also needs the asked level to be the active scene, so another scene opened in its
    // place counts as a failure. The frame that follows lets the components start before a test
    // looks at them.
    bool open(const std::string& level) {
        const bool ok = engine->scenes().openNow(level) && engine->scenes().activeName() == level;
        step();
        return ok;
    }
    Scene& scene() { return *engine->activeScene(); }
    template <class C>
    std::vector<C*> all() { return componentsOf<C>(scene()); }
};

TEST_F(LevelContentTest, TheLevelsFollowOneAnotherFromTheFirst) {
    const std::vector<int> numbers = shippedLevels();
    // An empty list would let the loops over the levels pass without checking one.
    ASSERT_FALSE(numbers.empty());
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], int(i) + 1) << "no level is missing in between";
}

TEST_F(LevelContentTest, EachLevelLoadsAndRunsWithNothingLogged) {
    for (const int number : shippedLevels()) {
        const std::string level = levelName(number);
        SCOPED_TRACE(level);
        // Cleared before opening, so the load itself is covered but lines from the level before
        // are not blamed on this one.
        engine->log().clear();
        ASSERT_TRUE(open(level)) << engine->scenes().lastError();
        step(120);
        for (const std::string& line : engine->log().recent()) ADD_FAILURE() << line;
    }
}

TEST_F(LevelContentTest, EachLevelIsWiredForPlay) {
    for (const int number : shippedLevels()) {
        const std::string level = levelName(number);
        SCOPED_TRACE(level);
        ASSERT_TRUE(open(level)) << engine->scenes().lastError();
        SceneObject* her = scene().find("Player");
        ASSERT_NE(her, nullptr);
        EXPECT_EQ(PlayerController::instance.get(), her->getComponent<PlayerController>());

        zarzadca* manager = zarzadca::instance.get();
        ASSERT_NE(manager, nullptr);
        EXPECT_NE(manager->menuu.get(), nullptr);
        EXPECT_FALSE(manager->menuu->activeSelf()) << "the level starts unpaused";
        const std::vector<DoorLock*> locks = all<DoorLock>();
        ASSERT_EQ(locks.size(), 1u);
        const DoorLock& lock = *locks[0];
        const ObjectRef icons[] = {manager->bat1, manager->bat2, manager->bat3};
        const ObjectRef lockIcons[] = {lock.bater1, lock.bater2, lock.bater3};
        // Compared by position: the lock's slot i must be the very object the manager holds in its
        // own slot i, not just one that looks alike.
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(icons[i].get(), nullptr) << i;
            EXPECT_EQ(icons[i], lockIcons[i]) << "the lock reads the icons the manager lights";
            EXPECT_FALSE(icons[i]->activeSelf()) << i;
        }
        EXPECT_NE(icons[0], icons[1]);
        EXPECT_NE(icons[1], icons[2]);

        ASSERT_NE(lock.door.get(), nullptr);
        const LevelComplete* exit = lock.door->getComponent<LevelComplete>();
        ASSERT_NE(exit, nullptr) << "the lock opens the level exit";
        // Level 3's exit leads to 4; the last level, too, is expected to name the number after its
        // own.
        EXPECT_EQ(exit->nowyLevel, number + 1);
        EXPECT_EQ(exit->bohaterkaSkrypt.get(), her);

        odlicz60sekund* countdown = odlicz60sekund::instance.get();
        ASSERT_NE(countdown, nullptr);
        EXPECT_EQ(exit->odliczanieSkrypt.get(), &countdown->object());
        const float light = kDarkLevels.count(number) ? 1.0f : 60.0f;  // a dark level's second, else a minute
        // open() has already run a frame, so a little under 60 or 1 is left; two frames of slack
        // cover that.
        EXPECT_NEAR(countdown->timeLeft, light, 2 * kFrameSec) << "the time to darkness";
        // This light is an ObjectRef pointer that hides the number above, hence the get() after
        // the first arrow.
        for (const ObjectRef* light : {&countdown->swiatloPostaci, &countdown->swiatloPostaci2}) {
            ASSERT_NE(light->get(), nullptr);
            EXPECT_FALSE(light->get()->activeSelf()) << "her lights wait for the dark";
            const circle* follow = light->get()->getComponent<circle>();
            ASSERT_NE(follow, nullptr);
            EXPECT_EQ(follow->boh.get(), her);
        }
        EXPECT_NE(countdown->swiatlo.get(), nullptr);
        EXPECT_NE(countdown->licznikDoCiemnosci.get(), nullptr);
        EXPECT_NE(countdown->txtLiczCzas2.get(), nullptr);

        EXPECT_EQ(all<bateryjka>().size(), 3u);
        const std::vector<literka*> letters = all<literka>();
        const auto letter = kLetterOfLevel.find(number);
        // The size is settled before letters[0] is read: a level absent from kLetterOfLevel must
        // have none.
        ASSERT_EQ(letters.size(), letter == kLetterOfLevel.end() ? 0u : 1u) << "one letter in its level, none elsewhere";
        if (!letters.empty()) {
            EXPECT_EQ(letters[0]->ktoraLiterka, letter->second) << "the plan's letter";
        }
    }
}

TEST_F(LevelContentTest, EveryTextVariantAgreesWithTheTextTables) {
    // The rows of both files are pooled, and a variant must match one row in whole, so a change in
    // a single language is enough to fail.
    const std::vector<TextRow> rows = textTableRows({"texts/level.json", "texts/flow.json"});
    for (const int number : shippedLevels()) {
        const std::string level = levelName(number);
        SCOPED_TRACE(level);
        ASSERT_TRUE(open(level)) << engine->scenes().lastError();
        int groups = 0;
        for (language* variants : all<language>()) {
            ++groups;
            const TextRow texts = variantTexts(*variants);
            EXPECT_NE(std::find(rows.begin(), rows.end(), texts), rows.end())
                << "'" << variants->object().name() << "' shows \"" << texts[0] << "\", \"" << texts[1]
                << "\" ... \"" << texts[8] << "\", which no text table holds";
        }
        // Keeps the check from passing because the search found few or no variants.
        EXPECT_GE(groups, 10);
    }
}

}  // namespace
}  // namespace deeplight::test
