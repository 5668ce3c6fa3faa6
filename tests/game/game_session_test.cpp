// A whole session of the game: drawn offscreen, the first level's start camera pass frames the
// enemy's castle, then the player's, and both stand on the ground in the picture; headless, the
// first level is played to a win and to a loss, and the enemy's turn replays exactly.
#include "game/game_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "battle/level/level.h"
#include "battle/level/level_service.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/ai_shoot_service.h"
#include "battle/sides/player_controller.h"
#include "battle/units/damage_info.h"
#include "battle/units/unit.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/pixel_image.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/window/gl_backend.h"
#include "framework/commands/provider.h"
#include "framework/game/battle_signals.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/results/ui_lose_screen.h"
#include "screens/results/ui_win_screen.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/io/temp_directory.h"

namespace {

// A screen rectangle in picture pixels, rows from the top.
struct ScreenBox {
    // The right and bottom edges are exclusive, as the loops in DrawnShare read them; the default
    // is an empty box.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Each side is floored at zero before multiplying; otherwise a box inverted both ways, say -2
    // by -3, would count as 6 pixels.
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

// Projects the eight corners of a world box and returns the rectangle around them, cut to the
// picture. Screen points have y growing upwards and picture rows grow downwards, so top and bottom
// swap: in a picture 100 high, a bottom of 20.4 and a top of 60.2 give rows 39 to 80.
ScreenBox ProjectBox(const Engine::Camera& camera, const Engine::Vector3& min, const Engine::Vector3& max,
                     const Engine::PixelImage& picture) {
    // The limits start reversed and far out, so the first corner replaces them.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    // The three low bits of i pick max or min for x, y and z: i = 5, binary 101, gives max.x,
    // min.y, max.z.
    for (int i = 0; i < 8; ++i) {
        const Engine::Vector3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                                     (i & 4) ? max.z : min.z);
        const Engine::Vector3 p = camera.WorldToScreenPoint(corner);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    const int h = picture.height();
    ScreenBox box;
    // Floor on the low edge and ceil on the high one widen the box to whole pixels. Clamping makes
    // a box entirely off the picture collapse to zero width or height, which area() reports as 0.
    box.x0 = std::clamp(static_cast<int>(std::floor(left)), 0, picture.width());
    box.x1 = std::clamp(static_cast<int>(std::ceil(right)), 0, picture.width());
    box.y0 = std::clamp(h - static_cast<int>(std::ceil(top)), 0, h);
    box.y1 = std::clamp(h - static_cast<int>(std::floor(bottom)), 0, h);
    return box;
}

// The share of the box's pixels that are not the sky.
float DrawnShare(const Engine::PixelImage& picture, const ScreenBox& box, const Engine::Color& sky) {
    // Avoids dividing by zero; an off-screen box then fails the callers' lower limits instead of
    // passing by accident.
    if (box.area() == 0) return 0.0f;
    const Engine::Color32 background(sky);
    int drawn = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Engine::Color32 c = picture.GetPixel(x, y);
            // The three channel differences are summed, and the limit itself still counts as sky:
            // a pixel off by 4 in each channel gives 12 and is not drawn, one off by 5, 4 and 4
            // is.
            if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) >
                12)
                ++drawn;
        }
    return static_cast<float>(drawn) / static_cast<float>(box.area());
}

TEST(GameSessionPicture, TheFirstLevelsStartPassShowsEachCastleOnTheGround) {
    Engine::Testing::TempDirectory data;
    Bowfolk::GameSessionOptions options;
    options.runtime.dataDirOverride = data.path().string();
    options.runtime.assetsDir = TestSupport::DataSource();
    options.runtime.logToFile = false;
    options.runtime.seed = 1;
    Engine::Log::SetConsoleEnabled(false);
    std::unique_ptr<Bowfolk::GameSession> session = Bowfolk::GameSession::Start(std::move(options));
    ASSERT_NE(session, nullptr);
    Engine::World& world = session->world();
    Engine::WindowOptions window;
    // No window is shown; the picture is read back from the backend instead.
    window.visible = false;
    std::unique_ptr<Engine::GlBackend> backend = Engine::GlBackend::Create(world, window);
    // A machine without a usable graphics context skips the test rather than failing it. The
    // console is switched back on first, because GTEST_SKIP returns from the test at once.
    if (!backend) {
        Engine::Log::SetConsoleEnabled(true);
        GTEST_SKIP() << "No OpenGL 3.3 context can be created here (SDL2 offscreen driver and EGL)";
    }
    // Looked up anew on each call and null until the project container, the provider and its
    // instance all exist, so waiting predicates have to test the result before using it.
    auto level = [&]() -> Bowfolk::Level* {
        Engine::DiContainer* project = session->project();
        auto provider = project ? project->TryResolve<Thornvale::Core::IProvider<Bowfolk::Level>>() : nullptr;
        return provider ? provider->instance() : nullptr;
    };
    auto frame = [&] {
        backend->PumpEvents();
        world.Frame();
    };
    // Gives up after 1200 frames. The predicate is evaluated once more for the result, so it must
    // not have side effects, and success on the very last frame still counts.
    auto runUntil = [&](auto done) {
        for (int i = 0; i < 1200 && !done(); ++i) frame();
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return level() && level()->readyToStart(); })) << session->Summary();
    // The shot times below are offsets from this moment, not from the start of the session, so a
    // slow load does not shift them.
    const double started = level()->LevelStartTime();
    auto* player = world.FindObjectOfType<Bowfolk::PlayerController>();
    auto* ai = world.FindObjectOfType<Bowfolk::AIController>();
    ASSERT_TRUE(player && ai && player->Castle() && ai->HasEnemyCastle());

    struct Shot {
        const char* what;
        double at;  // seconds after play started: the camera has settled on the castle
        Engine::Bounds castle;
    };
    // Time only moves forward in the loop, so the entries must stay in ascending order: a later
    // entry with an earlier time would be photographed at once, with the camera already elsewhere.
    // Both bounds are measured here, before the pass is followed.
    const Shot shots[] = {
        {"enemy", 2.3, ai->GetCastleViewBounds()},
        {"player", Bowfolk::Level::kFirstTurnDelay + 0.3, player->CastleBounds()},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.what);
        ASSERT_TRUE(runUntil([&] { return world.time().timeAsDouble() >= started + shot.at; }));
        const Engine::PixelImage picture = backend->ReadFrame();
        const Engine::Camera* camera = Engine::Camera::main(world);
        ASSERT_NE(camera, nullptr);
        ASSERT_FALSE(picture.empty());
        const Engine::Color sky = camera->backgroundColor();
        const ScreenBox castle = ProjectBox(*camera, shot.castle.min(), shot.castle.max(), picture);
        // Tells a castle out of view from one in view but not drawn, which the share alone would
        // report alike, as 0.
        EXPECT_GT(castle.area(), 100) << "the castle is in view";
        // A low limit, since the rectangle around a castle also takes in sky beside and above it;
        // the ground strip below should be nearly solid and is held to 0.9.
        EXPECT_GT(DrawnShare(picture, castle, sky), 0.3f);
        // The ground the castle stands on, a strip just below its foot.
        const Engine::Vector3 foot = shot.castle.min();
        // The strip runs from 2 to 0.5 units below the lowest point of the bounds: for a foot at y
        // = 3 it spans 1 to 2.5. The half-unit gap keeps it off the castle's own base.
        const ScreenBox ground =
            ProjectBox(*camera, {foot.x, foot.y - 2.0f, foot.z},
                       {shot.castle.max().x, foot.y - 0.5f, shot.castle.max().z}, picture);
        EXPECT_GT(ground.area(), 0);
        EXPECT_GT(DrawnShare(picture, ground, sky), 0.9f);
    }
    // The backend was created on the session's world, so it is released before the session shuts
    // down.
    backend.reset();
    session->Shutdown();
    Engine::Log::SetConsoleEnabled(true);
}

}  // namespace

// ---- the first level played to its end, headless and seeded, through the sides' own API (the
// aiming input plays the same battle in the replays).

namespace {

// One seeded headless battle for the length of a test. The constructor starts the session and the
// destructor shuts it down, so a test that leaves early through a fatal assertion still cleans up.
// A failed start shows as a null session, which the tests check before calling anything else here.
class Battle {
public:
    // Declared before the session so that it is destroyed after it, as the session's data lives
    // there.
    Engine::Testing::TempDirectory data;
    std::unique_ptr<Bowfolk::GameSession> session;

    explicit Battle(uint64_t seed) {
        Bowfolk::GameSessionOptions options;
        options.runtime.headless = true;
        options.runtime.dataDirOverride = data.path().string();
        options.runtime.assetsDir = TestSupport::DataSource();
        options.runtime.logToFile = false;
        options.runtime.seed = seed;
        // Stays off for the life of the object; the destructor turns it on again.
        Engine::Log::SetConsoleEnabled(false);
        session = Bowfolk::GameSession::Start(std::move(options));
    }
    ~Battle() {
        if (session) session->Shutdown();
        Engine::Log::SetConsoleEnabled(true);
    }
    Engine::World& world() { return session->world(); }
    // Gives null both when there is no project container and when the type is not bound, so
    // callers need one check.
    template <typename T>
    std::shared_ptr<T> Project() {
        Engine::DiContainer* project = session->project();
        return project ? project->TryResolve<T>() : nullptr;
    }
    // Asked of the provider each time, because a reload brings another Level; a pointer kept
    // across one is good only for comparing.
    Bowfolk::Level* level() {
        auto provider = Project<Thornvale::Core::IProvider<Bowfolk::Level>>();
        return provider ? provider->instance() : nullptr;
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
        return world().RunUntil(done, frames);
    }
    // Frames until the player's turn of a ready level `id` has begun.
    bool PlayersTurnOf(int id) {
        // The id matters after a battle has ended, when the previous level may still be the one
        // provided. Team 0 is the player and team 1 the enemy.
        return RunUntil([&] {
            Bowfolk::Level* l = level();
            return l && l->LevelId() == id && l->readyToStart() && l->TurnTeam() == 0;
        });
    }
    Bowfolk::PlayerController* player() { return world().FindObjectOfType<Bowfolk::PlayerController>(); }
    Bowfolk::AIController* ai() { return world().FindObjectOfType<Bowfolk::AIController>(); }
    // Goes through the units' own Damage, with far more than they can bear, so the deaths have the
    // same consequences as in play: the count falls and the level is decided.
    static void Kill(const std::vector<Bowfolk::Unit*>& units) {
        for (Bowfolk::Unit* unit : units) {
            Bowfolk::DamageInfo hit;
            hit.damage = 1e6f;
            unit->Damage(hit);
        }
    }
};

TEST(GameSessionBattle, TheFirstLevelIsWonWhenTheEnemyFallsAndPaysTheWinThenLoadsLevelTwo) {
    Battle b(1);
    ASSERT_NE(b.session, nullptr);
    ASSERT_TRUE(b.PlayersTurnOf(0)) << b.session->Summary();
    Bowfolk::AIController* ai = b.ai();
    ASSERT_NE(ai, nullptr);
    // A copy of the list, so it stays whole while the killed units drop out of the controller's
    // count.
    const std::vector<Bowfolk::Unit*> enemies = ai->GetUnits();
    ASSERT_GE(enemies.size(), 3u) << "the tutorial castle's archers";
    EXPECT_EQ(ai->TotalUnitCount(), static_cast<int>(enemies.size()));
    EXPECT_GT(ai->MaxHealth(), 0.0f);
    Battle::Kill(enemies);
    EXPECT_EQ(ai->CurrentUnitCount(), 0);
    // No frame is stepped between the last hit and this check: the level is decided within the
    // Damage call. The win screen, by contrast, takes frames to appear.
    EXPECT_EQ(b.level()->state(), Bowfolk::Signals::LevelState::Win);
    ASSERT_TRUE(b.RunUntil([&] { return b.world().FindObjectOfType<Bowfolk::UIWinScreen>() != nullptr; }));

    auto levels = b.Project<Bowfolk::LevelService>();
    auto balance = b.Project<Thornvale::Bowfolk::Save::BalanceSave>();
    ASSERT_TRUE(levels && balance);
    // Level ids start at 0, so winning the first level makes 1 the current one.
    EXPECT_EQ(levels->CurrentLevel(), 1);
    EXPECT_EQ(levels->LevelsPlayed(), 1);
    EXPECT_EQ(balance->WinsUntilDifficultyUps(), 2) << "raised at the fresh save's set-up, one win since";
    Engine::Prefs& prefs = b.session->runtime().prefs();
    // Read from the stored preferences and not from the wallet, which shows that the winnings are
    // already saved when the screen appears.
    EXPECT_EQ(prefs.GetInt("G_PlayerGems"), 25) << "the authored 20 and the 5 won";
    // With three archers this is 200 + 15 = 215.
    EXPECT_EQ(prefs.GetInt("G_PlayerMoney"), 200 + 5 * static_cast<int>(enemies.size()))
        << "5 gold a kill on the first land";
    EXPECT_GT(levels->SavedGameTime(), 3.0f);

    // The win panel counts up what the battle paid; the roulette's decline loads level 2 with a
    // fresh battle.
    Bowfolk::UIWinScreen* screen = b.world().FindObjectOfType<Bowfolk::UIWinScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->showRoulette()) << "the battle paid gold and gems";
    Engine::Transform* decline = screen->transform().Find("Panel/DoubleRewardGroup/RWRoulette/DeclineButton");
    ASSERT_NE(decline, nullptr);
    // The button cannot be used as soon as the screen opens, so the test waits for it before
    // pressing.
    ASSERT_TRUE(b.RunUntil(
        [&] { return decline->gameObject().GetComponent<Engine::Button>()->IsInteractable(); }, 600));
    // A missing row gives an empty string, so the comparison fails readably instead of following a
    // null pointer.
    const auto countText = [&](const char* row) {
        Engine::Transform* text = screen->transform().Find(std::string("Panel/Rewards/") + row);
        return text ? text->gameObject().GetComponent<Engine::Text>()->text() : std::string();
    };
    EXPECT_EQ(countText("Coins/CoinsCount"), "+" + std::to_string(5 * enemies.size()));
    EXPECT_EQ(countText("Gems/GemsCount"), "+5");
    EXPECT_FALSE(screen->transform().Find("Panel/Rewards/SlingshotTickets")->gameObject().activeSelf())
        << "no row for the zero tickets of a slingshot mode that is off";
    decline->gameObject().GetComponent<Engine::Button>()->Press();
    // While the scenes change, the level can be null or still the old one, hence the null check
    // and the id.
    ASSERT_TRUE(b.RunUntil([&] {
        Bowfolk::Level* l = b.level();
        return l && l->LevelId() == 1 && l->readyToStart();
    }));
    // The controller is looked up again, since the one held in ai belonged to the finished battle.
    EXPECT_EQ(b.ai()->CurrentCastleId(), "Castle_Meadow_02");
}

TEST(GameSessionBattle, ALostFirstLevelShowsTheLoseScreenWhoseRestartPlaysItAgain) {
    Battle b(1);
    ASSERT_NE(b.session, nullptr);
    ASSERT_TRUE(b.PlayersTurnOf(0)) << b.session->Summary();
    // Kept to tell the restarted level from this one, as both have id 0.
    Bowfolk::Level* first = b.level();
    b.player()->Lose();
    EXPECT_EQ(first->state(), Bowfolk::Signals::LevelState::Lose);
    ASSERT_TRUE(b.RunUntil([&] { return b.world().FindObjectOfType<Bowfolk::UILoseScreen>() != nullptr; }));
    auto levels = b.Project<Bowfolk::LevelService>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->CurrentLevel(), 0);
    // The comma after 20 is part of the search, so an amount such as 200 gems would not match.
    EXPECT_NE(b.session->WalletSummary().find("Gold 200, Gem 20,"), std::string::npos)
        << "a loss pays nothing: " << b.session->WalletSummary();
    Engine::Transform* restart =
        b.world().FindObjectOfType<Bowfolk::UILoseScreen>()->transform().Find("RestartButton");
    ASSERT_NE(restart, nullptr);
    restart->gameObject().GetComponent<Engine::Button>()->Press();
    ASSERT_TRUE(b.RunUntil([&] {
        Bowfolk::Level* l = b.level();
        // The id alone would be satisfied at once by the lost level. The old pointer is only
        // compared here, not followed, so it does not matter whether that level still exists.
        return l && l != first && l->LevelId() == 0 && l->readyToStart();
    }));
}

// The enemy's turn: its volley aims one full spread from the player's units, flies, and hands the
// turn back; the same seed plays it the same to the frame and the bit.
struct EnemyTurn {
    int64_t endFrame = 0;
    float targetX = 0.0f;
    std::vector<Engine::Vector3> positions;
};

// Plays one battle up to the end of the enemy's first volley and records what the replay is
// compared by. It returns a value, so gtest's fatal assertions cannot be used here; problems are
// added as failures and the turn comes back without positions.
EnemyTurn PlayTheEnemysFirstTurn(uint64_t seed) {
    EnemyTurn turn;
    Battle b(seed);
    if (!b.session || !b.PlayersTurnOf(0)) {
        ADD_FAILURE() << "no first turn";
        return turn;
    }
    int enemyShots = 0;
    // Subscribed before the turn is handed over, so a shot fired early in the enemy's turn is
    // counted.
    Engine::Connection shot =
        b.session->project()->signalBus().Subscribe<Bowfolk::Signals::EnemyShot>([&] { ++enemyShots; });
    b.player()->EndTurn();
    // The turn passes inside EndTurn, with no frame stepped. Without this check the wait below
    // could end at once, on a turn that had not changed hands.
    EXPECT_EQ(b.level()->TurnTeam(), 1);
    EXPECT_TRUE(b.RunUntil([&] { return b.level()->TurnTeam() == 0; }));
    EXPECT_EQ(enemyShots, 1);
    Bowfolk::SideControllers::AIServices::AIShootService* shooter = b.ai()->shootService();
    EXPECT_NE(shooter, nullptr);
    if (!shooter) return turn;
    EXPECT_EQ(shooter->shotsCount(), 1);
    // Taken as soon as the wait stops and before another frame runs, so two runs are sampled at
    // the same point.
    turn.endFrame = b.world().time().frameCount();
    turn.targetX = shooter->lastTarget().x;
    // The player's units come first, then the enemy's; the replay is compared index by index, so
    // the order has to be the same in both runs.
    for (Bowfolk::Unit* unit : b.player()->GetUnits()) turn.positions.push_back(unit->transform().position());
    for (Bowfolk::Unit* unit : b.ai()->GetUnits()) turn.positions.push_back(unit->transform().position());
    return turn;
}

TEST(GameSessionBattle, TheEnemysTurnShootsOnceAndTheSameSeedReplaysItExactly) {
    const EnemyTurn first = PlayTheEnemysFirstTurn(1);
    const EnemyTurn again = PlayTheEnemysFirstTurn(1);
    // Two runs that both failed early would be equal in being empty, so the comparison needs this
    // guard.
    ASSERT_FALSE(first.positions.empty());
    EXPECT_EQ(first.endFrame, again.endFrame);
    EXPECT_EQ(first.targetX, again.targetX);
    // Fatal on a mismatch, because the loop indexes both lists by the first one's size.
    ASSERT_EQ(first.positions.size(), again.positions.size());
    for (size_t i = 0; i < first.positions.size(); ++i) {
        // Plain equality on floats is meant here: EXPECT_FLOAT_EQ would accept a small difference,
        // while a replay has to match exactly.
        EXPECT_EQ(first.positions[i].x, again.positions[i].x) << i;
        EXPECT_EQ(first.positions[i].y, again.positions[i].y) << i;
        EXPECT_EQ(first.positions[i].z, again.positions[i].z) << i;
    }
}

}  // namespace
