#pragma once
#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class LayoutElement;
class Text;
class Transform;
}  // namespace Engine
namespace Thornvale::Bowfolk::UI {
class ScreenAccess;
}

namespace Bowfolk {

// One tab of the main panel. A selected tab widens, grows its outline and caption and fades its
// backdrop in; the two moves are made once and replayed, so a quick run of taps never stacks
// tweens on the same parts. A locked tab ignores taps, keeps its look and shows "Lvl" with the
// level that opens it.
class UIMainPanelButton final : public Engine::Component {
    BOWFOLK_COMPONENT(UIMainPanelButton)

public:
    static constexpr const char* kLockLevel = "Lvl";
    // The lock's text for a screen opening at the 0-based level id: "Lvl" and the 1-based level.
    static std::string LockText(int levelToUnlock);

    // Raised by a tap on an open, unselected tab.
    Engine::Event<>& OnSelected() { return onSelected_; }

    void Select();
    void Unselect();
    void SetAccess(Thornvale::Bowfolk::UI::ScreenAccess& access);
    // The tap; other screens call it to press the tab from code.
    void OnClick();

    bool IsBlocked() const { return isBlocked_; }
    bool IsSelected() const { return isSelected_; }
    Engine::Button* button() const { return button_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Sequence BuildSequence(bool selected);
    void Replay(Engine::Sequence& sequence, bool selected);
    void CompleteRunning();

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::LayoutElement> layoutElement_;
    Engine::Ref<Engine::Transform> outline_;
    Engine::Ref<Engine::Transform> info_;
    Engine::Ref<Engine::Image> selectedBG_;
    Engine::Ref<Engine::GameObject> lockState_;
    Engine::Ref<Engine::Text> lockLabel_;
    float duration_ = 0.2f;
    float selectedWidth_ = 260.0f;
    float selectedScale_ = 1.15f;
    float unselectedWidth_ = 180.0f;

    bool isBlocked_ = false;
    bool isSelected_ = false;
    Engine::Sequence selectSequence_;
    Engine::Sequence unselectSequence_;
    Engine::Event<> onSelected_;
    Engine::Connection click_;
};

}  // namespace Bowfolk
