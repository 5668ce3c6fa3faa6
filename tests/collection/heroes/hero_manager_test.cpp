/*
 * Drives HeroManager through a level's start without a battle: it sorts and builds the heroes,
 * picks the one a balloon offers and remembers which offers are owed. HeroesField holds the
 * manager with a save, settings and a recorder in memory. Tests change the records first and then
 * call InitHeroes(), directly or through Offer(), since that call takes the records in. Level
 * numbers count from 1 and level ids from 0, so Offer(5) plays id 4.
 */
#include "collection/heroes/hero_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/sides/player_heroes_service.h"
#include "collection/heroes/hero_balloon_offer.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/settings/settings_instance.h"

namespace {

using Bowfolk::HeroManager;
using Bowfolk::Settings::HeroArchetype;

// Records which templates were built, in order, and builds nothing.
class RecordingHeroes final : public Bowfolk::PlayerHeroesService {
public:
    // Null is returned because no castle exists here; what the tests look at is the list of
    // templates asked for.
    Bowfolk::DynamicConstruction* BuildDynamicConstruction(const std::string& heroTemplate, bool) override {
        built.push_back(heroTemplate);
        return nullptr;
    }
    std::vector<std::string> built;
};

// Hands out the same settings object on each call, so a test may change the archetypes after the
// manager has been given its services.
class HeldSettings final : public Thornvale::Settings::ISettingsInstance<Bowfolk::Settings::HeroesSettings> {
public:
    std::shared_ptr<Bowfolk::Settings::HeroesSettings> S() const override { return settings; }
    std::shared_ptr<Bowfolk::Settings::HeroesSettings> settings =
        std::make_shared<Bowfolk::Settings::HeroesSettings>();
};

// Derives the paths from the name: "A" stands at "Units/A" and comes by "Templates/BalloonA". The
// options are the level numbers at which a balloon may bring the hero; left empty, no balloon
// does.
HeroArchetype Hero(const std::string& name, std::vector<int32_t> options = {}) {
    HeroArchetype hero(name);
    hero.hero = "Units/" + name;
    hero.balloon = "Templates/Balloon" + name;
    hero.addOptionLevels = std::move(options);
    return hero;
}

// Lambdas in the services hold this object's address, so a field must stay where it was made and
// must not be copied.
struct HeroesField {
    explicit HeroesField(std::vector<HeroArchetype> heroes) {
        settings->settings->SetAllHeroesArchetypes(heroes);
        // Each hero gets a save record up front, under the same key that Record() looks up.
        for (const HeroArchetype& hero : heroes) save->Create(hero.SaveName());
        manager = world.CreateGameObject("HeroManager")->AddComponent<HeroManager>();
        HeroManager::Services s;
        s.heroes = recorder;
        s.save = save;
        s.settings = settings;
        // The levels are passed as functions and not as values, so setting levelId or lastLevel in
        // a test takes effect without calling Use() again.
        s.levelId = [this] { return levelId; };
        s.lastLevel = [this] { return lastLevel; };
        manager->Use(std::move(s));
    }
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> Record(const std::string& name) {
        return save->Heroes().at(HeroArchetype(name).SaveName());
    }
    // Plays level number `number` as a fresh scene; the name of the offered hero, or "".
    std::string Offer(int number) {
        // Turns the number into an id: level 5 is id 4.
        levelId = number - 1;
        // Has to run before the choice, which works on the heroes that this call sorts.
        manager->InitHeroes();
        const HeroArchetype* hero = manager->ChooseBalloonHero();
        // Set only after the choice, so that the manager still sees the level played before.
        // Offer(5) and then Offer(6) chooses with levelId 5 and lastLevel 4.
        lastLevel = levelId;
        return hero ? hero->StoredSaveName() : "";
    }

    Engine::World world;
    std::shared_ptr<RecordingHeroes> recorder = std::make_shared<RecordingHeroes>();
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> save =
        std::make_shared<Thornvale::Bowfolk::Save::HeroesSave>();
    std::shared_ptr<HeldSettings> settings = std::make_shared<HeldSettings>();
    HeroManager* manager = nullptr;
    int levelId = 0;
    // No level has id -1, so the first level played is never taken for a replay.
    int lastLevel = -1;
};

// Equip index -1 means not equipped. Sorting by index gives B (-1), C (0), A (1), and only the two
// that are equipped are built, in that order.
TEST(HeroManager, EquippedHeroesAreBuiltInEquipOrderAndUnequippedOnesKeepSettingsOrder) {
    HeroesField f({Hero("A"), Hero("B"), Hero("C")});
    f.Record("A")->SetEquipIndex(1);
    f.Record("B")->SetEquipIndex(-1);
    f.Record("C")->SetEquipIndex(0);
    f.manager->InitHeroes();
    std::vector<std::string> order;
    for (const HeroArchetype& hero : f.manager->sortedHeroes()) order.push_back(hero.StoredSaveName());
    EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(f.recorder->built, (std::vector<std::string>{"Units/C", "Units/A"}));
}

// An owed offer is a flag on the save record. It is given out in settings order, skips bought
// heroes and stays owed until the callback has been called.
TEST(HeroManager, TheFirstTakenButUnboughtHeroIsOwedItsOfferOnce) {
    HeroesField f({Hero("A"), Hero("B"), Hero("C")});
    // Replaces the archetypes with the same names plus a popup path; the records made by the
    // constructor still match them.
    f.settings->settings->SetAllHeroesArchetypes([&] {
        std::vector<HeroArchetype> heroes = {Hero("A"), Hero("B"), Hero("C")};
        for (HeroArchetype& hero : heroes) hero.popup = "UI/Screens/Offer" + hero.StoredSaveName();
        return heroes;
    }());
    f.Record("A")->SetForceToShowProposal(true);
    f.Record("A")->SetIsBought(true);
    f.Record("B")->SetForceToShowProposal(true);
    f.Record("C")->SetForceToShowProposal(true);
    f.manager->InitHeroes();
    // Starts with a wrong value to show that the call writes the popup itself.
    std::string popup = "stale";
    std::function<void()> onForced;
    ASSERT_TRUE(f.manager->NeedToForcePopup(popup, onForced));
    EXPECT_EQ(popup, "UI/Screens/OfferB") << "a bought hero is owed nothing";
    ASSERT_TRUE(onForced);
    // The callback is what clears the flag. Asking again without it would find B still owed.
    onForced();
    EXPECT_FALSE(f.Record("B")->ForceToShowProposal());
    ASSERT_TRUE(f.manager->NeedToForcePopup(popup, onForced));
    EXPECT_EQ(popup, "UI/Screens/OfferC");
    onForced();
    EXPECT_FALSE(f.manager->NeedToForcePopup(popup, onForced));
    // With nothing owed both outputs are emptied, so a caller cannot open the popup of the call
    // before.
    EXPECT_TRUE(popup.empty());
    EXPECT_FALSE(onForced);
}

// InitHeroes() stamps the current level id on records that have none yet: A takes 6, while B keeps
// the 2 it already had.
TEST(HeroManager, EveryHeroWithoutABoughtLevelTakesTheFirstLevelPlayed) {
    HeroesField f({Hero("A"), Hero("B")});
    f.Record("B")->SetBoughtLevel(2);
    f.levelId = 6;
    f.manager->InitHeroes();
    EXPECT_EQ(f.Record("A")->BoughtLevel(), 6);
    EXPECT_EQ(f.Record("B")->BoughtLevel(), 2);
}

// Two ways to be left out: option levels that do not rise (6, then 4) and an empty figure
// template. The hero after them still has to be offered and built.
TEST(HeroManager, HeroesThatCannotBeUsedAreLeftOutWithoutBalloonOrBuild) {
    HeroArchetype noTemplate = Hero("NoTemplate", {1});
    noTemplate.hero.clear();
    HeroesField f({Hero("Falling", {6, 4}), noTemplate, Hero("Good", {1})});
    // All are equipped, so that a missing build comes from being left out and not from the equip
    // index.
    for (const char* name : {"Falling", "NoTemplate", "Good"}) f.Record(name)->SetEquipIndex(0);
    Engine::LogCapture capture;
    EXPECT_EQ(f.Offer(1), "Good");
    const auto errors = capture.Lines(Engine::LogLevel::Error);
    // One error per hero left out, in settings order, each with the hero's name in quotes.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'Falling'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'NoTemplate'"), std::string::npos) << errors[1];
    EXPECT_EQ(f.recorder->built, (std::vector<std::string>{"Units/Good"}));
    ASSERT_EQ(f.manager->sortedHeroes().size(), 1u);
}

// Plays level numbers in turn and takes the hero where a case says so.
TEST(HeroManager, BalloonOffersFollowTheOptionLevels) {
    // The same levels as the hero's own, kept apart so that IsFree() can be asked directly.
    const std::vector<int32_t> kMerlin = {5, 10};
    HeroesField f({Hero("Merlin", {5, 10})});
    struct Step {
        int number;
        const char* offer;  // "free", "paid" or "none"
        bool take;
    };
    // Before 5 nothing comes. From 5 on the offer repeats on each level as long as it is not
    // taken, free at 5, 6 and 9. At 10, the last option level, it is paid, and once taken there it
    // does not come back at 11 or 12.
    const std::vector<Step> steps = {{4, "none", false}, {5, "free", false}, {6, "free", false},
                                     {9, "free", false}, {10, "paid", true}, {11, "none", false},
                                     {12, "none", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.number);
        const std::string offered = f.Offer(step.number);
        // Whether an offer is free depends only on the level number and the option levels, so it
        // is worked out here and not read from the manager.
        const std::string kind =
            offered.empty() ? "none"
                            : (Bowfolk::HeroBalloonOffer::IsFree(step.number, kMerlin) ? "free" : "paid");
        EXPECT_EQ(kind, step.offer);
        if (step.take) f.manager->TakeBalloonHero(f.manager->sortedHeroes()[0], nullptr);
    }
}

// Taking the hero at level 5 uses up that option level, so level 6 offers nothing and 10 is still
// ahead. Replaying level 5 has to bring the hero again, or losing that level would cost the player
// the hero.
TEST(HeroManager, TakingTheFirstOptionLevelsHeroAndReplayingItOffersItAgain) {
    HeroesField f({Hero("Merlin", {5, 10})});
    EXPECT_EQ(f.Offer(5), "Merlin");
    f.manager->TakeBalloonHero(f.manager->sortedHeroes()[0], nullptr);
    EXPECT_TRUE(f.Record("Merlin")->ForceToShowProposal());
    EXPECT_EQ(f.Offer(6), "");
    // Lost and played again: the level is its first option level.
    f.lastLevel = 4;
    // Offer(5) plays id 4, which equals lastLevel, and that is how the manager knows a replay.
    EXPECT_EQ(f.Offer(5), "Merlin");
}

// A single option level is free at 8 and on each later level tried, up to 15, unlike a hero with
// two levels, whose last one is paid. Buying the hero ends the offers.
TEST(HeroManager, OneLevelHeroesAreAlwaysFreeAndHeroesWithoutLevelsNeverCome) {
    HeroesField f({Hero("Odysseus", {8}), Hero("Artemis")});
    for (int number : {8, 9, 15}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(f.Offer(number), "Odysseus");
        EXPECT_TRUE(Bowfolk::HeroBalloonOffer::IsFree(number, std::vector<int32_t>{8}));
    }
    f.Record("Odysseus")->SetIsBought(true);
    for (int number : {1, 8, 20}) {
        SCOPED_TRACE(number);
        // IsBalloonLevel() depends on the option levels alone, so level 8 stays marked even though
        // its hero is bought.
        EXPECT_EQ(f.Offer(number), "");
        // Only Odysseus' own level is marked; Artemis has none.
        EXPECT_EQ(f.manager->IsBalloonLevel(), number == 8);
    }
}

// At level 12, First's option level 10 is 2 back and Second's 11 is 1 back. The nearer one wins,
// although First comes earlier in the settings.
TEST(HeroManager, TheNearestOptionLevelWinsBetweenTwoHeroes) {
    HeroesField f({Hero("First", {10}), Hero("Second", {3, 11})});
    EXPECT_EQ(f.Offer(12), "Second");
}

// Both option levels stay marked as balloon levels, yet neither brings a hero that is already
// owned.
TEST(HeroManager, BoughtHeroesAreNeverOffered) {
    HeroesField f({Hero("Merlin", {5, 10})});
    f.Record("Merlin")->SetIsBought(true);
    for (int number : {5, 10}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(f.Offer(number), "");
        EXPECT_TRUE(f.manager->IsBalloonLevel());
    }
}

// Id 0 is level 1, well before option level 5. The callback has to run within the call and exactly
// once, because whoever waits for the balloon to finish goes on from it.
TEST(HeroManager, NoHeroDueCallsBackAtOnce) {
    HeroesField f({Hero("Merlin", {5, 10})});
    f.levelId = 0;
    f.manager->InitHeroes();
    int calls = 0;
    f.manager->TryShowBallon([&] { ++calls; });
    EXPECT_EQ(calls, 1);
}

}  // namespace
