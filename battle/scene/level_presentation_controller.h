#pragma once
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/math/bounds.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {
class CameraController;
class PlayerController;
}  // namespace Bowfolk

namespace Bowfolk::Presentation {

// The looks the battle scene switches between.
enum class LevelPresentationState : int32_t {
    Castle = 0,
    GodsPreview = 1,
    SkinsPreview = 2,
    Hero = 3,
    Gameplay = 4
};

inline constexpr Engine::EnumEntry kLevelPresentationStateNames[] = {
    {"Castle", 0}, {"GodsPreview", 1}, {"SkinsPreview", 2}, {"Hero", 3}, {"Gameplay", 4}};
constexpr Engine::EnumNames FieldEnumNames(LevelPresentationState) {
    return {"LevelPresentationState", kLevelPresentationStateNames};
}

// The one place that switches the battle scene between the menu's castle look and the battle's
// gameplay look: what is shown and how the camera frames it. The gods, skins and hero looks come
// with their screens; until then they show the castle as the castle look does.
class LevelPresentationController {
public:
    void Inject(Engine::Injector& injector);
    // Outside a container.
    void Use(PlayerController* player, CameraController* camera);

    void ShowCastle() { SetState(LevelPresentationState::Castle); }
    void ShowGodsPreview() { SetState(LevelPresentationState::GodsPreview); }
    void ShowSkinsPreview() { SetState(LevelPresentationState::SkinsPreview); }
    void ShowHero() { SetState(LevelPresentationState::Hero); }
    // The battle has started: the camera takes its gameplay view.
    void ShowGameplay() { SetState(LevelPresentationState::Gameplay); }
    // Back to the castle look when `state` is the current one.
    void Leave(LevelPresentationState state);
    // Shows again what the current look shows, without moving the camera; nothing before a look
    // was set.
    void RefreshVisualState();
    // The castle's box; the zero box without a castle.
    Engine::Bounds GetCastleBounds() const;

    LevelPresentationState CurrentState() const { return currentState_; }
    bool HasActiveState() const { return hasActiveState_; }
    bool IsCastleView() const { return hasActiveState_ && currentState_ == LevelPresentationState::Castle; }

private:
    void SetState(LevelPresentationState state);
    void Enter(LevelPresentationState state);
    // The castle, its unit groups and what stands on it, shown.
    void ApplyCastleWorld();

    Engine::Ref<PlayerController> player_;
    Engine::Ref<CameraController> camera_;
    LevelPresentationState currentState_ = LevelPresentationState::Castle;
    bool hasActiveState_ = false;
};

}  // namespace Bowfolk::Presentation
