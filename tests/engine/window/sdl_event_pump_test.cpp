/*
 * Feeds hand-made SDL events to the backend's pump and checks what the engine makes of them. Push
 * puts an event on SDL's queue, PumpEvents drains it, and input is read after a world step has
 * made it the current frame's. Window events are checked straight after the pump, without a step.
 */
#include "engine/window/sdl_event_pump.h"

#include <SDL2/SDL.h>

#include "engine/core/component.h"
#include "engine/window/gl_window.h"
#include "tests/engine/window/gl_test_scene.h"

namespace {

using namespace GlTest;
using Engine::KeyCode;

// Hears the application events the window sends.
class AppEvents : public Engine::Component {
public:
    // Kept in order of arrival, so a test can compare the whole sequence.
    std::vector<std::string> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

class SdlEventPumpTest : public GlSceneTest {
protected:
    // SDL_PushEvent copies the event into its queue, so the address of a by-value parameter is
    // enough.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // A non-zero repeat marks the key-down events SDL sends while a key is held.
    SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    SDL_Event WindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        // The event carries the ID of the backend's own window, as a real one would.
        e.window.windowID = SDL_GetWindowID(backend->window().handle());
        return e;
    }
    Engine::Input& input() { return world.GetOrCreateSystem<Engine::Input>(); }
};

TEST_F(SdlEventPumpTest, EscapeIsTheBackKeyAndHeldKeysPressOnce) {
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    ASSERT_TRUE(backend->PumpEvents());
    world.Step(1);
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Escape));
    // Two key-downs went in, but the second was a repeat, so only one event may reach the frame.
    EXPECT_EQ(input().frameEvents().size(), 1u);
    Push(Key(SDL_KEYUP, SDLK_ESCAPE));
    ASSERT_TRUE(backend->PumpEvents());
    world.Step(1);
    EXPECT_TRUE(input().GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input().GetKey(KeyCode::Escape));
}

// SDL counts rows from the top and the engine from the bottom, and positions fall on pixel
// centres. The press at (10, 0) becomes (10.5, 319.5) and the move to (20, 319) becomes (20.5,
// 0.5).
TEST_F(SdlEventPumpTest, TheMouseIsOneFingerInScreenPixelsFromTheBottomLeft) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 0;
    Push(down);
    // A right press at the same spot must add neither a second touch nor a pressed button 1.
    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    Push(right);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 20;
    move.motion.y = kHeight - 1;
    Push(move);
    ASSERT_TRUE(backend->PumpEvents());
    world.Step(1);
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().mousePosition(), Engine::Vector3(20.5f, 0.5f, 0));
    EXPECT_TRUE(input().GetMouseButton(0));
    EXPECT_FALSE(input().GetMouseButton(1));
    // The first event keeps the place of the press, although the pointer has moved on by the end
    // of the frame.
    EXPECT_EQ(input().frameEvents().front().position, Engine::Vector2(10.5f, kHeight - 0.5f));
}

TEST_F(SdlEventPumpTest, TypedTextAndTheWheelReachInput) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text field is a fixed array inside the event, so the copy is bounded by its size and
    // always terminated.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Bö");
    Push(text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    Push(wheel);
    ASSERT_TRUE(backend->PumpEvents());
    world.Step(1);
    EXPECT_EQ(input().inputString(), "Bö");
    EXPECT_EQ(input().mouseScrollDelta(), Engine::Vector2(0, -2));
}

TEST_F(SdlEventPumpTest, ResizingChangesTheScreenAndClosingEndsThePump) {
    SDL_SetWindowSize(backend->window().handle(), 300, 200);
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    ASSERT_TRUE(backend->PumpEvents());
    // Compared with the drawable size and not with 300 x 200, since the two can differ from one
    // display to another.
    EXPECT_EQ(input().screenWidth(), backend->window().drawableWidth());
    EXPECT_EQ(input().screenHeight(), backend->window().drawableHeight());
    const auto frame = Draw();
    EXPECT_EQ(frame.width(), input().screenWidth());
    EXPECT_EQ(frame.height(), input().screenHeight());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(backend->PumpEvents());
}

TEST_F(SdlEventPumpTest, FocusAndMinimisingBecomeApplicationEvents) {
    auto* app = world.CreateGameObject("App")->AddComponent<AppEvents>();
    // Traced in order: focus lost gives blur, focus gained gives focus, the first restore gives
    // nothing, minimising gives pause and the second restore gives resume. Five events leave four
    // entries.
    for (const Uint8 which : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
                              SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED})
        Push(WindowEvent(which));
    ASSERT_TRUE(backend->PumpEvents());
    // Restoring a window that was not minimised is no resume.
    EXPECT_EQ(app->heard, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));
}

}  // namespace
