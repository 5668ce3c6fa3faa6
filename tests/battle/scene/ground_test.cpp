#include "battle/scene/ground.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/scene/camera_controller.h"
#include "battle/scene/ground_segment.h"
#include "battle/scene/level_content.h"
#include "battle/scene/theme.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/object_template.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json.h"
#include "tests/battle/level/level_test_support.h"
#include "tests/battle/scene/ground_view.h"

namespace {

using Bowfolk::CameraController;
using Bowfolk::Ground;
using Bowfolk::GroundSegment;
using Engine::Vector3;

enum class Kind { Flat, Up, Down };

// One laid piece as the strip shows it.
struct Piece {
    Kind kind;
    float left;
    float right;
    float y;
    bool operator==(const Piece&) const = default;
};

struct GroundFixture : testing::Test {
    Engine::World world;
    Bowfolk::Theme* theme = nullptr;

    explicit GroundFixture(const std::filesystem::path& assets = TestSupport::DataSource()) {
        Engine::Log::SetConsoleEnabled(false);
        BattleTestSupport::RegisterTypes(world);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets);
    }
    ~GroundFixture() override { Engine::Log::SetConsoleEnabled(true); }

    Bowfolk::Theme* LoadTheme(const std::string& name) {
        Engine::GameObject* root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name);
        return root ? root->GetComponent<Bowfolk::Theme>() : nullptr;
    }
    Ground* MakeGround() { return world.CreateGameObject("Ground")->AddComponent<Ground>(); }
    Bowfolk::LevelContent* MakeCastle(const std::string& name) {
        return world.CreateGameObject(name)->AddComponent<Bowfolk::LevelContent>();
    }

    static std::vector<Piece> Strip(const Ground& ground) {
        std::vector<Piece> strip;
        for (const Engine::Ref<GroundSegment>& ref : ground.segments()) {
            const GroundSegment* s = ref.Get();
            if (!s) continue;
            const std::string& name = s->gameObject().name();
            const Kind kind = name.find("Up") != std::string::npos     ? Kind::Up
                              : name.find("Down") != std::string::npos ? Kind::Down
                                                                       : Kind::Flat;
            const Vector3 p = s->transform().position();
            const float e = s->Bounds().extents().x;
            strip.push_back({kind, p.x - e, p.x + e, p.y});
        }
        return strip;
    }
};

// The game's own Meadow pieces.
struct MeadowGround : GroundFixture {
    MeadowGround() { theme = LoadTheme("Levels/Themes/Meadow"); }
};

TEST_F(MeadowGround, TheSameSeedLaysTheSameStripAndPicksTheSameCastleSpot) {
    ASSERT_NE(theme, nullptr);
    Ground* first = MakeGround();
    Ground* second = MakeGround();
    first->BuildGround(3, 7, theme, -50, -15);
    // Draws from the shared generator in between must not matter.
    for (int i = 0; i < 5; ++i) world.random().NextUInt();
    second->BuildGround(3, 7, theme, -50, -15);
    const std::vector<Piece> strip = Strip(*first);
    EXPECT_EQ(strip, Strip(*second));
    EXPECT_GT(strip.size(), 30u) << "seed 7 with height 3 lays some steps";

    Bowfolk::LevelContent* castle = MakeCastle("Castle");
    const GroundSegment* spot = first->PlaceContent(castle, -50, -15, 7, 1, 1);
    const Vector3 placed = castle->transform().position();
    ASSERT_NE(spot, nullptr);
    const GroundSegment* again = second->PlaceContent(castle, -50, -15, 7, 1, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->transform().position(), spot->transform().position());
    EXPECT_EQ(castle->transform().position(), placed);

    // Cleared and laid again, the strip comes back piece for piece; the old pieces go.
    Engine::Ref<GroundSegment> old = first->segments().front();
    first->ClearSegments();
    EXPECT_TRUE(first->segments().empty());
    first->BuildGround(3, 7, theme, -50, -15);
    world.Step(1);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(Strip(*first), strip);

    // Another seed gives another strip.
    std::set<std::vector<float>> heights;
    for (int seed : {1, 2, 3, 4, 5}) {
        Ground* other = MakeGround();
        other->BuildGround(3, seed, theme, -50, -15);
        std::vector<float> ys;
        for (const Piece& p : Strip(*other)) ys.push_back(p.y);
        heights.insert(ys);
    }
    EXPECT_GT(heights.size(), 1u);
}

// For each seed and height cap: 30 flat pieces from x = -200, joined end to end and step to
// step, heights within the cap, the castle's piece flat on both sides, and the colliders'
// surface where the pieces say it is.
TEST_F(MeadowGround, EveryStripIsContinuousWithinItsHeightCapAndKeepsTheCastleStretchFlat) {
    ASSERT_NE(theme, nullptr);
    struct Case {
        int seed;
        int maxHeight;
    };
    auto& physics = world.GetOrCreateSystem<Engine::PhysicsWorld>();
    for (const Case c : {Case{0, 0}, Case{5, 1}, Case{7, 3}, Case{42, 8}, Case{1234, 8}}) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", max height " << c.maxHeight);
        Ground* ground = MakeGround();
        ground->BuildGround(c.maxHeight, c.seed, theme, -50, -15);
        const std::vector<Piece> strip = Strip(*ground);
        ASSERT_FALSE(strip.empty());
        EXPECT_FLOAT_EQ(strip.front().left, -200.0f);
        int flats = 0;
        float level = 0.0f;
        for (size_t i = 0; i < strip.size(); ++i) {
            const Piece& p = strip[i];
            if (p.kind == Kind::Flat) ++flats;
            EXPECT_FLOAT_EQ(p.right - p.left, p.kind == Kind::Flat ? 12.0f : 4.0f);
            EXPECT_NEAR(p.y, level, 1e-4f) << "piece " << i;
            if (i > 0) {
                EXPECT_NEAR(p.left, strip[i - 1].right, 1e-3f) << "piece " << i;
            }
            if (p.kind != Kind::Flat) {
                EXPECT_EQ(strip[i - 1].kind, Kind::Flat) << "a step follows a flat piece";
            }
            level += p.kind == Kind::Up ? 1.0f : p.kind == Kind::Down ? -1.0f : 0.0f;
            EXPECT_GE(level, 0.0f);
            EXPECT_LE(level, static_cast<float>(c.maxHeight));

            // The top surface three quarters along the piece, as the ground layer's rays find it.
            const float x = p.left + 0.75f * (p.right - p.left);
            const float rise = p.kind == Kind::Up ? 0.75f : p.kind == Kind::Down ? -0.75f : 0.0f;
            Engine::RaycastHit hit;
            ASSERT_TRUE(
                physics.Raycast({x, 100, 0}, Vector3::down(), hit, Engine::PhysicsWorld::Infinity, 1 << 8));
            EXPECT_NEAR(hit.point.y, p.y + rise, 0.02f) << "piece " << i;
        }
        EXPECT_EQ(flats, 30);
        EXPECT_GE(strip.back().right, 160.0f - 1e-3f);
        if (c.maxHeight == 0) {
            EXPECT_EQ(strip.size(), 30u);
            EXPECT_FLOAT_EQ(strip.back().right, 160.0f);
        }

        Bowfolk::LevelContent* castle = MakeCastle("Castle");
        const GroundSegment* spot = ground->PlaceContent(castle, -50, -15, c.seed, 1, 1);
        ASSERT_NE(spot, nullptr);
        const Vector3 at = castle->transform().position();
        EXPECT_EQ(at, spot->transform().position());
        EXPECT_TRUE(at.x + 6.0f >= -50.0f && at.x - 6.0f <= -15.0f) << at.x;
        size_t index = 0;
        while (ground->segments()[index].Get() != spot) ++index;
        EXPECT_EQ(strip[index - 1].kind, Kind::Flat);
        EXPECT_EQ(strip[index].kind, Kind::Flat);
        EXPECT_EQ(strip[index + 1].kind, Kind::Flat);
        Engine::Destroy(&ground->gameObject());
        world.Step(1);
    }
}

TEST_F(MeadowGround, PlacementNeedsItsNeighboursAndLogsWhenNothingFits) {
    ASSERT_NE(theme, nullptr);
    Ground* ground = MakeGround();
    ground->BuildGround(0, 3, theme, -50, -15);  // 30 flat pieces, piece i over -200 + 12i .. -188 + 12i
    struct Case {
        float startX, endX;
        int left, right;
        std::set<int> pieces;  // empty: nothing fits
    };
    const std::vector<Case> cases = {
        {-200, -195, 0, 0, {0}},
        {-200, -195, 1, 0, {}},  // the first piece has nothing on its left
        {155, 160, 1, 0, {29}},
        {155, 160, 0, 1, {}},  // the last piece has nothing on its right
        {-50, -15, 1, 1, {12, 13, 14, 15}},
        {170, 300, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "[" << c.startX << ", " << c.endX << "] " << c.left << "/" << c.right);
        Bowfolk::LevelContent* castle = MakeCastle("Castle_Meadow_Player");
        castle->transform().SetPosition({1, 2, 3});
        Engine::LogCapture log;
        const GroundSegment* spot = ground->PlaceContent(castle, c.startX, c.endX, 3, c.left, c.right);
        if (c.pieces.empty()) {
            EXPECT_EQ(spot, nullptr);
            EXPECT_EQ(castle->transform().position(), Vector3(1, 2, 3));
            EXPECT_EQ(
                log.Lines(Engine::LogLevel::Error),
                std::vector<std::string>{fmt::format(
                    "[Ground] Cannot place 'Castle_Meadow_Player': no suitable ground segment was found "
                    "inside range [{}, {}].",
                    c.startX, c.endX)});
            continue;
        }
        ASSERT_NE(spot, nullptr);
        int index = 0;
        while (ground->segments()[static_cast<size_t>(index)].Get() != spot) ++index;
        EXPECT_TRUE(c.pieces.count(index)) << "piece " << index;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    }
}

// The asset directory comes first, so the world can read from it.
struct OwnAssets {
    TestSupport::TempAssetDir dir;
};

// Small pieces of our own, so the templates can be broken one at a time.
struct HandMadeGround : OwnAssets, GroundFixture {
    HandMadeGround() : GroundFixture(dir.path()) {}

    static std::string Piece(const std::string& name, float length, bool withSegment = true) {
        const std::string segment =
            R"({ "type": "GroundSegment", "fields": { "canCastleBePlaced": true, "bounds": {
                 "center": { "x": 0, "y": 0, "z": 0 }, "size": { "x": )" +
            std::to_string(length) + R"(, "y": 2, "z": 4 } } } })";
        return R"({ "name": ")" + name + R"(", "components": [ )" + (withSegment ? segment : "") + " ] }";
    }
    void WriteTheme(const std::string& name, const std::string& flat, const std::string& up,
                    const std::string& down) {
        dir.Write(name + ".json", R"({ "name": ")" + name +
                                      R"(", "components": [ { "type": "Theme", "fields": {
                 "groundSegmentsSetting": { "horizontalSegment": ")" +
                                      flat + R"(", "upSegment": ")" + up + R"(", "downSegment": ")" + down +
                                      R"(" } } } ] })");
    }
};

TEST_F(HandMadeGround, ABrokenTemplateIsOneErrorNamingThemeAndTemplateAndLaysNothing) {
    dir.Write("Flat.json", Piece("Flat", 10));
    dir.Write("Step.json", Piece("Step", 2));
    dir.Write("Bare.json", Piece("Bare", 10, false));
    dir.Write("Zero.json", Piece("Zero", 0));
    dir.Write("Backwards.json", Piece("Backwards", -4));
    struct Case {
        std::string flat, up, down;
        std::string bad;
    };
    const std::vector<Case> cases = {
        {"Missing", "Step", "Step", "Missing"},     {"Flat", "", "Step", "up segment ''"},
        {"Flat", "Step", "Bare", "Bare"},           {"Zero", "Step", "Step", "Zero"},
        {"Flat", "Backwards", "Step", "Backwards"}, {"Flat", "Step", "../Outside", "../Outside"},
    };
    int themeNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        const std::string themeName = "Theme" + std::to_string(themeNumber++);
        WriteTheme(themeName, c.flat, c.up, c.down);
        Bowfolk::Theme* broken = LoadTheme(themeName);
        ASSERT_NE(broken, nullptr);
        Ground* ground = MakeGround();
        Engine::LogCapture log;
        ground->BuildGround(2, 1, broken, -50, -15);
        EXPECT_TRUE(ground->segments().empty());
        const std::vector<std::string> errors = log.Lines(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("[Ground]"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("'" + themeName + "'"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.bad), std::string::npos) << errors[0];
    }

    // The same pieces in order lay a strip.
    WriteTheme("Good", "Flat", "Step", "Step");
    Ground* ground = MakeGround();
    ground->SetSegmentsCount(4);
    ground->BuildGround(0, 1, LoadTheme("Good"), -50, -15);
    EXPECT_EQ(ground->segments().size(), 4u);
}

// The battle scene's own camera rig and ground, from the shipped scene, over the shipped land
// pieces: wherever a battle takes the camera - over either side's castle range, low over the
// ground (where its ground clamp holds it) or high over it, at its close zoom or as far back as
// framing both castle ranges at once puts it (the widest box a battle frames: the armies' fight
// frames both armies from castle to castle), in each view a battle shows - the ground fills the
// view from the bottom of the screen up to its far edge: no sky shows beneath it.
struct BattlefieldView : GroundFixture {
    BattlefieldView() {
        std::ifstream in(TestSupport::DataSource() / "Scenes/Main.json");
        const Engine::Json scene = Engine::Json::parse(in);
        for (const Engine::Json& object : scene["objects"]) {
            if (object["name"] == "CameraRig") {
                // Alone, the rig is the root its references start from.
                Engine::Json alone = object;
                for (Engine::Json& component : alone["components"])
                    if (component["type"] == "CameraController")
                        component["fields"]["camera"] = "Main Camera";
                rig = Build<CameraController>(alone);
            }
            if (object["name"] == "Battlefield")
                for (const Engine::Json& child : object["children"])
                    if (child["name"] == "Ground") ground = Build<Ground>(child);
        }
    }

    template <typename T>
    T* Build(const Engine::Json& object) {
        std::string error;
        auto parsed = Engine::ObjectTemplate::Parse(Engine::ComponentRegistry::Of(world), object,
                                                    Engine::ObjectTemplate::Kind::Template, "Main", error);
        EXPECT_NE(parsed, nullptr) << error;
        if (!parsed) return nullptr;
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(*parsed);
        return root ? root->GetComponent<T>() : nullptr;
    }

    CameraController* rig = nullptr;
    Ground* ground = nullptr;
};

TEST_F(BattlefieldView, TheGroundFillsTheBattleCamerasViewWhereverTheBattleTakesIt) {
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(rig->camera(), nullptr);
    // The castle ranges every level uses: the player's, and the widest of the enemy's.
    constexpr float kPlayerStart = -50.0f, kPlayerEnd = -15.0f, kEnemyStart = 75.0f, kEnemyEnd = 130.0f;
    const Engine::Bounds bothSides(Vector3((kPlayerStart + kEnemyEnd) / 2, 10, 0),
                                   Vector3(kEnemyEnd - kPlayerStart, 20, 2));
    enum class View { Gameplay, Menu, Hero, God, Skins };
    enum class Zoom {
        Close,   // the close zoom
        Volley,  // a volley's follow zoom at its farthest: factor 1.2 towards a distance of 100
        Wide,    // both castle ranges framed at once
    };
    struct Shot {
        View view;
        float x;
        float height;  // above ground level 0; the clamp keeps the rig at least 5 above the ground
        Zoom zoom;
    };
    std::vector<Shot> shots;
    for (const float height : {0.0f, 40.0f}) {
        for (const float x : {kPlayerStart, kPlayerEnd, kEnemyStart, kEnemyEnd})
            for (const Zoom zoom : {Zoom::Close, Zoom::Volley})
                shots.push_back({View::Gameplay, x, height, zoom});
        shots.push_back({View::Gameplay, bothSides.center().x, height, Zoom::Wide});
    }
    // The menu's own views look at the player's castle.
    for (const View view : {View::Menu, View::Hero, View::God, View::Skins})
        for (const float x : {kPlayerStart, kPlayerEnd}) shots.push_back({view, x, 10.0f, Zoom::Close});

    for (const char* land : {"Meadow", "Glacier"}) {
        Bowfolk::Theme* landTheme = LoadTheme(std::string("Levels/Themes/") + land);
        ASSERT_NE(landTheme, nullptr) << land;
        for (const int maxHeight : {0, 8}) {
            ground->ClearSegments();
            ground->BuildGround(maxHeight, 12, landTheme, kPlayerStart, kPlayerEnd);
            world.Step(1);
            const std::vector<Engine::Bounds> boxes = BattleTestSupport::GroundBoxes(*ground);
            for (const Shot& shot : shots) {
                SCOPED_TRACE(testing::Message()
                             << land << ", max height " << maxHeight << ", view "
                             << static_cast<int>(shot.view) << ", x " << shot.x << ", height " << shot.height
                             << ", zoom " << static_cast<int>(shot.zoom));
                const Vector3 point(shot.x, shot.height, 0);
                switch (shot.view) {
                    case View::Gameplay:
                        rig->ShowGameplayView();
                        rig->LookAt(point, 0.0f, Engine::Bounds());
                        break;
                    case View::Menu:
                        rig->ShowMenuView(point, Engine::Bounds(), 0.0f);
                        break;
                    case View::Hero:
                        rig->ShowHeroView(point, Engine::Bounds(), 0.0f);
                        break;
                    case View::God:
                        rig->ShowGodView(point, 1.0f, 0.0f, 0.0f);
                        break;
                    case View::Skins:
                        rig->ShowSkinsView(point, 0.0f);
                        break;
                }
                if (shot.view == View::Gameplay) {
                    if (shot.zoom == Zoom::Close) rig->SetCameraZoom(0.0f, 0.0f);
                    if (shot.zoom == Zoom::Volley) rig->SetCameraZoom(1.2f, 100.0f, 0.0f);
                    if (shot.zoom == Zoom::Wide) rig->SetZoomToFit(bothSides, 0.0f);
                }
                world.Step(90);  // the rig turns to the view's rotation over a second
                EXPECT_EQ(BattleTestSupport::SkyPixelsBelowGround(*rig->camera(), boxes, 18, 16), 0)
                    << "zoom " << rig->targetZoom();
            }
        }
    }
}

}  // namespace
