// Re-applying a god's perks on the player's castle as the level does at set-up and on every
// castle upgrade: TrySetupStatue with three melee god groups (four shipped warriors each) and six
// ranged god units in the god module, the army destroyed and built again on every call. The
// statue stays (same god); the old units' objects go at the frame end, outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_registration.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/scene/castle_stack_zone.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/sides/god_units_service.h"
#include "battle/sides/player_army_service.h"
#include "battle/sides/units_boost_service.h"
#include "battle/units/unit_data_library.h"
#include "collection/contracts/statues_settings.h"
#include "collection/gods/god_level_access.h"
#include "collection/gods/god_perk.h"
#include "collection/gods/god_perk_access.h"
#include "collection/gods/god_perk_library.h"
#include "collection/gods/gods_bindings.h"
#include "collection/gods/statues/god_perk_battle.h"
#include "collection/gods/statues/god_perk_runtime.h"
#include "collection/gods/statues/statues_manager.h"
#include "collection/skins/skins_components.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "framework/framework_registration.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/settings/settings_instance.h"

namespace {

using namespace Bowfolk;
using Thornvale::Bowfolk::GodAsset;
using Thornvale::Bowfolk::GodAssetsCollection;

// Hands out the same shared collection on every call, so gods that GodField puts into it later are
// seen through S() by whoever holds this object.
struct FixedGods final : Thornvale::Settings::ISettingsInstance<GodAssetsCollection> {
    std::shared_ptr<GodAssetsCollection> collection = std::make_shared<GodAssetsCollection>();
    std::shared_ptr<GodAssetsCollection> S() const override { return collection; }
};

struct GodField {
    // The fixed frame length and seed keep runs repeatable. As the first member the world is
    // destroyed last, after the services and the statues manager that were given pointers to it.
    Engine::World world{[] {
        Engine::WorldOptions options;
        options.frameDelta = 1.0 / 60.0;
        options.seed = 1;
        return options;
    }()};
    std::shared_ptr<UnitsBoostService> boosts = std::make_shared<UnitsBoostService>();
    std::shared_ptr<GodUnitsService> godUnits = std::make_shared<GodUnitsService>();
    std::shared_ptr<PlayerArmyService> army = std::make_shared<PlayerArmyService>();
    std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> save =
        std::make_shared<Thornvale::Bowfolk::Save::GodsSave>();
    std::shared_ptr<FixedGods> gods = std::make_shared<FixedGods>();
    std::shared_ptr<GodPerkLibrary> library = std::make_shared<GodPerkLibrary>();
    std::unique_ptr<StatuesManager> statues;
    // Points into the world, which owns the castle. It stays null when the template or its Castle
    // component is not found; the constructor then returns early and `statues` is null too, so
    // check this before using the rest.
    Castle* castle = nullptr;

    GodField() {
        auto& registry = Engine::ComponentRegistry::Of(world);
        // Component types are registered and the asset root is set before the castle template is
        // asked for by its path.
        Engine::RegisterEngineComponents(registry);
        RegisterFrameworkComponents(registry);
        RegisterBattleComponents(registry);
        RegisterGodsComponents(registry);
        RegisterSkinsComponents(registry);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(BOWFOLK_ASSET_DIR);
        world.GetOrCreateSystem<Engine::PhysicsWorld>();

        // The shipped player castle, its god module's line of places widened to six.
        Engine::GameObject* content = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
            "Levels/Castles/Meadow/Player");
        castle = content ? content->GetComponentInChildren<Castle>(true) : nullptr;
        if (!castle) return;
        // Six steps along x and one along z, matching the value 6 of the ranged perk below. If the
        // slot is not found, the castle keeps its own scale and set-up goes on.
        if (Engine::Transform* slot = castle->transform().Find("GodPlatform/GodSlot"))
            slot->SetLocalScale({6 * CastleUnitSpawner::kSlotStep, 1, CastleUnitSpawner::kSlotStep});
        castle->Setup(BreakingImpulse{}, 1, nullptr);

        auto* spawner = world.CreateGameObject("Spawner")->AddComponent<CastleUnitSpawner>();
        Engine::GameObject* parents = world.CreateGameObject("Units");
        // The god units and the army share one boosts object, which the perk battle below is given
        // as well.
        godUnits->Use(boosts, nullptr);
        godUnits->Setup(&parents->transform());
        PlayerArmyService::Services armyServices;
        armyServices.world = &world;
        armyServices.boosts = boosts;
        army->Use(armyServices);
        army->Setup(castle, &parents->transform(), Engine::Vector3::zero());

        auto& units = world.GetOrCreateSystem<UnitDataLibrary>();
        GodAsset god("Bench", Thornvale::Bowfolk::GodPerkLevelingTable{});
        god.StatuePrefab = "Gods/Statues/Zeus";
        Thornvale::Bowfolk::GodPerksLevelSetup tier;
        // The tier refers to a perk by name and the library holds the perk itself, so Name must be
        // set before this call. The tier entry is written first because the move leaves `perk`
        // null.
        auto add = [&](std::shared_ptr<GodPerk> perk, int32_t value) {
            tier.Perks.push_back({perk->Name, value});
            library->Add(std::move(perk));
        };
        auto hp = std::make_shared<HPGodPerk>();
        hp->Name = "Hp";
        add(hp, 10);
        // The first and third groups use the same archetype; their names, Melee0 and Melee2, and
        // their group numbers keep them apart.
        const char* melee[] = {"Units/PlayerSwordsman", "Units/PlayerShieldBearer", "Units/PlayerSwordsman"};
        for (int i = 0; i < 3; ++i) {
            auto perk = std::make_shared<MeleeUnitsGodPerk>();
            perk->Name = "Melee" + std::to_string(i);
            perk->Archetype = units.Archetype(melee[i]);
            perk->GroupNumber = i;
            perk->Format.ColumnQuantity = 2;
            // The value is the group's four warriors, set out with a column quantity of 2; three
            // groups ask for 12 in all.
            add(perk, 4);
        }
        auto ranged = std::make_shared<RangedUnitsGodPerk>();
        ranged->Name = "Ranged";
        ranged->Archetype = units.Archetype("Units/PlayerArcher");
        ranged->UnitWeight = 1;
        add(ranged, 6);
        // One level holds all five perks: health, three melee and one ranged. The tier is copied
        // here and the god is copied into the collection next, so a perk added after these lines
        // would not reach the god.
        god.PerkLevelingTable->PerkLevels = std::vector{tier};
        gods->collection->SetGodAssets({god});
        // The save starts with no stored data, then gets one god under the same name as the asset
        // above. That god is the only one created, so index 0 selects it.
        save->Deserialize(nullptr, {});
        save->Create("Bench");
        save->SetSelectedGodIndex(0);

        // Perk access, level access and the perk battle are built over the same save, library and
        // services as the field's members, so the manager works on the state the benchmark later
        // reads.
        auto perks = std::make_shared<GodPerkAccess>(save, library);
        GodPerkBattle::Services battle;
        battle.boosts = boosts;
        battle.army = army;
        battle.spawner = spawner;
        battle.godUnits = godUnits;
        battle.castle = castle;
        StatuesManager::Services services;
        services.settings = std::make_shared<StatuesSettings>();
        services.world = &world;
        services.gods = gods;
        services.levels = std::make_shared<GodLevelAccess>(save, gods);
        services.runtime = std::make_shared<GodPerkRuntime>(perks, std::make_shared<GodPerkBattle>(battle));
        services.statueBase = "Levels/Themes/Meadow/StatueBase";
        services.castle = castle;
        statues = std::make_unique<StatuesManager>(std::move(services));
        // One step after set-up lets the new objects go through a frame before the caller uses the
        // field.
        world.Step(1);
    }
};

void BM_TrySetupStatue(benchmark::State& state) {
    GodField field;
    // Without a castle the manager was never made, so the run ends with an error before `statues`
    // is dereferenced.
    if (!field.castle) {
        state.SkipWithError("no player castle in the data");
        return;
    }
    // The first call, which has to create the statue, is left untimed together with its frame. The
    // timed calls then find the statue standing and replace an army that already exists.
    field.statues->TrySetupStatue(false, false);
    field.world.Step(1);
    for (auto _ : state) {
        field.statues->TrySetupStatue(false, false);
        // The step must run on every pass: without it the replaced units' objects would pile up in
        // the world from one call to the next. Pausing has a cost of its own, which weighs more
        // the shorter the timed call is.
        state.PauseTiming();
        field.world.Step(1);
        state.ResumeTiming();
    }
    // The counters show that the calls really built something: the perks ask for 3 × 4 melee
    // warriors and 6 ranged units, and `statue` is 1 when one stands. Zeros would mean the time
    // was measured over an empty set-up.
    state.counters["army"] = static_cast<double>(field.army->UnitCount());
    state.counters["godUnits"] = static_cast<double>(field.godUnits->UnitCount());
    state.counters["statue"] = field.statues->CurrentStatue() ? 1.0 : 0.0;
}
BENCHMARK(BM_TrySetupStatue)->Unit(benchmark::kMicrosecond);

}  // namespace
