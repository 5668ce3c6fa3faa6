// The castle buff on every land's shipped player castle with the player's side wired as the
// battle wires it: the annex joins the castle and the extra archers take the castle's last slots.
#include "collection/start_buffs/castle_buff.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/scene/castle_stack_zone.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/scene/level_content.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_shoot_service.h"
#include "battle/sides/power_data.h"
#include "battle/sides/shoot_trajectory.h"
#include "battle/units/unit.h"
#include "battle/units/unit_data_library.h"
#include "engine/core/game_object.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "persistence/game_saves/game_save_components.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::StartBuffs::CastleBuff;

// A land's player castle on its first step, filled with archers, and the player's side over it.
struct ShippedPlayerSide : UnitTestSupport::Battlefield {
    // Each step builds on the one before: castle, spawner and aim, the player with its injected
    // spawner, then the archers, and last the buff, which needs that side complete.
    explicit ShippedPlayerSide(const std::string& land) {
        // Console logging is global, so it is switched off only for this object's lifetime; the
        // destructor turns it on again, also after the early return below.
        Engine::Log::SetConsoleEnabled(false);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
        world.GetOrCreateSystem<Engine::Input>().SetScreenSize(1080, 1920);
        Engine::GameObject* root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
            "Levels/Castles/" + land + "/Player");
        auto* content = root ? root->GetComponent<Bowfolk::LevelContent>() : nullptr;
        castle = content ? content->Castle() : nullptr;
        // Leaves castle, player and buff null when the template or its castle cannot be found.
        // Each test therefore asserts that castle is not null before it touches anything else.
        if (!castle) return;
        castle->Setup(Bowfolk::BreakingImpulse{}, 1, nullptr);
        auto* spawner = world.CreateGameObject("Spawner")->AddComponent<Bowfolk::CastleUnitSpawner>();
        aim = world.CreateGameObject("Aim")->AddComponent<Bowfolk::ShootTrajectory>();
        shoot->Use(world, nullptr, nullptr, nullptr, nullptr);
        bowfolk->Use(spawner, nullptr, nullptr, shoot);
        player = world.CreateGameObject("Player")->AddComponent<Bowfolk::PlayerController>();
        // The side counts its castle's slots through the scene's spawner, as the battle binds it.
        container.SetWorld(world);
        // The spawner is a component of an object in the world, so the shared pointer gets a
        // deleter that does nothing. The default one would delete the component a second time.
        container.Bind<Bowfolk::CastleUnitSpawner>().FromInstance(
            std::shared_ptr<Bowfolk::CastleUnitSpawner>(spawner, [](Bowfolk::CastleUnitSpawner*) {}));
        // Injected before player->Setup and before GetUnitMaxCount is called below, since the slot
        // count goes through the spawner.
        container.InjectGameObject(player->gameObject());
        player->Use(bowfolk, shoot, aim, power);
        player->Setup(content);
        player->SetupController({});
        archer = world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/PlayerArcher");
        // Puts an archer on each slot available before the buff, so any archer added later has to
        // stand in the annex.
        bowfolk->SpawnBowfolk(player->GetUnitMaxCount(), archer.get());

        economy->PrepareInitial();
        buff = world.CreateGameObject("CastleBuff")->AddComponent<CastleBuff>();
        buff->UseServices(nullptr, economy);
        buff->UseBattle(nullptr, bowfolk, player);
    }
    ~ShippedPlayerSide() { Engine::Log::SetConsoleEnabled(true); }

    Engine::DiContainer container;
    Bowfolk::Castle* castle = nullptr;
    Bowfolk::ShootTrajectory* aim = nullptr;
    std::shared_ptr<Bowfolk::PlayerShootService> shoot = std::make_shared<Bowfolk::PlayerShootService>();
    std::shared_ptr<Bowfolk::PlayerBowfolkService> bowfolk =
        std::make_shared<Bowfolk::PlayerBowfolkService>();
    std::shared_ptr<Bowfolk::SideControllers::PowerData> power =
        std::make_shared<Bowfolk::SideControllers::PowerData>();
    Bowfolk::PlayerController* player = nullptr;
    std::shared_ptr<const Bowfolk::UnitArchetype> archer;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    CastleBuff* buff = nullptr;
};

// Each name becomes part of a template path, for instance "Levels/Castles/Marsh/Player", so it has
// to match a shipped folder.
const char* const kLands[] = {"Meadow", "Highlands", "Marsh", "Glacier"};

// The keep's 12 slots and the annex's 8 make 20: eight archers stand on slots 13 to 20, which are
// the annex's, and the next turn shoots with all twenty.
TEST(CastleBuff, OnEveryShippedCastleTheAnnexJoinsAndItsEightSlotsTakeTheExtraArchers) {
    for (const char* land : kLands) {
        SCOPED_TRACE(land);
        // A new side is built for each land, because applying the buff changes the castle for
        // good.
        ShippedPlayerSide side(land);
        ASSERT_NE(side.castle, nullptr);
        // These counts are asserted because the positions checked below assume that the first 12
        // archers stand in the keep.
        ASSERT_EQ(side.player->GetUnitMaxCount(), 12);
        ASSERT_EQ(side.bowfolk->BowfolkCount(), 12);
        Bowfolk::CastleModule* annex = side.castle->SubModule();
        ASSERT_NE(annex, nullptr);
        // The buff's own default, as nothing has set the count yet.
        EXPECT_EQ(side.buff->UnitsCount(), 8);

        side.buff->TryActivate();
        // TryActivate only marks the buff as taken; opening the annex and adding the archers is
        // left to Apply.
        ASSERT_TRUE(side.buff->IsActive());
        side.buff->Apply();

        EXPECT_TRUE(annex->gameObject().activeSelf());
        ASSERT_FALSE(side.castle->Modules().empty());
        // The annex joins at the end of the module list, so its slots are numbered after the
        // keep's.
        EXPECT_EQ(side.castle->Modules().back().Get(), annex);
        EXPECT_EQ(side.player->GetUnitMaxCount(), 20);
        const std::vector<Bowfolk::Unit*> archers = side.bowfolk->Bowfolk();
        ASSERT_EQ(archers.size(), 20u);
        ASSERT_EQ(annex->Zones().size(), 8u) << "one archer per annex slot";
        for (size_t i = 0; i < 8; ++i) {
            const Bowfolk::CastleStackZone* zone = annex->Zones()[i].Get();
            ASSERT_NE(zone, nullptr);
            // Archers are listed in the order they were added, so index 12 + i is the one on annex
            // slot i. For i = 0 that is the thirteenth archer on the annex's first slot.
            EXPECT_EQ(archers[12 + i]->transform().position(), zone->GetUnitPlace(0, nullptr))
                << "slot " << 13 + i;
        }
        EXPECT_EQ(side.player->Shooters().size(), 20u) << "the turn starts again with the new archers";
        EXPECT_GT(side.castle->CastleBounds().size().x, 0.0f);
    }
}

// Fewer archers fill the annex's last slots; none at all leaves the annex empty; an untaken
// buff changes nothing.
TEST(CastleBuff, TheArchersCountBackFromTheLastSlotAndAnUntakenBuffLeavesTheCastleAlone) {
    struct Case {
        int32_t units;
        bool taken;
        // The first annex slot taken, which is 8 minus the number of archers, as slots fill from
        // the far end.
        int firstAnnexSlot;  // 0 based within the annex; -1 for none
    };
    // Three archers take the last three of 20 slots, which are annex indexes 5, 6 and 7. One
    // archer takes index 7. Zero still opens the annex but adds nobody. The last case asks for
    // eight without taking the buff, so neither the annex nor the archers appear.
    for (const Case& c : {Case{3, true, 5}, Case{1, true, 7}, Case{0, true, -1}, Case{8, false, -1}}) {
        SCOPED_TRACE(c.units);
        ShippedPlayerSide side("Meadow");
        ASSERT_NE(side.castle, nullptr);
        side.buff->SetUnitsCount(c.units);
        if (c.taken) side.buff->TryActivate();
        // Called in the untaken case as well, which shows that Apply does nothing by itself
        // without TryActivate.
        side.buff->Apply();
        Bowfolk::CastleModule* annex = side.castle->SubModule();
        EXPECT_EQ(annex->gameObject().activeSelf(), c.taken);
        // The limit depends on the annex being open and not on how many archers came with it, so
        // it is 20 even when none were added.
        EXPECT_EQ(side.player->GetUnitMaxCount(), c.taken ? 20 : 12);
        const std::vector<Bowfolk::Unit*> archers = side.bowfolk->Bowfolk();
        // Turns the slot back into a count: 8 - 5 = 3 for the first case. For -1 it is zero, and
        // the position loop below does not run.
        const size_t added = c.firstAnnexSlot < 0 ? 0u : static_cast<size_t>(8 - c.firstAnnexSlot);
        ASSERT_EQ(archers.size(), 12u + added);
        for (size_t i = 0; i < added; ++i)
            EXPECT_EQ(archers[12 + i]->transform().position(),
                      annex->Zones()[static_cast<size_t>(c.firstAnnexSlot) + i]->GetUnitPlace(0, nullptr));
    }
}

TEST(CastleBuff, WithoutAnAnnexOrAPlayerSideTheBuffLogsAndChangesNothing) {
    ShippedPlayerSide side("Meadow");
    ASSERT_NE(side.castle, nullptr);
    // Created after the side is built, so that messages from the set-up are not counted.
    Engine::LogCapture log;
    // Replaces the battle wiring from the constructor with one that has no player. The annex is
    // still there; the player side is what the buff lacks here.
    side.buff->UseBattle(nullptr, side.bowfolk, nullptr);
    side.buff->TryActivate();
    side.buff->Apply();
    // Exactly one error is expected from TryActivate and Apply together, so a second message on
    // this path would fail the test.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(side.bowfolk->BowfolkCount(), 12);
    // The missing player has to be noticed before anything is changed; otherwise the annex would
    // stand open without its archers.
    EXPECT_FALSE(side.castle->SubModule()->gameObject().activeSelf());
}

}  // namespace
