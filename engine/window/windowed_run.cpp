#include "engine/window/windowed_run.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/window/gl_backend.h"
#include "engine/window/gl_window.h"

namespace Engine {
namespace {

// Seconds on SDL's high-resolution counter: frame pacing belongs to the window, not the game.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int RunWindowed(World& world, const WindowOptions& options) {
    auto backend = GlBackend::Create(world, options);
    if (!backend) return 1;
    const bool paced = !backend->window().offscreen();
    int exitCode = 0;
    int frames = 0;
    double titleSince = Now(), frameTimeSum = 0.0;
    int titleFrames = 0;
    while (options.frames < 0 || frames < options.frames) {
        const double start = Now();
        const bool open = backend->PumpEvents();
        if (!open) world.time().Quit();
        world.Frame();
        ++frames;
        const bool last =
            !open || world.time().quitRequested() || (options.frames >= 0 && frames >= options.frames);
        if (last && !options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot)) exitCode = 1;
        backend->Present();
        if (last) break;

        const int target =
            world.time().targetFrameRate() > 0 ? world.time().targetFrameRate() : options.targetFrameRate;
        if (paced && target > 0) {
            const double left = 1.0 / target - (Now() - start);
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
        frameTimeSum += Now() - start;
        ++titleFrames;
        if (options.showFrameTime && Now() - titleSince >= 0.5) {
            const double ms = frameTimeSum / titleFrames * 1000.0;
            backend->window().SetTitle(
                fmt::format("{} - {:.1f} ms ({:.0f} fps)", options.title, ms, 1000.0 / ms));
            titleSince = Now();
            frameTimeSum = 0.0;
            titleFrames = 0;
        }
    }
    if (options.screenshot.empty() || exitCode == 0) Log::Info("[Window] {} frames played", frames);
    return exitCode;
}

}  // namespace Engine
