// The start-buffs tutorial from its shipped template over the shipped start-buffs screen, opened as
// the level start opens them: only the template's target buff answers, for free, with the finger on
// it and the close button gone, until it is taken; then every buff answers, the close button comes
// back and "StartBuffsTutorialShown" is stored. A stored lesson, a missing buffs screen, a target
// outside the buff list and a buffs screen closed before the take each end it without a lesson.
#include "screens/tutorials/start_buffs_tutorial.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "collection/start_buffs/start_buff.h"
#include "collection/start_buffs/start_buffs_registration.h"
#include "economy/rewards/reward_service.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/render/text/font_library.h"
#include "engine/routines/task_completion_source.h"
#include "framework/game/progression_signals.h"
#include "framework/services/player_prefs_stored_value.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/settings/settings_instance.h"
#include "screens/offers/ui_davizer_offer.h"
#include "screens/results/start_buffs_screen.h"
#include "tests/engine/ui/screen_legibility.h"
#include "tests/screens/game_screen_test_world.h"

namespace {

using Bowfolk::StartBuffsScreen;
using Bowfolk::StartBuffsTutorial;
using Bowfolk::StartBuffs::StartBuff;

constexpr const char* kButtons[] = {"Tiles/CastleBuff/ApplyButton", "Tiles/DoubleGoldBuff/ApplyButton",
                                    "Tiles/HeroBuff/ApplyButton"};

// A rewarded action that never answers: the tutorial's target must not need one.
class SilentReward final : public Bowfolk::Davizer::IRewardService {
public:
    int asked = 0;
    Engine::Task<Bowfolk::Davizer::Result> TryGetReward(std::string) override {
        ++asked;
        return pending.task();
    }
    bool IsRewardAvailable(const std::string&) const override { return true; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return true; }
    Engine::Event<>& Updated() override { return updated_; }
    Engine::TaskCompletionSource<Bowfolk::Davizer::Result> pending;

private:
    Engine::Event<> updated_;
};

class LoadedHeroes final : public Thornvale::Settings::ISettingsInstance<Bowfolk::Settings::HeroesSettings> {
public:
    LoadedHeroes() {
        Bowfolk::Settings::HeroArchetype odysseus("Odysseus");
        odysseus.hero = "Units/HeroOdysseus";
        settings->SetAllHeroesArchetypes({odysseus});
    }
    std::shared_ptr<Bowfolk::Settings::HeroesSettings> S() const override { return settings; }
    std::shared_ptr<Bowfolk::Settings::HeroesSettings> settings =
        std::make_shared<Bowfolk::Settings::HeroesSettings>();
};

struct StartBuffsTutorialTest : testing::Test {
    StartBuffsTutorialTest() {
        Bowfolk::StartBuffs::RegisterStartBuffsComponents(Engine::ComponentRegistry::Of(w.world));
        Engine::ComponentRegistry::Of(w.world).Register<::UI::ScreensElements::UIDavizerOffer>();
        economy->PrepareInitial();
        w.container.signalBus().DeclareSignal<Bowfolk::Signals::StartBuffsActivated>();
        w.container.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(reward);
        w.container.Bind<Thornvale::Bowfolk::Save::EconomySave>().FromInstance(economy);
        w.container.Bind<Thornvale::Settings::ISettingsInstance<Bowfolk::Settings::HeroesSettings>>()
            .FromInstance(heroes);
        w.container.Bind<Engine::Prefs>().FromInstance(prefs);
        w.Open();
    }

    // The buffs screen, then the tutorial by its key (or a test copy of its template), both shown,
    // and a second for the lesson to set up.
    void OpenBoth(const std::string& tutorialKey = "StartBuffsTutorial", bool withBuffs = true) {
        if (withBuffs) {
            auto buffs = w.controller->AddScreenAsync<StartBuffsScreen>();
            ASSERT_TRUE(w.Await(buffs, 60));
            ASSERT_NE(buffs.Result(), nullptr);
            w.controller->ShowScreen(buffs.Result());
        }
        auto tutorial = w.controller->AddScreenAsync<StartBuffsTutorial>(tutorialKey);
        ASSERT_TRUE(w.Await(tutorial, 60));
        ASSERT_NE(tutorial.Result(), nullptr);
        w.controller->ShowScreen(tutorial.Result());
        w.world.Step(60);
    }
    int OpenTutorials() const {
        int count = 0;
        for (Thornvale::UI::UIScreen* screen : w.controller->ActiveScreens())
            if (dynamic_cast<StartBuffsTutorial*>(screen)) ++count;
        return count;
    }
    std::vector<bool> Interactable() const {
        std::vector<bool> row;
        for (const char* button : kButtons) row.push_back(w.driver.IsInteractable(button));
        return row;
    }
    StartBuff& Tile(const std::string& tile) const {
        return *w.driver.Find("Tiles/" + tile)->GetComponent<StartBuff>();
    }
    bool LessonStored() const {
        return Thornvale::Utils::PlayerPrefsStoredValue<bool>(*prefs, "StartBuffsTutorialShown", false)
            .Value();
    }
    void StoreLesson() {
        Thornvale::Utils::PlayerPrefsStoredValue<bool>(*prefs, "StartBuffsTutorialShown", false)
            .SetValue(true);
    }
    // A copy of the shipped template under `key` with another target index.
    void WriteTutorialWithTarget(const std::string& key, int target) const {
        nlohmann::json document = nlohmann::json::parse(ReadAsset("UI/Screens/StartBuffsTutorial.json"));
        document["name"] = key;
        for (auto& component : document["components"])
            if (component["type"] == "StartBuffsTutorial") component["fields"]["targetBuffIndex"] = target;
        w.Write(key, document.dump());
    }
    std::string ReadAsset(const std::string& name) const {
        std::ifstream in(TestSupport::DataSource() / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    GameScreenTest::GameScreenWorld w;
    std::shared_ptr<SilentReward> reward = std::make_shared<SilentReward>();
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    std::shared_ptr<LoadedHeroes> heroes = std::make_shared<LoadedHeroes>();
    std::shared_ptr<Engine::Prefs> prefs = std::make_shared<Engine::Prefs>(w.assets.path() / "prefs.json");
};

using Row = std::vector<bool>;

// Three buffs with target index 1: buffs 0 and 2 are inert until buff 1 is taken, and the take
// costs nothing though no free use was left.
TEST_F(StartBuffsTutorialTest, OnlyTheTargetBuffAnswersForFreeUntilItIsTakenAndThenTheLessonIsStored) {
    economy->SetDoubleGoldBuffCount(0);
    economy->SetCastleBuffCount(1);
    OpenBoth();
    ASSERT_EQ(OpenTutorials(), 1);
    EXPECT_EQ(Interactable(), (Row{false, true, false}));
    EXPECT_FALSE(w.driver.IsActive("StartBuffsScreen/CloseButton")) << "the lesson ends by taking the buff";
    EXPECT_TRUE(w.driver.IsActive("Tiles/DoubleGoldBuff/Finger")) << "the finger rests on the target";
    EXPECT_TRUE(w.driver.IsActive("Tiles/DoubleGoldBuff/ApplyButton/FreeLook")) << "the target is made free";

    for (const char* other : {"CastleBuff", "HeroBuff"}) {
        w.driver.Click(std::string("Tiles/") + other + "/ApplyButton");
        w.world.Step(2);
        EXPECT_FALSE(Tile(other).IsActive()) << other;
        EXPECT_FALSE(w.driver.IsActive(std::string("Tiles/") + other + "/ApplyButton/SelectLook")) << other;
    }
    EXPECT_EQ(economy->CastleBuffCount(), 1) << "an inert buff spends nothing";
    EXPECT_EQ(OpenTutorials(), 1);
    EXPECT_FALSE(LessonStored());

    ASSERT_TRUE(w.driver.Click("Tiles/DoubleGoldBuff/ApplyButton"));
    EXPECT_TRUE(Tile("DoubleGoldBuff").IsActive());
    EXPECT_EQ(reward->asked, 0) << "taken for free";
    w.world.Step(30);
    EXPECT_EQ(OpenTutorials(), 0);
    EXPECT_EQ(Interactable(), (Row{true, true, true}));
    EXPECT_TRUE(w.driver.IsActive("StartBuffsScreen/CloseButton"));
    EXPECT_TRUE(LessonStored());
    EXPECT_EQ(w.driver.Find("Tiles/DoubleGoldBuff/Finger"), nullptr) << "the finger goes with the lesson";
}

// Whatever ends the tutorial without the take stores nothing and leaves every buff answering and
// the close button up, so the battle can always begin.
TEST_F(StartBuffsTutorialTest, ALessonThatCannotRunOrIsCutShortStoresNothingAndLeavesTheScreenUsable) {
    struct Case {
        const char* name;
        const char* tutorialKey;
        int target;
        bool withBuffs;
        bool closeBuffsEarly;
        const char* error;
    };
    const Case cases[] = {
        {"target past the list", "Tutorial_TargetFive", 5, true, false,
         "[StartBuffsTutorial] The template 'Tutorial_TargetFive' names target buff 5"},
        {"negative target", "Tutorial_TargetMinusOne", -1, true, false,
         "[StartBuffsTutorial] The template 'Tutorial_TargetMinusOne' names target buff -1"},
        {"no buffs screen", "StartBuffsTutorial", 1, false, false, nullptr},
        {"buffs screen closed before the take", "StartBuffsTutorial", 1, true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::LogCapture log;
        if (c.target != 1) WriteTutorialWithTarget(c.tutorialKey, c.target);
        OpenBoth(c.tutorialKey, c.withBuffs);
        if (c.closeBuffsEarly) {
            ASSERT_EQ(OpenTutorials(), 1);
            StartBuffsScreen* buffs = nullptr;
            ASSERT_TRUE(w.controller->TryGetActiveScreen(buffs));
            buffs->Close(false);
            w.world.Step(2);
        }
        EXPECT_EQ(OpenTutorials(), 0);
        EXPECT_FALSE(LessonStored());
        if (c.error) {
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "one error";
            EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, c.error));
        }
        if (c.withBuffs && !c.closeBuffsEarly) {
            EXPECT_EQ(Interactable(), (Row{true, true, true}));
            EXPECT_TRUE(w.driver.IsActive("StartBuffsScreen/CloseButton"));
            StartBuffsScreen* buffs = nullptr;
            ASSERT_TRUE(w.controller->TryGetActiveScreen(buffs));
            buffs->Close(true);
            w.world.Step(1);
        }
    }
}

TEST_F(StartBuffsTutorialTest, AStoredLessonIsNotTaughtAgain) {
    StoreLesson();
    OpenBoth();
    EXPECT_EQ(OpenTutorials(), 0);
    EXPECT_EQ(Interactable(), (Row{true, true, true}));
    EXPECT_TRUE(w.driver.IsActive("StartBuffsScreen/CloseButton"));
}

// While it teaches, the tutorial's hint and finger leave every card's texts in view: the hint
// stands clear of the cards and the finger rests beside the target button's label.
TEST_F(StartBuffsTutorialTest, TheHintAndTheFingerCoverNoTextOfTheCards) {
    economy->SetDoubleGoldBuffCount(0);
    OpenBoth();
    ASSERT_EQ(OpenTutorials(), 1);
    ASSERT_TRUE(w.driver.IsActive("Tiles/DoubleGoldBuff/Finger"));
    Engine::FontLibrary fonts(TestSupport::DataSource());
    ScreenLegibility::SpritePixels sprites(TestSupport::DataSource());
    const ScreenLegibility::Inspection read = ScreenLegibility::Inspect(w.world, fonts, sprites);
    EXPECT_TRUE(read.overlaps.empty()) << ScreenLegibility::Describe(read.overlaps);
    for (const char* path : {"StartBuffsTutorial/Hint", "Tiles/DoubleGoldBuff/ApplyButton/FreeLook/Label",
                             "Tiles/DoubleGoldBuff/Title", "Tiles/DoubleGoldBuff/Description"}) {
        const ScreenLegibility::Reading* text = read.Find(path);
        ASSERT_NE(text, nullptr) << path;
        EXPECT_GE(text->contrast, ScreenLegibility::kMinimumContrast) << ScreenLegibility::Describe({*text});
    }
}

}  // namespace
