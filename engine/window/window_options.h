#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// How a window run starts: the window itself, the frame pacing, and an optional screenshot.
struct WindowOptions {
    std::string title = "Bowfolk";
    // Half the phone's 1080 x 1920 portrait screen fits a desktop.
    int width = 540;
    int height = 960;
    // A hidden window still draws (screenshots, tests). Without a display SDL opens windows on
    // its offscreen driver.
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
    // Frames per second the loop keeps to when the game sets no target frame rate; 0 or less runs
    // as fast as it can (screenshot runs).
    int targetFrameRate = 60;
#ifdef BOWFOLK_DEVELOPMENT
    bool showFrameTime = true;
#else
    bool showFrameTime = false;
#endif
    // Runs this many frames, then stops; negative runs until the window closes or the game quits.
    int frames = -1;
    // The last frame is written here as PNG when set.
    std::filesystem::path screenshot;
    // Draws and shows only the frames asked for (RenderSystem::RequestFrame), as a headless
    // scripted run wants for its screenshots; not with `screenshot`, whose last frame is drawn.
    bool drawOnRequest = false;
};

}  // namespace Engine
