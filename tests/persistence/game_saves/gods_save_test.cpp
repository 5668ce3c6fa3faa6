/*
 * Checks how god records come into being, by creation, from stored data or from old preference
 * keys, and that a later level change reaches the save scheduler. A test takes the component from
 * its rig and calls PrepareInitial before touching records. Requests are counted on the rig's
 * scheduler, which is set to zero just before the step being measured.
 */
#include "persistence/game_saves/gods_save.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/persistence/game_saves/game_saves_test_support.h"
#include "tests/persistence/saves/save_test_support.h"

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
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Could not find the god key - Thunder, please check if the "
                                 "GodAsset list is up to date in the settings."));
    }
    // Zeroed so the count covers Create alone, which asks for one save by itself.
    rig.scheduler->requests = 0;
    auto thunder = gods->Create("Thunder");
    EXPECT_EQ(rig.scheduler->requests, 1);
    EXPECT_EQ(gods->Of("Thunder"), thunder);
    EXPECT_EQ(thunder->Level(), 0);

    auto stored = std::make_shared<GodsSaveData>();
    stored->Gods.emplace("Sea", GodInfo(4));
    gods->Deserialize(stored, {});
    rig.scheduler->requests = 0;
    // A loaded record must be tied to the scheduler too, although Create never made it.
    gods->Of("Sea")->SetLevel(5);
    EXPECT_EQ(rig.scheduler->requests, 1);
    EXPECT_EQ(gods->Serialize()->Gods.at("Sea").Level(), 5);
}

TEST(GodsSave, MovedGodsTakeTheirOldLevelsAndTwoGodsWithOneNameKeepTheFirst) {
    SaveTests::TempDir dir;
    auto prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
    // A positive count here marks old progress; without it SeaLevel would be ignored.
    prefs->SetInt("G_LevelsPlayed", 2);
    prefs->SetInt("SeaLevel", 4);
    prefs->SetInt("SelectedGodIndex", 1);
    GameSavesRig rig({}, 1.0 / 60.0, prefs);
    // The second Sea collides with the first: one error is logged and two records remain, Sea at 4
    // from SeaLevel and Sky at 0, having no old key.
    rig.gods->gods = {{"Sea", std::nullopt}, {"Sky", std::nullopt}, {"Sea", std::nullopt}};
    auto gods = rig.Get<GodsSave>();
    LogCapture log;
    gods->PrepareInitial();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "[GodsSave]"));
    ASSERT_EQ(gods->Gods().size(), 2u);
    EXPECT_EQ(gods->LevelOf("Sea"), 4);
    EXPECT_EQ(gods->LevelOf("Sky"), 0);
    EXPECT_FALSE(gods->GodsTutorialShowed());
    EXPECT_EQ(gods->SelectedGodIndex(), 1);
    rig.scheduler->requests = 0;
    gods->Of("Sky")->SetLevel(1);
    EXPECT_EQ(rig.scheduler->requests, 1);
}

TEST(GodsSave, ThePricesLookLevelsUpWithoutMakingRecords) {
    GameSavesRig rig;
    auto gods = rig.Get<GodsSave>();
    gods->PrepareInitial();
    auto levels = rig.Get<Thornvale::Bowfolk::IGodLevels>();
    EXPECT_EQ(levels.get(), static_cast<Thornvale::Bowfolk::IGodLevels*>(gods.get()));
    LogCapture log;
    // Unlike Of, LevelOf answers an unknown key with nullopt, logs no error and adds no record.
    EXPECT_EQ(levels->LevelOf("Sea"), std::nullopt);
    EXPECT_TRUE(gods->Gods().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    gods->Create("Sea")->SetLevel(3);
    EXPECT_EQ(levels->LevelOf("Sea"), 3);
}

}  // namespace
