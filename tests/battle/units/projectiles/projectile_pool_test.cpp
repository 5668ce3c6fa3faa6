/*
 * Plays the shooter and the level around a ProjectilePool and checks where projectiles end up.
 * Each test starts from an inactive template, which keys the pool's queues; projectiles are shot
 * from it, returned, and counted as active, idle or known. Level events reach the pool through the
 * signal bus, where they make it recall or drop projectiles. A world step lets pending destruction
 * finish, after which an Engine::Ref to a destroyed projectile reads null.
 */
#include "battle/units/projectiles/projectile_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/units/projectiles/projectile.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "framework/game/level_signals.h"
#include "framework/game/progression_signals.h"
#include "persistence/game_configs/projectile_pool_settings.h"

namespace {

using Bowfolk::Projectile;
using Bowfolk::ProjectilePool;

// An arrow that refuses the pool, as one stuck with a physics body does.
class StuckArrow final : public Projectile {
public:
    bool OnReturnToPool() override { return false; }
};

struct ProjectilePoolFixture : testing::Test {
    Engine::World world;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Bowfolk::Settings::ProjectilePoolSettings> settings =
        std::make_shared<Bowfolk::Settings::ProjectilePoolSettings>();
    std::shared_ptr<ProjectilePool> pool = std::make_shared<ProjectilePool>();

    // The signals are declared before the pool is given the bus and initialized, so it meets a bus
    // that already knows the five events.
    ProjectilePoolFixture() {
        bus->DeclareSignal<Bowfolk::Signals::LevelWin>();
        bus->DeclareSignal<Bowfolk::Signals::LevelFailed>();
        bus->DeclareSignal<Bowfolk::Signals::LevelRestarted>();
        bus->DeclareSignal<Bowfolk::Signals::IslandReadyToStart>();
        bus->DeclareSignal<Bowfolk::Signals::PlayerArrowSkinLeveledUp>();
        pool->Use(world, bus, settings);
        pool->Initialize();
    }

    // A template: an inactive object that is never shot itself.
    Projectile* Template(int team = 0, Engine::Vector3 scale = Engine::Vector3::one()) {
        auto* go = world.CreateGameObject("ArrowTemplate");
        go->transform().SetLocalScale(scale);
        auto* projectile = go->AddComponent<Projectile>();
        projectile->SetTeam(team);
        go->SetActive(false);
        return projectile;
    }
    // What a shooter does when the pool has none idle.
    template <typename T = Projectile>
    T* Shoot(Projectile* prefab) {
        if (Projectile* reused = pool->Get(prefab)) {
            reused->OnGetFromPool({1, 2, 3}, Engine::Quaternion::identity());
            // The cast holds only if the prefab's queue was filled with T, so a test that shoots
            // another type needs a template of its own.
            return static_cast<T*>(reused);
        }
        auto* go = world.CreateGameObject("Arrow");
        auto* projectile = go->AddComponent<T>();
        projectile->SetTeam(prefab->Team());
        // Ties the projectile to the queue of its prefab; one returned without this tie is
        // destroyed instead, as the loose one in a later test shows.
        projectile->SetPool(pool, prefab);
        pool->TrackActive(projectile);
        return projectile;
    }
    // `count` arrows shot and returned.
    std::vector<Engine::Ref<Projectile>> Spend(Projectile* prefab, int count) {
        std::vector<Projectile*> shot;
        // All are shot before the first goes back; returning each at once would let the next shot
        // reuse it, and a count of 31 would not make 31 projectiles.
        for (int i = 0; i < count; ++i) shot.push_back(Shoot(prefab));
        std::vector<Engine::Ref<Projectile>> refs;
        for (Projectile* p : shot) {
            // The ref is taken before the return, because the return may destroy the projectile.
            refs.emplace_back(p);
            p->ReturnToPool();
        }
        return refs;
    }
};

// Shoot never copies the template's scale of 2, so the 2 read after the return shows that the
// template's scale was put back on the way. The position stays at 5 because going under the holder
// keeps the world place.
TEST_F(ProjectilePoolFixture, ReturnedProjectilesWaitInactiveUnderTheHolderAndAreHandedOutOldestFirst) {
    Projectile* prefab = Template(0, {2, 2, 2});
    Projectile* first = Shoot(prefab);
    Projectile* second = Shoot(prefab);
    first->transform().SetPosition({5, 0, 0});
    first->ReturnToPool();
    second->ReturnToPool();
    EXPECT_EQ(pool->totalCount(), 2);
    EXPECT_EQ(pool->activeCount(), 0u);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().parent(), pool->PoolParent());
    EXPECT_FLOAT_EQ(first->transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 2.0f);
    EXPECT_EQ(pool->PoolParent()->gameObject().name(), "[ProjectilePool]");

    EXPECT_EQ(Shoot(prefab), first);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FALSE(first->pooled());
    EXPECT_EQ(Shoot(prefab), second);
    EXPECT_EQ(pool->totalCount(), 0);
    EXPECT_EQ(pool->activeCount(), 2u);
}

// One queue holds 30 by default: of 31 returned, the last finds it full and is destroyed, while
// the first stays idle.
TEST_F(ProjectilePoolFixture, AFullQueueDestroysTheNextReturnedProjectile) {
    Projectile* prefab = Template();
    auto refs = Spend(prefab, 31);
    world.Step(1);
    EXPECT_EQ(pool->idleCount(prefab), 30u);
    EXPECT_EQ(pool->totalCount(), 30);
    EXPECT_EQ(refs.back().Get(), nullptr);
    EXPECT_NE(refs.front().Get(), nullptr);
    EXPECT_EQ(pool->knownCount(), 30u);
}

TEST_F(ProjectilePoolFixture, GoingOverTheTotalEvictsTheQueueUsedLongestAgo) {
    Projectile* a = Template();
    Projectile* b = Template();
    Projectile* c = Template();
    Projectile* d = Template();
    auto oldest = Spend(a, 30);
    // The step puts the uses of a and b at different times, which the choice of the oldest queue
    // rests on.
    world.Step(1);
    Spend(b, 30);
    world.Step(1);
    Spend(c, 30);
    world.Step(1);
    EXPECT_EQ(pool->totalCount(), 90);
    // The 90 idle so far fit the default total. This return makes 91, so the whole queue of a, the
    // one used longest ago, goes: 91 - 30 = 61.
    Spend(d, 1);
    world.Step(1);
    EXPECT_FALSE(pool->hasQueue(a));
    EXPECT_EQ(pool->totalCount(), 61);
    EXPECT_EQ(pool->idleCount(b), 30u);
    EXPECT_EQ(pool->idleCount(d), 1u);
    for (const auto& ref : oldest) EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ProjectilePoolFixture, ATemplateAskedForButNeverReturnedRecordsItsUseButNeverStallsEviction) {
    // With at most 2 idle in all, the 2 of used fit and the 1 of later makes 3; dropping used's
    // pair leaves 1.
    settings->SetMaxTotal(2);
    Projectile* never = Template();
    Projectile* used = Template();
    Projectile* later = Template();
    EXPECT_EQ(pool->Get(never), nullptr);
    world.Step(1);
    Spend(used, 2);
    world.Step(1);
    // The oldest use is the template with no queue; the oldest one with idle projectiles goes.
    Spend(later, 1);
    EXPECT_FALSE(pool->hasQueue(used));
    EXPECT_EQ(pool->totalCount(), 1);
    EXPECT_EQ(pool->idleCount(later), 1u);
    EXPECT_FALSE(pool->hasQueue(never));
}

TEST_F(ProjectilePoolFixture, AQueueEmptiedByGetHasNothingToEvictSoTheNextOldestGoes) {
    settings->SetMaxTotal(2);
    Projectile* emptied = Template();
    Projectile* busy = Template();
    Spend(emptied, 1);
    Projectile* inHand = Shoot(emptied);
    world.Step(1);
    // The third return brings the total to 3, over the limit of 2. The older template has an empty
    // queue, so the queue that just grew is the one dropped, with all 3 of its projectiles.
    auto spent = Spend(busy, 3);
    world.Step(1);
    EXPECT_EQ(pool->totalCount(), 0);
    EXPECT_FALSE(pool->hasQueue(busy));
    for (const auto& ref : spent) EXPECT_EQ(ref.Get(), nullptr);
    inHand->ReturnToPool();
    EXPECT_EQ(pool->idleCount(emptied), 1u);
}

TEST_F(ProjectilePoolFixture, LevelMilestonesRecallEveryProjectileAndTheIslandsMapDestroysThem) {
    Projectile* prefab = Template();
    const struct {
        const char* name;
        void (*fire)(Engine::SignalBus&);
    } recalls[] = {
        {"win", [](Engine::SignalBus& b) { b.Fire(Bowfolk::Signals::LevelWin(1, 0)); }},
        {"failure", [](Engine::SignalBus& b) { b.Fire(Bowfolk::Signals::LevelFailed({})); }},
        {"restart", [](Engine::SignalBus& b) { b.Fire(Bowfolk::Signals::LevelRestarted({}, "button")); }},
    };
    for (const auto& recall : recalls) {
        SCOPED_TRACE(recall.name);
        Projectile* stuck = Shoot(prefab);
        Projectile* flying = Shoot(prefab);
        auto* parent = world.CreateGameObject("Wall");
        stuck->transform().SetParent(&parent->transform(), true);
        // Read after the two shots, because from the second round on they reuse the pair recalled
        // in the round before and bring the idle count back to 0.
        const int idleBefore = pool->totalCount();
        recall.fire(*bus);
        EXPECT_EQ(pool->activeCount(), 0u);
        EXPECT_EQ(pool->totalCount(), idleBefore + 2);
        EXPECT_EQ(stuck->transform().parent(), pool->PoolParent());
        EXPECT_FALSE(flying->gameObject().activeSelf());
    }
    // Two in flight and one idle, so the signal is checked against both kinds.
    std::vector<Engine::Ref<Projectile>> all = {Shoot(prefab), Shoot(prefab)};
    all.push_back(Spend(prefab, 1).front());
    bus->Fire<Bowfolk::Signals::IslandReadyToStart>();
    world.Step(1);
    EXPECT_EQ(pool->totalCount(), 0);
    EXPECT_EQ(pool->knownCount(), 0u);
    EXPECT_EQ(pool->activeCount(), 0u);
    EXPECT_FALSE(pool->hasQueue(prefab));
    for (const auto& ref : all) EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(ProjectilePoolFixture, AnArrowSkinLevelUpDropsOnlyTheIdlePlayerProjectiles) {
    Projectile* player = Template(0);
    Projectile* enemy = Template(1);
    auto oldLook = Spend(player, 3);
    Spend(enemy, 2);
    // This takes one of the three idle player projectiles out again, so the signal finds 2 to
    // destroy and leaves the one in hand, which can still go back afterwards.
    Projectile* inHand = Shoot(player);
    bus->Fire<Bowfolk::Signals::PlayerArrowSkinLeveledUp>();
    world.Step(1);
    EXPECT_FALSE(pool->hasQueue(player));
    EXPECT_EQ(pool->idleCount(enemy), 2u);
    EXPECT_EQ(pool->totalCount(), 2);
    EXPECT_EQ(Shoot(player)->Team(), 0);
    for (const auto& ref : oldLook)
        if (ref.Get() != inHand) {
            EXPECT_EQ(ref.Get(), nullptr);
        }
    inHand->ReturnToPool();
    EXPECT_EQ(pool->idleCount(player), 1u);
}

TEST_F(ProjectilePoolFixture, AProjectileGoesBackOnceEachTimeItIsHandedOutAndRefusersAreDestroyed) {
    Projectile* prefab = Template();
    Projectile* arrow = Shoot(prefab);
    int hits = 0;
    auto hit = arrow->OnHit().Subscribe([&](const Bowfolk::ProjectileHitInfo&) { ++hits; });
    arrow->ReturnToPool();
    arrow->ReturnToPool();
    EXPECT_EQ(pool->totalCount(), 1);
    EXPECT_EQ(arrow->OnHit().handlerCount(), 0u);
    arrow->SendHitEvent({});
    EXPECT_EQ(hits, 0);

    Engine::Ref<Projectile> stuck = Shoot<StuckArrow>(Template());
    stuck->ReturnToPool();
    Engine::Ref<Projectile> loose = world.CreateGameObject("Loose")->AddComponent<Projectile>();
    loose->ReturnToPool();
    world.Step(1);
    EXPECT_EQ(stuck.Get(), nullptr);
    EXPECT_EQ(loose.Get(), nullptr);
    EXPECT_EQ(pool->totalCount(), 1);
    EXPECT_EQ(pool->knownCount(), 1u);
}

TEST_F(ProjectilePoolFixture, AnIdleProjectileDestroyedElsewhereIsForgotten) {
    Projectile* prefab = Template();
    auto refs = Spend(prefab, 2);
    // Destroyed behind the pool's back while idle at the head of the queue; the next shot has to
    // pass over it and give the second one.
    Engine::Destroy(&refs.front()->gameObject());
    world.Step(1);
    EXPECT_EQ(pool->knownCount(), 1u);
    EXPECT_EQ(Shoot(prefab), refs.back().Get());
    EXPECT_EQ(pool->totalCount(), 0);
}

}  // namespace
