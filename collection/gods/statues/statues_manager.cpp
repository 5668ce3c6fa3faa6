/*
 * Keeps one statue and its perks in step with the selected god index. TrySetupStatue is the main
 * path: it shows the castle's god module, rebuilds the statue only when the index differs from
 * currentStatueIndex_, then applies the perks and updates the player's stats. DestroyStatue puts
 * the index back to -1, so the next TrySetupStatue builds afresh. A god upgrade only sets a flag,
 * which the next application uses up.
 */
#include "collection/gods/statues/statues_manager.h"

#include "battle/level/level.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/scene/theme.h"
#include "battle/sides/player_controller.h"
#include "collection/contracts/i_statue_spawn_point.h"
#include "collection/contracts/statues_settings.h"
#include "collection/gods/gods_shop.h"
#include "collection/gods/statues/god_module_skin_controller.h"
#include "collection/gods/statues/god_perk_runtime.h"
#include "collection/gods/statues/statue.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template_instantiator.h"
#include "framework/commands/provider.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

// Services are looked up with TryGet and may be absent, so later code checks them before use. The
// new set replaces the old one whole, which also clears a statueBase or castle given to the
// constructor.
void StatuesManager::Inject(Engine::Injector& injector) {
    Services services;
    services.settings = injector.TryGet<StatuesSettings>();
    if (auto player = injector.TryGet<PlayerController>()) services.player = player.get();
    services.instantiator = &injector.container();
    services.world = injector.container().world();
    services.gods = injector.TryGet<GodsCollectionInstance>();
    services.levels = injector.TryGet<GodLevelAccess>();
    services.runtime = injector.TryGet<GodPerkRuntime>();
    services.shop = injector.TryGet<GodsShop>();
    if (auto level = injector.TryGet<Level>()) services.level = level.get();
    services.spawnPoint = injector.TryGet<Thornvale::Core::IProvider<IStatueSpawnPoint>>();
    services_ = std::move(services);
}

// The handler captures this, and Dispose ends the subscription. An upgrade does not re-apply the
// perks here; that waits for the next TrySetupStatue.
void StatuesManager::Initialize() {
    if (services_.shop)
        upgraded_ = services_.shop->UpgradeSucceededEvent().Subscribe(
            [this](const Thornvale::Bowfolk::GodAsset&) { RequestUpdateAbility(); });
}

void StatuesManager::Dispose() {
    upgraded_.Disconnect();
}

void StatuesManager::RequestUpdateAbility() {
    needUpdateAbility_ = true;
}

// When there is a player controller its answer is final, even a null one; the castle field is not
// tried after it.
Castle* StatuesManager::PlayerCastle() const {
    return services_.player ? services_.player->PlayerCastle() : services_.castle;
}

Engine::Vector3 StatuesManager::StatueOffset() const {
    return services_.settings ? services_.settings->StatueOffset : StatuesSettings{}.StatueOffset;
}

// A level without a theme falls back to the fixed template too.
std::string StatuesManager::StatueBaseTemplate() const {
    if (services_.level)
        if (Theme* theme = services_.level->theme()) return theme->StatueBase();
    return services_.statueBase;
}

void StatuesManager::TrySetupStatue(bool changeGod, bool showUnitsSpawnVfx) {
    // A saved index past the god list (the list shrank) counts as no god, with one warning.
    const int32_t index = services_.levels ? services_.levels->GetSelectedGodIndex() : -1;
    Castle* castle = PlayerCastle();
    if (index < 0) {
        if (castle) castle->DisableGodModule();
        return;
    }
    // The skin goes on before the module is enabled, so the module is not shown undressed first.
    if (castle) {
        DressGodModule(*castle);
        castle->EnableGodModule();
    }
    const auto collection = services_.gods ? services_.gods->S() : nullptr;
    const Thornvale::Bowfolk::GodAsset* god = collection ? collection->GetAssetByIndex(index) : nullptr;
    if (!god) return;
    const int32_t previous = currentStatueIndex_;
    if (index != previous) {
        // Going from god 2 to god 4 turns the old perks off first; coming from -1 there are none
        // to turn off.
        if (previous >= 0 && services_.runtime) services_.runtime->Disable();
        CreateStatue(god->StatuePrefab, changeGod);
        // Stored even when CreateStatue made nothing, so a god without a statue logs its error
        // once per selection and not on each call, while its perks still apply below.
        currentStatueIndex_ = index;
    }
    // Index 1 to 3 with changeGod true plays the effects. With the index unchanged and
    // showUnitsSpawnVfx false, they play only if an upgrade has set the flag.
    const bool play = (index != previous && changeGod) || showUnitsSpawnVfx || needUpdateAbility_;
    if (services_.runtime) services_.runtime->Process(*god, play);
    needUpdateAbility_ = false;
    // Comes after Process, so the stats are updated with the new perks in place.
    if (services_.player) services_.player->UpdateStats();
}

void StatuesManager::DressGodModule(Castle& castle) {
    CastleModule* module = castle.GodModule();
    // A skin controller already on the module means it is dressed, so repeated calls from
    // TrySetupStatue add no second one.
    if (!module || module->gameObject().GetComponent<GodModuleSkinController>()) return;
    auto* skin = module->gameObject().AddComponent<GodModuleSkinController>();
    skin->Use(services_.levels, services_.shop, services_.gods);
    skin->Configure(services_.settings ? services_.settings->GodModuleMaterials : std::vector<std::string>{},
                    module->gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true));
    // Refresh comes last, once the services, materials and renderers have been handed over.
    skin->Refresh();
}

// Only takes the old statue down; the next TrySetupStatue builds the new one. With 2 shown and 5
// selected the statue goes, with 2 and 2 it stays.
void StatuesManager::RequestStatueChange() {
    const int32_t selected = services_.levels ? services_.levels->GetSelectedGodIndex() : -1;
    if (currentStatueIndex_ != selected) DestroyStatue();
}

void StatuesManager::DestroyStatue() {
    if (Statue* statue = currentStatue_.Get()) statue->Destroy();
    currentStatue_ = nullptr;
    currentStatueIndex_ = -1;
    if (services_.runtime) services_.runtime->Disable();
    // The module is left alone while another god is selected, since the next set-up would enable
    // it again.
    const int32_t selected = services_.levels ? services_.levels->GetSelectedGodIndex() : -1;
    if (selected < 0)
        if (Castle* castle = PlayerCastle()) castle->DisableGodModule();
}

void StatuesManager::CreateStatue(const std::string& statueTemplate, bool showVFX) {
    // The old statue goes before the new one is tried, so each failure below leaves currentStatue_
    // null.
    if (Statue* old = currentStatue_.Get()) old->Destroy();
    currentStatue_ = nullptr;
    if (statueTemplate.empty()) {
        Engine::Log::Error("[StatuesManager] The selected god has no statue; its perks apply without one");
        return;
    }
    IStatueSpawnPoint* point = services_.spawnPoint ? services_.spawnPoint->instance() : nullptr;
    Engine::Transform* parent = point ? &point->Object().transform() : nullptr;
    Engine::GameObject* root = nullptr;
    // With neither a container nor a world, root stays null and the call ends in the error below.
    if (services_.instantiator) {
        root = services_.instantiator->InstantiateTemplate(statueTemplate, parent);
    } else if (services_.world) {
        Engine::InstantiateOptions options;
        options.parent = parent;
        root = services_.world->GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(statueTemplate,
                                                                                              options);
    }
    Statue* statue = root ? root->GetComponentInChildren<Statue>(true) : nullptr;
    if (!statue) {
        Engine::Log::Error("[StatuesManager] '{}' makes no statue", statueTemplate);
        // A template that builds but holds no Statue is removed again, so it leaves no stray
        // object in the scene.
        if (root) Engine::Destroy(root);
        return;
    }
    currentStatue_ = statue;
    // currentStatue_ has to be set by now, because UpdateStatuePosition reads the statue from it.
    UpdateStatuePosition();
    statue->SetupStatue(StatueBaseTemplate(), showVFX);
}

void StatuesManager::UpdateStatuePosition() {
    Statue* statue = currentStatue_.Get();
    if (!statue) return;
    Castle* castle = PlayerCastle();
    if (!castle) return;
    Engine::Vector3 position;
    // The castle's own statue position wins. Otherwise the minimum corner of its bounds is shifted
    // by the offset: (2, 0, 1) plus (1, 3, 0) gives (3, 3, 1).
    if (!castle->TryGetActiveStatuePosition(position))
        position = castle->CastleBounds().min() + StatueOffset();
    statue->transform().SetPosition(position);
}

}  // namespace Bowfolk
