#include "battle/sides/shoot_trajectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/projectiles/trajectory.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/signal_bus.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "framework/game/battle_signals.h"
#include "persistence/game_configs/balance_config.h"
#include "screens/contracts/shoot_tutorial_settings.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace {

using Bowfolk::ProjectilePath;
using Bowfolk::ShootTrajectory;
using Bowfolk::Trajectory;
using Engine::Vector2;

constexpr float kW = 1080.0f, kH = 1920.0f;
// The screen's centre, inside the press band: the drag reference is (540, 960).
const Vector2 kCentre(kW / 2.0f, kH / 2.0f);

// The aim on a 1080 x 1920 screen with its five lines, a signal bus that records DragEnd, and
// the tuning a test gives it (the aim's defaults unless set).
struct AimField {
    explicit AimField(const std::string& tuning = "{}") {
        Engine::Log::SetConsoleEnabled(false);
        world.GetOrCreateSystem<Engine::Input>().SetScreenSize(static_cast<int>(kW), static_cast<int>(kH));
        Engine::GameObject* root = world.CreateGameObject("Aim");
        aim = root->AddComponent<ShootTrajectory>();
        const Engine::Json fields = Engine::Json::parse(tuning);
        Engine::JsonReader reader(fields);
        aim->Visit(reader);
        std::vector<Trajectory*> lines;
        for (const char* name : {"AimLine", "GhostLine", "TutorialLine", "TutorialGhostLine", "CorrectLine"})
            lines.push_back(world.CreateGameObject(name, &root->transform())->AddComponent<Trajectory>());
        aim->SetLines(lines[0], lines[1], lines[2], lines[3], lines[4]);
        bus->DeclareSignal<Bowfolk::Signals::DragEnd>();
        dragEnds = bus->Subscribe<Bowfolk::Signals::DragEnd>([this](const Bowfolk::Signals::DragEnd& s) {
            ends.push_back({s.AimDirection(), s.InCenterBounds()});
        });
        shots = aim->EndAim.Subscribe([this](const Bowfolk::ShotData& shot) { fired.push_back(shot); });
        aim->Use(bus, balance, tutorial);
        aim->SetupController();
    }
    ~AimField() { Engine::Log::SetConsoleEnabled(true); }

    // Press at `press`, then move to each point in turn, one frame apart.
    void Drag(Vector2 press, const std::vector<Vector2>& moves) {
        aim->OnBeginDrag(press);
        for (const Vector2& at : moves) {
            aim->OnDrag(at);
            world.Step(1);
        }
    }

    Engine::World world;
    ShootTrajectory* aim = nullptr;
    std::shared_ptr<Engine::SignalBus> bus = std::make_shared<Engine::SignalBus>();
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance =
        std::make_shared<Thornvale::Bowfolk::BalanceConfig>();
    std::shared_ptr<Bowfolk::ShootTutorialSettings> tutorial =
        std::make_shared<Bowfolk::ShootTutorialSettings>();
    std::vector<std::pair<int, bool>> ends;
    std::vector<Bowfolk::ShotData> fired;
    Engine::Connection dragEnds;
    Engine::Connection shots;
};

struct DragCase {
    const char* name;
    const char* tuning;
    Vector2 press;
    Vector2 to;
    float shownAngle;
    int direction;
    // The released angle and power; a negative power: nothing fires.
    float firedAngle;
    float firedPower;
};

class AimDrag : public testing::TestWithParam<DragCase> {};

// One drag from a press to a point, what the line shows and what the release fires.
TEST_P(AimDrag, ShowsAndFiresTheAngleAndPowerOfTheDrag) {
    const DragCase& c = GetParam();
    AimField field(c.tuning);
    field.Drag(c.press, {c.to});
    EXPECT_TRUE(std::isfinite(field.aim->Power));
    EXPECT_NEAR(field.aim->Angle, c.shownAngle, 0.01f);
    EXPECT_EQ(field.aim->aimingDirection(), c.direction);
    const std::optional<ProjectilePath> path = field.aim->OnEndDrag(c.to);
    if (c.firedPower < 0.0f) {
        EXPECT_FALSE(path.has_value());
        EXPECT_TRUE(field.fired.empty());
        EXPECT_TRUE(field.ends.empty());
        return;
    }
    ASSERT_TRUE(path.has_value());
    EXPECT_NEAR(path->Angle(), c.firedAngle, 0.01f);
    EXPECT_NEAR(path->Speed(), c.firedPower, 0.01f);
    EXPECT_EQ(path->StartPoint(), field.aim->ShootPosition());
    ASSERT_EQ(field.fired.size(), 1u);
    EXPECT_NEAR(field.fired[0].Angle, c.firedAngle, 0.01f);
    ASSERT_EQ(field.ends.size(), 1u);
    EXPECT_EQ(field.ends[0].first, c.direction);
}

// 540 px (half the width) is the full-power drag; 54 px is the decision threshold.
INSTANTIATE_TEST_SUITE_P(
    Table, AimDrag,
    testing::Values(
        // Below a tenth of full power the direction is undecided and a drag down pulls back: up.
        DragCase{"ShortPullDownAimsUp", "{}", kCentre, {540, 910}, 75.0f, 0, 60.0f, 20.0f},
        DragCase{"RightAndUpAimsUp", "{}", kCentre, {840, 1260}, 45.0f, 1, 45.0f, 20.0f},
        DragCase{"LeftAndDownPullsBack", "{}", kCentre, {240, 660}, 45.0f, -1, 45.0f, 20.0f},
        DragCase{"RightAndDownAimsBelowTheViewAndFiresAtTheLowestAngle",
                 "{}",
                 kCentre,
                 {840, 660},
                 -10.0f,
                 1,
                 0.1f,
                 20.0f},
        DragCase{"NoMoveAimsAtZeroWithoutNaN", "{}", kCentre, kCentre, 0.0f, 0, 0.1f, 20.0f},
        DragCase{"PowerFollowsTheLength",
                 R"({"minPower": 0, "maxPower": 40})",
                 kCentre,
                 {810, 960},
                 0.0f,
                 1,
                 0.1f,
                 20.0f},
        DragCase{"PowerStopsAtTheMaximum",
                 R"({"minPower": 0, "maxPower": 40})",
                 kCentre,
                 {1080, 1500},
                 45.0f,
                 1,
                 45.0f,
                 40.0f},
        DragCase{"AWeakReleaseFiresNothing",
                 R"({"minPower": 0, "maxPower": 40})",
                 kCentre,
                 {560, 960},
                 0.0f,
                 0,
                 0.0f,
                 -1.0f}),
    [](const testing::TestParamInfo<DragCase>& p) { return p.param.name; });

TEST(ShootTrajectory, APressIsClampedIntoTheBandAndOnlyAStrictlyInnerPressIsInCenterBounds) {
    struct Case {
        float y;
        float startY;
        bool inCenter;
    };
    for (const Case& c :
         {Case{1900, kH - kH / 3.5f, false}, Case{10, kH / 4.5f, false}, Case{960, 960, true}}) {
        SCOPED_TRACE(c.y);
        AimField field;
        field.Drag({100, c.y}, {{840, c.y + 300}});
        EXPECT_EQ(field.aim->startMousePos(), Vector2(540, c.startY)) << "x is always the screen's centre";
        ASSERT_TRUE(field.aim->OnEndDrag({840, c.y + 300}).has_value());
        ASSERT_EQ(field.ends.size(), 1u);
        EXPECT_EQ(field.ends[0].second, c.inCenter);
    }
}

TEST(ShootTrajectory, TheShotGetsTheExtraPowerButTheShotDataKeepsTheDragsPower) {
    AimField field;
    field.balance->SetShootExtraPower(10.0f);
    field.Drag(kCentre, {{840, 1260}});
    const std::optional<ProjectilePath> path = field.aim->OnEndDrag({840, 1260});
    ASSERT_TRUE(path.has_value());
    EXPECT_FLOAT_EQ(path->Speed(), 20.0f + 20.0f * 10.0f / 100.0f);
    ASSERT_EQ(field.fired.size(), 1u);
    EXPECT_FLOAT_EQ(field.fired[0].Power, 20.0f);
    EXPECT_FALSE(field.fired[0].Snapped);
    // The ghost line keeps the fired path; a second release without a press fires nothing.
    ASSERT_TRUE(field.aim->currentGhostTrajectory()->Path().has_value());
    EXPECT_FLOAT_EQ(field.aim->currentGhostTrajectory()->Path()->Speed(), 22.0f);
    EXPECT_FALSE(field.aim->OnEndDrag({840, 1260}).has_value());
    EXPECT_EQ(field.fired.size(), 1u);
}

TEST(ShootTrajectory, CrossingTheCentreFlipsTheDirectionAndEasesTheShownAngleOverASecond) {
    AimField field;
    std::vector<float> shown;
    auto updates = field.aim->UpdateAim.Subscribe([&](float angle, float) { shown.push_back(angle); });
    field.Drag(kCentre, {{840, 1260}});
    ASSERT_NEAR(field.aim->Angle, 45.0f, 0.01f);
    // Over to the left and up: a pull-back upward aims down, clamped to the lowest shown angle.
    field.aim->OnDrag({240, 1260});
    EXPECT_EQ(field.aim->aimingDirection(), -1);
    EXPECT_TRUE(field.aim->IsChangingOrientation());
    EXPECT_NEAR(field.aim->Angle, -10.0f, 0.01f);
    EXPECT_NEAR(shown.back(), 45.0f, 0.01f) << "the line starts the easing from the angle before the flip";
    field.world.Step(5);
    EXPECT_LT(field.aim->currentChangeOrientationAngle(), 45.0f);
    EXPECT_GT(field.aim->currentChangeOrientationAngle(), -10.0f);
    // A release during the easing fires the eased angle, kept inside the shot's limits.
    const float eased = field.aim->currentChangeOrientationAngle();
    const std::optional<ProjectilePath> path = field.aim->OnEndDrag({240, 1260});
    ASSERT_TRUE(path.has_value());
    EXPECT_NEAR(path->Angle(), std::clamp(eased, 0.1f, 60.0f), 0.01f);

    // Pressed again, the easing runs out within its second.
    field.Drag(kCentre, {{840, 1260}, {240, 1260}});
    field.world.Step(65);
    EXPECT_FALSE(field.aim->IsChangingOrientation());
    EXPECT_NEAR(field.aim->currentChangeOrientationAngle(), -10.0f, 0.01f);
}

TEST(ShootTrajectory, TheAimSnapsOntoTheTutorialsPathAndAReleaseFarFromItFiresNothing) {
    AimField field(R"({"minPower": 0, "maxPower": 40})");
    field.aim->UpdateUnitsMiddlePoint({0, 0, 0});
    field.aim->ShowCorrectTrajectoryToPoint({30, 0, 0}, false);
    ASSERT_TRUE(field.aim->correctPath().has_value());
    const float speed = field.aim->correctPath()->Speed();
    const float length = speed / 40.0f * 540.0f;
    // Near the correct path (45 degrees, within 10 of its speed): the aim snaps within a few frames.
    const float near = length + 2.0f / 40.0f * 540.0f;
    const Vector2 to(540 + near * 0.7071f, 960 + near * 0.7071f);
    field.Drag(kCentre, {to});
    field.world.Step(60);
    EXPECT_TRUE(field.aim->Snapped());
    EXPECT_EQ(field.aim->correctTrajectory()->color(), Engine::Color(0, 1, 0, 1));
    std::optional<ProjectilePath> path = field.aim->OnEndDrag(to);
    ASSERT_TRUE(path.has_value());
    EXPECT_NEAR(path->Speed(), speed, 1e-3f);
    EXPECT_NEAR(path->Angle(), 45.0f, 1e-3f);
    ASSERT_EQ(field.fired.size(), 1u);
    EXPECT_TRUE(field.fired[0].Snapped);

    // Far off (25 degrees, beyond the 15 of the snap range): no snap, the correct line turns red and
    // the release is refused.
    const Vector2 far(540 + length * 0.9063f, 960 + length * 0.4226f);
    field.Drag(kCentre, {far});
    field.world.Step(60);
    EXPECT_FALSE(field.aim->Snapped());
    EXPECT_EQ(field.aim->correctTrajectory()->color(), Engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(field.aim->OnEndDrag(far).has_value());
    EXPECT_EQ(field.fired.size(), 1u);
    EXPECT_FALSE(field.aim->touch()) << "a refused release ends the press";
}

// The player's shot must reach every enemy castle of the first land: the scene's tuning (the
// strongest 45 degree shot from the lowest shoot point) against the farthest place the level can
// stand an enemy castle, from the nearest the player's castle can stand.
TEST(ShootTrajectory, EveryEnemyCastleOfTheFirstLandIsInReachOfTheScenesTuning) {
    // The level places the player's castle between these x (the battle's own range).
    constexpr float kPlayerCastleMinX = -50.0f;
    // The enemy's castle moves to its far end over this many levels.
    constexpr float kLevelsToFarthestCastle = 20.0f;
    std::ifstream sceneFile(TestSupport::DataSource() / "Scenes/Main.json");
    const nlohmann::json scene = nlohmann::json::parse(sceneFile);
    std::optional<nlohmann::json> tuning;
    for (const auto& object : scene["objects"])
        if (object["name"] == "Battlefield")
            for (const auto& child : object["children"])
                if (child["name"] == "Aim") tuning = child["components"][0]["fields"];
    ASSERT_TRUE(tuning.has_value()) << "the scene has an aim object";
    const float maxPower = (*tuning)["maxPower"].get<float>();
    EXPECT_EQ((*tuning)["minPower"].get<float>(), 20.0f);
    EXPECT_EQ(maxPower, 40.0f);

    std::ifstream levelsFile(TestSupport::DataSource() / "Configs/LevelsConfig1.json");
    const nlohmann::json levels = nlohmann::json::parse(levelsFile);
    float farthest = 0.0f;
    int id = 0;
    for (const auto& level : levels["LevelTemplates"]) {
        const float start = level["enemyCastleStartX"].get<float>();
        const float end = level["enemyCastleEndX"].get<float>();
        const float f = std::min(static_cast<float>(id++) / kLevelsToFarthestCastle, 1.0f);
        farthest = std::max(farthest, start + (end - start) * f + level["enemyCastleRandX"].get<float>());
    }
    ASSERT_GT(id, 0);
    const float distance = farthest - kPlayerCastleMinX;

    auto carry = [](float power) {
        const ProjectilePath path(45.0f, power, {0, ShootTrajectory::kShootHeight, 0}, 0.0f);
        float t = 0.0f;
        while (path.Evaluate(t).y > 0.0f && t < 100.0f) t += 0.01f;
        return path.Evaluate(t).x;
    };
    EXPECT_GE(carry(maxPower), distance) << "farthest enemy castle " << distance << " away";
    EXPECT_LT(carry(20.0f), distance) << "the default power would fall short";
}

}  // namespace
