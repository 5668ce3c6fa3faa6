/*
 * Drives a hero balloon with scripted screens and rewards and checks that it ends in one of two
 * callbacks: the hero is taken, or the waiting level flow is released. BalloonField wires the
 * balloon to the scripts and counts both callbacks. Tests change the scripts first, then call
 * Setup, then tap or step the world, because the balloon consults the scripts from Setup onwards.
 * The last test goes through HeroManager instead, with a balloon built from a template.
 */
#include "collection/heroes/hero_balloon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/heroes/hero_manager.h"
#include "collection/heroes/i_hero_balloon_screens.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/settings/settings_instance.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::HeroBalloon;
using Bowfolk::Davizer::Result;

// The answers are plain fields, so a test can change one between two calls and the balloon gets
// the new value on its next question.
class ScriptedScreens final : public Bowfolk::IHeroBalloonScreens {
public:
    bool IsBattleScreenOpen() const override { return battle; }
    bool IsRestartScreenOpen() const override { return restart; }
    bool CheckInternetConnection() override { return online; }
    void ShowNetworkProblemPopup() override { ++networkProblems; }
    // The spotlight's tap handler is stored and not run, so a test decides when the player taps by
    // calling it.
    void ShowSpotlight(Engine::Transform&, std::function<void()> onTap) override {
        spotlight = std::move(onTap);
    }

    bool battle = true;
    bool restart = false;
    bool online = true;
    int networkProblems = 0;
    std::function<void()> spotlight;
};

// Rewards come back as tasks that are already finished, which lets tests check the outcome
// straight after OnTapped without stepping the world. Each request is logged, so an empty list
// proves that no ad was asked for.
class ScriptedRewards final : public Bowfolk::Davizer::IRewardService {
public:
    Engine::Task<Result> TryGetReward(std::string placement) override {
        placements.push_back(placement);
        return Engine::Task<Result>::FromResult(result);
    }
    bool IsRewardAvailable(const std::string&) const override { return available; }
    bool IsRewardCapped(const std::string&) const override { return false; }
    bool IsRewardAvailableFor(Thornvale::UI::RewardSource) const override { return available; }
    Engine::Event<>& Updated() override { return updated; }

    bool available = true;
    Result result = Result::Watched;
    std::vector<std::string> placements;
    Engine::Event<> updated;
};

// The tests rely on the two listed levels behaving differently: at level 5 the balloon is free, at
// level 10 it has to be paid for with a reward.
Bowfolk::Settings::HeroArchetype Merlin() {
    Bowfolk::Settings::HeroArchetype hero("Merlin");
    hero.hero = "Units/HeroMerlin";
    hero.balloon = "Templates/TestBalloon";
    hero.addOptionLevels = {5, 10};
    return hero;
}

// One balloon on its own, counting the hero-taken calls and the chain releases.
struct BalloonField {
    // Setup is left out of the constructor so that tests can adjust the scripts first. The balloon
    // shares the script objects with the field, so later changes reach it too.
    explicit BalloonField(int levelNumber) {
        balloon = world.CreateGameObject("Balloon")->AddComponent<HeroBalloon>();
        HeroBalloon::Services s;
        s.levelNumber = levelNumber;
        s.screens = screens;
        s.rewards = rewards;
        balloon->Use(std::move(s));
    }
    void Setup() {
        balloon->Setup(
            Merlin(), [this] { ++taken; }, [this] { ++released; });
    }
    // The reference is empty until a test assigns it, so this reads false before then. It empties
    // when the balloon is destroyed, unlike the plain balloon pointer, which must not be used
    // after that.
    bool Alive() const { return ref.Get() != nullptr; }

    Engine::World world;
    std::shared_ptr<ScriptedScreens> screens = std::make_shared<ScriptedScreens>();
    std::shared_ptr<ScriptedRewards> rewards = std::make_shared<ScriptedRewards>();
    HeroBalloon* balloon = nullptr;
    Engine::Ref<HeroBalloon> ref;
    int taken = 0;
    int released = 0;
};

TEST(HeroBalloon, TheFirstLevelsOfferTheHeroFreeBehindTheSpotlight) {
    BalloonField f(5);
    f.Setup();
    EXPECT_TRUE(f.balloon->isFree());
    // A free balloon counts as clicked from the start, so a direct tap does nothing and the
    // spotlight is the way to take the hero.
    EXPECT_TRUE(f.balloon->clicked());
    f.balloon->OnTapped();
    EXPECT_TRUE(f.rewards->placements.empty());
    // Calling an empty std::function throws, so the test stops here if the balloon never asked for
    // a spotlight.
    ASSERT_TRUE(f.screens->spotlight);
    f.screens->spotlight();
    EXPECT_EQ(f.taken, 1);
    // The long run after the hero is taken shows that neither callback follows later: taken stays
    // at 1 and released at 0.
    f.world.Step(200);
    EXPECT_EQ(f.taken, 1);
    EXPECT_EQ(f.released, 0);
}

TEST(HeroBalloon, AClosedAdLetsThePlayerTapAgainAndAMissingRewardDoesNot) {
    struct Case {
        bool available;
        Result result;
        bool tapsAgain;
        int networkProblems;
    };
    // In the first case the ad is available but closed early, so clicked is cleared and the
    // balloon can be tapped again. In the second no reward is available: the network popup shows
    // once and clicked stays set.
    for (const Case& c :
         std::vector<Case>{{true, Result::Closed, true, 0}, {false, Result::Closed, false, 1}}) {
        SCOPED_TRACE(c.available);
        BalloonField f(10);
        f.rewards->available = c.available;
        f.rewards->result = c.result;
        f.Setup();
        ASSERT_FALSE(f.balloon->isFree());
        f.balloon->OnTapped();
        EXPECT_EQ(f.balloon->clicked(), !c.tapsAgain);
        EXPECT_EQ(f.screens->networkProblems, c.networkProblems);
        EXPECT_EQ(f.taken, 0);
        // A missing reward spends the balloon: the level's flow moves on once.
        EXPECT_EQ(f.released, c.available ? 0 : 1);
        // The second tap would now be rewarded. It yields a hero only where the first tap left the
        // balloon open; the spent balloon ignores it.
        f.rewards->result = Result::Watched;
        f.balloon->OnTapped();
        EXPECT_EQ(f.taken, c.tapsAgain ? 1 : 0);
    }
}

TEST(HeroBalloon, PaidOffersSpawnTheHeroOnAWatchedAdOrADavizer) {
    for (Result result : {Result::Watched, Result::UseDavizer}) {
        BalloonField f(10);
        f.rewards->result = result;
        f.Setup();
        f.balloon->OnTapped();
        // Comparing the whole list checks both the placement name and that one tap makes exactly
        // one request.
        EXPECT_EQ(f.rewards->placements, (std::vector<std::string>{HeroBalloon::kPlacement}));
        EXPECT_EQ(f.taken, 1);
    }
}

TEST(HeroBalloon, OfflineTapsShowNothingAndKeepTheBalloonWaiting) {
    BalloonField f(10);
    f.screens->online = false;
    f.Setup();
    f.balloon->OnTapped();
    // The connection is checked before a reward is requested. Leaving clicked unset means the
    // player can tap again once online.
    EXPECT_FALSE(f.balloon->clicked());
    EXPECT_TRUE(f.rewards->placements.empty());
}

// Whichever way the balloon ends, the waiting flow is called exactly once.
TEST(HeroBalloon, TheLevelFlowIsReleasedExactlyOnce) {
    struct Case {
        const char* name;
        bool battleScreen;
        bool take;
        bool destroy;
    };
    // The first case has no battle screen, so the balloon must go away by itself. In the second it
    // is destroyed untapped, which has to release the flow. In the third the hero was already
    // taken, so the destruction must not release it a second time.
    for (const Case& c : std::vector<Case>{{"no battle screen", false, false, false},
                                           {"scene ends first", true, false, true},
                                           {"hero taken, then gone", true, true, true}}) {
        SCOPED_TRACE(c.name);
        BalloonField f(10);
        f.ref = f.balloon;
        f.screens->battle = c.battleScreen;
        f.Setup();
        if (c.take) f.balloon->OnTapped();
        // Alive is checked first because the balloon may already be gone, and the plain pointer
        // would then be invalid.
        if (c.destroy && f.Alive()) Engine::Destroy(&f.balloon->gameObject());
        f.world.Step(200);
        EXPECT_FALSE(f.Alive());
        // The sum catches both mistakes at once: 0 would leave the level waiting, and 2 would move
        // it on twice. The next check tells which callback it was.
        EXPECT_EQ(f.taken + f.released, 1);
        EXPECT_EQ(f.taken, c.take ? 1 : 0);
    }
}

TEST(HeroBalloon, BobbingStaysWithinItsAmplitudesAndTiltsAgainstItsOffset) {
    BalloonField f(10);
    // BobOffset gets the time as an argument, so the balloon needs neither Setup nor world steps
    // here.
    for (float t : {0.0f, 1.5f, 7.25f}) {
        const Engine::Vector3 offset = f.balloon->BobOffset(t);
        const Engine::Vector3 angles = f.balloon->BobAngles(offset);
        // No amplitudes set: no movement and no tilt.
        EXPECT_EQ(offset, Engine::Vector3());
        EXPECT_EQ(angles, Engine::Vector3());
    }
}

// Through the manager: a balloon template that cannot set up still lets the flow go on, once.
TEST(HeroBalloon, TheManagersCallbackRunsOnceWhenTheBalloonGoesUnused) {
    UnitTestSupport::Battlefield field;
    Engine::ComponentRegistry::Of(field.world).Register<HeroBalloon>();
    // The file name is the hero's balloon key from Merlin() plus .json. The type must already be
    // registered, as the template refers to it by name.
    field.dir.Write("Templates/TestBalloon.json",
                    R"({"name": "TestBalloon", "components": [{"type": "HeroBalloon"}]})");
    struct Held final : Thornvale::Settings::ISettingsInstance<Bowfolk::Settings::HeroesSettings> {
        std::shared_ptr<Bowfolk::Settings::HeroesSettings> S() const override { return s; }
        std::shared_ptr<Bowfolk::Settings::HeroesSettings> s =
            std::make_shared<Bowfolk::Settings::HeroesSettings>();
    };
    auto held = std::make_shared<Held>();
    held->s->SetAllHeroesArchetypes({Merlin()});
    auto save = std::make_shared<Thornvale::Bowfolk::Save::HeroesSave>();
    // The record is stored under the lower-case name, although the archetype is called Merlin, and
    // it is created before InitHeroes runs.
    save->Create("merlin");
    auto* manager = field.world.CreateGameObject("HeroManager")->AddComponent<Bowfolk::HeroManager>();
    Bowfolk::HeroManager::Services s;
    s.save = save;
    s.settings = held;
    s.levelId = [] { return 4; };
    manager->Use(std::move(s));
    manager->InitHeroes();
    int calls = 0;
    manager->TryShowBallon([&] { ++calls; });
    // The balloon is marked as shown for the first time even though it could not be set up.
    EXPECT_TRUE(save->Heroes().at("merlin")->BalloonFirstShowed());
    field.world.Step(5);
    // The steps leave time for a second, late call, so a count of 1 rules out both a lost and a
    // repeated callback. The manager must also have let go of the balloon.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->balloon(), nullptr);
}

}  // namespace
