// The gods statue tutorial's due date and its make-up over real gods, wallet and save: due only on
// the level the gods unlock while never shown; passed by, it adds what the first perk costs, each
// part in its own currency and only what is missing, and counts as shown for good.
#include "screens/tutorials/menu_tutorial_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/i_battle_level.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "screens/tutorials/gods_tutorial_top_up.h"
#include "screens/tutorials/menu_tutorials_settings.h"
#include "tests/collection/gods/gods_test_support.h"

namespace {

using Bowfolk::MenuTutorialService;

class FixedLevel final : public Bowfolk::IBattleLevel {
public:
    explicit FixedLevel(int id) : id_(id) {}
    Engine::Event<>& LevelStarted() override { return started_; }
    void SlowMotion(float) override {}
    void ShakeCamera(float) override {}
    void LookAtEnemy() override {}
    void LookAtPlayer() override {}
    Engine::Vector3 GetEnemyPoint() const override { return {}; }
    int LevelId() const override { return id_; }
    int LevelInPack() const override { return 0; }
    int PackId() const override { return 0; }
    const std::vector<std::string>* EnemyCastles() const override { return nullptr; }

private:
    int id_;
    Engine::Event<> started_;
};

struct TutorialRig {
    explicit TutorialRig(int levelId) {
        settings->TutorialGodAsset = "Zeus";
        features->GodsUnlockAtLevel = 4;
        Engine::DiContainer& c = container;
        c.Bind<Bowfolk::IBattleLevel>().FromInstance(std::make_shared<FixedLevel>(levelId));
        c.Bind<Bowfolk::MenuTutorialsSettings>().FromInstance(settings);
        c.Bind<Thornvale::Wallet::IWallet>().FromInstance(gods.wallet.wallet);
        c.Bind<Thornvale::Bowfolk::Save::GodsSave>().FromInstance(gods.save);
        c.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(features);
        c.Bind<Bowfolk::GodCurrencies>().FromInstance(gods.currencies);
        c.Bind<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>>()
            .FromInstance(gods.gods);
        Engine::Injector injector(c);
        service.Inject(injector);
    }
    int32_t Balance(const char* currency) const { return gods.Balance(gods.Currency(currency)); }

    GodsTesting::GodsRig gods;
    std::shared_ptr<Bowfolk::MenuTutorialsSettings> settings =
        std::make_shared<Bowfolk::MenuTutorialsSettings>();
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    Engine::DiContainer container;
    MenuTutorialService service;
};

TEST(MenuTutorialService, TheGodsTutorialIsDueOnlyOnTheGodsLevelWhileNeverShown) {
    struct Case {
        int levelId;
        bool shownBefore;
        bool due;
        bool skipped;
    };
    for (const Case& c :
         {Case{3, false, false, false}, Case{4, false, true, false}, Case{4, true, false, false},
          Case{7, false, false, true}, Case{7, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelId << (c.shownBefore ? " shown" : ""));
        TutorialRig rig(c.levelId);
        rig.gods.save->SetGodsTutorialShowed(c.shownBefore);
        EXPECT_EQ(rig.service.IsStatueGodsTutorial(), c.due);
        EXPECT_EQ(rig.service.TutorialsIsNeeded(), c.due);
        EXPECT_EQ(rig.service.StatueGodsTutorialSkiped(), c.skipped);
    }
}

TEST(MenuTutorialService, APassedByTutorialAddsOnlyWhatTheFirstPerkLacksInItsOwnCurrenciesOnce) {
    // Zeus's first perk level costs 100 gold and 10 Zeus tokens.
    struct Case {
        int32_t gold, tokens, gems;
        int32_t goldAfter, tokensAfter;
    };
    for (const Case& c : {Case{0, 0, 5, 100, 10}, Case{40, 3, 0, 100, 10}, Case{500, 30, 0, 500, 30}}) {
        SCOPED_TRACE(testing::Message() << c.gold << " gold, " << c.tokens << " tokens");
        TutorialRig rig(7);
        rig.gods.Set("Gold", c.gold);
        rig.gods.Set("Zeus", c.tokens);
        rig.gods.Set("Gem", c.gems);
        EXPECT_FALSE(rig.service.TryShowTutorials()) << "nothing opens on a later level";
        EXPECT_EQ(rig.Balance("Gold"), c.goldAfter);
        EXPECT_EQ(rig.Balance("Zeus"), c.tokensAfter);
        EXPECT_EQ(rig.Balance("Gem"), c.gems) << "gems are not the price's currency";
        EXPECT_TRUE(rig.gods.save->GodsTutorialShowed());
        rig.gods.Set("Gold", 0);
        EXPECT_FALSE(rig.service.TryShowTutorials());
        EXPECT_EQ(rig.Balance("Gold"), 0) << "a second opening adds nothing";
    }
}

TEST(MenuTutorialService, AnUnknownTutorialGodAddsNothingButStillCountsAsShown) {
    TutorialRig rig(7);
    rig.settings->TutorialGodAsset = "Nobody";
    rig.gods.Set("Gold", 0);
    Engine::LogCapture log;
    rig.service.TryShowTutorials();
    EXPECT_EQ(rig.Balance("Gold"), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(rig.gods.save->GodsTutorialShowed());
}

}  // namespace
