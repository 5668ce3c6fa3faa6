#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/log/log_ring.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/consent_social_profile/debug/debug_view_parameter.h"

namespace Thornvale::DebugPanel {

class DebugOptionsRouter;

// The anchors that fit a rectangle to the screen's safe area, except that a bottom inset of more
// than 40 pixels is cut to 40 (the home bar leaves room for the panel's lower edge); the top edge
// stays where the safe area puts it.
struct SafeAreaAnchors {
    Engine::Vector2 min;
    Engine::Vector2 max;
};
SafeAreaAnchors FitToSafeArea(const Engine::Rect& safeArea, float screenWidth, float screenHeight);
// Puts the rectangle's anchors there, with no offsets.
void ApplySafeAreaFit(Engine::RectTransform& rect);

// Fits the debug panel to the safe area when it is made.
class DebugPanelScaler final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugPanelScaler)

public:
    void Visit(Engine::FieldVisitor& v) override;
    Engine::Ref<Engine::RectTransform> rectTransform;

protected:
    void Awake() override;
};

// Fits the log console's window to the safe area when it is made.
class DebugConsoleWindow final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugConsoleWindow)

public:
    void Visit(Engine::FieldVisitor& v) override;
    Engine::Ref<Engine::RectTransform> rectTransform;

protected:
    void Awake() override;
};

// The console's floating pop-up button; "Visible debug console" sets its opacity.
class DebugConsolePopUp final : public DebugViewParameter<DebugConsolePopUp, bool> {
    BOWFOLK_COMPONENT(DebugConsolePopUp)

public:
    void ApplyValue(bool value) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
};

// Marks the parent of the console's objects; in a release build it removes them all at once.
class DebugConsoleParent final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugConsoleParent)

public:
    void Inject(Engine::Injector& injector) override;
    std::shared_ptr<DebugOptionsRouter> Router;

protected:
    void Awake() override;
};

// The last lines of the log, kept from start-up on for the console (bound project-wide).
class DebugConsoleLog {
public:
    static constexpr std::size_t kCapacity = 500;

    explicit DebugConsoleLog(std::size_t capacity = kCapacity) : ring_(capacity) {}
    const Engine::LogRing& ring() const { return ring_; }
    // The newest `count` lines, oldest first, one a line with the level's letter in front.
    std::string Tail(std::size_t count) const;

private:
    Engine::LogRing ring_;
};

// The console: its pop-up button shows and hides the window, whose text follows the log.
class LogConsole final : public Engine::Component {
    BOWFOLK_COMPONENT(LogConsole)

public:
    static constexpr std::size_t kShownLines = 40;

    void Inject(Engine::Injector& injector) override;
    void Toggle();
    void Visit(Engine::FieldVisitor& v) override;

    std::shared_ptr<DebugConsoleLog> Log;

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();

    Engine::Ref<Engine::Button> popUpButton_;
    Engine::Ref<Engine::GameObject> window_;
    Engine::Ref<Engine::Text> text_;
    std::size_t shownRecorded_ = static_cast<std::size_t>(-1);
};

}  // namespace Thornvale::DebugPanel
