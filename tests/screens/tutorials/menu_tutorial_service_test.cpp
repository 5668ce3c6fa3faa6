// The gods statue tutorial's due date and its make-up over real gods, wallet and save: due only on
// the level the gods unlock while never shown; passed by, it adds what the first perk costs, each
// part in its own currency and only what is missing, and counts as shown for good.
#include "screens/tutorials/menu_tutorial_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/i_battle_level.h"
#include "collection/contracts/i_hero_manager.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "screens/contracts/i_hero_tavern_tutorial.h"
#include "screens/tutorials/gods_tutorial_top_up.h"
#include "screens/tutorials/menu_tutorials_settings.h"
#include "tests/collection/gods/gods_test_support.h"

namespace {

using Bowfolk::MenuTutorialService;

// Runs MenuTutorialService against a level whose id the test picks, and checks when each tutorial
// is due and what a missed gods tutorial pays out. The rig sets the gods level to 4 and the hero
// level to 15, binds everything the service asks for and injects it last. The service's answers
// then follow from the level id, the settings and two separate shown flags: the gods one lives in
// the gods save, the tavern one in the prefs. Tests change those shared objects after the
// injection and before asking.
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

// Plays both the hero manager and the provider that hands it out, so one bound object serves the
// service's lookup of the hero list.
class HeroList final : public Bowfolk::IHeroManager,
                       public Thornvale::Core::IProvider<Bowfolk::IHeroManager> {
public:
    const std::vector<Bowfolk::Settings::HeroArchetype>& Heroes() const override { return heroes; }
    void InitHeroes() override {}
    int HeroCount() const override { return 0; }
    bool HaveGemsBuyAnyHero() const override { return false; }
    bool IsBalloonLevel() const override { return false; }
    // Calls back at once, so nothing waits on a balloon; an empty callback would throw.
    void TryShowBallon(std::function<void()> callback) override { callback(); }
    // The interface wants a mutable pointer from a const method. The cast is valid because the rig
    // creates the object as non-const.
    Bowfolk::IHeroManager* instance() const override { return const_cast<HeroList*>(this); }

    // Odysseus is second and capitalised, while the settings say "odysseus"; the tavern test
    // expects no error for that name, so the lookup has to match the two.
    std::vector<Bowfolk::Settings::HeroArchetype> heroes{Bowfolk::Settings::HeroArchetype("Merlin"),
                                                         Bowfolk::Settings::HeroArchetype("Odysseus")};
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
        settings->TutorialHero = "odysseus";
        // Far from the gods level, so the two tutorials are never due together: on level 4 only
        // the gods one can make TutorialsIsNeeded true, and on level 7 neither can.
        settings->HeroTutorialLevel = 15;
        // The wallet's own prefs, so a shown flag written there by a test is the one the service
        // reads.
        c.Bind<Engine::Prefs>().FromInstance(gods.wallet.prefs);
        c.Bind<Thornvale::Core::IProvider<Bowfolk::IHeroManager>>().FromInstance(heroList);
        c.Bind<Thornvale::Bowfolk::Save::HeroesSave>().FromInstance(heroesSave);
        Engine::Injector injector(c);
        // Injection resolves the bindings, so it has to follow all of them.
        service.Inject(injector);
    }
    // Takes the currency by name, such as "Gold" or "Gem", and reads the same wallet the service
    // pays into.
    int32_t Balance(const char* currency) const { return gods.Balance(gods.Currency(currency)); }

    GodsTesting::GodsRig gods;
    std::shared_ptr<Bowfolk::MenuTutorialsSettings> settings =
        std::make_shared<Bowfolk::MenuTutorialsSettings>();
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<HeroList> heroList = std::make_shared<HeroList>();
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave =
        std::make_shared<Thornvale::Bowfolk::Save::HeroesSave>();
    Engine::DiContainer container;
    // Declared last and so destroyed first, while the container and the objects it was injected
    // with still exist.
    MenuTutorialService service;
};

TEST(MenuTutorialService, TheGodsTutorialIsDueOnlyOnTheGodsLevelWhileNeverShown) {
    struct Case {
        int levelId;
        bool shownBefore;
        bool due;
        bool skipped;
    };
    // With the unlock at 4, level 3 is too early, 4 is due and 7 has passed it by. A stored flag
    // turns both answers off, so a tutorial already seen on level 7 does not count as skipped.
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
    // The middle case holds 40 gold and 3 tokens against a price of 100 and 10, so it gains 60 and
    // 7. The last one already has more than the price and must keep its 500 and 30.
    for (const Case& c : {Case{0, 0, 5, 100, 10}, Case{40, 3, 0, 100, 10}, Case{500, 30, 0, 500, 30}}) {
        SCOPED_TRACE(testing::Message() << c.gold << " gold, " << c.tokens << " tokens");
        // Level 7 lies past the unlock at 4 with the flag not yet stored, which is the passed-by
        // state.
        TutorialRig rig(7);
        rig.gods.Set("Gold", c.gold);
        rig.gods.Set("Zeus", c.tokens);
        rig.gods.Set("Gem", c.gems);
        EXPECT_FALSE(rig.service.TryShowTutorials()) << "nothing opens on a later level";
        EXPECT_EQ(rig.Balance("Gold"), c.goldAfter);
        EXPECT_EQ(rig.Balance("Zeus"), c.tokensAfter);
        EXPECT_EQ(rig.Balance("Gem"), c.gems) << "gems are not the price's currency";
        EXPECT_TRUE(rig.gods.save->GodsTutorialShowed());
        // Emptying the gold makes a repeated top-up visible: without the stored flag the second
        // call would bring it back to 100.
        rig.gods.Set("Gold", 0);
        EXPECT_FALSE(rig.service.TryShowTutorials());
        EXPECT_EQ(rig.Balance("Gold"), 0) << "a second opening adds nothing";
    }
}

TEST(MenuTutorialService, AnUnknownTutorialGodAddsNothingButStillCountsAsShown) {
    TutorialRig rig(7);
    // The service shares this settings object, so the change reaches it though it was injected
    // earlier.
    rig.settings->TutorialGodAsset = "Nobody";
    rig.gods.Set("Gold", 0);
    Engine::LogCapture log;
    rig.service.TryShowTutorials();
    EXPECT_EQ(rig.Balance("Gold"), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    // Storing the flag even here means the failed lookup is not repeated, with its error, on every
    // later opening.
    EXPECT_TRUE(rig.gods.save->GodsTutorialShowed());
}

// The tavern tutorial is due on the settings' hero level only, until its flag is stored, while the
// tutorial hero is not on the castle; a tutorial hero the heroes do not have is one error, no start.
TEST(MenuTutorialService, TheTavernTutorialIsDueOnTheHeroLevelUntilShownWhileTheHeroIsOffTheCastle) {
    struct Case {
        int levelId;
        bool shown;
        int equipIndex;  // -2: no record
        const char* hero;
        bool due;
        size_t errors;
    };
    // No record (-2) and a record off the castle (-1) are both due, but equip index 0 already
    // means a place on the castle. Levels 14 and 16 show that the hero level must match exactly,
    // with no catching up later.
    for (const Case& c :
         {Case{15, false, -2, "odysseus", true, 0}, Case{15, false, -1, "odysseus", true, 0},
          Case{14, false, -1, "odysseus", false, 0}, Case{16, false, -1, "odysseus", false, 0},
          Case{15, true, -1, "odysseus", false, 0}, Case{15, false, 0, "odysseus", false, 0},
          Case{15, false, -1, "Nobody", false, 1}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelId << (c.shown ? " shown" : "") << " equip "
                                        << c.equipIndex << " " << c.hero);
        TutorialRig rig(c.levelId);
        rig.settings->TutorialHero = c.hero;
        if (c.shown) rig.gods.wallet.prefs->SetInt(Bowfolk::IHeroTavernTutorial::kShownKey, 1);
        // Only values above -2 create a record, so the first case asks about a hero the save has
        // never heard of.
        if (c.equipIndex > -2) rig.heroesSave->Create("odysseus")->SetEquipIndex(c.equipIndex);
        // Begins after the rig is built, so the count holds only the errors of the single question
        // below.
        Engine::LogCapture log;
        EXPECT_EQ(rig.service.IsHeroTavernTutorial(), c.due);
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), c.errors);
    }
}

}  // namespace
