/*
 * Checks that the parent builds the area for a level number as its child, replaces the earlier
 * one, and builds nothing when the collection or the template is unusable. The fixture writes area
 * templates into the test assets and hands the parent a collection of their paths through Use,
 * which has to come before CreateLevel. Level gives the current area at once, while the child
 * count still includes a replaced area until the world is stepped. For that reason the tests step
 * one frame before they count what is left.
 */
#include "slingshot/world/slingshot_level_area_parent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_level_area_collection.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using SlingshotGame::SlingshotLevelArea;
using SlingshotGame::SlingshotLevelAreaCollection;
using SlingshotGame::SlingshotLevelAreaParent;

struct ParentFixture : testing::Test {
    SlingshotTestSupport::SlingshotWorldRig rig;
    SlingshotLevelAreaParent* parent = nullptr;

    ParentFixture() {
        parent = rig.world.CreateGameObject("LevelAreaParent")->AddComponent<SlingshotLevelAreaParent>();
    }

    // Writes one area template per name and gives the parent a collection of their paths. The
    // asset is written with its .json ending, but the collection lists the path without it.
    // Calling it again replaces the parent's collection, which the error test does for each of its
    // cases.
    void UseTemplates(const std::vector<std::string>& names) {
        auto collection = std::make_shared<SlingshotLevelAreaCollection>();
        for (const std::string& name : names) {
            rig.assets.Write("Areas/" + name + ".json", SlingshotTestSupport::AreaTemplate(name));
            collection->Levels.push_back("Areas/" + name);
        }
        parent->Use(&rig.container, collection);
    }
    // Counts the direct children, so an area that waits for its removal at the end of the frame is
    // still included.
    int Areas() const { return parent->transform().childCount(); }
};

TEST_F(ParentFixture, EachLevelNumberBuildsItsTemplateUnderTheParent) {
    UseTemplates({"T1", "T2", "T3", "T4"});
    // Four templates make level 5 wrap to T1 and level 7 to T3. One parent serves all the passes,
    // so from the second pass on each creation also replaces an earlier area.
    for (const auto& [number, name] :
         std::vector<std::pair<int, std::string>>{{1, "T1"}, {4, "T4"}, {5, "T1"}, {7, "T3"}}) {
        ASSERT_TRUE(parent->CreateLevel(number)) << number;
        SlingshotLevelArea* area = parent->Level();
        ASSERT_NE(area, nullptr) << number;
        EXPECT_EQ(area->gameObject().name(), name) << number;
        EXPECT_EQ(area->transform().parent(), &parent->transform()) << number;
        EXPECT_TRUE(area->gameObject().activeInHierarchy()) << number;
        // From the second pass on the replaced area is still a child here; without this step the
        // count below would be 2.
        rig.world.Step(1);
        EXPECT_EQ(Areas(), 1) << number;
    }
}

// The old area goes at the end of the frame: two creations in one frame leave the second only.
TEST_F(ParentFixture, TwoCreationsInOneFrameLeaveOneAreaOnceTheFrameEnds) {
    UseTemplates({"T1", "T2"});
    ASSERT_TRUE(parent->CreateLevel(1));
    // The first area is destroyed by the step below, so it is held in a Ref, which then reads as
    // null; a raw pointer would be left dangling.
    Engine::Ref<SlingshotLevelArea> first = parent->Level();
    ASSERT_TRUE(parent->CreateLevel(2));
    Engine::Ref<SlingshotLevelArea> second = parent->Level();
    EXPECT_EQ(Areas(), 2) << "both exist for the rest of the frame";
    rig.world.Step(1);
    EXPECT_EQ(first.Get(), nullptr);
    ASSERT_NE(second.Get(), nullptr);
    EXPECT_EQ(parent->Level(), second.Get());
    EXPECT_EQ(Areas(), 1);
}

TEST_F(ParentFixture, NoCollectionOrAnEmptyOneBuildsNothingAfterOneError) {
    struct Case {
        const char* name;
        std::shared_ptr<SlingshotLevelAreaCollection> collection;
        const char* line;
    };
    const Case cases[] = {
        {"missing", nullptr,
         "[SlingshotLevelAreaParent] The level area collection 'Settings/SlingshotLevelAreaCollection' is "
         "missing; "
         "no level is built"},
        {"empty", std::make_shared<SlingshotLevelAreaCollection>(),
         "[SlingshotLevelAreaParent] The level area collection 'Settings/SlingshotLevelAreaCollection' is "
         "empty; "
         "no level is built"},
    };
    for (const Case& c : cases) {
        UseTemplates({"T1"});
        // A working level is built first, so the failing call has to drop an existing area and not
        // merely refuse to make a new one.
        ASSERT_TRUE(parent->CreateLevel(1));
        parent->Use(&rig.container, c.collection);
        // The capture starts after the setup, so the lines compared below come from the failing
        // call.
        Engine::LogCapture log;
        EXPECT_FALSE(parent->CreateLevel(1)) << c.name;
        // Level is already null before the frame ends, although the old area's object leaves the
        // parent only with the step below.
        EXPECT_EQ(parent->Level(), nullptr) << c.name;
        // Comparing the whole list proves both the text and that there was exactly one error.
        EXPECT_EQ(log.Lines(Engine::LogLevel::Error), std::vector<std::string>{c.line}) << c.name;
        rig.world.Step(1);
        EXPECT_EQ(Areas(), 0) << c.name << ": the earlier area is gone too";
    }
}

// A template that is no complete level area is never woken and leaves nothing behind.
TEST_F(ParentFixture, AnIncompleteAreaTemplateBuildsNothingAfterOneErrorNamingIt) {
    // The text and the expected line are written with the name Bad; the loop puts the name of the
    // round into both.
    struct Case {
        const char* name;
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {"no area component", SlingshotTestSupport::AreaTemplate("Bad", "Start", "Finish", "Stuntman", false),
         "[SlingshotLevelAreaParent] The level area 'Areas/Bad' (index 1) has no SlingshotLevelArea on its "
         "root; no "
         "level is built"},
        {"no start", SlingshotTestSupport::AreaTemplate("Bad", "", "Finish", "Stuntman"),
         "[SlingshotLevelAreaParent] The level area 'Areas/Bad' (index 1) leaves Start, Finish or Stuntman "
         "unset; no "
         "level is built"},
        {"no finish", SlingshotTestSupport::AreaTemplate("Bad", "Start", "", "Stuntman"),
         "[SlingshotLevelAreaParent] The level area 'Areas/Bad' (index 1) leaves Start, Finish or Stuntman "
         "unset; no "
         "level is built"},
        {"no stuntman", SlingshotTestSupport::AreaTemplate("Bad", "Start", "Finish", ""),
         "[SlingshotLevelAreaParent] The level area 'Areas/Bad' (index 1) leaves Start, Finish or Stuntman "
         "unset; no "
         "level is built"},
    };
    int round = 0;
    for (const Case& c : cases) {
        // A fresh name per case: the world keeps parsed templates.
        const std::string name = "Bad" + std::to_string(++round);
        std::string text = c.text;
        // The quotes are part of the search, which makes 5 characters and keeps a longer word
        // containing Bad from matching. If the name were not found, replace would throw
        // std::out_of_range.
        text.replace(text.find("\"Bad\""), 5, "\"" + name + "\"");
        rig.assets.Write("Areas/" + name + ".json", text);
        rig.assets.Write("Areas/Good.json", SlingshotTestSupport::AreaTemplate("Good"));
        auto collection = std::make_shared<SlingshotLevelAreaCollection>();
        // The faulty area stands second, so level number 2 matches the index 1 in the message:
        // level numbers count from 1, indices from 0. The good area in front of it must not be
        // used as a substitute.
        collection->Levels = {"Areas/Good", "Areas/" + name};
        parent->Use(&rig.container, collection);
        std::string line = c.line;
        line.replace(line.find("Areas/Bad"), 9, "Areas/" + name);
        Engine::LogCapture log;
        EXPECT_FALSE(parent->CreateLevel(2)) << c.name;
        EXPECT_EQ(parent->Level(), nullptr) << c.name;
        EXPECT_EQ(log.Lines(Engine::LogLevel::Error), std::vector<std::string>{line}) << c.name;
        rig.world.Step(1);
        // No child may remain, neither a partly built area nor the good one.
        EXPECT_EQ(Areas(), 0) << c.name;
    }
}

}  // namespace
