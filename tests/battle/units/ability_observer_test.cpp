/*
 * Checks the counting of ability uses within a turn and the request to lock the buttons once the
 * configured limit is reached. An ability's apply event raises the observer's count, a turn's
 * start clears it, and at the limit the observer calls the fake buttons. The fixture fills the
 * collection before Use and Initialize, because abilities added later are not heard.
 */
#include "battle/units/ability_observer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/battle_bindings.h"
#include "battle/units/player_ability.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "persistence/game_configs/abilities_settings_config.h"

namespace {

using Bowfolk::AbilityObserver;
using Bowfolk::PlayerAbility;
using Thornvale::Bowfolk::AbilityType;

// The battle screen's buttons: open or not, and how often a lock was asked for.
class Buttons final : public Bowfolk::IAbilityButtonsLock {
public:
    // Counts refused requests too, so a test can tell a refusal from a request that was never
    // made. The result tells the caller whether the lock took hold.
    bool TryDisableAbilities() override {
        ++attempts;
        if (screenOpen) locked = true;
        return screenOpen;
    }
    bool screenOpen = true;
    bool locked = false;
    int attempts = 0;
};

class Turns final : public Bowfolk::IPlayerTurnEvents {
public:
    Engine::Event<>& OnTurnBegin() override { return turnBegin; }
    void BeginTurn() { turnBegin.Invoke(); }
    Engine::Event<> turnBegin;
};

// An ability without effect that raises nothing when applied.
using Bowfolk::CatapultAbility;

struct AbilityObserverFixture : testing::Test {
    std::shared_ptr<Bowfolk::PlayerAbilityCollection> collection =
        std::make_shared<Bowfolk::PlayerAbilityCollection>();
    std::shared_ptr<Abilities::AbilitiesSettingsConfig> config =
        std::make_shared<Abilities::AbilitiesSettingsConfig>();
    std::shared_ptr<Buttons> buttons = std::make_shared<Buttons>();
    std::shared_ptr<Turns> turns = std::make_shared<Turns>();
    std::shared_ptr<PlayerAbility> bomb = std::make_shared<PlayerAbility>("Bomb", AbilityType::Bomb);
    std::shared_ptr<PlayerAbility> pig = std::make_shared<PlayerAbility>("Pig", AbilityType::Pig);
    std::shared_ptr<PlayerAbility> catapult =
        std::make_shared<CatapultAbility>("Catapult", AbilityType::None);
    AbilityObserver observer;

    AbilityObserverFixture() {
        // The null entry makes sure that set-up copes with a gap in the list.
        collection->Abilities = {bomb, nullptr, pig, catapult};
        observer.Use(collection, config, buttons, turns);
        observer.Initialize();
    }
};

// The two uses before the turn would bring the first bomb to 3 and lock at once if they carried
// over; instead it counts as 1. The second bomb is the third use, so repeating an ability counts
// again.
TEST_F(AbilityObserverFixture, TheThirdAbilityOfATurnLocksTheButtonsAndUsesDoNotCarryOver) {
    bomb->Apply({});
    pig->Apply({});
    EXPECT_EQ(buttons->attempts, 0);
    turns->BeginTurn();
    bomb->Apply({});
    EXPECT_EQ(observer.countInTurn(), 1);
    EXPECT_FALSE(buttons->locked);
    pig->Apply({});
    bomb->Apply({});
    EXPECT_TRUE(buttons->locked);
    EXPECT_EQ(buttons->attempts, 1);
}

// With a limit of 3, uses 1 and 2 ask for nothing, while uses 3, 4 and 5 each ask once, which
// makes three attempts. A check for exactly the limit would ask only once.
TEST_F(AbilityObserverFixture, WithNoBattleScreenOpenEveryFurtherUseTriesAgain) {
    buttons->screenOpen = false;
    for (int i = 0; i < 5; ++i) bomb->Apply({});
    EXPECT_EQ(observer.countInTurn(), 5);
    EXPECT_EQ(buttons->attempts, 3);
    EXPECT_FALSE(buttons->locked);
}

TEST_F(AbilityObserverFixture, TheLimitFollowsTheConfig) {
    const struct {
        int max;
        int usesBeforeLock;
    } cases[] = {{1, 1}, {2, 2}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        // The limit changes after Initialize, so the observer must read it from the config when an
        // ability is used and not keep a copy.
        config->MaxAbilitiesCountInTurn = c.max;
        turns->BeginTurn();
        // Starting a turn does not unlock the fake buttons, so the previous row's lock is cleared
        // by hand.
        buttons->locked = false;
        // Stops one use short of the limit: four uses for a limit of 5, none for a limit of 1.
        for (int i = 1; i < c.usesBeforeLock; ++i) pig->Apply({});
        EXPECT_FALSE(buttons->locked);
        pig->Apply({});
        EXPECT_TRUE(buttons->locked);
    }
}

TEST_F(AbilityObserverFixture, OnlyAbilitiesThatRaiseTheirEventAndWereListedAtSetUpCount) {
    auto late = std::make_shared<PlayerAbility>("Meteor", AbilityType::Meteor);
    collection->Abilities.push_back(late);
    catapult->Apply({});
    late->Apply({});
    EXPECT_EQ(observer.countInTurn(), 0);
    observer.Dispose();
    bomb->Apply({});
    EXPECT_EQ(observer.countInTurn(), 0);
    // A count of zero handlers shows that Dispose really dropped the subscription, not just that
    // the observer ignores the event.
    EXPECT_EQ(bomb->OnApply().handlerCount(), 0u);
}

TEST(AbilityObserverBinding, TheBattleSceneMakesOneObserverUnderItsInterfaces) {
    Engine::DiContainer container;
    Bowfolk::BindAbilityObserver(container);
    auto observer = container.Resolve<AbilityObserver>();
    // Both lookups must give the same object; otherwise the observer that gets initialized would
    // not be the one others resolve. The static cast is unchecked and relies on the interface
    // being bound to an AbilityObserver.
    EXPECT_EQ(std::static_pointer_cast<AbilityObserver>(container.Resolve<Engine::IInitializable>()).get(),
              observer.get());
    EXPECT_EQ(observer->MaxAbilitiesCountInTurn(), 3);
}

TEST(PlayerAbilityCollection, TheFirstAbilityOfAKindIsFound) {
    Bowfolk::PlayerAbilityCollection collection;
    auto first = std::make_shared<PlayerAbility>("Bomb", AbilityType::Bomb);
    // The pig in front shows that the search goes by kind, and the second bomb that the earlier
    // entry wins. A kind that is not listed gives null.
    collection.Abilities = {std::make_shared<PlayerAbility>("Pig", AbilityType::Pig), first,
                            std::make_shared<PlayerAbility>("Bomb 2", AbilityType::Bomb)};
    EXPECT_EQ(collection.GetAbilityBy(AbilityType::Bomb), first);
    EXPECT_EQ(collection.GetAbilityBy(AbilityType::None), nullptr);
}

}  // namespace
