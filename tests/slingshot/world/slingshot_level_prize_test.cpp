// Prizes along the track: what a touch pays and to whom, once; a coin's price from the cheapest
// upgrades, and a prize that can not be priced left to be picked up; a pickup whose payment still
// waits in the backpack saved as not collected until the attempt's result is paid; the flying
// picture's path and pop.
#include "slingshot/world/slingshot_level_prize.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/physics/collider.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/world/slingshot_level_prize_collector.h"
#include "slingshot/world/slingshot_prize_pickup_feedback.h"
#include "tests/slingshot/world/level_world_rig.h"

namespace {

using namespace SlingshotGame;
using SlingshotTestSupport::PrizeObject;
namespace Wallet = Thornvale::Wallet;

struct PrizeFixture : testing::Test {
    SlingshotTestSupport::LevelWorldRig world;

    int Backpack(const Wallet::ICurrencyType& currency) { return world.economy.backpack->GetAmountOf(currency).Value(); }
    int BackpackCoins() { return Backpack(Wallet::CurrencyInstance<Wallet::SlingshotCoin>()); }
    // Serializes the level state at the moment of the call and looks the prize up by its id under
    // the current level, so it tells what a save made now would hold and not what the prize object
    // says. An entry of another state type makes the cast null and reads as not collected.
    bool SavedCollected(const char* id) {
        const std::shared_ptr<LevelStateSave> save = world.saver->Serialize();
        const auto& states = *save->Levels->at(world.levels->level).Saveables;
        const auto* state = dynamic_cast<const SlingshotLevelPrizeState*>(states.at(id).get());
        return state && state->Collected;
    }
};

TEST_F(PrizeFixture, ATouchOfAnyCollectorOfTheCharacterPaysOnceAndHidesThePrize) {
    // The root and the hips each carry a collector, while the hand has only a collider. The hand's
    // parent has a collector too, so the hand shows that the touched object itself needs one and
    // that parents are not searched.
    world.rig.assets.Write("Character.json", R"({"name": "Character", "components": [
            {"type": "CapsuleCollider"}, {"type": "SlingshotStuntman"},
            {"type": "SlingshotLevelPrizeCollector", "fields": {"Stuntman": "."}}],
        "children": [{"name": "Hips", "components": [{"type": "CapsuleCollider"},
                         {"type": "SlingshotLevelPrizeCollector", "fields": {"Stuntman": "."}}]},
                     {"name": "Hand", "components": [{"type": "SphereCollider"}]}]})");
    Engine::GameObject* character =
        world.rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Character");
    auto collider = [&](const char* path) {
        // An empty path stands for the character itself, which is not among its own children.
        Engine::Transform* t = *path ? character->transform().Find(path) : &character->transform();
        return t->gameObject().GetComponent<Engine::Collider>();
    };
    LevelSaveableRegistry* level = world.Build(PrizeObject("Coin", "c", "SlingshotCoin", 1));
    SlingshotLevelPrize* coin = world.Prize(*level, "Coin");
    auto touch = [&](Engine::Collider* other) { static_cast<Engine::Component*>(coin)->OnTriggerEnter(*other); };

    touch(collider("Hand"));
    EXPECT_FALSE(coin->Collected()) << "a collider without a collector of its own";
    // Save requests are compared as a difference from here, so those made while the level was
    // built do not matter.
    const int requests = world.scheduler->requests;
    touch(collider("Hips"));
    // The root's collider is as valid as the hips', but the prize is already collected, so this
    // touch must neither pay nor ask for a save.
    touch(collider(""));
    EXPECT_TRUE(coin->Collected());
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_EQ(BackpackCoins(), 30) << "paid once, by the first collider";
    EXPECT_EQ(world.economy.backpack->GetRewards().front().Source(), "slingshot_level_prize");
    EXPECT_EQ(world.scheduler->requests, requests + 1);
}

TEST_F(PrizeFixture, ACoinIsWorthTheCheapestUpgradesAndOtherCurrenciesTheirAmount) {
    struct Case {
        const char* currency;
        double value;
        float priced;  // the count the upgrades were asked for, 0 when not asked
        int coins, tickets;
    };
    // The results fit 30 coins for one upgrade: a count of 1.5 gives 45. A count of 0 is asked for
    // as 0.01, and those 0.3 coins are paid as 1, so the pickup is not worthless. The ticket pays
    // its value of 2 directly and asks for no price.
    const Case cases[] = {
        {"SlingshotCoin", 1.0, 1.0f, 30, 0},
        {"SlingshotCoin", 1.5, 1.5f, 45, 0},
        {"SlingshotCoin", 0.0, 0.01f, 1, 0},
        {"SlingshotTicket", 2, 0.0f, 0, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The payments of the earlier cases would otherwise add up in the backpack.
        world.economy.backpack->Clear();
        // Without this the ticket case would still read the 0.01 of the case before it and could
        // not show that no price was asked for.
        world.upgrades->lastCount = 0.0f;
        // States are kept per level and every case uses the id p, so a level number of its own
        // keeps one case's pickup out of the next.
        world.levels->level = ++n;
        LevelSaveableRegistry* level = world.Build(PrizeObject("P", "p", c.currency, c.value));
        SlingshotLevelPrize* prize = world.Prize(*level, "P");
        // The count is set for the ticket as well and must have no effect on what it pays.
        prize->SetUpgradeCount(static_cast<float>(c.value));
        prize->Collect();
        EXPECT_FLOAT_EQ(world.upgrades->lastCount, c.priced);
        EXPECT_EQ(BackpackCoins(), c.coins);
        EXPECT_EQ(Backpack(Wallet::CurrencyInstance<Wallet::SlingshotTicket>()), c.tickets);
    }
}

TEST_F(PrizeFixture, ACoinThatCanNotBePricedStaysToBePickedUpWithOneError) {
    // Pricing fails from here on, so Collect has to find that out before it marks, hides or saves
    // the prize; otherwise the prize would be gone without payment.
    world.upgrades->configured = false;
    LevelSaveableRegistry* level = world.Build(PrizeObject("Coin", "c", "SlingshotCoin", 1));
    SlingshotLevelPrize* coin = world.Prize(*level, "Coin");
    const int requests = world.scheduler->requests;
    Engine::LogCapture log;
    coin->Collect();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_FALSE(coin->Collected());
    EXPECT_TRUE(coin->gameObject().activeSelf());
    EXPECT_EQ(world.scheduler->requests, requests) << "nothing changed, nothing to save";
    EXPECT_EQ(BackpackCoins(), 0);
    world.upgrades->configured = true;
    // The same prize object is collected again, which works only if the failed try left no mark on
    // it.
    coin->Collect();
    EXPECT_EQ(BackpackCoins(), 30);
}

TEST_F(PrizeFixture, APickupIsSavedAsCollectedOnlyOnceTheAttemptsRewardsArePaid) {
    LevelSaveableRegistry* level = world.Build(PrizeObject("Coin", "c", "SlingshotCoin", 1) + "," +
                                               PrizeObject("Ticket", "t", "SlingshotTicket", 1));
    world.bus.Fire<SlingshotLevelStarted>();
    world.Prize(*level, "Coin")->Collect();
    // The pickup is collected in the running level, but its payment is still open, and that is
    // what keeps it out of the saved state.
    EXPECT_TRUE(world.Prize(*level, "Coin")->PaymentPending());
    EXPECT_FALSE(SavedCollected("c")) << "its coins wait in the backpack: a kill now would lose them";

    // The attempt is left in flight: its backpack is cleared unpaid when the next one starts, and
    // the level built again shows the prize.
    world.bus.Fire<SlingshotAttemptLeaving>();
    world.bus.Fire<SlingshotLevelStarted>();
    EXPECT_FALSE(SavedCollected("c"));
    // Building the level again restores each prize from the saved state, so an unpaid pickup comes
    // back uncollected.
    level = world.Build(PrizeObject("Coin", "c", "SlingshotCoin", 1) + "," +
                        PrizeObject("Ticket", "t", "SlingshotTicket", 1));
    EXPECT_FALSE(world.Prize(*level, "Coin")->Collected());
    // The coins were only in the backpack and not in the wallet, so clearing it leaves a balance
    // of zero.
    EXPECT_EQ(world.economy.Balance<Wallet::SlingshotCoin>(), 0);

    // Picked up and paid with the result: collected for good, also on the next build.
    world.bus.Fire<SlingshotLevelStarted>();
    world.Prize(*level, "Coin")->Collect();
    // The attempt is settled as a failed one: the pickup is paid and kept although the finish was
    // not reached.
    world.SettleFailedAttempt();
    EXPECT_EQ(world.economy.Balance<Wallet::SlingshotCoin>(), 30);
    EXPECT_FALSE(world.Prize(*level, "Coin")->PaymentPending());
    EXPECT_TRUE(SavedCollected("c"));
    // The ticket was left lying, so settling the attempt must not mark it along with the coin.
    EXPECT_FALSE(SavedCollected("t"));
    level = world.Build(PrizeObject("Coin", "c", "SlingshotCoin", 1) + "," +
                        PrizeObject("Ticket", "t", "SlingshotTicket", 1));
    EXPECT_TRUE(world.Prize(*level, "Coin")->Collected());
    // A prize restored as collected is also hidden, so it can not be touched and paid a second
    // time.
    EXPECT_FALSE(world.Prize(*level, "Coin")->gameObject().activeSelf());
}

TEST(SlingshotPrizePickupFeedback, ThePictureFliesAnArcOntoTheTargetPoppingEarlyAndVanishingOnArrival) {
    SlingshotTestSupport::SlingshotWorldRig rig;
    auto* feedback = rig.world.CreateGameObject("Feedback")->AddComponent<SlingshotPrizePickupFeedback>();
    const Engine::Vector3 target{10.0f, 0.0f, 0.0f};
    struct Case {
        float u, scale, x, y;
    };
    // The path runs from the feedback's own place at the origin: x follows 10 * u cubed, slow at
    // first and fast at the end, and y is an arc 0.8 high that is back at 0 on arrival. The scale
    // grows evenly to 1.15 at u = 0.22, so 0.11 gives 1.075. It then shrinks with the square of
    // the remaining way: 0.61 is halfway through the 0.78 left, and 1 - 0.5 * 0.5 = 0.75 of 1.15
    // remains.
    const Case cases[] = {{0.0f, 1.0f, 0.0f, 0.0f},
                          {0.11f, 1.075f, 10.0f * 0.11f * 0.11f * 0.11f, 0.8f * std::sin(0.11f * 3.14159265f)},
                          {0.22f, 1.15f, 10.0f * 0.22f * 0.22f * 0.22f, 0.8f * std::sin(0.22f * 3.14159265f)},
                          {0.61f, 1.15f * 0.75f, 10.0f * 0.61f * 0.61f * 0.61f, 0.8f * std::sin(0.61f * 3.14159265f)},
                          {1.0f, 0.0f, 10.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(feedback->ScaleFactor(c.u), c.scale, 1e-4f) << c.u;
        const Engine::Vector3 p = feedback->PathPoint(c.u, target);
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.u;
        EXPECT_NEAR(p.y, c.y, 1e-4f) << c.u;
    }
}

TEST(SlingshotPrizePickupFeedback, APictureFlyingToACharacterBackInTheSlingIsRemoved) {
    SlingshotTestSupport::SlingshotWorldRig rig;
    rig.assets.Write("Character.json", R"({"name": "Character", "components": [
            {"type": "CapsuleCollider"}, {"type": "SlingshotStuntman"},
            {"type": "SlingshotLevelPrizeCollector", "fields": {"Stuntman": "."}}]})");
    Engine::GameObject* character = rig.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Character");
    auto* collector = character->GetComponent<SlingshotLevelPrizeCollector>();
    // The test rests on the character sitting in the sling from the start, so that is asserted
    // before a picture is sent to it.
    ASSERT_EQ(collector->Stuntman()->State(), SlingshotStuntmanState::Ready);
    auto* source = rig.world.CreateGameObject("Prize")->AddComponent<Engine::SpriteRenderer>();
    source->SetSpriteName("loot_slingshot_coin");
    Engine::GameObject* flying = rig.world.CreateGameObject("Feedback");
    flying->AddComponent<SlingshotPrizePickupFeedback>()->Play(*source, collector, nullptr, nullptr);
    // The step below destroys the picture's object, so it is watched through a Ref, which reads as
    // null afterwards.
    const Engine::Ref<Engine::GameObject> alive = flying;
    // Two frames are enough for the flight to notice the ready character and for its object to be
    // gone.
    rig.world.Step(2);
    EXPECT_FALSE(alive.Get()) << "a new attempt ends the flight";
}

}  // namespace
