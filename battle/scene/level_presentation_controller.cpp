/*
 * Keeps the current look of the battle scene and applies it to the player's objects and the
 * camera. The Show calls go through SetState, which records the look and enters it at once; Leave
 * returns to the castle look by the same path. Player and camera are each optional, and steps that
 * need an absent one are skipped.
 */
#include "battle/scene/level_presentation_controller.h"

#include "battle/scene/camera_controller.h"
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
    if (auto bound = injector.TryGet<CameraController>()) camera = bound.get();
    auto player = injector.TryGet<PlayerController>();
    Use(player.get(), camera);
}

// Only stores the pair: the camera is next framed by SetState, even when a look is already active.
void LevelPresentationController::Use(PlayerController* player, CameraController* camera) {
    player_ = player;
    camera_ = camera;
}

// Setting the look that is already current enters it again, so the camera is framed anew.
void LevelPresentationController::SetState(LevelPresentationState state) {
    currentState_ = state;
    hasActiveState_ = true;
    Enter(state);
}

void LevelPresentationController::Leave(LevelPresentationState state) {
    if (hasActiveState_ && state == currentState_) SetState(LevelPresentationState::Castle);
}

void LevelPresentationController::Enter(LevelPresentationState state) {
    // Runs before the camera check, so the castle and unit groups are shown even with no camera.
    ApplyCastleWorld();
    PlayerController* player = player_.Get();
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
        // Castle, GodsPreview and SkinsPreview land here; without a castle the camera is not told
        // to move.
        default:
            if (player && player->Castle())
                camera->ShowMenuView(player->CastlePoint(), GetCastleBounds(), kViewTime);
            break;
    }
}

void LevelPresentationController::RefreshVisualState() {
    if (hasActiveState_) ApplyCastleWorld();
}

// Switches on only: no look hides these groups, Gameplay included.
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
