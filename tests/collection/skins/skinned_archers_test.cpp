// The player's archers wear the material of the equipped colour skin, whether the castle is filled
// at once or one archer is added later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/scene/castle.h"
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
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/unit_test_support.h"
#include "tests/collection/skins/skins_test_support.h"

namespace {

using namespace SkinsTesting;

// The shipped first land's player castle with the shipped archer, and the archers' service over it.
struct ShippedArchers : UnitTestSupport::Battlefield {
    // Loads the castle, sets it up, and only then gives it to the archers' service together with a
    // spawner. If the castle cannot be made the constructor stops early and leaves both castle and
    // archer null, so a test must check them first.
    ShippedArchers() {
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
        world.GetOrCreateSystem<Engine::Input>().SetScreenSize(1080, 1920);
        Engine::GameObject* root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
            "Levels/Castles/Meadow/Player");
        auto* content = root ? root->GetComponent<Bowfolk::LevelContent>() : nullptr;
        castle = content ? content->Castle() : nullptr;
        if (!castle) return;
        castle->Setup(Bowfolk::BreakingImpulse{}, 1, nullptr);
        auto* spawner = world.CreateGameObject("Spawner")->AddComponent<Bowfolk::CastleUnitSpawner>();
        bowfolk->Use(spawner, nullptr);
        bowfolk->Setup(castle, nullptr, nullptr);
        archer = world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype("Units/PlayerArcher");
    }

    // What each archer's body is drawn with.
    std::vector<const Engine::Material*> BodyMaterials() const {
        // An archer whose body or renderer is not found still adds a null, so the list has one
        // entry per archer and its size can be checked as a count.
        std::vector<const Engine::Material*> materials;
        for (Bowfolk::Unit* unit : bowfolk->Bowfolk()) {
            // The path follows the archer's template. If the mesh moves there, each entry becomes
            // null and the checks below fail instead of passing unseen.
            Engine::Transform* body = unit->transform().Find("Pelvis/Torso/TorsoMesh");
            auto* renderer = body ? body->gameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
            // The shared material, so that the pointer can be compared with the skin's own
            // material object.
            materials.push_back(renderer ? renderer->sharedMaterial().get() : nullptr);
        }
        return materials;
    }

    Bowfolk::Castle* castle = nullptr;
    std::shared_ptr<Bowfolk::PlayerBowfolkService> bowfolk =
        std::make_shared<Bowfolk::PlayerBowfolkService>();
    std::shared_ptr<const Bowfolk::UnitArchetype> archer;
};

// Spawns once under a colour without a material and once under one with it, so the change can only
// come from the skin.
TEST(SkinnedArchers, EveryArcherWearsTheEquippedColour) {
    ShippedArchers side;
    ASSERT_NE(side.castle, nullptr);
    ASSERT_NE(side.archer, nullptr);
    std::shared_ptr<Engine::Material> mint =
        side.world.GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial("Materials/PlayerArrow");
    // Has to hold before the last comparison: with a null material, archers whose renderer was not
    // found would count as matching.
    ASSERT_NE(mint, nullptr);

    SkinsRig rig;
    rig.Color({.id = "BlueSkin", .isDefault = true});
    rig.Color({.id = "MintSkin", .price = 10});
    // MintSkin is the second colour added, hence index 1. Its material is given before the rig
    // starts the service.
    rig.settings->ColorSkins()[1]->material = mint;
    rig.Start();
    // The service gets the skins before the first spawn, so the default colour is already in force
    // for it.
    side.bowfolk->UseSkins(rig.service);

    // The default colour here has no material: the archers keep their own.
    side.bowfolk->SpawnBowfolk(3, side.archer.get());
    const std::vector<const Engine::Material*> own = side.BodyMaterials();
    ASSERT_EQ(own.size(), 3u);
    for (const Engine::Material* material : own) {
        EXPECT_NE(material, nullptr);
        // Rules out that the archer wears the mint material by nature, which would make the last
        // check empty.
        EXPECT_NE(material, mint.get());
    }

    // Marked as bought directly, so the price of 10 is not paid and no shop is needed.
    rig.Skin("MintSkin")->SetBought(true);
    rig.service->ActivateSkin(rig.Skin("MintSkin"));
    // Filling the castle again replaces the first three archers. With the one added after it there
    // are 3 + 1 = 4 entries; had the old ones stayed there would be 7.
    side.bowfolk->SpawnBowfolk(3, side.archer.get());
    // Adding one archer is a separate path from filling the castle, and it must dress its archer
    // too.
    side.bowfolk->AddArcher(side.archer.get());
    EXPECT_EQ(side.BodyMaterials(), std::vector<const Engine::Material*>(4, mint.get()));
}

}  // namespace
