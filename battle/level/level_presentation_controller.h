#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/i_level_presentation.h"

namespace Bowfolk {
class CameraController;
class CastleModule;
class PlayerController;
class PlayerHeroesService;
class IGodsPreview;
class ISkinPreview;
class IStatueSpawnPoint;
class StatuesSettings;
}  // namespace Bowfolk
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Bowfolk::Save {
class GodsSave;
}
namespace Thornvale::Bowfolk {
class GodAssetsCollection;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}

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

// The one place that switches the battle scene between its looks: the castle from the front for
// the menus, the god module with the god groups for the gods screen, the skin pedestal for the
// skins screen, the heroes for the hero screen and the battle's own view. Each look decides which
// of the player's groups are shown, which castle modules are hidden (and remembered, so leaving
// the look puts them back as they were), which preview shows and how the camera frames it. Every
// switch skips an object that is missing or gone.
class LevelPresentationController final : public Thornvale::UI::ILevelPresentation {
public:
    // Extra room in the castle framing for the statue beside the castle.
    static constexpr Engine::Vector3 kStatueBoundsOffset{-2.8f, 0.0f, 0.0f};

    // Everything the controller reads; outside a container any part may be empty.
    struct Services {
        PlayerController* player = nullptr;
        CameraController* camera = nullptr;
        std::shared_ptr<PlayerHeroesService> heroes;
        std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> gods;
        // A saved god past this list counts as none.
        std::shared_ptr<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>>
            godList;
        std::shared_ptr<StatuesSettings> statues;
        std::shared_ptr<Thornvale::Core::IProvider<IStatueSpawnPoint>> statueSpawnPoint;
        std::shared_ptr<Thornvale::Core::IProvider<ISkinPreview>> skinPreview;
        std::shared_ptr<Thornvale::Core::IProvider<IGodsPreview>> godsPreview;
    };

    void Inject(Engine::Injector& injector);
    void Use(Services services) { services_ = std::move(services); }
    // Outside a container, with only the player's side and the camera.
    void Use(PlayerController* player, CameraController* camera);

    void ShowCastle() override { SetState(LevelPresentationState::Castle); }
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
    // The castle's box, grown to take in the statue when a god is selected; the zero box without
    // a castle.
    Engine::Bounds GetCastleBounds() const;

    LevelPresentationState CurrentState() const { return currentState_; }
    bool HasActiveState() const { return hasActiveState_; }
    bool IsCastleView() const { return hasActiveState_ && currentState_ == LevelPresentationState::Castle; }
    ISkinPreview* SkinPreview() const;
    IGodsPreview* GodsPreview() const;

private:
    void SetState(LevelPresentationState state);
    void Enter(LevelPresentationState state);
    void Exit(LevelPresentationState state);
    void HidePreviews();
    void ApplyCastleWorld();
    void ApplyGodsWorld();
    void ApplySkinsWorld();
    // The player's groups, the castle and the statue point, shown or hidden.
    void ShowGroups(bool castle, bool army, bool heroes, bool archers, bool gods, bool statue);
    void HideCastleModules();
    void RestoreCastleModules();
    void ReconcileGodModule();
    bool GodSelected() const;
    // The box around the heroes on the castle, else around their slot points; false without either.
    bool HeroesBounds(Engine::Bounds& bounds) const;

    Services services_;
    Engine::Ref<PlayerController> player_;
    Engine::Ref<CameraController> camera_;
    // Each hidden module with its own active flag from before the gods look hid it.
    std::vector<std::pair<Engine::Ref<CastleModule>, bool>> castleModuleActiveStates_;
    LevelPresentationState currentState_ = LevelPresentationState::Castle;
    bool hasActiveState_ = false;
};

}  // namespace Bowfolk::Presentation
