/*
 * Drives the islands map from the moment it wakes until the attack screen opens or the map is
 * left. Awake settles the mode and the pack and fills the three places; Start relies on both to
 * place the camera and pick a path. In new-land mode the current land is seized and the new land
 * screen is shown, or, on the first pack, the route opens directly; in drag mode control goes to
 * the traveler. OpenNewLand chains the trajectory, the ship, the clouds and the camera, and
 * RouteEnd finishes the route. Lands can arrive after ShowIslands returns, so land pointers are
 * tested before use.
 */
#include "meta/islands/islands_map.h"

#include <string>

#include "battle/level/level_service.h"
#include "battle/units/unit_archetype.h"
#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/skins/skins.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/path/path_creator.h"
#include "engine/render/camera.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/commands/provider.h"
#include "framework/game/level_signals.h"
#include "framework/services/music_controller.h"
#include "framework/ui/ui_controller.h"
#include "meta/islands/island.h"
#include "meta/islands/island_location.h"
#include "meta/islands/islands_clouds.h"
#include "meta/islands/islands_traveler.h"
#include "meta/islands/path_controller.h"
#include "meta/islands/switch_islands_service.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/contracts/i_islands_screens.h"

namespace Bowfolk {

namespace {
// Camera move time for packs other than 0; pack 0 uses the serialized times instead.
constexpr float kCameraMoveSeconds = 3.0f;
constexpr float kLeaveDelaySeconds = 1.0f;
}  // namespace

// Music, traveler and clouds are kept as Refs and not as shared pointers, so each use has to go
// through Get() and test the result.
void IslandsMap::Inject(Engine::Injector& injector) {
    levelService_ = injector.TryGet<LevelService>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    if (auto music = injector.TryGet<Bowfolk::MusicController>()) music_ = music.get();
    if (auto traveler = injector.TryGet<IslandsTraveler>()) traveler_ = traveler.get();
    if (auto clouds = injector.TryGet<IslandsClouds>()) clouds_ = clouds.get();
    switchIslands_ = injector.TryGet<SwitchIslandsService>();
    skins_ = injector.TryGet<ISkinsService>();
    economySave_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    gameStagesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::GameStagesSave>();
    signalBus_ = injector.TryGet<Engine::SignalBus>();
}

void IslandsMap::Visit(Engine::FieldVisitor& v) {
    v.Field("prevIslandLocation", prevIslandLocation_);
    v.Field("currentIslandLocation", currentIslandLocation_);
    v.Field("nextIslandLocation", nextIslandLocation_);
    v.Field("beginLandPrefab", beginLandPrefab_);
    v.Field("camera", camera_);
    v.Field("pathController", pathController_);
    v.Field("cameraDuration", cameraDuration_);
    v.Field("cameraTime", cameraTime_);
    v.Field("cloudsDuration", cloudsDuration_);
}

const UnitArchetype* IslandsMap::ActiveUnitArchetype() const {
    const Skins::ArmamentSkin* skin = skins_ ? skins_->ActiveArmamentSkin() : nullptr;
    return skin ? skin->Archetype() : nullptr;
}

// Empty when no skin is active; without an economy save the prefab for gear level 0 is used.
std::string IslandsMap::ActiveUnitPrefab() const {
    const UnitArchetype* archetype = ActiveUnitArchetype();
    if (!archetype) return {};
    return archetype->GetPrefab(economySave_ ? economySave_->GearBarLevel() : 0);
}

std::shared_ptr<Engine::Material> IslandsMap::ActiveUnitMaterial() const {
    const Skins::ColorSkin* color = skins_ ? skins_->ActiveColorSkin() : nullptr;
    // Renderers take materials as shared and mutable; the figures never change the skin's own.
    return color ? std::const_pointer_cast<Engine::Material>(color->setup().material) : nullptr;
}

// The clouds must record their resting places before anything moves them, and the mode and pack
// must be set before ShowIslands, which computes its indices from them.
void IslandsMap::Awake() {
    pack_ = levelService_ ? levelService_->CurrentSequenceInfo().pack : 0;
    if (IslandsClouds* clouds = clouds_.Get()) clouds->Initialize();
    // Drag mode is the fallback: without a stages save, no new land counts as unlocked.
    dragCameraMode_ = !(gameStagesSave_ && gameStagesSave_->NewLandUnlocked());
    ShowIslands();
    if (Island* land = currentLand_.Get()) land->HideClouds();
}

void IslandsMap::FastSeize(Island& island) const {
    const UnitArchetype* archetype = ActiveUnitArchetype();
    island.FastSeize(ActiveUnitPrefab(), archetype ? archetype->UnitType : UnitType::Default,
                     ActiveUnitMaterial(), camera_.Get() ? &camera_.Get()->transform() : nullptr, nullptr);
}

void IslandsMap::ShowIslands() {
    // The offset is 0 in new-land mode, the traveler's index in drag mode, and 1 in drag mode
    // without a traveler. The places then show lands a + pack - 2, a + pack - 1 and a + pack. For
    // pack 3, new-land mode gives 1, 2 and 3; drag mode with offset 1 gives 2, 3 and 4.
    const int a = dragCameraMode_ && traveler_.Get() ? traveler_.Get()->Index() : (dragCameraMode_ ? 1 : 0);
    const bool drag = dragCameraMode_;
    const Engine::Ref<IslandsMap> self(this);
    const int travelerIndex = a;

    // Land a + pack - 1 would be negative here, so the begin land stands in the current place.
    // New-land mode with pack 0 comes this way, with land 0 in the next place.
    if (a + pack_ < 1) {
        Engine::InstantiateOptions options;
        options.parent = currentIslandLocation_.Get() ? &currentIslandLocation_.Get()->transform() : nullptr;
        Engine::GameObject* begin =
            beginLandPrefab_.empty() ? nullptr
                                     : world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
                                           beginLandPrefab_, options);
        if (begin) {
            begin->transform().SetLocalPosition(Engine::Vector3::zero());
            begin->transform().SetLocalRotation(Engine::Quaternion::identity());
        }
        currentLand_ = begin ? begin->GetComponent<Island>() : nullptr;
        if (!currentLand_.Get())
            Engine::Log::Error("[IslandsMap] The begin land '{}' makes no island", beginLandPrefab_);
        // Set even when the begin land could not be made, so Start still opens the route;
        // OpenNewLand copes with a missing land.
        firstPack_ = true;
    } else {
        if (IslandLocation* place = currentIslandLocation_.Get())
            place->Show(a + pack_ - 1, [self, a, drag](Island& land) {
                IslandsMap* map = self.Get();
                if (!map) return;
                map->currentLand_ = &land;
                // In drag mode an offset below 1 puts a land before the pack's own here, shown as
                // already seized. Offset 1 puts land pack_ itself here, shown unseized with its
                // ship and chest. New-land mode has offset 0 and matches neither case, so the
                // island stays as made until SeizeIsland.
                if (a < 1 && drag) {
                    map->FastSeize(land);
                    land.ShowPoints();
                } else if (a == 1) {
                    land.RevertSeize(nullptr);
                    land.HidePoints();
                    if (drag) {
                        land.ShowShip();
                        land.ChestVisibility(true);
                    }
                }
            });
        // At a + pack = 1 the previous land would be -1, so the place is not asked to show
        // anything.
        if (a + pack_ > 1)
            if (IslandLocation* place = prevIslandLocation_.Get())
                place->Show(a + pack_ - 2, [self, drag](Island& land) {
                    IslandsMap* map = self.Get();
                    if (!map) return;
                    map->previousLand_ = &land;
                    if (drag)
                        map->FastSeize(land);
                    else
                        land.RevertSeize(nullptr);
                    land.HideClouds();
                });
    }
    if (IslandLocation* place = nextIslandLocation_.Get())
        place->Show(a + pack_, [self, a, drag, travelerIndex](Island& land) {
            IslandsMap* map = self.Get();
            if (!map) return;
            map->nextLand_ = &land;
            // The next place is one land further on, so the limits shift by one: below 0 the land
            // lies before land pack_ and is seized, and at 0 it is land pack_ itself, which gets
            // the ship and chest below.
            if (a < 0 && drag) {
                map->FastSeize(land);
                land.ShowPoints();
            } else {
                land.RevertSeize(nullptr);
                land.HidePoints();
            }
            if (drag && travelerIndex == 0) {
                land.ShowShip();
                land.ChestVisibility(true);
            }
        });
}

void IslandsMap::Start() {
    if (signalBus_) signalBus_->Fire<Signals::IslandReadyToStart>();
    if (Bowfolk::MusicController* music = music_.Get()) music->PlayMenuMusic();
    if (!dragCameraMode_)
        if (Island* land = currentLand_.Get()) land->HidePoints();
    if (Island* land = nextLand_.Get()) land->HidePoints();
    if (Engine::Camera* cam = camera_.Get(); cam && currentLand_.Get()) {
        const Engine::Vector3 o = nextLand_.Get() ? nextLand_.Get()->CamOffset() : Engine::Vector3{0, 0, -70};
        const Engine::Vector3 land = currentLand_.Get()->transform().position();
        const Engine::Vector3 camPos = cam->transform().position();
        // Only x and z follow the current land; the height is the camera's own plus the offset.
        // With the land at (40, 0, 100), an offset of (0, 5, -70) and the camera at height 30, the
        // camera goes to (40, 35, 30).
        cam->transform().SetPosition({land.x + o.x, camPos.y + o.y, land.z + o.z});
    }
    // On the first pack the current place holds the begin land, so seizing and the new land screen
    // are skipped.
    if (!dragCameraMode_ && firstPack_) {
        onMoveToIsland_.Invoke();
        OpenNewLand();
    } else if (!dragCameraMode_) {
        onNewLandUnlocked_.Invoke();
        const Engine::Ref<IslandsMap> self(this);
        // The screen waits for the seizure to finish; the map is looked up again then, as it may
        // be gone by that time.
        SeizeIsland([self] {
            Engine::Log::Info("SeizeIsland Compleated");
            if (IslandsMap* map = self.Get()) map->ShowNewLandScreen().Forget();
        });
    } else {
        if (IslandsTraveler* traveler = traveler_.Get())
            traveler->InitializeTravel(camera_.Get(), pack_, traveler->Index());
        onDragCameraMode_.Invoke();
    }
}

void IslandsMap::SeizeIsland(std::function<void()> callback) {
    Engine::Log::Info("SeizeIsland");
    Island* land = currentLand_.Get();
    if (!land) {
        Engine::Log::Error("[IslandsMap] No conquered island to seize; going on");
        // Called even without a land, so the steps that hang on the seizure still follow.
        if (callback) callback();
        return;
    }
    const UnitArchetype* archetype = ActiveUnitArchetype();
    land->Seize(ActiveUnitPrefab(), archetype ? archetype->UnitType : UnitType::Default, ActiveUnitMaterial(),
                camera_.Get() ? &camera_.Get()->transform() : nullptr, std::move(callback));
    // Does not wait for the seizure's callback.
    if (Island* next = nextLand_.Get()) next->ChestVisibility(true);
}

Engine::Task<void> IslandsMap::ShowNewLandScreen() {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    if (!ui) {
        Engine::Log::Error("[IslandsMap] No screen controller; the new land screen does not open");
        co_return;
    }
    Thornvale::UI::UIScreen* screen =
        co_await ui->SwitchScreenToAsync(std::string(INewLandUnlockedScreen::kAddressableKey));
    // The cast of a null screen is null as well, so a screen that failed to load and one of the
    // wrong type take the same fallback.
    auto* newLand = dynamic_cast<INewLandUnlockedScreen*>(screen);
    if (!newLand) {
        // The claim pays the island's chest as well, so nothing is lost without the screen.
        Engine::Log::Error(
            "[IslandsMap] The new land screen could not be made; the land is claimed and the ship sails on");
        // On this path the claim comes first, then the route. When the screen is made, this method
        // calls neither of them.
        ClaimNewLand();
        OpenNewLand();
        co_return;
    }
    newLand->Setup();
    ui->ShowScreen(screen);
}

void IslandsMap::ClaimNewLand() {
    // Returning here also skips the chest credit, so the chest is never paid without the claim.
    if (!switchIslands_) {
        Engine::Log::Error("[IslandsMap] No land switching service; the new land is not claimed");
        return;
    }
    switchIslands_->ClearPrefs();
    // The conquered island's chest is paid in the claim's own step, so a run that stops finds the
    // land claimed and its chest paid, or neither, and a claimed land never opens its chest again;
    // the chest screen shows that loot once the open animation has played.
    if (IslandLocation* place = CurrentIslandLocation()) place->CreditChest();
}

// Starts the move and returns; nothing reports its end. The height comes from the camera's height
// at the call plus the land's offset, not from the land's own height.
void IslandsMap::MoveCameraTo(Island* land, float duration, float delay) {
    Engine::Camera* cam = camera_.Get();
    if (!cam || !land) return;
    const Engine::Vector3 o = land->CamOffset();
    const Engine::Vector3 target = land->transform().position();
    const Engine::Vector3 camPos = cam->transform().position();
    Engine::Tween move =
        Engine::Tweens::Move(cam->transform(), {target.x + o.x, camPos.y + o.y, target.z + o.z}, duration);
    if (delay > 0.0f) move.SetDelay(delay);
}

void IslandsMap::OpenNewLand() {
    Engine::Log::Info("Open new land");
    if (signalBus_) signalBus_->Fire<Signals::OpenNewLand>();
    Island* land = currentLand_.Get();
    PathController* ships = pathController_.Get();
    // The path must be set before routeShown starts the ship. Without a land it is cleared to
    // null.
    if (ships) ships->SetPath(land ? land->Trajectory() : nullptr);
    if (land && land->Chest()) land->ChestVisibility(true);
    if (Island* next = nextLand_.Get(); next && next->Chest()) next->ChestVisibility(true);
    const Engine::Ref<IslandsMap> self(this);
    // Runs once the trajectory has been shown, or at once when there is no land to show one on.
    auto routeShown = [self] {
        IslandsMap* map = self.Get();
        if (!map) return;
        // Sailing is only started here: clouds and camera set off while the ship is under way, and
        // RouteEnd follows when it arrives. Without a controller RouteEnd runs at once, so the
        // route still ends.
        if (PathController* controller = map->pathController_.Get())
            controller->ShipSailing([self] {
                if (IslandsMap* m = self.Get()) m->RouteEnd();
            });
        else
            map->RouteEnd();
        IslandsClouds* clouds = map->clouds_.Get();
        if (map->pack_ != 0) {
            // The camera leaves from the clouds' callback, which runs as they start to open and
            // not when they are gone.
            if (clouds)
                clouds->OpenClouds(CloudsType::Closed, 0.0f, [self] {
                    if (IslandsMap* m = self.Get())
                        m->MoveCameraTo(m->nextLand_.Get(), kCameraMoveSeconds, 0.0f);
                });
            else
                map->MoveCameraTo(map->nextLand_.Get(), kCameraMoveSeconds, 0.0f);
        } else {
            // On pack 0 clouds and camera wait separately. The last argument of MoveCameraTo is
            // the delay, so cameraDuration_ is the wait and cameraTime_ the length of the move:
            // with the defaults the camera leaves at 2.5 seconds and arrives at 7.0, while the
            // clouds start to open at 3.0.
            if (clouds) clouds->OpenClouds(CloudsType::Closed, map->cloudsDuration_, nullptr);
            map->MoveCameraTo(map->nextLand_.Get(), map->cameraTime_, map->cameraDuration_);
        }
        // Has to follow OpenClouds, which sets both groups to full scale. This hides the open
        // group again, so just the closed group is seen shrinking away.
        if (clouds) clouds->ResetClouds(CloudsType::Open, 0.0f);
    };
    if (land)
        land->ShowTrajectory(routeShown);
    else
        routeShown();
}

void IslandsMap::RouteEnd() {
    // Asks the service again, so this is the pack at the route's end, while pack_ keeps the value
    // read in Awake.
    const int pack = levelService_ ? levelService_->CurrentSequenceInfo().pack : 0;
    if (pack != 0) {
        ShowAttackScreen().Forget();
    } else {
        // The delayed call captures the service itself and not the map, which keeps the service
        // alive until the call has run.
        std::shared_ptr<SwitchIslandsService> switchIslands = switchIslands_;
        Engine::Tweens::DelayedCall(
            world(), kLeaveDelaySeconds,
            [switchIslands] {
                if (switchIslands) switchIslands->LeaveMap();
            },
            false)
            .SetLink(gameObject());
    }
    // Fired at the end of the route in both cases, without waiting for the delayed leave or for
    // the camera's tween.
    onCameraMoved_.Invoke();
}

Engine::Task<void> IslandsMap::ShowAttackScreen() {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    if (!ui) {
        Engine::Log::Error("[IslandsMap] No screen controller; the attack button does not open");
        co_return;
    }
    Thornvale::UI::UIScreen* screen =
        co_await ui->AddScreenAsync<Thornvale::UI::UIScreen>(std::string(IIslandsScreen::kAddressableKey));
    auto* islands = dynamic_cast<IIslandsScreen*>(screen);
    if (!islands) {
        Engine::Log::Error(
            "[IslandsMap] The islands screen could not be made; the attack button does not open");
        co_return;
    }
    // The mode is set before the screen is shown, so it never appears without it.
    islands->AttackMode();
    ui->ShowScreen(screen);
}

}  // namespace Bowfolk
