/*
 * Builds a ready player side in one constructor on top of the castle fixture, which supplies the
 * world, the asset directory and the castle builder. The order matters: the castle and the
 * services are linked first, and the archers are spawned last.
 */
#pragma once
// The player's side outside a level: `archers` archers on a one-zone player castle (a keep of
// `keepWidth`, its zone `zoneWidth` wide), their archer and shoot services, the aim and the
// player controller, wired as the battle scene wires them.
#include <memory>

#include "battle/scene/castle.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_shoot_service.h"
#include "battle/sides/power_data.h"
#include "battle/sides/shoot_trajectory.h"
#include "battle/units/unit_data_library.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "tests/battle/scene/castle_test_support.h"

namespace SideTestSupport {

struct PlayerSideField : CastleTestSupport::CastleField {
    PlayerSideField(int archers, float keepWidth, float zoneWidth) {
        // Written before the archetype lookup at the end of the constructor, which asks for the
        // same path without its extension.
        dir.Write("Units/SmallArcher.json", R"({"prefab": "Units/ArcherFigure", "size": {"x": 1, "y": 1}})");
        castle = Build(CastleTestSupport::CastleTemplate(
            R"({"_isPlayerCastle": true})",
            {CastleTestSupport::Module("Keep", {0, 0, 0}, {keepWidth, 2, 2},
                                       {CastleTestSupport::Zone("Top", {0, 2, 0}, {zoneWidth, 1, 1.5f})})}));
        castle->Setup(Bowfolk::BreakingImpulse{}, 1, nullptr);
        auto* spawner = world.CreateGameObject("Spawner")->AddComponent<Bowfolk::CastleUnitSpawner>();
        world.GetOrCreateSystem<Engine::Input>().SetScreenSize(1080, 1920);
        aim = world.CreateGameObject("Aim")->AddComponent<Bowfolk::ShootTrajectory>();
        // Only the world is passed; the volley controller, routine host, gameplay data and balance
        // config are null, so tests on this field must not rely on them.
        shoot->Use(world, nullptr, nullptr, nullptr, nullptr);
        bowfolk->Use(spawner, nullptr, nullptr, shoot);
        player = world.CreateGameObject("Player")->AddComponent<Bowfolk::PlayerController>();
        player->Use(bowfolk, shoot, aim, power);
        player->Setup(nullptr);
        player->SetupController({});
        bowfolk->Setup(castle, aim, nullptr);
        // SpawnBowfolk takes a raw pointer, so the shared one is kept in a member and the
        // archetype lasts as long as the field.
        archer = world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/SmallArcher");
        bowfolk->SpawnBowfolk(archers, archer.get());
    }

    Bowfolk::Castle* castle = nullptr;
    Bowfolk::ShootTrajectory* aim = nullptr;
    // The archer service and the player controller both receive this same instance, so a change
    // made through one is seen by the other.
    std::shared_ptr<Bowfolk::PlayerShootService> shoot = std::make_shared<Bowfolk::PlayerShootService>();
    std::shared_ptr<Bowfolk::PlayerBowfolkService> bowfolk =
        std::make_shared<Bowfolk::PlayerBowfolkService>();
    std::shared_ptr<Bowfolk::SideControllers::PowerData> power =
        std::make_shared<Bowfolk::SideControllers::PowerData>();
    Bowfolk::PlayerController* player = nullptr;
    std::shared_ptr<const Bowfolk::UnitArchetype> archer;
};

}  // namespace SideTestSupport
