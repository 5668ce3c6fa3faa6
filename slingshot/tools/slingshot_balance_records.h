#pragma once
// Development builds only: the balance simulator's records are read by designers, never by a
// release.
#if BOWFOLK_DEVELOPMENT
#include <array>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/serialization/field_visitor.h"
#include "slingshot/gameplay/slingshot_stuntman.h"

namespace SlingshotGame {

// One level of an upgrade as the careers read it: its value (bonus metres, coins per metre) and
// the price of the level-up from it.
struct BalanceUpgradeLevel {
    float Value = 0.0f;
    int Price = 0;
};

// The launch-force, aerodynamics and income tables of the mode's upgrade settings; a missing
// setup is an empty table.
struct BalanceUpgradeTables {
    std::vector<BalanceUpgradeLevel> Slingshot;
    std::vector<BalanceUpgradeLevel> Character;
    std::vector<BalanceUpgradeLevel> Income;
};

// A number as "0.##" or "0.###" writes it in the invariant culture: at most that many decimals,
// no trailing zeros, a point as the separator whatever the locale.
std::string InvariantNumber(float value, int decimals);

// A simulated player: how he splits each attempt's coins between the three upgrades.
struct PlayerPreset {
    std::string Name = "Balanced";
    Engine::Color Color = Engine::Color::white();
    int SlingshotWeight = 33;
    int CharacterWeight = 33;
    int IncomeWeight = 34;
    bool UseEndRewardMultiplier = false;
    float EndRewardMultiplier = 2.5f;
    bool DrawTrajectories = true;

    // "Player" for a blank name; with the end-reward multiplier, the name and " x<multiplier>".
    std::string DisplayName() const;
    void Visit(Engine::FieldVisitor& v);
};

// The simulator's four starting players.
std::vector<PlayerPreset> DefaultPlayerPresets();

// What a simulated player buys next.
enum class UpgradeChoice { Slingshot = 0, Character = 1, Income = 2 };

// One simulated attempt: how far it flew, what it paid and its path when drawn.
struct AttemptTrajectory {
    int Attempt = 0;
    float Distance = 0.0f;
    int Reward = 0;
    int IncomeLevel = 1;
    std::vector<Engine::Vector3> Points;
};

// One preset's career: how many attempts it took to reach the target, and the upgrade levels then.
struct SimulationResult {
    std::string PresetName;
    Engine::Color Color = Engine::Color::white();
    int Attempts = 0;
    // Displayed levels, starting at 1.
    int SlingshotLevel = 1;
    int CharacterLevel = 1;
    int IncomeLevel = 1;
    bool ReachedTarget = false;
    float FinalDistance = 0.0f;
    // Empty when the run worked.
    std::string Error;
    std::vector<AttemptTrajectory> Trajectories;

    std::string GetLabel() const;
};

// One sample of a real flight.
struct RuntimeFlightSample {
    float RealTime = 0.0f;
    float SimulationTime = 0.0f;
    Engine::Vector3 Position;
    Engine::Vector3 Velocity;
    SlingshotStuntmanState State = SlingshotStuntmanState::Flying;
};

// A real launch next to its prediction: the shot, the upgrades, the predicted landing and the
// sampled flight.
struct RuntimeFlightCapture {
    int Attempt = 0;
    float ShotSpeed = 0.0f;
    float ShotAngle = 0.0f;
    float ShotPower = 0.0f;
    Engine::Vector3 Origin;
    Engine::Vector3 InitialVelocity;
    Engine::Vector3 Gravity;
    int SlingshotLevel = 1;
    int CharacterLevel = 1;
    int IncomeLevel = 1;
    float SlingshotValue = 0.0f;
    float CharacterValue = 0.0f;
    float IncomeValue = 0.0f;
    float AppliedSlingshotDistanceBonus = 0.0f;
    float AppliedCharacterDistanceBonus = 0.0f;
    bool PredictionHasLanding = false;
    float PredictionDistance = 0.0f;
    float PredictionTime = 0.0f;
    Engine::Vector3 PredictionLandingPoint;
    float ActualDistance = 0.0f;
    float RealDuration = 0.0f;
    bool FlightControlUsed = false;
    bool Complete = false;
    std::vector<Engine::Vector3> PredictionPoints;
    std::vector<RuntimeFlightSample> Samples;
};

// Smooth weighted round robin over the three upgrades: over a whole round each comes up as often
// as its weight, spread out rather than in runs; the lowest index wins a tie.
class WeightedUpgradeScheduler {
public:
    // Negative weights count as 0.
    WeightedUpgradeScheduler(int slingshot, int character, int income);
    int TotalWeight() const { return totalWeight_; }
    UpgradeChoice Next();

private:
    std::array<int, 3> weights_{};
    std::array<int, 3> scores_{};
    int totalWeight_ = 0;
};

}  // namespace SlingshotGame
#endif
