// The balance simulator: the upgrade schedule, the labels, the careers with their two limits and
// their configuration errors, the simulated shot with and without the level's colliders, and the
// run-time report's numbers under a locale that writes a decimal comma.
#include "slingshot/tools/slingshot_balance_simulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_shot_data.h"

namespace {

using namespace SlingshotGame;

std::vector<BalanceUpgradeLevel> Table(std::vector<std::pair<float, int>> levels) {
    std::vector<BalanceUpgradeLevel> table;
    for (const auto& [value, price] : levels) table.push_back({value, price});
    return table;
}

std::shared_ptr<BalanceUpgradeTables> Upgrades(int price = 50) {
    auto upgrades = std::make_shared<BalanceUpgradeTables>();
    // Levels 4 and above keep the last entry: at most 30 + 24 metres over the reference 100.
    upgrades->Slingshot = Table({{10, price}, {20, price}, {30, price}});
    upgrades->Character = Table({{8, price}, {16, price}, {24, price}});
    upgrades->Income = Table({{1, price}, {1.5f, price}, {2, price}});
    return upgrades;
}

// A level of its own: the start at the origin, the finish `length` metres on, and the simulator.
struct SimulatorRig {
    Engine::World world;
    std::shared_ptr<SlingshotGameSettings> settings = std::make_shared<SlingshotGameSettings>();
    SlingshotBalanceSimulator* simulator = nullptr;
    Engine::GameObject* startObject = nullptr;

    explicit SimulatorRig(float length = 150.0f) {
        world.time().SetFixedDeltaTime(0.02f);
        startObject = world.CreateGameObject("Start");
        Engine::GameObject* finish = world.CreateGameObject("Finish");
        finish->transform().SetPosition({length, 0.0f, 0.0f});
        simulator = world.CreateGameObject("Simulator")->AddComponent<SlingshotBalanceSimulator>();
        simulator->start = &startObject->transform();
        simulator->finish = &finish->transform();
        simulator->useTerrain = false;
        simulator->collectRuntimeFlightData = false;
        simulator->UseSettings(settings, Upgrades());
    }

    // Ground whose top is at y = 0 under the whole track.
    void AddGround() {
        Engine::GameObject* ground = world.CreateGameObject("Ground");
        ground->transform().SetPosition({500.0f, -1.0f, 0.0f});
        ground->AddComponent<Engine::BoxCollider>()->SetSize({1200.0f, 2.0f, 20.0f});
    }
};

TEST(WeightedUpgradeScheduler, EachChoiceComesUpAsOftenAsItsWeightSpreadOutWithTheLowestIndexWinningTies) {
    using C = UpgradeChoice;
    struct Case {
        int slingshot, character, income;
        std::vector<C> order;
    };
    const Case cases[] = {
        {3, 1, 1, {C::Slingshot, C::Character, C::Slingshot, C::Income, C::Slingshot, C::Slingshot}},
        {50, 25, 25, {C::Slingshot, C::Character, C::Income, C::Slingshot, C::Slingshot, C::Character}},
        {1, 1, 1, {C::Slingshot, C::Character, C::Income, C::Slingshot}},
        {0, -4, 2, {C::Income, C::Income, C::Income}},
    };
    for (const Case& c : cases) {
        WeightedUpgradeScheduler scheduler(c.slingshot, c.character, c.income);
        std::vector<C> order;
        for (size_t i = 0; i < c.order.size(); ++i) order.push_back(scheduler.Next());
        EXPECT_EQ(order, c.order) << c.slingshot << "/" << c.character << "/" << c.income;
    }
    // Over a whole round of 33 + 33 + 34 calls the counts are the weights.
    WeightedUpgradeScheduler balanced(33, 33, 34);
    int counts[3] = {};
    for (int i = 0; i < balanced.TotalWeight(); ++i) ++counts[static_cast<int>(balanced.Next())];
    EXPECT_EQ(counts[0], 33);
    EXPECT_EQ(counts[1], 33);
    EXPECT_EQ(counts[2], 34);
}

TEST(SimulationResult, TheLabelShowsTheAttemptsOrTheLimitOrTheErrorAfterAnEmDash) {
    SimulationResult result;
    result.PresetName = "Balanced";
    result.SlingshotLevel = 2;
    result.CharacterLevel = 3;
    result.IncomeLevel = 4;
    result.Attempts = 9999;
    result.ReachedTarget = true;
    EXPECT_EQ(result.GetLabel(), "Balanced \u2014 9999 attempts | Slingshot 2 | Character 3 | Income 4");
    result.Attempts = 10000;
    result.ReachedTarget = false;
    EXPECT_EQ(result.GetLabel(), "Balanced \u2014 >=10000 attempts | Slingshot 2 | Character 3 | Income 4");
    result.Error = "Start is not assigned";
    EXPECT_EQ(result.GetLabel(), "Balanced \u2014 Start is not assigned");

    struct Name {
        std::string name;
        bool multiply;
        float multiplier;
        std::string shown;
    };
    for (const Name& n : {Name{"", false, 2.5f, "Player"}, Name{"  ", true, 2.5f, "Player x2.5"},
                          Name{"Income Focus", true, 3.0f, "Income Focus x3"},
                          Name{"Whale", true, 1.257f, "Whale x1.26"}, Name{"Miser", true, -1.0f, "Miser x0"}}) {
        PlayerPreset preset;
        preset.Name = n.name;
        preset.UseEndRewardMultiplier = n.multiply;
        preset.EndRewardMultiplier = n.multiplier;
        EXPECT_EQ(preset.DisplayName(), n.shown);
    }
}

TEST(SlingshotBalanceSimulator, EachConfigurationProblemIsOneErrorOnEveryPresetInTheirOrder) {
    struct Case {
        const char* what;
        bool settings, upgrades, incomeLevels, start, finish;
        std::string error;
    };
    const Case cases[] = {
        {"no settings", false, false, false, false, false, "Missing SlingshotGameSettings"},
        {"no upgrades", true, false, false, false, false, "Missing SlingshotUpgradesSettings"},
        {"income without levels", true, true, false, false, false,
         "LaunchForce, Aerodynamics and Income configs must contain levels"},
        {"no start", true, true, true, false, true, "Start is not assigned"},
        {"no finish and no target", true, true, true, true, false, "Target Distance must be greater than zero"},
    };
    for (const Case& c : cases) {
        SimulatorRig rig;
        auto upgrades = Upgrades();
        if (!c.incomeLevels) upgrades->Income.clear();
        rig.simulator->UseSettings(c.settings ? rig.settings : nullptr, c.upgrades ? upgrades : nullptr);
        if (!c.start) rig.simulator->start = nullptr;
        if (!c.finish) rig.simulator->finish = nullptr;
        rig.simulator->CalculateBalance();
        const auto& results = rig.simulator->Results();
        ASSERT_EQ(results.size(), 4u) << c.what;
        EXPECT_EQ(results[1].GetLabel(), "Slingshot Focus \u2014 " + c.error) << c.what;
        for (const SimulationResult& r : results) EXPECT_EQ(r.Error, c.error) << c.what;
    }
}

TEST(SlingshotBalanceSimulator, CareersBuyInTheirProportionUntilTheTargetAndTheLimitsEndBadTablesWithoutAHang) {
    SimulatorRig rig;
    rig.simulator->playerPresets[2].SlingshotWeight = 0;
    rig.simulator->playerPresets[2].CharacterWeight = -3;
    rig.simulator->playerPresets[2].IncomeWeight = 0;
    rig.simulator->Validate();
    EXPECT_FLOAT_EQ(rig.simulator->TargetDistance(), 150.0f) << "the level's start-to-finish distance";
    rig.simulator->CalculateBalance();
    const auto& results = rig.simulator->Results();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[2].Error, "upgrade weights must contain a positive value") << "that preset only";
    for (int i : {0, 1, 3}) {
        const SimulationResult& r = results[static_cast<size_t>(i)];
        EXPECT_TRUE(r.Error.empty()) << r.GetLabel();
        EXPECT_TRUE(r.ReachedTarget) << r.GetLabel();
        EXPECT_GE(r.FinalDistance, 150.0f);
        ASSERT_EQ(r.Trajectories.size(), static_cast<size_t>(r.Attempts));
        EXPECT_LT(r.Trajectories[r.Trajectories.size() - 2].Distance, 150.0f) << "the attempt before fell short";
        // Past the table's three levels the last entry keeps paying: every attempt flies at least as far.
        for (size_t a = 1; a < r.Trajectories.size(); ++a)
            EXPECT_GE(r.Trajectories[a].Distance, r.Trajectories[a - 1].Distance - 1e-3f);
    }
    // The slingshot-focused player has the highest launch-force level, the income-focused one income.
    EXPECT_GE(results[1].SlingshotLevel, results[3].SlingshotLevel);
    EXPECT_GT(results[3].IncomeLevel, results[1].IncomeLevel);

    // Free upgrades everywhere: the purchase limit ends the career with its error.
    SimulatorRig free;
    free.simulator->UseSettings(free.settings, Upgrades(0));
    free.simulator->CalculateBalance();
    for (const SimulationResult& r : free.simulator->Results())
        EXPECT_EQ(r.Error, "purchase safety limit reached (check zero prices in upgrade configs)");

    // A target out of reach: 10000 attempts, then the label shows the limit.
    SimulatorRig far(1.0e7f);
    far.simulator->playerPresets.resize(1);
    far.simulator->playerPresets[0].DrawTrajectories = false;
    far.simulator->CalculateBalance();
    ASSERT_EQ(far.simulator->Results().size(), 1u);
    const SimulationResult& never = far.simulator->Results()[0];
    EXPECT_FALSE(never.ReachedTarget);
    EXPECT_EQ(never.Attempts, 10000);
    EXPECT_TRUE(never.Trajectories.empty());
    EXPECT_NE(never.GetLabel().find(">=10000 attempts"), std::string::npos) << never.GetLabel();
}

TEST(SlingshotBalanceSimulator, ASimulatedShotLandsWhereTheBallisticsSayOnFlatGroundAndAFlatShotAfterTheLaunchDelay) {
    struct Case {
        const char* what;
        bool terrain;
        float angle;
        float expected;
        float tolerance;
    };
    // Full power at the reference angle carries the reference distance (100 m) over flat ground; the
    // arc is integrated in 0.02 s steps at about 22 m/s across, so it lands within a step of it.
    const Case cases[] = {
        {"own arc, reference angle", false, 40.0f, 100.0f, 0.5f},
        {"ground collider, reference angle", true, 40.0f, 100.0f, 0.5f},
        // Flat and below: no collider, the flight lands as soon as the launch delay (0.1 s) has passed,
        // after the sixth step at 0.12 s.
        {"own arc, flat", false, 0.0f, 0.12f * 31.56f, 0.05f},
        {"own arc, downwards", false, -20.0f, 0.12f * 31.56f * std::cos(20.0f * 3.14159265f / 180.0f), 0.05f},
    };
    for (const Case& c : cases) {
        SimulatorRig rig;
        if (c.terrain) rig.AddGround();
        rig.simulator->useTerrain = c.terrain;
        rig.simulator->launchAngle = c.angle;
        const AttemptTrajectory shot = rig.simulator->CalculateTrajectory(1, 0.0f, 0.0f, true);
        EXPECT_NEAR(shot.Distance, c.expected, c.tolerance) << c.what;
        ASSERT_GE(shot.Points.size(), 2u) << c.what;
        EXPECT_EQ(shot.Points.front(), Engine::Vector3{}) << c.what;
        EXPECT_NEAR(shot.Points.back().x, shot.Distance, 1e-3f) << c.what;
        EXPECT_LE(shot.Points.size(), 512u + 1u);
    }
    // Half power is the same arc at half the speed squared: a quarter of the distance, kept above
    // the least launch speed.
    SimulatorRig half;
    half.simulator->launchAngle = 40.0f;
    half.simulator->aimingPower = 50.0f;
    EXPECT_NEAR(half.simulator->CalculateTrajectory(1, 0.0f, 0.0f, false).Distance, 25.0f, 0.5f);
}

// Writes numbers as a German locale does: a decimal comma and a point between thousands.
struct GermanNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(SlingshotBalanceSimulator, TheRuntimeReportWritesInvariantNumbersAndKeepsTheLastFiftyLaunches) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GermanNumbers));
    SimulatorRig rig;
    Engine::LogCapture log;
    const SlingshotShotData shot({1.5f, 2.0f, 0.0f}, {1234.5678f, -0.00004f, 0.0f}, {}, 1234.5678f, 45.0f, 0.78571f,
                                 0.5f, {0.0f, -9.81f, 0.0f});
    rig.simulator->HandleLaunched(shot);
    rig.simulator->HandleStuntmanStateChanged(SlingshotStuntmanState::Finished);
    std::locale::global(previous);

    const std::vector<std::string> lines = log.Lines(Engine::LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    const std::string expected =
        "[SlingshotBalanceSimulator] Captured runtime attempt\n"
        "Slingshot runtime trajectory report\n"
        "settings: fixedDelta=0.02, flightTimeMultiplier=2, finalSlowdownFraction=0.3, finalSpeedMultiplier=0.6, "
        "collisionSkin=0.02\n"
        "attempt 1: complete=True, shot speed=1234.568, angle=45, power=0.5\n"
        "origin=(1.5,2,0), velocity=(1234.568,0,0), gravity=(0,-9.81,0)\n"
        "upgrades: Slingshot 1 UIValue=0 appliedDistanceBonus=0, Character 1 UIValue=0 appliedDistanceBonus=0, "
        "Income 1 value=0\n"
        "prediction: landing=False, distance=0, time=0, point=(0,0,0)\n"
        "actual: distance=0, realDuration=0, delta=0, flightControl=False\n"
        "samples: realTime,simulationTime,x,y,z,vx,vy,vz,state\n"
        "0,0,1.5,2,0,1234.568,0,0,Flying";
    EXPECT_EQ(lines[0], expected);

    // Fifty launches are kept; the fifty-first drops the oldest, with one line however many follow.
    log.Clear();
    for (int i = 0; i < 60; ++i) rig.simulator->HandleLaunched(shot);
    const auto& captures = rig.simulator->RuntimeCaptures();
    ASSERT_EQ(captures.size(), 50u);
    EXPECT_EQ(captures.front().Attempt, 12);
    EXPECT_EQ(captures.back().Attempt, 61);
    EXPECT_FALSE(captures.front().Complete) << "a launch that never finished stays incomplete";
    EXPECT_EQ(log.Lines(Engine::LogLevel::Info),
              std::vector<std::string>{"[SlingshotBalanceSimulator] Only the last 50 runtime attempts are kept; "
                                       "older ones are dropped from now on"});
    rig.simulator->ClearRuntimeCaptures();
    EXPECT_TRUE(rig.simulator->RuntimeCaptures().empty());
    EXPECT_EQ(rig.simulator->GetRuntimeReport().find("attempt"), std::string::npos);
    rig.simulator->HandleLaunched(shot);
    EXPECT_EQ(rig.simulator->RuntimeCaptures().front().Attempt, 1) << "a cleared list numbers from 1 again";
}

}  // namespace
