// The first level booted in-process at the player's first turn.
//
// A volley of the player's archers with one shipped bomb arrow among them, through the volley
// controller the battle scene binds.
// The tutorial spread sends the bomb at the middle target, beside which a small stone wall of box
// pieces stands. The blast breaks the wall's pieces in reach, the nearest three as bodies, the
// next twenty on arcs and the rest shrinking away (the shipped bricks settings); it wakes the
// archers within eight radii for one frame; the game slows and is back to full speed within a
// second of real time.
//
// The player's castle, broken by blasts, is the same castle in the battle that follows a restart
// from the lose screen, and it stands whole there: every piece back in its place on its layer,
// every neighbour link of every structure as it was stored, drawn through its combined mesh again
// and breakable once it has settled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/level/level.h"
#include "battle/scene/castle.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/units/archer.h"
#include "battle/units/destruction/combined_mesh_proxy.h"
#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/destruction_clusterization.h"
#include "battle/units/destruction/destruction_material.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/barrage_controller.h"
#include "battle/units/projectiles/barrage_target.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/projectile_path.h"
#include "engine/app/play_script.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/routines/coroutine_host.h"
#include "persistence/game_configs/balance_config.h"
#include "tests/app/booted_game.h"
#include "tests/app/replay_support.h"

namespace {

using AppTestSupport::BootedGame;

constexpr int kTargetLayers = 1 << 6;
constexpr int kGroundLayers = 1 << 8;
// The bomb's structure blast: radius 10, damage 1000 against the stone's resistance of 500, so
// pieces whose centres lie nearer than 5 break; archers within 80 are woken.
constexpr float kBreakDistance = 5.0f;
constexpr float kWakeDistance = 80.0f;

// Looses the shipped bomb arrow from beside the player's archers, before them (as a hero does),
// and notes where it struck.
class BombShooter final : public Bowfolk::IBarrageShooter {
public:
    BombShooter(BootedGame& game, Engine::Vector3 at) : game_(game) {
        object_ = game.world().CreateGameObject("BombShooter");
        object_->transform().SetPosition(at);
    }
    int32_t ShootOrder() const override { return -5; }
    Engine::Vector2 DelayRange() const override { return {0.0f, 0.0f}; }
    int32_t FreezeMoves() const override { return 0; }
    void SetFreezeMoves(int32_t) override {}
    Engine::Transform& Transform() const override { return object_->transform(); }
    Bowfolk::Projectile* PrepareProjectile() override { return nullptr; }
    Bowfolk::Projectile* Shoot() override {
        auto& templates = game_.world().GetOrCreateSystem<Bowfolk::ProjectileTemplates>();
        Bowfolk::Projectile* bomb =
            templates.Create(templates.Template("Projectiles/BombArrow"), game_.battleScene(), nullptr,
                             object_->transform().position(), Engine::Quaternion::identity());
        // The blasts subscribed first: they have gone off by now, at the bomb's place.
        if (bomb)
            hit_ = bomb->OnHit().Subscribe([this, bomb](const Bowfolk::ProjectileHitInfo&) {
                if (!struck) struck = bomb->transform().position();
            });
        return bomb;
    }
    void SetAim(float, float, bool) override {}

    std::optional<Engine::Vector3> struck;

private:
    BootedGame& game_;
    Engine::GameObject* object_;
    Engine::Connection hit_;
};

// A free-standing stone wall of 1 × 0.5 × 1 pieces on the default layer (the bomb's), `columns`
// wide and `rows` high, centred on `centre`, its graph prepared as the content command prepares it.
Bowfolk::DestructionBody* StoneWall(Engine::World& world, Engine::Vector3 centre, int columns, int rows) {
    Engine::GameObject* root = world.CreateGameObject("TestWall");
    root->transform().SetPosition(centre - Engine::Vector3(0.5f * (columns - 1), 0.25f * (rows - 1), 0.0f));
    root->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* body = root->AddComponent<Bowfolk::DestructionBody>();
    body->SetMaterial(Bowfolk::DestructionMaterial::Load(world, "Destruction/Stone"));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            Engine::GameObject* piece = world.CreateGameObject(
                "Piece" + std::to_string(column) + "_" + std::to_string(row), &root->transform());
            piece->transform().SetLocalPosition({static_cast<float>(column), 0.5f * row, 0.0f});
            piece->AddComponent<Engine::BoxCollider>()->SetSize({1.0f, 0.5f, 1.0f});
        }
    body->CreatePieces();
    Bowfolk::DestructionClusterization::BuildGraph(*body);
    return body;
}

// The archers of both sides with the distance from `point` to their capsule's surface.
struct ArcherAt {
    Engine::Ref<Engine::Rigidbody> body;
    float distance;
};

std::vector<ArcherAt> Archers(BootedGame& game, const Engine::Vector3& point) {
    std::vector<ArcherAt> found;
    std::vector<Bowfolk::Unit*> units = game.player()->GetUnits();
    for (Bowfolk::Unit* u : game.enemy()->GetUnits()) units.push_back(u);
    for (Bowfolk::Unit* u : units) {
        auto* archer = dynamic_cast<Bowfolk::Archer*>(u);
        Engine::Rigidbody* body = archer ? archer->gameObject().GetComponent<Engine::Rigidbody>() : nullptr;
        if (!body || !archer->capsule()) continue;
        const Engine::ColliderBounds box = archer->capsule()->bounds();
        const float radius = std::min(box.extents.x, box.extents.z);
        const float half = std::max(0.0f, box.extents.y - radius);
        const Engine::Vector3 c = box.center;
        const float y = std::clamp(point.y, c.y - half, c.y + half);
        found.push_back({body, (point - Engine::Vector3(c.x, y, c.z)).magnitude() - radius});
    }
    return found;
}

TEST(DestructionEndToEnd, ABombInAVolleyBreaksAWallAsTheBricksSettingsSayWakesTheArchersAndSlowsTheGame) {
    BootedGame game(AppTestSupport::BootOptions{.seed = 1, .draws = false, .prefs = {}});
    ASSERT_TRUE(game.RunUntilPlayersFirstTurn()) << game.Summary();
    Engine::DiContainer* scene = game.battleScene();
    ASSERT_NE(scene, nullptr);
    auto controller = scene->TryResolve<Bowfolk::BarrageController>();
    ASSERT_NE(controller, nullptr);
    auto balance = game.project().TryResolve<Thornvale::Bowfolk::BalanceConfig>();
    ASSERT_NE(balance, nullptr);

    std::vector<Bowfolk::IBarrageShooter*> shooters;
    Engine::Vector3 hands, bodies;
    int archers = 0;
    for (Bowfolk::Unit* unit : game.player()->GetUnits())
        if (auto* archer = dynamic_cast<Bowfolk::Archer*>(unit)) {
            shooters.push_back(archer);
            Engine::Transform* hand = archer->currentHand();
            hands = hands + (hand ? hand->position() : archer->transform().position());
            ++archers;
        }
    ASSERT_GE(archers, 1);
    const std::vector<Bowfolk::Unit*> enemies = game.enemy()->GetUnits();
    ASSERT_FALSE(enemies.empty());
    for (Bowfolk::Unit* enemy : enemies) bodies = bodies + enemy->capsule()->bounds().center;
    const Engine::Vector3 from = hands / static_cast<float>(archers);
    BombShooter bomb(game, from);
    shooters.push_back(&bomb);
    const Bowfolk::ProjectilePath aim(from, bodies / static_cast<float>(enemies.size()), 45.0f);
    auto barrage = std::make_shared<Bowfolk::Barrage>(
        game.world(), shooters, aim, balance->PlayerProjectileSpeed, 0.3f, kTargetLayers, kGroundLayers, 0,
        game.level()->CurrentTemplate().PlayerBarrageRange());
    barrage->TutorialBombSpread = true;
    barrage->TutorialBombCount = 1;
    barrage->InitializeTargets();
    const auto bombTargets = barrage->tutorialBombTargets();
    ASSERT_EQ(bombTargets.size(), 1u);
    ASSERT_NE(bombTargets.front()->transform.Get(), nullptr);

    // The wall stands 3 behind the bomb's target, out of the arrows' way, facing the blast.
    auto* target = bombTargets.front()->transform.Get()->gameObject().GetComponent<Bowfolk::Unit>();
    ASSERT_NE(target, nullptr);
    const Engine::Vector3 wallCentre = target->capsule()->bounds().center + Engine::Vector3(0, 0, 3.0f);
    Bowfolk::DestructionBody* wall = StoneWall(game.world(), wallCentre, 12, 12);
    const Engine::Ref<Bowfolk::DestructionBody> standing(wall);
    std::vector<Engine::Ref<Bowfolk::DestructionPiece>> pieces = wall->Graph().Pieces();
    std::vector<Engine::Vector3> built;
    for (const auto& piece : pieces) built.push_back(piece.Get()->transform().position());
    game.Frame();  // the wall starts
    int breakRequests = 0;
    Engine::Connection counting = wall->OnBreakPiece().Subscribe([&breakRequests] { ++breakRequests; });
    const size_t errorsBefore = game.log().Count(Engine::LogLevel::Error);

    std::vector<std::pair<Engine::Ref<Engine::Rigidbody>, bool>> gravityBefore;
    for (const ArcherAt& a : Archers(game, {})) gravityBefore.push_back({a.body, a.body.Get()->useGravity()});

    auto* host = game.world().CreateGameObject("VolleyHost")->AddComponent<Engine::CoroutineHost>();
    Engine::Coroutine volley = host->StartCoroutine(controller->ShootCoroutine(barrage, 0));
    ASSERT_TRUE(game.RunUntil([&] { return bomb.struck.has_value(); }, 12 * 60)) << "the bomb strikes";
    const Engine::Vector3 blast = *bomb.struck;

    // Woken for one frame: gravity off now within 80, back on after the next frame; others untouched.
    const std::vector<ArcherAt> around = Archers(game, blast);
    int woken = 0;
    for (const ArcherAt& a : around) {
        if (std::abs(a.distance - kWakeDistance) < 0.5f) continue;
        bool before = true;
        for (const auto& [body, gravity] : gravityBefore)
            if (body.Get() == a.body.Get()) before = gravity;
        EXPECT_EQ(a.body.Get()->useGravity(), a.distance > kWakeDistance ? before : false) << a.distance;
        woken += a.distance > kWakeDistance ? 0 : 1;
    }
    EXPECT_GE(woken, 1);
    EXPECT_NEAR(game.world().time().timeScale(), 0.02f, 0.005f);  // eased a little since the blast

    // The slow motion eases back over one second of real time: 60 frames of 1/60 s.
    int frames = 0;
    do {
        game.Frame();
        if (frames == 0) {
            for (const ArcherAt& a : around) {
                if (Engine::Rigidbody* body = a.body.Get(); body && a.distance < kWakeDistance - 0.5f) {
                    EXPECT_TRUE(body->useGravity()) << a.distance;
                }
            }
        }
        ++frames;
    } while (game.world().time().timeScale() < 1.0f && frames < 120);
    EXPECT_FLOAT_EQ(game.world().time().timeScale(), 1.0f);
    EXPECT_LE(frames, 62);
    game.RunFor(0.4);  // the shrinking pieces are gone by now (0.3 s)

    // The pieces nearer than 5 broke, nearest first: three bodies, twenty arcs, the rest hidden.
    std::vector<std::pair<float, size_t>> inReach;
    for (size_t i = 0; i < built.size(); ++i) {
        const float d = (built[i] - blast).magnitude();
        if (std::abs(d - kBreakDistance) < 0.05f) continue;  // too near the line to call
        if (d < kBreakDistance) inReach.push_back({d, i});
    }
    std::sort(inReach.begin(), inReach.end());
    ASSERT_GE(inReach.size(), 24u) << "the wall stands within the blast";
    EXPECT_GE(breakRequests, static_cast<int>(inReach.size()));
    int physical = 0, fake = 0, hidden = 0;
    for (size_t k = 0; k < inReach.size(); ++k) {
        SCOPED_TRACE(k);
        const Bowfolk::DestructionPiece* piece = pieces[inReach[k].second].Get();
        ASSERT_NE(piece, nullptr);
        ASSERT_TRUE(piece->broken());
        const bool active = piece->gameObject().activeSelf();
        const bool body = piece->rigidBody() != nullptr;
        if (k < 3) {
            EXPECT_TRUE(body && active) << "the nearest fly as bodies";
        }
        physical += body && active ? 1 : 0;
        fake += !body && active ? 1 : 0;
        hidden += !active ? 1 : 0;
    }
    EXPECT_EQ(physical, 3);
    EXPECT_EQ(fake, 20);
    EXPECT_EQ(hidden, static_cast<int>(inReach.size()) - 23);
    for (size_t i = 0; i < built.size(); ++i) {
        if ((built[i] - blast).magnitude() > kBreakDistance + 0.05f && pieces[i].Get()) {
            EXPECT_FALSE(pieces[i].Get()->broken()) << "out of reach: " << i;
        }
    }
    // What was out of reach regrouped into clusters 0.2 s after the blast.
    EXPECT_TRUE(game.log().ContainsFragment(Engine::LogLevel::Info, "DestructionBody.Clusterize - Start"));
    ASSERT_NE(standing.Get(), nullptr);
    EXPECT_GE(standing.Get()->clusterizations(), 1);
    EXPECT_EQ(game.log().Count(Engine::LogLevel::Error), errorsBefore) << game.Summary();
}

// One breakable structure of the player's castle as it stands before the battle breaks it.
struct StandingStructure {
    Engine::Ref<Bowfolk::DestructionBody> body;
    std::string name;
    // Per graph slot: the piece's object name, then its neighbours' names in slot order.
    std::vector<std::vector<std::string>> links;
    struct Pose {
        Engine::Ref<Bowfolk::DestructionPiece> piece;
        Engine::Transform* parent;
        Engine::Vector3 local;
        int layer;
        bool anchor;
    };
    std::vector<Pose> poses;
};

std::vector<std::vector<std::string>> Links(const Bowfolk::DestructionGraph& graph) {
    std::vector<std::vector<std::string>> links;
    for (int slot = 0; slot < graph.NodeCount(); ++slot) {
        const Bowfolk::DestructionPiece* piece = graph.PieceAt(slot);
        std::vector<std::string> row = {piece ? piece->gameObject().name() : "<gone>"};
        for (int n : graph.Neighbours(slot)) {
            const Bowfolk::DestructionPiece* other = graph.PieceAt(n);
            row.push_back(other ? other->gameObject().name() : "<gone>");
        }
        links.push_back(std::move(row));
    }
    return links;
}

std::vector<StandingStructure> Standing(Bowfolk::Castle& castle) {
    std::vector<StandingStructure> standing;
    for (Bowfolk::DestructionBody* body :
         castle.gameObject().GetComponentsInChildren<Bowfolk::DestructionBody>(true)) {
        StandingStructure s{body, body->gameObject().name(), Links(body->Graph()), {}};
        for (const auto& ref : body->Graph().Pieces())
            if (Bowfolk::DestructionPiece* piece = ref.Get())
                s.poses.push_back({ref, piece->transform().parent(), piece->transform().localPosition(),
                                   piece->gameObject().layer(), piece->isKinematic()});
        standing.push_back(std::move(s));
    }
    return standing;
}

TEST(DestructionEndToEnd, AfterARestartFromTheLoseScreenThePlayersCastleStandsWholeWithEveryLinkBack) {
    BootedGame game(AppTestSupport::BootOptions{.seed = 1, .draws = false, .prefs = {}});
    ASSERT_TRUE(game.RunUntilPlayersFirstTurn()) << game.Summary();
    Bowfolk::Castle* castle = game.player()->PlayerCastle();
    ASSERT_NE(castle, nullptr);
    const Engine::Ref<Bowfolk::Castle> held(castle);
    const std::vector<StandingStructure> before = Standing(*castle);
    ASSERT_GE(before.size(), 2u);
    std::vector<Bowfolk::DestructionBody*> active;
    for (const StandingStructure& s : before) {
        ASSERT_EQ(s.body.Get()->Graph().FreeSlots().size(), 0u) << s.name;
        if (s.body.Get()->gameObject().activeInHierarchy()) active.push_back(s.body.Get());
    }
    ASSERT_FALSE(active.empty());
    ASSERT_TRUE(game.RunUntil(
        [&] { return std::all_of(active.begin(), active.end(), [](auto* b) { return b->canBreak(); }); },
        600))
        << "the castle settles";
    const size_t errorsBefore = game.log().Count(Engine::LogLevel::Error);

    // Round the piece nearest the middle of each standing structure the pieces break as a blast
    // would break them; what is left regroups.
    for (Bowfolk::DestructionBody* body : active) {
        Engine::Vector3 centre;
        int pieces = 0;
        for (const auto& ref : body->Graph().Pieces())
            if (const Bowfolk::DestructionPiece* piece = ref.Get()) {
                centre = centre + piece->transform().position();
                ++pieces;
            }
        centre = centre / static_cast<float>(pieces);
        const Bowfolk::DestructionPiece* middle = nullptr;
        for (const auto& ref : body->Graph().Pieces())
            if (const Bowfolk::DestructionPiece* piece = ref.Get(); piece && !piece->isKinematic())
                if (!middle || (piece->transform().position() - centre).magnitude() <
                                   (middle->transform().position() - centre).magnitude())
                    middle = piece;
        ASSERT_NE(middle, nullptr) << body->gameObject().name();
        const Engine::Vector3 at = middle->transform().position();
        for (int slot = 0; slot < body->Graph().NodeCount(); ++slot) {
            const Bowfolk::DestructionPiece* piece = body->Graph().PieceAt(slot);
            if (piece && (piece->transform().position() - at).magnitude() < 1.6f) body->BreakPiece(slot);
        }
        body->TryClusterization();
    }
    game.RunFor(1.5);
    int broken = 0;
    for (const StandingStructure& s : before) {
        const Bowfolk::DestructionBody* body = s.body.Get();
        if (!body) continue;
        if (Links(body->Graph()) != s.links) ++broken;
    }
    ASSERT_GE(broken, 1) << "the blasts broke the castle";

    // Every archer falls; the lose screen's own button restarts the level.
    for (Bowfolk::Unit* unit : game.player()->GetUnits()) {
        Bowfolk::DamageInfo hit;
        hit.damage = 1.0e6f;
        unit->Damage(hit);
    }
    std::string error;
    std::optional<Engine::PlayScript> restart = Engine::PlayScript::Parse(
        R"([{"step": "wait", "object": "ScreenCanvas/Screens/UILoseScreen", "active": true},
            {"step": "tap", "path": "ScreenCanvas/Screens/UILoseScreen/RestartButton"}])",
        "restart", error);
    ASSERT_TRUE(restart.has_value()) << error;
    Bowfolk::Level* lost = game.level();
    std::string tapped;
    ASSERT_TRUE(AppTestSupport::Play(game, std::move(*restart), tapped)) << tapped;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            Bowfolk::Level* l = game.level();
            return l && l != lost && l->TurnTeam() == 0;
        },
        3600))
        << game.Summary();

    // The same castle, whole again.
    ASSERT_EQ(game.player()->PlayerCastle(), held.Get()) << "the castle is kept across the restart";
    for (const StandingStructure& s : before) {
        SCOPED_TRACE(s.name);
        Bowfolk::DestructionBody* body = s.body.Get();
        ASSERT_NE(body, nullptr) << "no structure was lost";
        Bowfolk::DestructionGraph& graph = body->Graph();
        EXPECT_EQ(Links(graph), s.links) << "every neighbour link as stored";
        EXPECT_EQ(graph.Count(), graph.NodeCount());
        EXPECT_TRUE(graph.FreeSlots().empty());
        Bowfolk::DestructionGraph::Buffer buffer{};
        EXPECT_EQ(graph.FindIslandsCount(buffer), 1);
        EXPECT_TRUE(body->clusters().empty());
        EXPECT_TRUE(body->brokenPieces().empty());
        for (const StandingStructure::Pose& pose : s.poses) {
            const Bowfolk::DestructionPiece* piece = pose.piece.Get();
            ASSERT_NE(piece, nullptr);
            SCOPED_TRACE(piece->gameObject().name());
            EXPECT_FALSE(piece->broken());
            EXPECT_TRUE(piece->gameObject().activeSelf());
            EXPECT_EQ(piece->rigidBody(), nullptr) << "no loose body left";
            EXPECT_EQ(piece->transform().parent(), pose.parent);
            EXPECT_LT((piece->transform().localPosition() - pose.local).magnitude(), 1e-5f);
            EXPECT_EQ(piece->gameObject().layer(), pose.layer);
            EXPECT_EQ(piece->isKinematic(), pose.anchor);
        }
    }
    for (Bowfolk::CombinedMeshProxy* proxy :
         held.Get()->gameObject().GetComponentsInChildren<Bowfolk::CombinedMeshProxy>(true))
        EXPECT_FALSE(proxy->swapped()) << proxy->gameObject().name() << " is drawn whole";

    // The archers stand on it again, and once settled it breaks in the new battle as before.
    EXPECT_FALSE(game.player()->GetUnits().empty());
    for (Bowfolk::Unit* unit : game.player()->GetUnits()) EXPECT_FALSE(unit->IsDead());
    std::vector<Bowfolk::DestructionBody*> again;
    for (const StandingStructure& s : before)
        if (s.body.Get()->gameObject().activeInHierarchy()) again.push_back(s.body.Get());
    EXPECT_EQ(again.size(), active.size());
    EXPECT_TRUE(game.RunUntil(
        [&] { return std::all_of(again.begin(), again.end(), [](auto* b) { return b->canBreak(); }); }, 600));
    EXPECT_EQ(game.log().Count(Engine::LogLevel::Error), errorsBefore) << game.Summary();
}

}  // namespace
