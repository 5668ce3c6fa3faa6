#include "persistence/game_saves/gods_save.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/persistence/game_saves/game_saves_test_support.h"

namespace {

using namespace Thornvale::Bowfolk::Save;
using Engine::LogCapture;
using Engine::LogLevel;
using GameSaveTests::GameSavesRig;

TEST(GodsSave, RecordsExistOnlyOnceCreatedAndAskForSavesAfterALoad) {
    GameSavesRig rig;
    auto gods = rig.Get<GodsSave>();
    gods->PrepareInitial();
    EXPECT_EQ(gods->SelectedGodIndex(), -1);
    {
        LogCapture log;
        EXPECT_EQ(gods->Of("Thunder"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find the god key - Thunder, please check if the "
                                                  "GodAsset list is up to date in the settings."));
    }
    rig.scheduler->requests = 0;
    auto thunder = gods->Create("Thunder");
    EXPECT_EQ(rig.scheduler->requests, 1);
    EXPECT_EQ(gods->Of("Thunder"), thunder);
    EXPECT_EQ(thunder->Level(), 0);

    auto stored = std::make_shared<GodsSaveData>();
    stored->Gods.emplace("Sea", GodInfo(4));
    gods->Deserialize(stored, {});
    rig.scheduler->requests = 0;
    gods->Of("Sea")->SetLevel(5);
    EXPECT_EQ(rig.scheduler->requests, 1);
    EXPECT_EQ(gods->Serialize()->Gods.at("Sea").Level(), 5);
}

TEST(GodsSave, ADuplicateNameOnTheMigrationPathKeepsTheFirstRecord) {
    GameSavesRig rig;
    auto gods = rig.Get<GodsSave>();
    gods->PrepareInitial();
    LogCapture log;
    EXPECT_TRUE(gods->AddMigratedGod("Sea", GodInfo(2)));
    EXPECT_FALSE(gods->AddMigratedGod("Sea", GodInfo(7)));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(gods->Of("Sea")->Level(), 2);
}

}  // namespace
