/*
 * Runs the main loop: each turn pumps events, plays one world frame, saves the screenshot if it is
 * the last, presents the picture and sleeps off the time left. The backend belongs to RunWindowed
 * and is torn down on return. The render system's draw-on-request mode is set for the run and
 * switched off at its end.
 */
#include "engine/window/windowed_run.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/render_system.h"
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
    // Screenshots are taken inside the loop, which zero frames never enter, so this fails before a
    // window opens.
    if (options.frames == 0 && !options.screenshot.empty()) {
        Log::Error("[Window] No frame to write to {}: the run has no frames", options.screenshot.string());
        return WindowedRunResult::kScreenshotFailed;
    }
    auto backend = GlBackend::Create(world, options);
    if (!backend) return WindowedRunResult::kNoWindow;
    // Offscreen runs never sleep between frames, whatever the target rate.
    const bool paced = !backend->window().offscreen();
    auto& render = world.GetOrCreateSystem<RenderSystem>();
    render.SetDrawOnRequest(options.drawOnRequest && options.screenshot.empty());
    int exitCode = WindowedRunResult::kRanToEnd;
    int frames = 0;
    double titleSince = Now(), workSum = 0.0;
    int titleFrames = 0;
    while (options.frames < 0 || frames < options.frames) {
        const double start = Now();
        const bool open = backend->PumpEvents();
        // A closed window becomes a quit request, and the world still plays this one frame, so a
        // screenshot can be written on the way out.
        if (!open) world.time().Quit();
        // Compared after the frame to tell whether it drew anything; in draw-on-request mode an
        // undrawn frame is not presented.
        const int64_t drawnBefore = render.renderedFrames();
        world.Frame();
        ++frames;
        const bool last =
            !open || world.time().quitRequested() || (options.frames >= 0 && frames >= options.frames);
        if (last && !options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot))
            exitCode = WindowedRunResult::kScreenshotFailed;
        if (!render.drawOnRequest() || render.renderedFrames() != drawnBefore) backend->Present();
        if (last) break;

        // The title shows the time a frame's work took; the fps counts the paced frames.
        const double work = Now() - start;
        const int target =
            world.time().targetFrameRate() > 0 ? world.time().targetFrameRate() : options.targetFrameRate;
        // The game's own target rate wins over the option. At 60 fps a frame has 16.67 ms, so 5 ms
        // of work leaves 11.67, cut to an 11 ms sleep. With 1 ms or less left there is no sleep.
        if (paced && target > 0) {
            const double left = 1.0 / target - work;
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
        workSum += work;
        ++titleFrames;
        // Averages over at least half a second: 30 frames with 150 ms of work in 0.5 s show 5.0 ms
        // and 60 fps.
        if (options.showFrameTime && Now() - titleSince >= 0.5) {
            const double ms = workSum / titleFrames * 1000.0;
            const double fps = titleFrames / (Now() - titleSince);
            backend->window().SetTitle(fmt::format("{} - {:.1f} ms ({:.0f} fps)", options.title, ms, fps));
            titleSince = Now();
            workSum = 0.0;
            titleFrames = 0;
        }
    }
    if (render.drawOnRequest())
        Log::Info("[Window] {} frames played, {} of them drawn", frames, render.renderedFrames());
    else
        Log::Info("[Window] {} frames played", frames);
    render.SetDrawOnRequest(false);
    return exitCode;
}

}  // namespace Engine
