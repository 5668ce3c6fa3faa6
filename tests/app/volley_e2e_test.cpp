// The first level booted in-process and drawn offscreen, at the player's first turn: one real volley
// of the player's archers at the enemy castle's archers, through the volley controller the battle
// scene binds. The arrows loose staggered, strike and kill, ride the ragdolls of the dead, the
// volley ends by its hits, and every arrow goes back to the pool; a picture is taken mid-flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/level/level.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/units/archer.h"
#include "battle/units/projectiles/arrow.h"
#include "battle/units/projectiles/barrage.h"
#include "battle/units/projectiles/barrage_controller.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "battle/units/ragdoll_contoller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/io/file_system.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/pixel_image.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/coroutine_host.h"
#include "engine/routines/worker_pool.h"
#include "engine/window/gl_backend.h"
#include "persistence/game_configs/balance_config.h"
#include "tests/app/booted_game.h"
#include "tests/app/product_run.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using AppTestSupport::BootedGame;
using Bowfolk::Arrow;
using Bowfolk::Barrage;

// The player's volleys: Units are the targets, Ground stops the aim path, shoot orders 0.3 s apart.
constexpr int kTargetLayers = 1 << 6;
constexpr int kGroundLayers = 1 << 8;
constexpr float kShootOrderDelay = 0.3f;
constexpr float kAimAngle = 45.0f;
constexpr double kFrame = 1.0 / 60.0;

// The height of the ground straight under `point`; far below the world when there is none.
float GroundUnder(Engine::World& world, const Engine::Vector3& point) {
    Engine::RaycastHit hit;
    auto& physics = world.GetOrCreateSystem<Engine::PhysicsWorld>();
    if (!physics.Raycast({point.x, point.y + 50.0f, point.z}, Engine::Vector3::down(), hit,
                         Engine::PhysicsWorld::Infinity, kGroundLayers))
        return -1e6f;
    return hit.point.y;
}

Engine::Vector3 Mean(const std::vector<Engine::Vector3>& points) {
    Engine::Vector3 sum;
    for (const Engine::Vector3& p : points) sum = sum + p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

// An arrow stuck in a ragdoll bone: where it sits in the bone's frame, how far the bone has moved
// since, and how far the arrow has ever been from that place.
struct Ride {
    Engine::Ref<Engine::Transform> bone;
    Engine::Vector3 offset;
    Engine::Vector3 boneStart;
    float boneMoved = 0.0f;
    float worstDrift = 0.0f;
};

Engine::Vector3 InBoneFrame(const Engine::Transform& bone, const Engine::Vector3& point) {
    return Engine::Quaternion::Inverse(bone.rotation()) * (point - bone.position());
}

void Track(std::map<const Arrow*, Ride>& rides, const std::vector<Bowfolk::Projectile*>& loosed) {
    for (Bowfolk::Projectile* p : loosed) {
        auto* arrow = dynamic_cast<Arrow*>(p);
        Engine::Transform* bone = arrow ? arrow->attachedTransform() : nullptr;
        if (!bone || !arrow->attachedToRagdoll() || !arrow->gameObject().activeInHierarchy()) continue;
        const Engine::Vector3 at = arrow->transform().position();
        auto it = rides.find(arrow);
        if (it == rides.end() || it->second.bone.Get() != bone) {
            rides[arrow] = Ride{bone, InBoneFrame(*bone, at), bone->position()};
            continue;
        }
        Ride& ride = it->second;
        ride.boneMoved = std::max(ride.boneMoved, (bone->position() - ride.boneStart).magnitude());
        ride.worstDrift = std::max(ride.worstDrift, (InBoneFrame(*bone, at) - ride.offset).magnitude());
    }
}

bool IsSky(const Engine::Color32& c, const Engine::Color32& sky) {
    return std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) <= 24;
}

// Of the screen points (pixels from the bottom left) drawn over open sky (the ring `ring` pixels
// around them is sky), how many have a pixel unlike the sky within `radius` pixels.
int PointsDrawnOverSky(const Engine::PixelImage& picture, const Engine::Color32& sky,
                       const std::vector<Engine::Vector3>& screenPoints, int radius, int ring, int& overSky) {
    int drawn = 0;
    overSky = 0;
    for (const Engine::Vector3& s : screenPoints) {
        const int cx = static_cast<int>(std::lround(s.x));
        const int cy = picture.height() - static_cast<int>(std::lround(s.y));
        if (s.z <= 0.0f || cx < ring || cy < ring || cx + ring >= picture.width() ||
            cy + ring >= picture.height())
            continue;
        int ringSky = 0, ringPixels = 0;
        for (int d = -ring; d <= ring; ++d)
            for (const auto& [x, y] : {std::pair{cx + d, cy - ring}, std::pair{cx + d, cy + ring},
                                       std::pair{cx - ring, cy + d}, std::pair{cx + ring, cy + d}}) {
                ++ringPixels;
                ringSky += IsSky(picture.GetPixel(x, y), sky) ? 1 : 0;
            }
        if (10 * ringSky < 9 * ringPixels) continue;
        ++overSky;
        bool found = false;
        for (int y = cy - radius; y <= cy + radius && !found; ++y)
            for (int x = cx - radius; x <= cx + radius && !found; ++x)
                found = !IsSky(picture.GetPixel(x, y), sky);
        if (found) ++drawn;
    }
    return drawn;
}

bool Uniform(const Engine::PixelImage& picture) {
    const Engine::Color32 first = picture.GetPixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Engine::Color32 c = picture.GetPixel(x, y);
            if (c.r != first.r || c.g != first.g || c.b != first.b) return false;
        }
    return true;
}

TEST(VolleyEndToEnd, ThePlayersVolleyKillsEnemyArchersWhoseArrowsRideTheirRagdollsAndAllGoBackToThePool) {
    BootedGame game(AppTestSupport::BootOptions{.seed = 1, .draws = true, .prefs = {}});
    ASSERT_TRUE(game.RunUntilPlayersFirstTurn()) << game.Summary();
    Engine::DiContainer* scene = game.battleScene();
    ASSERT_NE(scene, nullptr);
    auto controller = scene->TryResolve<Bowfolk::BarrageController>();
    ASSERT_NE(controller, nullptr);
    auto pool = game.project().TryResolve<Bowfolk::ProjectilePool>();
    ASSERT_NE(pool, nullptr);
    auto balance = game.project().TryResolve<Thornvale::Bowfolk::BalanceConfig>();
    ASSERT_NE(balance, nullptr);

    // The aim path runs from the middle of the player's archers' hands to the middle of the enemy's archers.
    std::vector<Bowfolk::IBarrageShooter*> shooters;
    std::vector<Engine::Vector3> bows;
    Bowfolk::Projectile* arrowTemplate = nullptr;
    for (Bowfolk::Unit* unit : game.player()->GetUnits())
        if (auto* archer = dynamic_cast<Bowfolk::Archer*>(unit)) {
            shooters.push_back(archer);
            Engine::Transform* hand = archer->currentHand();
            bows.push_back(hand ? hand->position() : archer->transform().position());
            arrowTemplate = archer->ArrowTemplate();
        }
    ASSERT_GE(shooters.size(), 2u);
    ASSERT_NE(arrowTemplate, nullptr);
    const std::vector<Bowfolk::Unit*> enemies = game.enemy()->GetUnits();
    ASSERT_FALSE(enemies.empty());
    std::vector<Engine::Vector3> bodies;
    for (Bowfolk::Unit* enemy : enemies)
        if (Engine::CapsuleCollider* capsule = enemy->capsule()) bodies.push_back(capsule->bounds().center);
    ASSERT_EQ(bodies.size(), enemies.size());
    const Bowfolk::ProjectilePath aim(Mean(bows), Mean(bodies), kAimAngle);

    const size_t issuedBefore = pool->activeCount();
    const size_t idleBefore = pool->idleCount(arrowTemplate);
    const size_t knownBefore = pool->knownCount();

    auto barrage = std::make_shared<Barrage>(game.world(), shooters, aim, balance->PlayerProjectileSpeed,
                                             kShootOrderDelay, kTargetLayers, kGroundLayers, 0,
                                             game.level()->CurrentTemplate().PlayerBarrageRange());
    barrage->InitializeTargets();
    ASSERT_EQ(barrage->BarrageTargets().size(), enemies.size()) << "every enemy archer is along the path";

    struct Shot {
        float t;
        Bowfolk::Projectile* projectile;
    };
    std::vector<Shot> shots;
    int hits = 0, ended = 0;
    Engine::Connection shot = controller->OnProjectileShot().Subscribe([&](Bowfolk::Projectile* p) {
        shots.push_back({barrage->T(), p});
    });
    Engine::Connection hit =
        controller->OnProjectileHitted().Subscribe([&](Bowfolk::Projectile*) { ++hits; });
    Engine::Connection end = controller->OnEndBarrage().Subscribe([&](Barrage&) { ++ended; });
    auto* host = game.world().CreateGameObject("VolleyHost")->AddComponent<Engine::CoroutineHost>();
    Engine::Coroutine volley = host->StartCoroutine(controller->ShootCoroutine(barrage, 0));

    std::map<const Arrow*, Ride> rides;
    std::optional<Engine::PixelImage> picture;
    std::vector<Engine::Vector3> flying;  // where the arrows in the air draw, in screen pixels
    Engine::Color32 sky;
    const std::filesystem::path picturePath = game.dataDir() / "volley_mid_flight.png";
    const uint64_t syncsBefore = Engine::FileSystem::SyncsOnThisThread();
    const bool done = game.RunUntil(
        [&] {
            Track(rides, barrage->spawnedProjectiles());
            // Mid-flight: every arrow loosed, halfway to the first hit, most of them in the air.
            if (!picture && game.backend() && barrage->allProjectilesLeft() &&
                barrage->T() >= 0.5f * barrage->HitTargetMinimalTime() &&
                2 * barrage->projectilesInFlight() >= shooters.size()) {
                picture = game.backend()->ReadFrame();
                if (const Engine::Camera* camera = Engine::Camera::main(game.world())) {
                    sky = Engine::Color32(camera->backgroundColor());
                    for (Bowfolk::Projectile* p : barrage->spawnedProjectiles())
                        if (barrage->PathOf(p))
                            flying.push_back(camera->WorldToScreenPoint(p->transform().position()));
                }
            }
            return !volley.IsRunning();
        },
        12 * 60);
    ASSERT_TRUE(done) << "the volley routine ends";
    // The dead keep falling for a while after the routine ends; the arrows ride along.
    for (int i = 0; i < 60; ++i) {
        game.Frame();
        Track(rides, barrage->spawnedProjectiles());
    }

    // Staggered: each archer loosed in the first tick past its own delay, and not all together.
    ASSERT_EQ(shots.size(), shooters.size());
    const std::vector<float>& delays = barrage->delays();
    ASSERT_EQ(delays.size(), shooters.size());
    std::vector<float> sortedDelays = delays, times;
    for (const Shot& s : shots) times.push_back(s.t);
    std::sort(sortedDelays.begin(), sortedDelays.end());
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_GT(times[i], sortedDelays[i]) << i;
        EXPECT_LE(times[i] - sortedDelays[i], kFrame + 1e-4) << i;
        EXPECT_GE(sortedDelays[i], 0.0f);
        EXPECT_LE(sortedDelays[i], 0.4f) << "archers draw their delay from 0 to 0.4 s";
    }
    EXPECT_GE(std::set<float>(times.begin(), times.end()).size(), 3u);
    EXPECT_GT(times.back() - times.front(), 0.1f);

    // The volley ended by its hits: every arrow reported one, no time-out, no failure.
    EXPECT_TRUE(barrage->Ended());
    EXPECT_EQ(hits, static_cast<int>(shooters.size()));
    EXPECT_EQ(ended, 1);
    EXPECT_LT(barrage->T(), Barrage::kTimeOut);
    EXPECT_FALSE(game.log().ContainsFragment(Engine::LogLevel::Warning, "Time out"));
    EXPECT_FALSE(game.log().ContainsFragment(Engine::LogLevel::Error, "Barrage Failed"));
    EXPECT_TRUE(barrage->unitsHitted());

    // They killed, and each kill is in the trace with its gold.
    size_t dead = 0;
    for (Bowfolk::Unit* enemy : enemies) dead += enemy->IsDead() ? 1 : 0;
    EXPECT_GE(dead, 1u);
    const std::vector<nlohmann::json> kills = AppTestSupport::Lines(game.Trace(), "UnitKilled");
    EXPECT_EQ(kills.size(), dead);
    for (const nlohmann::json& kill : kills) EXPECT_EQ(kill["moneyReward"], 5);
    // The frames of the kills never waited for the disk themselves: each frame's commit of the
    // gold went to the writer, and it is on the disk once the writer is done.
    EXPECT_EQ(Engine::FileSystem::SyncsOnThisThread(), syncsBefore);
    game.world().GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
    EXPECT_GE(
        AppTestSupport::PrefInt(AppTestSupport::ReadJson(game.dataDir() / "prefs.json"), "G_PlayerMoney"),
        static_cast<int>(5 * dead));

    // Arrows stuck in the dead ride their falling ragdolls, keeping their place on the bone.
    int riding = 0;
    for (const auto& [arrow, ride] : rides) {
        EXPECT_LT(ride.worstDrift, 0.01f) << "an arrow slid off its bone by " << ride.worstDrift;
        if (ride.boneMoved > 0.3f) ++riding;
    }
    EXPECT_GE(riding, 1) << rides.size() << " arrows stuck in ragdolls";

    // The dead lie on what they fell onto once the volley switched its targets' limbs back: none
    // sinks through the ground.
    game.RunFor(2.0);
    for (Bowfolk::Unit* enemy : enemies) {
        if (!enemy->IsDead()) continue;
        for (Engine::Rigidbody* limb :
             enemy->gameObject().GetComponent<Bowfolk::RagdollContoller>()->rigidbodies()) {
            SCOPED_TRACE(limb->gameObject().name());
            EXPECT_TRUE(limb->gameObject().GetComponent<Engine::Collider>()->enabled());
            EXPECT_GT(limb->position().y, GroundUnder(game.world(), limb->position()) - 0.3f);
            EXPECT_LT(limb->velocity().magnitude(), 0.5f);
        }
    }

    // Back to the pool: every loosed arrow that still exists is idle under the pool again. The
    // archers loose the arrows they held since their turn began, and a volley that kills the last
    // enemy wins the level, whose end returns every arrow at once: so the counts are bounds.
    const std::vector<Bowfolk::Projectile*> loosed = barrage->spawnedProjectiles();
    const size_t knownDuring = pool->knownCount();
    EXPECT_LE(pool->activeCount(), issuedBefore + loosed.size());
    barrage->DestroySpawnedProjectiles();
    game.Frame();
    EXPECT_LE(pool->activeCount(), issuedBefore);
    EXPECT_EQ(pool->knownCount(), knownDuring);
    EXPECT_GE(pool->idleCount(arrowTemplate), idleBefore + (knownDuring - knownBefore));
    EXPECT_GE(pool->idleCount(arrowTemplate), loosed.size());
    EXPECT_EQ(pool->idleCount(arrowTemplate) + pool->activeCount(), pool->knownCount());
    for (Bowfolk::Projectile* p : loosed) {
        EXPECT_FALSE(p->gameObject().activeSelf());
        EXPECT_EQ(p->transform().parent(), pool->PoolParent());
    }
    EXPECT_TRUE(barrage->spawnedProjectiles().empty());
    EXPECT_EQ(game.log().Lines(Engine::LogLevel::Error), std::vector<std::string>{});

    // The picture mid-flight: written as PNG, not one colour, arrows drawn where they fly.
    if (!game.backend()) GTEST_SKIP() << "No OpenGL 3.3 context can be made here; no picture taken";
    ASSERT_TRUE(picture.has_value()) << "most arrows were in the air together at some frame";
    ASSERT_TRUE(picture->WritePng(picturePath));
    const std::string png = Engine::Testing::ReadFile(picturePath);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const std::optional<Engine::PixelImage> read = Engine::PixelImage::ReadFile(picturePath);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width(), picture->width());
    EXPECT_FALSE(Uniform(*read));
    int overSky = 0;
    const int drawn = PointsDrawnOverSky(*read, sky, flying, 3, 8, overSky);
    EXPECT_GE(overSky, 1) << "the camera follows the arrows up into the sky";
    EXPECT_GE(2 * drawn, overSky) << drawn << " of " << overSky << " arrows against the sky are drawn";
    // Kept for a look when asked (BOWFOLK_TEST_PICTURES names a folder).
    if (const char* keep = std::getenv("BOWFOLK_TEST_PICTURES")) {
        std::error_code ignored;
        std::filesystem::create_directories(keep, ignored);
        std::filesystem::copy_file(picturePath, std::filesystem::path(keep) / picturePath.filename(),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
}

}  // namespace
