/*
 * Plays whole careers offline to find how many launches each preset needs to reach the target, and
 * records real launches next to their predictions. A career loops over flight, pay and purchases
 * until it reaches the target, the attempt cap or an error. On the live side a launch opens a
 * capture, fixed steps and state changes add samples, and the finished state closes it. Both sides
 * share the stuntman reference, which the offline flight also reads, and a dirty flag that has the
 * lines redrawn in the next late update. The settings and tables must be supplied before a
 * calculation, or every preset's result carries an error.
 */
#include "slingshot/tools/slingshot_balance_simulator.h"

#if BOWFOLK_DEVELOPMENT
#include <algorithm>
#include <climits>
#include <cmath>
#include <fmt/format.h>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/routines/owner.h"
#include "engine/serialization/engine_value_fields.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_launch_balance_calculator.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/gameplay/slingshot_shot_data.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/gameplay/slingshot_trajectory_prediction.h"
#include "slingshot/world/slingshot_finish.h"
#include "slingshot/world/slingshot_level_area.h"
#include "slingshot/world/slingshot_start.h"

namespace SlingshotGame {

namespace {

// The smallest positive float. Added to an ordinary time or coin count it changes nothing, so
// those comparisons are in effect exact; as a lower bound it only keeps out zero and itself.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
// The development view keeps this many of a career's attempts drawn: the last ones, which tell
// how the target was reached.
constexpr size_t kDrawnTrajectoriesPerResult = 20;

// The table look-ups of an upgrade setup at a displayed level (1 for no level bought).
using Table = std::vector<BalanceUpgradeLevel>;

// Reads one row behind EntryAt, because level 1 means no bonus bought yet. In a table of three
// rows, level 2 reads row 0, level 4 reads row 2, and level 9 stays at row 2.
float DistanceBonusAt(const Table& table, int level) {
    if (table.empty() || level <= 1) return 0.0f;
    const int count = static_cast<int>(table.size());
    return table[static_cast<size_t>(std::min(level - 2, count - 1))].Value;
}

// Level 1 reads row 0 here, and levels beyond the table stay at its last row. The pointer refers
// into the table and lasts only as long as the table is unchanged.
const BalanceUpgradeLevel* EntryAt(const Table& table, int level) {
    if (table.empty()) return nullptr;
    const int count = static_cast<int>(table.size());
    return &table[static_cast<size_t>(std::clamp(level - 1, 0, count - 1))];
}

float ValueAt(const Table& table, int level) {
    const BalanceUpgradeLevel* entry = EntryAt(table, level);
    return entry ? entry->Value : 0.0f;
}

// Past the last row the last price goes on being charged. A negative price counts as 0, and an
// empty table gives the largest int.
int PriceAt(const Table& table, int level) {
    const BalanceUpgradeLevel* entry = EntryAt(table, level);
    return entry ? std::max(0, entry->Price) : std::numeric_limits<int32_t>::max();
}

}  // namespace

// --- wiring

void SlingshotBalanceSimulator::Inject(Engine::Injector& injector) {
    // The upgrade tables come from what places the simulator: the upgrade settings sit above it.
    gameSettings_ = injector.TryGet<SlingshotGameSettings>();
    // Any of these lookups may find nothing, so the code that uses the results tests them first.
    shooterProvider_ = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
    upgrades_ = injector.TryGet<ISlingshotUpgradesService>();
}

// Only stores the two; the results stay as they were until CalculateBalance runs again.
void SlingshotBalanceSimulator::UseSettings(std::shared_ptr<const SlingshotGameSettings> gameSettings,
                                            std::shared_ptr<const BalanceUpgradeTables> upgradesSettings) {
    gameSettings_ = std::move(gameSettings);
    upgradesSettings_ = std::move(upgradesSettings);
}

// A shooter given here comes before the provider's. It has to be given before ConnectRuntime has
// subscribed, since an existing subscription is not moved to another shooter.
void SlingshotBalanceSimulator::UseRuntime(SlingshotShooter* shooter,
                                           std::shared_ptr<ISlingshotUpgradesService> upgrades) {
    shooter_ = shooter;
    upgrades_ = std::move(upgrades);
}

void SlingshotBalanceSimulator::Visit(Engine::FieldVisitor& v) {
    v.Field("start", start);
    v.Field("finish", finish);
    v.Field("targetDistance", targetDistance);
    v.Field("aimingPower", aimingPower);
    v.Field("launchAngle", launchAngle);
    v.Field("useTerrain", useTerrain);
    v.Field("terrainMask", terrainMask);
    v.Field("playerPresets", playerPresets);
    v.Field("collectRuntimeFlightData", collectRuntimeFlightData);
    v.Field("runtimeSampleInterval", runtimeSampleInterval);
    v.Field("drawRuntimeActualTrajectory", drawRuntimeActualTrajectory);
    v.Field("drawRuntimePrediction", drawRuntimePrediction);
    v.Field("runtimeActualColor", runtimeActualColor);
    v.Field("runtimePredictionColor", runtimePredictionColor);
}

void SlingshotBalanceSimulator::Validate() {
    targetDistance = std::max(0.0f, targetDistance);
    // A target of 0 means the level's own length. If the level cannot be measured yet the target
    // stays 0, and the calculation asks the level again.
    if (targetDistance <= 0.0f) UpdateTargetDistanceFromLevel();
    aimingPower = std::clamp(aimingPower, 0.0f, 100.0f);
    // Staying short of 90 degrees keeps the cosine positive, so a shot always has some speed
    // towards +x, the direction in which distance is measured.
    launchAngle = std::clamp(launchAngle, -89.0f, 89.0f);
    runtimeSampleInterval = std::max(0.01f, runtimeSampleInterval);
}

SlingshotShooter* SlingshotBalanceSimulator::Shooter() const {
    if (SlingshotShooter* shooter = shooter_.Get()) return shooter;
    return shooterProvider_ ? shooterProvider_->instance() : nullptr;
}

// --- the level

SlingshotBalanceSimulator::LevelReferences SlingshotBalanceSimulator::ResolveLevel() const {
    // Start and finish are looked up separately, each from the first source that has it: the
    // assigned transform, then the level area, then the live area. An assigned start can therefore
    // go with the area's finish.
    LevelReferences level;
    const SlingshotLevelArea* area = gameObject().GetComponent<SlingshotLevelArea>();
    if (!area) area = gameObject().GetComponentInParent<SlingshotLevelArea>(true);
    // Placed beside the scene's level rather than inside it, the simulator reads the live area.
    const ISlingshotLevelArea* live = nullptr;
    if (!area) {
        if (const SlingshotShooter* shooter = Shooter()) {
            live = shooter->LiveArea();
            // The cast gives null when the live area is another implementation of the interface;
            // the branches below then use the interface's own launch point, distance and stuntman.
            area = dynamic_cast<const SlingshotLevelArea*>(live);
        }
    }
    if (const Engine::Transform* t = start.Get()) {
        level.hasStart = true;
        level.start = t->position();
    } else if (area && area->Start()) {
        level.hasStart = true;
        level.start = area->Start()->transform().position();
    } else if (live) {
        level.hasStart = true;
        level.start = live->LaunchPoint();
    }
    if (const Engine::Transform* t = finish.Get()) {
        level.hasFinish = true;
        level.finish = t->position();
    } else if (area && area->Finish()) {
        level.hasFinish = true;
        level.finish = area->Finish()->transform().position();
    } else if (live && level.hasStart) {
        // This finish is counted from the start, so it needs one: a start at x = 4 with a level
        // distance of 300 puts it at x = 304.
        level.hasFinish = true;
        level.finish = level.start + Engine::Vector3{live->LevelDistance(), 0.0f, 0.0f};
    }
    level.stuntman = area ? area->Stuntman() : live ? live->LevelStuntman() : nullptr;
    return level;
}

float SlingshotBalanceSimulator::LevelDistance() const {
    const LevelReferences level = ResolveLevel();
    if (!level.hasStart || !level.hasFinish) return 0.0f;
    // Only x counts, as in the flight distances; a finish behind the start gives 0.
    return std::max(0.0f, level.finish.x - level.start.x);
}

void SlingshotBalanceSimulator::UpdateTargetDistanceFromLevel() {
    const float distance = LevelDistance();
    // An unmeasurable level leaves the present target alone.
    if (distance > 0.0f) targetDistance = distance;
}

float SlingshotBalanceSimulator::BaseDistance() const {
    return gameSettings_ ? gameSettings_->ReferenceDistance() : 0.0f;
}

// --- the offline careers

void SlingshotBalanceSimulator::CalculateBalance() {
    const LevelReferences level = ResolveLevel();
    // Must be set before the careers run, because CalculateTrajectory picks its method by this
    // stuntman.
    runtimeStuntman_ = level.stuntman;
    results_.clear();
    linesDirty_ = true;
    // Gives each preset a result even on failure, so the results keep the order and number of the
    // presets and each label shows the reason.
    auto failAll = [this](const std::string& error) {
        for (const PlayerPreset& preset : playerPresets) {
            SimulationResult result;
            result.PresetName = preset.DisplayName();
            result.Color = preset.Color;
            result.Error = error;
            results_.push_back(std::move(result));
        }
    };
    if (!gameSettings_) return failAll("Missing SlingshotGameSettings");
    if (!upgradesSettings_) return failAll("Missing SlingshotUpgradesSettings");
    const BalanceUpgradeTables& tables = *upgradesSettings_;
    if (tables.Slingshot.empty() || tables.Character.empty() || tables.Income.empty())
        return failAll("LaunchForce, Aerodynamics and Income configs must contain levels");
    if (!level.hasStart) return failAll("Start is not assigned");
    const float required = targetDistance > 0.0f ? targetDistance : LevelDistance();
    // Written as a negated comparison so that a NaN distance is turned away as well.
    if (!(required > 0.0f)) return failAll("Target Distance must be greater than zero");
    for (const PlayerPreset& preset : playerPresets)
        results_.push_back(Simulate(preset, required, tables));
}

// One career, which begins with all upgrades at level 1 and no coins. Coins left over are carried
// from attempt to attempt.
SimulationResult SlingshotBalanceSimulator::Simulate(const PlayerPreset& preset, float requiredDistance,
                                                     const BalanceUpgradeTables& tables) {
    const Table& slingshot = tables.Slingshot;
    const Table& character = tables.Character;
    const Table& income = tables.Income;
    SimulationResult result;
    result.PresetName = preset.DisplayName();
    result.Color = preset.Color;
    WeightedUpgradeScheduler scheduler(preset.SlingshotWeight, preset.CharacterWeight, preset.IncomeWeight);
    if (scheduler.TotalWeight() < 1) {
        result.Error = "upgrade weights must contain a positive value";
        return result;
    }
    // The order of both arrays must match the values of UpgradeChoice, which index them below.
    int* levels[3] = {&result.SlingshotLevel, &result.CharacterLevel, &result.IncomeLevel};
    const Table* setups[3] = {&slingshot, &character, &income};
    const float multiplier = preset.UseEndRewardMultiplier ? std::max(0.0f, preset.EndRewardMultiplier) : 1.0f;
    // The next upgrade is chosen before it can be paid for and stays chosen until bought, so the
    // player saves up for it and does not switch to a cheaper one.
    UpgradeChoice choice = scheduler.Next();
    int attempt = 1;
    float coins = 0.0f;
    while (true) {
        AttemptTrajectory trajectory =
            CalculateTrajectory(attempt, DistanceBonusAt(slingshot, result.SlingshotLevel),
                                DistanceBonusAt(character, result.CharacterLevel), preset.DrawTrajectories);
        const float distance = trajectory.Distance;
        // Whole metres are paid: 120.7 m at 1.5 coins a metre with a multiplier of 2.5 gives 120 *
        // 1.5 * 2.5 = 450.
        const float reward = std::max(0.0f, std::floor(distance) * ValueAt(income, result.IncomeLevel)) * multiplier;
        // The record holds an int, and converting a float beyond its range is undefined, so the
        // stored reward is capped. The coins below receive the uncapped value.
        trajectory.Reward = static_cast<int>(std::min(reward, static_cast<float>(INT_MAX / 2)));
        trajectory.IncomeLevel = result.IncomeLevel;
        result.Attempts = attempt;
        result.FinalDistance = distance;
        // The trajectory is moved away here, which is why its distance was copied out first.
        if (preset.DrawTrajectories) result.Trajectories.push_back(std::move(trajectory));
        // Tested before any purchase, so the reported levels are the ones this flight was made
        // with.
        if (distance >= requiredDistance) {
            result.ReachedTarget = true;
            return result;
        }
        // At the cap the result has neither ReachedTarget nor an Error, and its label then shows a
        // lower bound for the attempts.
        if (attempt == MaxAttempts) return result;
        coins += reward;
        bool outOfCoins = false;
        for (int purchase = 0; purchase < MaxPurchases; ++purchase) {
            const int index = static_cast<int>(choice);
            const int price = PriceAt(*setups[index], *levels[index]);
            // With 450 coins and prices of 200 and then 300, the first upgrade is bought, and the
            // 250 coins left wait with the second choice for the next attempt.
            if (coins + kEpsilon < static_cast<float>(price)) {
                outOfCoins = true;
                break;
            }
            ++*levels[index];
            coins -= static_cast<float>(price);
            choice = scheduler.Next();
        }
        // Getting here without running out means every allowed purchase was made after a single
        // attempt, as happens when prices are 0; without this limit the buying would never end.
        if (!outOfCoins) {
            result.Error = "purchase safety limit reached (check zero prices in upgrade configs)";
            return result;
        }
        ++attempt;
    }
}

// Finds one flight's distance in one of two ways: by the game's own predictor when terrain counts
// and a stuntman is ready, otherwise by the integration below. Without settings the distance stays
// 0.
AttemptTrajectory SlingshotBalanceSimulator::CalculateTrajectory(int attempt, float launchBonus,
                                                                 float characterBonus, bool capturePoints) {
    AttemptTrajectory trajectory;
    trajectory.Attempt = attempt;
    const SlingshotGameSettings* settings = gameSettings_.get();
    if (!settings) return trajectory;
    const SlingshotLaunchBalance balance =
        SlingshotLaunchBalanceCalculator::Calculate(*settings, launchBonus, characterBonus);
    const float pull = std::clamp(aimingPower * 0.01f, 0.0f, 1.0f);
    // The top speed is never below the launch minimum, even when the balance gives less.
    const float maxSpeed = std::max(balance.MaxLaunchSpeed(), settings->MinLaunchSpeed());
    // The lower limit is the larger of a fixed speed and a share of the top speed. With a top
    // speed of 40, a minimum of 5 and a share of 0.2 it is 8, so a pull of 0.1 flies at 8 and not
    // at 4.
    const float minSpeed = std::max(settings->MinLaunchSpeed(), settings->MinLaunchPowerNormalized() * maxSpeed);
    // A share above 1 would put the lower limit over the upper one, which std::clamp does not
    // allow, hence the inner min.
    const float speed = std::clamp(pull * maxSpeed, std::min(minSpeed, maxSpeed), maxSpeed);
    const LevelReferences level = ResolveLevel();
    const Engine::Vector3 origin = level.start;
    const float radians = launchAngle * static_cast<float>(M_PI) / 180.0f;
    const Engine::Vector3 velocity0 = Engine::Vector3{std::cos(radians), std::sin(radians), 0.0f} * speed;
    const SlingshotShotData shot(origin, velocity0, {}, speed, launchAngle, pull, pull, settings->Gravity());
    const float fixedStep = world().time().fixedDeltaTime();
    const float forward = settings->DistanceMeasurementForwardOffset();

    const SlingshotStuntman* stuntman = runtimeStuntman_.Get();
    // A quaternion's product with itself is its squared length, 1 for a rotation and 0 for an
    // all-zero value, so this asks whether the stuntman has a launch rotation to predict with.
    if (useTerrain && stuntman && Engine::Quaternion::Dot(stuntman->PredictionLaunchRotation(), stuntman->PredictionLaunchRotation()) > 0.5f) {
        std::vector<Engine::Vector3> points;
        const SlingshotTrajectoryPredictionResult predicted = SlingshotTrajectoryPrediction::Predict(
            shot, settings, stuntman, &points, fixedStep, MaxTrajectoryPoints);
        trajectory.Distance = predicted.Distance() + forward;
        if (capturePoints) trajectory.Points = std::move(points);
        return trajectory;
    }

    // Our own integration: the flat-ground arc, stopped by the level's colliders when asked to.
    if (capturePoints) trajectory.Points.push_back(origin);
    const Engine::Vector3 gravity = shot.Gravity();
    // The least step keeps the loop moving forward even if the fixed step is 0.
    const float h = std::max(0.005f, fixedStep);
    // Time to come back to launch height under constant gravity: 20 m/s upwards against 10 m/s²
    // takes 4 s. A shot aimed downwards gets 0.
    const float flight = std::abs(gravity.y) > kEpsilon ? 2.0f * std::max(0.0f, velocity0.y) / std::abs(gravity.y) : 0.0f;
    // Long enough for the whole flat arc plus a margin, even where the configured flight time is
    // shorter.
    const float horizon = std::max(settings->MaxFlightTime(), flight + settings->FlightDurationSafetyMargin());
    Engine::Vector3 position = origin;
    Engine::Vector3 velocity = velocity0;
    Engine::Vector3 landing = origin;
    if (horizon > 0.0f) {
        auto& physics = world().GetOrCreateSystem<Engine::PhysicsWorld>();
        float t = 0.0f;
        bool landed = false;
        while (t < horizon && !landed) {
            const float step = std::min(h, horizon - t);
            // This is exact for constant gravity, so the step length affects only where landings
            // are tested and how finely the path is drawn.
            const Engine::Vector3 next = position + velocity * step + gravity * (step * step / 2.0f);
            const Engine::Vector3 segment = next - position;
            const float length = segment.magnitude();
            // Colliders are ignored for the first moments so that the launch does not end on what
            // stands around the start. The length test keeps the division below from dividing by
            // zero.
            if (useTerrain && t + step >= settings->LaunchCollisionIgnoreDuration() && length > kEpsilon) {
                Engine::RaycastHit hit;
                if (physics.Raycast(position, segment * (1.0f / length), hit, length + settings->CollisionSkin(),
                                    terrainMask.value(), Engine::QueryTriggerInteraction::Ignore)) {
                    landing = hit.point;
                    if (capturePoints) trajectory.Points.push_back(hit.point);
                    landed = true;
                    break;
                }
            }
            // A full point list stops only the drawing; the flight goes on, and a later hit point
            // is still added.
            if (capturePoints && trajectory.Points.size() < static_cast<size_t>(MaxTrajectoryPoints))
                trajectory.Points.push_back(next);
            velocity += gravity * step;
            t += step;
            position = next;
            landing = position;
            // Without terrain the ground is the launch height. The falling test keeps the climb
            // from counting as a landing, and the landing is the first step at or below that
            // height, not a point between steps.
            if (!useTerrain && t > settings->LaunchCollisionIgnoreDuration() && velocity.y <= 0.0f &&
                position.y <= origin.y)
                landed = true;
            if (!std::isfinite(position.x)) break;
        }
    }
    // The forward offset is added here as in the predictor's branch, so both ways measure distance
    // alike.
    trajectory.Distance = std::max(0.0f, landing.x - origin.x + forward);
    return trajectory;
}

// --- the real launches

void SlingshotBalanceSimulator::Start() {
    // Validation comes first because connecting may run the careers at once, and they read these
    // values.
    Validate();
    ConnectRuntime();
}

void SlingshotBalanceSimulator::ConnectRuntime() {
    // The subscription handle doubles as the connected flag, so this can be called repeatedly
    // without subscribing twice.
    if (!collectRuntimeFlightData || launched_) return;
    SlingshotShooter* shooter = Shooter();
    if (!shooter) return;
    shooter_ = shooter;
    launched_ = shooter->OnLaunched().Subscribe(
        Engine::Owner(*this).Bind([this](const SlingshotShotData& shot) { HandleLaunched(shot); }));
    // The careers need the level's start; the scene makes its level after the simulator starts.
    if (!balanceCalculated_ && ResolveLevel().hasStart) {
        // Careers are started from here only once. If the start is not known yet, the first launch
        // runs them instead.
        balanceCalculated_ = true;
        UpdateTargetDistanceFromLevel();
        CalculateBalance();
    }
}

float SlingshotBalanceSimulator::Now() const { return world().time().time(); }

// Opens a new capture. One still open from an earlier launch gets no more samples and stays marked
// as not complete.
void SlingshotBalanceSimulator::HandleLaunched(const SlingshotShotData& shot) {
    if (!balanceCalculated_) {
        balanceCalculated_ = true;
        UpdateTargetDistanceFromLevel();
        CalculateBalance();
    }
    SlingshotShooter* shooter = Shooter();
    RuntimeFlightCapture capture;
    // Counts launches, not kept captures, so numbers stay unique when old captures are dropped.
    capture.Attempt = ++capturesMade_;
    capture.ShotSpeed = shot.Speed();
    capture.ShotAngle = shot.Angle();
    capture.ShotPower = shot.Power01();
    capture.Origin = shot.Origin();
    capture.InitialVelocity = shot.Velocity();
    capture.Gravity = shot.Gravity();
    const auto upgrade = [this](SlingshotUpgradeType type, int& level, float& value) {
        if (!upgrades_) return;
        const UpgradeState state = upgrades_->UpgradeFor(type);
        // The service counts from 0 and the records from 1, so an upgrade not yet bought shows as
        // level 1. Without the service the capture keeps its defaults of level 1 and value 0.
        level = state.Level + 1;
        value = state.Value;
    };
    upgrade(SlingshotUpgradeType::LaunchForce, capture.SlingshotLevel, capture.SlingshotValue);
    upgrade(SlingshotUpgradeType::Aerodynamics, capture.CharacterLevel, capture.CharacterValue);
    upgrade(SlingshotUpgradeType::Income, capture.IncomeLevel, capture.IncomeValue);
    if (upgrades_) {
        capture.AppliedSlingshotDistanceBonus = upgrades_->DistanceBonusFor(SlingshotUpgradeType::LaunchForce);
        capture.AppliedCharacterDistanceBonus = upgrades_->DistanceBonusFor(SlingshotUpgradeType::Aerodynamics);
    }
    if (shooter) {
        // The prediction is made at the moment of launch from the very shot that was fired, so
        // later upgrades cannot change it.
        const SlingshotTrajectoryPredictionResult predicted = shooter->PredictShot(
            shot, &capture.PredictionPoints, world().time().fixedDeltaTime(), MaxTrajectoryPoints);
        capture.PredictionHasLanding = predicted.HasLanding();
        capture.PredictionDistance =
            predicted.Distance() + (gameSettings_ ? gameSettings_->DistanceMeasurementForwardOffset() : 0.0f);
        capture.PredictionTime = predicted.SimulatedTime();
        capture.PredictionLandingPoint = predicted.LandingPoint();
        // The flight's state changes of this stuntman end the capture; a new level brings a new one.
        SlingshotStuntman* stuntman = shooter->Stuntman();
        // CalculateBalance may already have stored this same stuntman without subscribing to it,
        // so an equal reference is not enough and the handle is tested too.
        if (stuntman != runtimeStuntman_.Get() || !stuntmanStateChanged_) {
            runtimeStuntman_ = stuntman;
            // The old handle is let go first, also when the shooter has no stuntman, so that a
            // former one is no longer listened to.
            stuntmanStateChanged_ = {};
            if (stuntman)
                stuntmanStateChanged_ = stuntman->OnStateChanged().Subscribe(Engine::Owner(*this).Bind(
                    [this](SlingshotStuntmanState state) { HandleStuntmanStateChanged(state); }));
        }
    }
    if (static_cast<int>(runtimeCaptures_.size()) >= MaxRuntimeCaptures) {
        // Leaves one place for the capture added below: with the list exactly at the cap this
        // comes to 1.
        const size_t dropped = runtimeCaptures_.size() - static_cast<size_t>(MaxRuntimeCaptures) + 1;
        runtimeCaptures_.erase(runtimeCaptures_.begin(), runtimeCaptures_.begin() + static_cast<long>(dropped));
        if (!capReported_)
            Engine::Log::Info("[SlingshotBalanceSimulator] Only the last {} runtime attempts are kept; older ones "
                              "are dropped from now on",
                              MaxRuntimeCaptures);
        capReported_ = true;
    }
    const float now = Now();
    // The first sample is taken from the shot itself at time 0, so the flown line begins exactly
    // at the launch point.
    RuntimeFlightSample first;
    first.Position = shot.Origin();
    first.Velocity = shot.Velocity();
    first.State = SlingshotStuntmanState::Flying;
    capture.Samples.push_back(first);
    runtimeCaptures_.push_back(std::move(capture));
    // An index is kept because adding to the vector may move its elements. It has to be set after
    // old captures are dropped and the new one is added.
    activeRuntimeCapture_ = static_cast<int>(runtimeCaptures_.size()) - 1;
    runtimeCaptureStartTime_ = now;
    nextRuntimeSampleTime_ = now + runtimeSampleInterval;
    linesDirty_ = true;
}

// Does nothing without an open capture or when the stuntman is gone, so its callers need not
// check.
void SlingshotBalanceSimulator::AddSample() {
    if (activeRuntimeCapture_ < 0) return;
    const SlingshotStuntman* stuntman = runtimeStuntman_.Get();
    if (!stuntman) return;
    RuntimeFlightSample sample;
    sample.RealTime = Now() - runtimeCaptureStartTime_;
    sample.SimulationTime = stuntman->FlightSimulationTime();
    sample.Position = stuntman->FollowPosition();
    sample.Velocity = stuntman->FlightVelocity();
    sample.State = stuntman->State();
    runtimeCaptures_[static_cast<size_t>(activeRuntimeCapture_)].Samples.push_back(sample);
    linesDirty_ = true;
}

void SlingshotBalanceSimulator::FixedUpdate() {
    // The shooter may not exist yet when this component starts, so connecting is tried each fixed
    // step until it works.
    if (!launched_) ConnectRuntime();
    if (activeRuntimeCapture_ < 0) return;
    const float now = Now();
    if (now + kEpsilon >= nextRuntimeSampleTime_) {
        AddSample();
        // Counted from now and not from the time that was due, so samples fall on fixed steps: an
        // interval of 0.05 with steps of 0.02 gives one about every 0.06 s.
        nextRuntimeSampleTime_ = now + runtimeSampleInterval;
    }
}

void SlingshotBalanceSimulator::HandleStuntmanStateChanged(SlingshotStuntmanState state) {
    if (activeRuntimeCapture_ < 0) return;
    // A sample where the body meets the world shows the flown landing next to the predicted one.
    AddSample();
    // Other state changes only add their sample; the capture stays open until the stuntman has
    // finished.
    if (state != SlingshotStuntmanState::Finished) return;
    RuntimeFlightCapture& capture = runtimeCaptures_[static_cast<size_t>(activeRuntimeCapture_)];
    const SlingshotShooter* shooter = Shooter();
    // The shooter's own distance is preferred. Without a shooter it is worked out from the body's
    // position, with the same forward offset as the prediction.
    if (shooter) {
        capture.ActualDistance = shooter->DistanceTravelled();
        capture.FlightControlUsed = shooter->HasUsedFlightControl();
    } else if (const SlingshotStuntman* stuntman = runtimeStuntman_.Get()) {
        const float forward = gameSettings_ ? gameSettings_->DistanceMeasurementForwardOffset() : 0.0f;
        capture.ActualDistance = std::max(0.0f, stuntman->FollowPosition().x - capture.Origin.x + forward);
    }
    capture.RealDuration = Now() - runtimeCaptureStartTime_;
    capture.Complete = true;
    activeRuntimeCapture_ = -1;
    // The report lists every kept capture, so earlier attempts are logged again with the new one.
    Engine::Log::Info("[{}] Captured runtime attempt\n{}", "SlingshotBalanceSimulator", GetRuntimeReport());
}

void SlingshotBalanceSimulator::ClearRuntimeCaptures() {
    runtimeCaptures_.clear();
    // The index must go together with the list, or the next sample would be written into an empty
    // vector. With the count reset, the next launch is attempt 1 again.
    activeRuntimeCapture_ = -1;
    capturesMade_ = 0;
    linesDirty_ = true;
}

void SlingshotBalanceSimulator::OnDestroy() {
    // Both callbacks capture this object, so their handles are let go before it disappears.
    launched_ = {};
    stuntmanStateChanged_ = {};
}

// --- the development view

std::vector<SlingshotBalanceSimulator::DebugLine> SlingshotBalanceSimulator::DebugLines() const {
    std::vector<DebugLine> lines;
    for (const SimulationResult& result : results_) {
        Engine::Color color = result.Color;
        // A preset colour with little or no alpha would make its lines invisible.
        color.a = std::max(0.25f, color.a);
        // With 35 stored trajectories drawing begins at index 15, which leaves the last 20.
        const size_t first = result.Trajectories.size() > kDrawnTrajectoriesPerResult
                                 ? result.Trajectories.size() - kDrawnTrajectoriesPerResult
                                 : 0;
        for (size_t i = first; i < result.Trajectories.size(); ++i)
            if (result.Trajectories[i].Points.size() >= 2) lines.push_back({result.Trajectories[i].Points, color});
    }
    for (const RuntimeFlightCapture& capture : runtimeCaptures_) {
        // A line needs two points, so captures with fewer are left out here and below.
        if (drawRuntimePrediction && capture.PredictionPoints.size() >= 2)
            lines.push_back({capture.PredictionPoints, runtimePredictionColor});
        if (drawRuntimeActualTrajectory && capture.Samples.size() >= 2) {
            DebugLine flown{{}, runtimeActualColor};
            for (const RuntimeFlightSample& sample : capture.Samples) flown.Points.push_back(sample.Position);
            lines.push_back(std::move(flown));
        }
    }
    return lines;
}

void SlingshotBalanceSimulator::LateUpdate() {
    // Several changes within one frame lead to a single redraw.
    if (linesDirty_) RefreshDebugLines();
}

void SlingshotBalanceSimulator::RefreshDebugLines() {
    linesDirty_ = false;
    const std::vector<DebugLine> lines = DebugLines();
    // Line objects are made only when there are too few and are kept for reuse; surplus ones are
    // switched off below, not destroyed.
    while (lines_.size() < lines.size()) {
        Engine::GameObject* object = world().CreateGameObject("BalanceLine");
        object->transform().SetParent(&transform(), false);
        Engine::LineRenderer* line = object->AddComponent<Engine::LineRenderer>();
        line->SetStartWidth(0.15f);
        line->SetEndWidth(0.15f);
        lines_.emplace_back(line);
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        Engine::LineRenderer* line = lines_[i].Get();
        // A line object may have been destroyed from outside; its slot is then passed over.
        if (!line) continue;
        line->gameObject().SetActive(i < lines.size());
        if (i >= lines.size()) continue;
        line->SetPositions(lines[i].Points);
        line->SetStartColor(lines[i].Color);
        line->SetEndColor(lines[i].Color);
    }
}

// --- the report

namespace {

std::string N(float value) { return InvariantNumber(value, 3); }
const char* Bool(bool value) { return value ? "True" : "False"; }
std::string Vec(Engine::Vector3 v) { return N(v.x) + "," + N(v.y) + "," + N(v.z); }

const char* StateName(SlingshotStuntmanState state) {
    switch (state) {
        case SlingshotStuntmanState::Ready: return "Ready";
        case SlingshotStuntmanState::Aiming: return "Aiming";
        case SlingshotStuntmanState::Flying: return "Flying";
        case SlingshotStuntmanState::Ragdoll: return "Ragdoll";
        case SlingshotStuntmanState::Finished: return "Finished";
    }
    // Reached only by a value outside the named states. With no default case, a compiler can warn
    // when a new state is not handled above.
    return "Unknown";
}

}  // namespace

// Writes plain text with one block for each kept capture, and numbers use a point whatever the
// locale, so the commas in the sample rows only separate fields.
std::string SlingshotBalanceSimulator::GetRuntimeReport() const {
    std::string report = "Slingshot runtime trajectory report\n";
    // The settings line is left out when there are none. The fixed step gets four decimals because
    // three would turn 0.0167 into 0.017.
    if (const SlingshotGameSettings* s = gameSettings_.get())
        report += "settings: fixedDelta=" + InvariantNumber(world().time().fixedDeltaTime(), 4) +
                  ", flightTimeMultiplier=" + N(s->FlightTimeMultiplier()) +
                  ", finalSlowdownFraction=" + N(s->FinalFlightSlowdownFraction()) +
                  ", finalSpeedMultiplier=" + N(s->FinalFlightSpeedMultiplier()) +
                  ", collisionSkin=" + N(s->CollisionSkin()) + "\n";
    for (const RuntimeFlightCapture& c : runtimeCaptures_) {
        report += fmt::format("attempt {}: complete={}, shot speed={}, angle={}, power={}\n", c.Attempt,
                              Bool(c.Complete), N(c.ShotSpeed), N(c.ShotAngle), N(c.ShotPower));
        report += "origin=(" + Vec(c.Origin) + "), velocity=(" + Vec(c.InitialVelocity) + "), gravity=(" +
                  Vec(c.Gravity) + ")\n";
        report += fmt::format(
            "upgrades: Slingshot {} UIValue={} appliedDistanceBonus={}, Character {} UIValue={} "
            "appliedDistanceBonus={}, Income {} value={}\n",
            c.SlingshotLevel, N(c.SlingshotValue), N(c.AppliedSlingshotDistanceBonus), c.CharacterLevel,
            N(c.CharacterValue), N(c.AppliedCharacterDistanceBonus), c.IncomeLevel, N(c.IncomeValue));
        report += fmt::format("prediction: landing={}, distance={}, time={}, point=({})\n",
                              Bool(c.PredictionHasLanding), N(c.PredictionDistance), N(c.PredictionTime),
                              Vec(c.PredictionLandingPoint));
        // A positive delta means the flight went further than predicted. For a capture not yet
        // complete the actual distance is still 0, so delta is the predicted distance with its
        // sign turned.
        report += fmt::format("actual: distance={}, realDuration={}, delta={}, flightControl={}\n",
                              N(c.ActualDistance), N(c.RealDuration), N(c.ActualDistance - c.PredictionDistance),
                              Bool(c.FlightControlUsed));
        // These nine column names must keep the order in which the rows below are put together.
        report += "samples: realTime,simulationTime,x,y,z,vx,vy,vz,state\n";
        for (const RuntimeFlightSample& s : c.Samples)
            report += N(s.RealTime) + "," + N(s.SimulationTime) + "," + Vec(s.Position) + "," + Vec(s.Velocity) +
                      "," + StateName(s.State) + "\n";
    }
    if (!report.empty() && report.back() == '\n') report.pop_back();
    return report;
}

}  // namespace SlingshotGame
#endif
