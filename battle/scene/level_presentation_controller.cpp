#include "battle/scene/level_presentation_controller.h"

#include "battle/level/battle_scene_seam.h"
#include "battle/sides/player_controller.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"

namespace Bowfolk::Presentation {

namespace {
// How long the camera takes to frame a new look.
constexpr float kViewTime = 0.15f;
}  // namespace

void LevelPresentationController::Inject(Engine::Injector& injector) {
    CameraController* camera = nullptr;
#if BOWFOLK_HAS_BATTLE_SCENE
    if (auto bound = injector.TryGet<CameraController>()) camera = bound.get();
#endif
    auto player = injector.TryGet<PlayerController>();
    Use(player.get(), camera);
}

void LevelPresentationController::Use(PlayerController* player, CameraController* camera) {
    player_ = player;
#if BOWFOLK_HAS_BATTLE_SCENE
    camera_ = camera;
#else
    (void)camera;
#endif
}

void LevelPresentationController::SetState(LevelPresentationState state) {
    currentState_ = state;
    hasActiveState_ = true;
    Enter(state);
}

void LevelPresentationController::Leave(LevelPresentationState state) {
    if (hasActiveState_ && state == currentState_) SetState(LevelPresentationState::Castle);
}

void LevelPresentationController::Enter(LevelPresentationState state) {
    ApplyCastleWorld();
    PlayerController* player = player_.Get();
#if BOWFOLK_HAS_BATTLE_SCENE
    CameraController* camera = camera_.Get();
    if (!camera) return;
    switch (state) {
        case LevelPresentationState::Gameplay:
            camera->ShowGameplayView();
            break;
        case LevelPresentationState::Hero:
            if (player && player->Castle())
                camera->ShowHeroView(player->CastlePoint(), Engine::Bounds(), kViewTime);
            break;
        default:
            if (player && player->Castle())
                camera->ShowMenuView(player->CastlePoint(), GetCastleBounds(), kViewTime);
            break;
    }
#else
    (void)state;
    (void)player;
#endif
}

void LevelPresentationController::RefreshVisualState() {
    if (hasActiveState_) ApplyCastleWorld();
}

void LevelPresentationController::ApplyCastleWorld() {
    PlayerController* player = player_.Get();
    if (!player) return;
    for (Engine::GameObject* group :
         {player->Castle(), player->ArmyUnitsParent(), player->HeroesUnitsParent(),
          player->PlayerUnitsParent(), player->GodUnitsParent()})
        if (group) group->SetActive(true);
}

Engine::Bounds LevelPresentationController::GetCastleBounds() const {
    PlayerController* player = player_.Get();
    return player && player->Castle() ? player->CastleBounds() : Engine::Bounds();
}

}  // namespace Bowfolk::Presentation
