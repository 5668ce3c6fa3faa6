// A whole session of the game drawn offscreen: the first level's start camera pass frames the
// enemy's castle, then the player's, and both stand on the ground in the picture.
#include "game/game_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/level/level.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/pixel_image.h"
#include "engine/window/gl_backend.h"
#include "framework/commands/provider.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/io/temp_directory.h"

namespace {

// A screen rectangle in picture pixels, rows from the top.
struct ScreenBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

ScreenBox ProjectBox(const Engine::Camera& camera, const Engine::Vector3& min, const Engine::Vector3& max,
                     const Engine::PixelImage& picture) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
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
    box.x0 = std::clamp(static_cast<int>(std::floor(left)), 0, picture.width());
    box.x1 = std::clamp(static_cast<int>(std::ceil(right)), 0, picture.width());
    box.y0 = std::clamp(h - static_cast<int>(std::ceil(top)), 0, h);
    box.y1 = std::clamp(h - static_cast<int>(std::floor(bottom)), 0, h);
    return box;
}

// The share of the box's pixels that are not the sky.
float DrawnShare(const Engine::PixelImage& picture, const ScreenBox& box, const Engine::Color& sky) {
    if (box.area() == 0) return 0.0f;
    const Engine::Color32 background(sky);
    int drawn = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const Engine::Color32 c = picture.GetPixel(x, y);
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
    window.visible = false;
    std::unique_ptr<Engine::GlBackend> backend = Engine::GlBackend::Create(world, window);
    if (!backend) {
        Engine::Log::SetConsoleEnabled(true);
        GTEST_SKIP() << "No OpenGL 3.3 context can be created here (SDL2 offscreen driver and EGL)";
    }
    auto level = [&]() -> Bowfolk::Level* {
        Engine::DiContainer* project = session->project();
        auto provider = project ? project->TryResolve<Thornvale::Core::IProvider<Bowfolk::Level>>() : nullptr;
        return provider ? provider->instance() : nullptr;
    };
    auto frame = [&] {
        backend->PumpEvents();
        world.Frame();
    };
    auto runUntil = [&](auto done) {
        for (int i = 0; i < 1200 && !done(); ++i) frame();
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return level() && level()->readyToStart(); })) << session->Summary();
    const double started = level()->LevelStartTime();
    auto* player = world.FindObjectOfType<Bowfolk::PlayerController>();
    auto* ai = world.FindObjectOfType<Bowfolk::AIController>();
    ASSERT_TRUE(player && ai && player->Castle() && ai->HasEnemyCastle());

    struct Shot {
        const char* what;
        double at;  // seconds after play started: the camera has settled on the castle
        Engine::Bounds castle;
    };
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
        EXPECT_GT(castle.area(), 100) << "the castle is in view";
        EXPECT_GT(DrawnShare(picture, castle, sky), 0.3f);
        // The ground the castle stands on, a strip just below its foot.
        const Engine::Vector3 foot = shot.castle.min();
        const ScreenBox ground =
            ProjectBox(*camera, {foot.x, foot.y - 2.0f, foot.z},
                       {shot.castle.max().x, foot.y - 0.5f, shot.castle.max().z}, picture);
        EXPECT_GT(ground.area(), 0);
        EXPECT_GT(DrawnShare(picture, ground, sky), 0.9f);
    }
    backend.reset();
    session->Shutdown();
    Engine::Log::SetConsoleEnabled(true);
}

}  // namespace
