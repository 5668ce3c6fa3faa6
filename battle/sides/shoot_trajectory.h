#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "framework/game/signal_payloads.h"

namespace Engine {
class SignalBus;
struct PointerEventData;
}  // namespace Engine
namespace Thornvale::Bowfolk {
class BalanceConfig;
}

namespace Bowfolk {

class ShootTutorialSettings;
class Trajectory;

// Reads the player's drag as an aim (angle in degrees, launch speed as power) drawn live on the
// aim line, and on release gives the volley its path. The previous shot stays as a faint line;
// crossing the middle of the screen softens the aim; in the tutorial a guide path is drawn, the
// aim is drawn towards it and a release far from it is rejected.
// Pointer positions are screen pixels with y up from the bottom edge.
class ShootTrajectory final : public Engine::Component {
    BOWFOLK_COMPONENT(ShootTrajectory)

public:
    // The share of full power at or below which a release is too weak to shoot.
    static constexpr float kWeakRelease = 0.05f;
    // Height of every player path's start above the centre of the player's units.
    static constexpr float kShootHeight = 3.0f;

    // Raised on an accepted press.
    Engine::Event<> OnStartAim;
    // Each aim change the shooters should follow: angle, power / maxPower, sound.
    Engine::Event<float, float, bool> OnSetAim;
    // Every redraw of the aim line: angle, power / maxPower.
    Engine::Event<float, float> UpdateAim;
    // A release that yields a shot.
    Engine::Event<const ShotData&> EndAim;
    // A release that yields a shot, raised just before EndAim.
    Engine::Event<> ChangeArrow;

    void Inject(Engine::Injector& injector) override;
    // Outside a container; any may be null (no signal, no extra power, no snapping ranges).
    void Use(std::shared_ptr<Engine::SignalBus> signalBus,
             std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance,
             std::shared_ptr<ShootTutorialSettings> tutorialSettings);
    // The five lines, as the scene gives them.
    void SetLines(Trajectory* aim, Trajectory* ghost, Trajectory* tutorial, Trajectory* tutorialGhost,
                  Trajectory* correct);

    // The normal aim and ghost lines become current and both are hidden; the full-power drag
    // length is measured on the screen as it is now.
    void SetupController();
    void UpdateUnitsMiddlePoint(const Engine::Vector3& middlePoint) { UnitsMiddlePoint = middlePoint; }

    // --- pointer, screen pixels with y up
    void OnBeginDrag(const Engine::Vector2& position);
    void OnDrag(const Engine::Vector2& position);
    // The shot's path, or none for a release without a press, too weak, or off the tutorial's path.
    std::optional<ProjectilePath> OnEndDrag(const Engine::Vector2& position);
    void OnBeginDrag(const Engine::PointerEventData& eventData);
    void OnDrag(const Engine::PointerEventData& eventData);
    std::optional<ProjectilePath> OnEndDrag(const Engine::PointerEventData& eventData);

    // --- lines
    void SetActiveGhostTrajectory(bool active);
    // The aim and ghost lines leave the screen: the player's turn, or the battle, is over. The
    // ghost keeps its path for the next turn, which shows it again.
    void HideLines();
    // The tutorial pair becomes current for the rest of the scene.
    void SetTutorialTrajectory();
    // Shows the tutorial's correct path from the shoot position to `point` at 45 degrees and makes
    // the aim snap onto it.
    void ShowCorrectTrajectoryToPoint(const Engine::Vector3& point, bool hideGhostTrajectory);
    void HideCorrectTrajectory();
    void ResetSnapping();

    // --- state
    float Angle = 0.0f;
    float Power = 0.0f;
    Engine::Vector3 UnitsMiddlePoint;
    Engine::Vector3 ShootPosition() const {
        return UnitsMiddlePoint + Engine::Vector3(0.0f, kShootHeight, 0.0f);
    }
    // The band a press's height is clamped into, in screen pixels.
    Engine::Vector3 MaxStartPosition() const;
    Engine::Vector3 MinStartPosition() const;
    float HeightDiff() const { return 0.0f; }
    bool Snapped() const { return snappingValue_ > 0.99f; }
    bool IsChangingOrientation() const { return isChangingOrientation_; }
    bool touch() const { return touch_; }
    int aimingDirection() const { return aimingDirection_; }
    float maxPower() const { return maxPower_; }
    float minPower() const { return minPower_; }
    float maxPowerDistance() const { return maxPowerDistance_; }
    float currentChangeOrientationAngle() const { return currentChangeOrientationAngle_; }
    float snappingValue() const { return snappingValue_; }
    float modifiedAngle() const { return modifiedAngle_; }
    float modifiedPower() const { return modifiedPower_; }
    const Engine::Vector2& startMousePos() const { return startMousePos_; }
    const std::optional<ProjectilePath>& correctPath() const { return correctPath_; }
    Trajectory* currentTrajectory() const { return currentTrajectory_.Get(); }
    Trajectory* currentGhostTrajectory() const { return currentGhostTrajectory_.Get(); }
    Trajectory* correctTrajectory() const { return correctTrajectory_.Get(); }
    Trajectory* trajectory() const { return trajectory_.Get(); }
    Trajectory* ghostTrajectory() const { return ghostTrajectory_.Get(); }
    Trajectory* tutorialTrajectory() const { return tutorialTrajectory_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    Engine::Vector2 ScreenSize() const;
    void SetTrajectory(bool sound, bool setAim);
    void SnapStep(float dt);
    void EasingStep(float dt);
    static void Show(Trajectory* line, bool visible);
    void Tint(Trajectory* line, const Engine::Color& color);

    struct LineTint {
        Engine::Ref<Trajectory> line;
        Engine::Color color;
    };

    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance_;
    std::shared_ptr<ShootTutorialSettings> tutorialSettings_;
    Engine::Ref<Trajectory> trajectory_;
    Engine::Ref<Trajectory> ghostTrajectory_;
    Engine::Ref<Trajectory> tutorialTrajectory_;
    Engine::Ref<Trajectory> tutorialGhostTrajectory_;
    Engine::Ref<Trajectory> correctTrajectory_;
    float maxPowerDistanceModifier_ = 1.0f;
    float maxPower_ = 20.0f;
    float minPower_ = 20.0f;
    float minShotAngle_ = 0.1f;
    float maxShotAngle_ = 60.0f;
    float minViewAngle_ = -10.0f;
    float maxViewAngle_ = 75.0f;
    float correctTrajectoryAngleError_ = 0.5f;
    float correctTrajectorySpeedError_ = 0.5f;
    float aimingDirectionDecisionThreshold_ = 0.1f;
    float chageOrientationTime_ = 1.0f;
    bool needToLerpPowerWhenOrientationChanged_ = false;

    Engine::Vector2 startMousePos_;
    Engine::Ref<Trajectory> currentTrajectory_;
    Engine::Ref<Trajectory> currentGhostTrajectory_;
    std::optional<ProjectilePath> correctPath_;
    bool snapping_ = false;
    bool hideGhostTrajectory_ = false;
    float maxPowerDistance_ = 0.0f;
    bool touch_ = false;
    float snappingValue_ = 0.0f;
    float snapVelocity_ = 0.0f;
    float modifiedPower_ = 0.0f;
    float modifiedAngle_ = 0.0f;
    int aimingDirection_ = 0;
    float chageOrientationTimer_ = 0.0f;
    float currentChangeOrientationAngle_ = 0.0f;
    float currentChangeOrientationPower_ = 0.0f;
    bool isChangingOrientation_ = false;
    // The colour last asked of each line.
    std::vector<LineTint> tints_;
};

}  // namespace Bowfolk
