#pragma once
// Development builds only: the balance simulator is a designers' tool, no part of a release.
#if BOWFOLK_DEVELOPMENT
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/math/layer_mask.h"
#include "engine/scene/component_registry.h"
#include "slingshot/tools/slingshot_balance_records.h"

namespace Engine {
class LineRenderer;
class Transform;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotUpgradesService;
class SlingshotGameSettings;
class SlingshotShooter;
class SlingshotShotData;
class SlingshotStuntman;

// A designers' tool in a slingshot level. Offline it replays whole careers of attempts for a few
// player presets (each attempt's coins spent on upgrades in the preset's proportion) and says how
// many attempts each needs to reach the target distance. While playing it records every real
// launch next to its prediction, samples the flight, logs a report per launch and draws both paths
// as debug lines. It changes nothing in the game.
class SlingshotBalanceSimulator final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotBalanceSimulator)

public:
    static constexpr int MaxAttempts = 10000;
    static constexpr int MaxPurchases = 10000;
    static constexpr int MaxTrajectoryPoints = 512;
    // Real launches kept: older captures are dropped (each holds up to 512 predicted points and a
    // sample per interval).
    static constexpr int MaxRuntimeCaptures = 50;
    static constexpr std::string_view GameSettingsPath = "Settings/SlingshotGameSettings";
    static constexpr std::string_view UpgradesSettingsPath = "Settings/SlingshotUpgradesSettings";

    // --- set on the object template or scene
    Engine::Ref<Engine::Transform> start;
    Engine::Ref<Engine::Transform> finish;
    float targetDistance = 0.0f;
    float aimingPower = 100.0f;
    float launchAngle = 45.0f;
    bool useTerrain = true;
    Engine::LayerMask terrainMask{Engine::LayerMask::AllLayers};
    std::vector<PlayerPreset> playerPresets = DefaultPlayerPresets();
    bool collectRuntimeFlightData = true;
    float runtimeSampleInterval = 0.1f;
    bool drawRuntimeActualTrajectory = true;
    bool drawRuntimePrediction = true;
    Engine::Color runtimeActualColor{1.0f, 0.2f, 0.8f, 1.0f};
    Engine::Color runtimePredictionColor{1.0f, 0.9f, 0.15f, 0.8f};

    void Inject(Engine::Injector& injector) override;
    // The two settings assets: the mode's tuning and the upgrade tables of its upgrade settings
    // (what places the simulator reads them; null for a missing one).
    void UseSettings(std::shared_ptr<const SlingshotGameSettings> gameSettings,
                     std::shared_ptr<const BalanceUpgradeTables> upgradesSettings);
    // Outside a scene's container (tests): the shooter and the upgrades.
    void UseRuntime(SlingshotShooter* shooter, std::shared_ptr<ISlingshotUpgradesService> upgrades);

    void CalculateBalance();
    const std::vector<SimulationResult>& Results() const { return results_; }
    const std::vector<RuntimeFlightCapture>& RuntimeCaptures() const { return runtimeCaptures_; }
    float BaseDistance() const;
    float TargetDistance() const { return targetDistance; }
    const SlingshotGameSettings* GameSettings() const { return gameSettings_.get(); }
    const BalanceUpgradeTables* UpgradesSettingsAsset() const { return upgradesSettings_.get(); }
    std::string GetRuntimeReport() const;
    void ClearRuntimeCaptures();
    // The target becomes the level's start-to-finish distance when that is positive.
    void UpdateTargetDistanceFromLevel();
    // The authoring tool loads the two settings assets; at run time there is nothing to load.
    void LoadDefaultSettings() {}
    // Clamps the authored values, and takes the level's distance for a target of 0 or less.
    void Validate();

    // One simulated shot of the given attempt with those distance bonuses.
    AttemptTrajectory CalculateTrajectory(int attempt, float launchBonus, float characterBonus,
                                          bool capturePoints);

    // What the development view draws: each polyline with its colour.
    struct DebugLine {
        std::vector<Engine::Vector3> Points;
        Engine::Color Color;
    };
    std::vector<DebugLine> DebugLines() const;

    // Bound to the shooter's OnLaunched: starts a capture of the launch next to its prediction.
    void HandleLaunched(const SlingshotShotData& shot);
    // Bound to the launched stuntman's OnStateChanged: a sample, and at Finished the report.
    void HandleStuntmanStateChanged(SlingshotStuntmanState state);

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct LevelReferences {
        bool hasStart = false;
        Engine::Vector3 start;
        bool hasFinish = false;
        Engine::Vector3 finish;
        SlingshotStuntman* stuntman = nullptr;
    };
    LevelReferences ResolveLevel() const;
    float LevelDistance() const;
    SimulationResult Simulate(const PlayerPreset& preset, float requiredDistance,
                              const BalanceUpgradeTables& tables);
    SlingshotShooter* Shooter() const;
    void ConnectRuntime();
    void AddSample();
    float Now() const;
    void RefreshDebugLines();

    std::shared_ptr<const SlingshotGameSettings> gameSettings_;
    std::shared_ptr<const BalanceUpgradeTables> upgradesSettings_;
    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> shooterProvider_;
    Engine::Ref<SlingshotShooter> shooter_;
    std::shared_ptr<ISlingshotUpgradesService> upgrades_;

    std::vector<SimulationResult> results_;
    std::vector<RuntimeFlightCapture> runtimeCaptures_;
    // Index into runtimeCaptures_, -1 for none.
    int activeRuntimeCapture_ = -1;
    // Captures numbered since the last clear; the numbers go on after old captures are dropped.
    int capturesMade_ = 0;
    Engine::Ref<SlingshotStuntman> runtimeStuntman_;
    float runtimeCaptureStartTime_ = 0.0f;
    float nextRuntimeSampleTime_ = 0.0f;
    bool balanceCalculated_ = false;
    bool capReported_ = false;
    bool linesDirty_ = false;
    std::vector<Engine::Ref<Engine::LineRenderer>> lines_;

    Engine::Connection launched_;
    Engine::Connection stuntmanStateChanged_;
};

}  // namespace SlingshotGame
#endif
