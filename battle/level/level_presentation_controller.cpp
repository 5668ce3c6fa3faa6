/*
 * Switches the scene between the menu looks and gameplay by showing groups of objects, toggling
 * castle modules and moving the camera. SetState cleans up the look being left through Exit and
 * builds the new one through Enter, while RefreshVisualState reapplies object visibility alone and
 * leaves the camera still. The gods look hides the castle's modules and keeps their earlier flags
 * in castleModuleActiveStates_; the other looks put those flags back on entry. After a restore,
 * ReconcileGodModule sets the god module by whether a god is selected.
 */
#include "battle/level/level_presentation_controller.h"

#include <algorithm>

#include "battle/scene/camera_controller.h"
#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/sides/dynamic_slot_point.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/units/dynamic_construction.h"
#include "collection/contracts/i_gods_preview.h"
#include "collection/contracts/i_skin_preview.h"
#include "collection/contracts/i_statue_spawn_point.h"
#include "collection/contracts/statues_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "framework/commands/provider.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk::Presentation {

namespace {
// How long the camera takes to frame a new look.
constexpr float kViewTime = 0.15f;
// The gods look's zoom when there is no gods preview to give one.
constexpr float kDefaultGodsZoom = 0.5f;

void SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// The player and camera controllers are kept as plain pointers, so this class does not keep them
// alive. The remaining services are optional and are tested where they are used.
void LevelPresentationController::Inject(Engine::Injector& injector) {
    Services services;
    if (auto player = injector.TryGet<PlayerController>()) services.player = player.get();
    if (auto camera = injector.TryGet<CameraController>()) services.camera = camera.get();
    services.heroes = injector.TryGet<PlayerHeroesService>();
    services.gods = injector.TryGet<Thornvale::Bowfolk::Save::GodsSave>();
    services.godList =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>>();
    services.statues = injector.TryGet<StatuesSettings>();
    services.statueSpawnPoint = injector.TryGet<Thornvale::Core::IProvider<IStatueSpawnPoint>>();
    services.skinPreview = injector.TryGet<Thornvale::Core::IProvider<ISkinPreview>>();
    services.godsPreview = injector.TryGet<Thornvale::Core::IProvider<IGodsPreview>>();
    Use(std::move(services));
    // Read from services_ because the local set has been moved from.
    player_ = services_.player;
    camera_ = services_.camera;
}

// Replaces just these two and leaves the other services alone. Both copies must change together:
// the methods below read player_ and camera_, not the pointers in services_.
void LevelPresentationController::Use(PlayerController* player, CameraController* camera) {
    services_.player = player;
    services_.camera = camera;
    player_ = player;
    camera_ = camera;
}

// Asks the provider on each call instead of caching, so a preview that appears or goes away later
// is noticed. Callers must expect null.
ISkinPreview* LevelPresentationController::SkinPreview() const {
    return services_.skinPreview ? services_.skinPreview->instance() : nullptr;
}

IGodsPreview* LevelPresentationController::GodsPreview() const {
    return services_.godsPreview ? services_.godsPreview->instance() : nullptr;
}

// Setting the current state again skips Exit but runs Enter, which reapplies the look and frames
// the camera anew. The first call has no look to leave, which is what hasActiveState_ records.
void LevelPresentationController::SetState(LevelPresentationState state) {
    if (hasActiveState_ && state != currentState_) Exit(currentState_);
    currentState_ = state;
    hasActiveState_ = true;
    Enter(state);
}

// Falls back to the castle look only if the given look is still the current one, so a late call
// for an old look cannot disturb the one that replaced it.
void LevelPresentationController::Leave(LevelPresentationState state) {
    if (hasActiveState_ && state == currentState_) SetState(LevelPresentationState::Castle);
}

// Only the two preview looks have anything to undo. For the gods look the modules are restored
// before the god module is reconciled, so the current selection overrides the saved flag.
void LevelPresentationController::Exit(LevelPresentationState state) {
    if (state == LevelPresentationState::GodsPreview) {
        if (IGodsPreview* preview = GodsPreview()) preview->Hide();
        RestoreCastleModules();
        ReconcileGodModule();
    } else if (state == LevelPresentationState::SkinsPreview) {
        if (ISkinPreview* preview = SkinPreview()) preview->Hide();
    }
}

void LevelPresentationController::HidePreviews() {
    if (ISkinPreview* preview = SkinPreview()) preview->Hide();
    if (IGodsPreview* preview = GodsPreview()) preview->Hide();
}

// Each case first puts away what another look may have left, then sets the visible groups, and
// moves the camera last. Player, castle, camera and previews may each be missing; the parts that
// need them are then skipped or use a fallback.
void LevelPresentationController::Enter(LevelPresentationState state) {
    PlayerController* player = player_.Get();
    CameraController* camera = camera_.Get();
    const bool hasCastle = player && player->Castle();
    switch (state) {
        case LevelPresentationState::Castle:
            HidePreviews();
            RestoreCastleModules();
            ApplyCastleWorld();
            if (camera && hasCastle)
                camera->ShowMenuView(player->CastlePoint(), GetCastleBounds(), kViewTime);
            break;
        case LevelPresentationState::GodsPreview: {
            if (ISkinPreview* preview = SkinPreview()) preview->Hide();
            ApplyGodsWorld();
            IGodsPreview* preview = GodsPreview();
            if (preview) preview->Show();
            // The focus falls back in steps: the god module's position, else the castle point,
            // else zero.
            Engine::Vector3 point = player ? player->CastlePoint() : Engine::Vector3::zero();
            if (Castle* castle = player ? player->PlayerCastle() : nullptr)
                if (CastleModule* module = castle->GodModule()) point = module->transform().position();
            if (camera)
                camera->ShowGodView(point, preview ? preview->Zoom() : kDefaultGodsZoom, kViewTime,
                                    kViewTime);
            break;
        }
        case LevelPresentationState::SkinsPreview: {
            if (IGodsPreview* preview = GodsPreview()) preview->Hide();
            RestoreCastleModules();
            ReconcileGodModule();
            ApplySkinsWorld();
            ISkinPreview* preview = SkinPreview();
            if (preview) preview->Show();
            // Without a preview the camera aims at the castle point, and without a player at zero.
            const Engine::Vector3 point =
                preview ? preview->FocusPoint() : (player ? player->CastlePoint() : Engine::Vector3::zero());
            if (camera) camera->ShowSkinsView(point, kViewTime);
            break;
        }
        case LevelPresentationState::Hero: {
            HidePreviews();
            RestoreCastleModules();
            ApplyCastleWorld();
            Engine::Bounds heroes;
            if (!camera) break;
            // Must follow ApplyCastleWorld: HeroesBounds counts only heroes active in the
            // hierarchy, and coming from the gods or skins look their group is still hidden until
            // then. With no heroes or slots to frame, the castle point is used with empty bounds.
            if (HeroesBounds(heroes))
                camera->ShowHeroView(heroes.center(), heroes, kViewTime);
            else if (hasCastle)
                camera->ShowHeroView(player->CastlePoint(), Engine::Bounds(), kViewTime);
            break;
        }
        case LevelPresentationState::Gameplay:
            HidePreviews();
            RestoreCastleModules();
            ApplyCastleWorld();
            if (camera) camera->ShowGameplayView();
            break;
    }
}

// Does nothing until a first state has been set. Hero and Gameplay share the castle visibility, so
// they fall to the default case.
void LevelPresentationController::RefreshVisualState() {
    if (!hasActiveState_) return;
    switch (currentState_) {
        case LevelPresentationState::GodsPreview:
            ApplyGodsWorld();
            break;
        case LevelPresentationState::SkinsPreview:
            ApplySkinsWorld();
            break;
        default:
            ApplyCastleWorld();
            break;
    }
}

void LevelPresentationController::ShowGroups(bool castle, bool army, bool heroes, bool archers, bool gods,
                                             bool statue) {
    PlayerController* player = player_.Get();
    if (player) {
        SetShown(player->Castle(), castle);
        SetShown(player->ArmyUnitsParent(), army);
        SetShown(player->HeroesUnitsParent(), heroes);
        SetShown(player->PlayerUnitsParent(), archers);
        SetShown(player->GodUnitsParent(), gods);
    }
    // The statue's spawn point does not hang on the player, so it is switched even when there is
    // none.
    if (services_.statueSpawnPoint)
        if (IStatueSpawnPoint* point = services_.statueSpawnPoint->instance())
            point->Object().SetActive(statue);
}

// When called from Enter the modules are already restored and the first step finds an empty list;
// RefreshVisualState relies on it, as it comes here directly.
void LevelPresentationController::ApplyCastleWorld() {
    RestoreCastleModules();
    ShowGroups(true, true, true, true, true, true);
    ReconcileGodModule();
}

// The god module is enabled last, because hiding the modules may have just switched it off along
// with the rest.
void LevelPresentationController::ApplyGodsWorld() {
    ShowGroups(true, true, false, false, true, true);
    HideCastleModules();
    PlayerController* player = player_.Get();
    if (Castle* castle = player ? player->PlayerCastle() : nullptr) castle->EnableGodModule();
}

void LevelPresentationController::ApplySkinsWorld() {
    ShowGroups(false, false, false, false, false, false);
}

void LevelPresentationController::HideCastleModules() {
    PlayerController* player = player_.Get();
    Castle* castle = player ? player->PlayerCastle() : nullptr;
    if (!castle) return;
    for (const Engine::Ref<CastleModule>& ref : castle->Modules()) {
        CastleModule* module = ref.Get();
        if (!module) continue;
        // Needed because on a second pass the modules are already off: recording them again would
        // add a false flag, and a later restore would leave them hidden.
        const bool known = std::any_of(castleModuleActiveStates_.begin(), castleModuleActiveStates_.end(),
                                       [module](const auto& entry) { return entry.first.Get() == module; });
        // A second gods look keeps the flags from before the first one.
        if (!known) castleModuleActiveStates_.emplace_back(module, module->gameObject().activeSelf());
        module->gameObject().SetActive(false);
    }
}

// Modules that no longer exist are skipped. Clearing the list makes a repeated call harmless and
// lets the next gods look record fresh flags.
void LevelPresentationController::RestoreCastleModules() {
    for (const auto& [ref, active] : castleModuleActiveStates_)
        if (CastleModule* module = ref.Get()) module->gameObject().SetActive(active);
    castleModuleActiveStates_.clear();
}

// A missing save or a negative index means no god. With 4 assets, index 3 counts as selected and 4
// does not; when the asset list is unavailable, any index from 0 up is accepted.
bool LevelPresentationController::GodSelected() const {
    const int32_t index = services_.gods ? services_.gods->SelectedGodIndex() : -1;
    if (index < 0) return false;
    const auto list = services_.godList ? services_.godList->S() : nullptr;
    return !list || static_cast<size_t>(index) < list->GodAssets().size();
}

void LevelPresentationController::ReconcileGodModule() {
    PlayerController* player = player_.Get();
    Castle* castle = player ? player->PlayerCastle() : nullptr;
    if (!castle) return;
    if (GodSelected())
        castle->EnableGodModule();
    else
        castle->DisableGodModule();
}

// Gives the castle's bounds, stretched while a god is selected to take in one extra point: the
// minimum corner plus both statue offsets. Default settings supply the offset if none were
// injected. The result is a copy, so the player's own bounds stay unchanged.
Engine::Bounds LevelPresentationController::GetCastleBounds() const {
    PlayerController* player = player_.Get();
    if (!player || !player->Castle()) return Engine::Bounds();
    Engine::Bounds bounds = player->CastleBounds();
    if (GodSelected()) {
        const Engine::Vector3 offset =
            services_.statues ? services_.statues->StatueOffset : StatuesSettings{}.StatueOffset;
        bounds.Encapsulate(bounds.min() + offset + kStatueBoundsOffset);
    }
    return bounds;
}

// Collects the positions of active heroes, or of the hero slots when no hero is active. Returns
// false and leaves the argument untouched if neither gives a point.
bool LevelPresentationController::HeroesBounds(Engine::Bounds& bounds) const {
    std::vector<Engine::Vector3> points;
    if (PlayerController* player = player_.Get())
        for (DynamicConstruction* hero : player->DynamicConstructions())
            if (hero && hero->gameObject().activeInHierarchy())
                points.push_back(hero->transform().position());
    if (points.empty() && services_.heroes)
        for (const DynamicSlotPoint& slot : services_.heroes->DynamicConstructionPoints())
            points.push_back(slot.Position);
    if (points.empty()) return false;
    // Starting with a size of 1 on each axis keeps the box from being flat when there is a single
    // point; the loop then grows it from the second point on.
    bounds = Engine::Bounds(points.front(), Engine::Vector3(1.0f, 1.0f, 1.0f));
    for (size_t i = 1; i < points.size(); ++i) bounds.Encapsulate(points[i]);
    return true;
}

}  // namespace Bowfolk::Presentation
