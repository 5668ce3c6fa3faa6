#pragma once
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_screen.h"
#include "screens/menu/ui_main_panel.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Bowfolk {

// The rect transform a control sits on, or null; what a tutorial step lays its fake button over.
Engine::RectTransform* RectOf(Engine::Component* component);
// The main panel's tab button of a screen, or null.
Engine::RectTransform* TabRect(UIMainPanel* panel, UIMainPanel::ScreenType type);

// The base screen of the main menu's step tutorials. A step lays a transparent fake button
// exactly over a real control and points at it with a pulsing finger; a tap on the fake button
// can fire the real control's own click, and then runs the tutorial's next step. The fake button
// follows its control every frame, so a control that scrolls or moves is still covered.
class MenuTutorial : public Thornvale::UI::UIScreen {
public:
    using TapHandler = std::function<void()>;

    // A fake button over `target`; a tap fires `clickOf`'s own click first (when given), then
    // `onTap` (when given) for as long as this fake button lives.
    Engine::RectTransform* CreateFakeButton(Engine::RectTransform& target, Engine::Button* clickOf,
                                            TapHandler onTap);
    Engine::RectTransform* CreateFakeButton(Engine::RectTransform& target, TapHandler onTap) {
        return CreateFakeButton(target, nullptr, std::move(onTap));
    }
    // Shows the finger at the template's position `positionIndex` (nothing for an index the
    // template does not give), on the fake button when `fakeButtonParent`.
    void SetFingerPositions(int positionIndex, bool fakeButtonParent);
    // Takes the finger back onto the tutorial and hides it.
    void ResetFinger();
    void DestroyFakeButton();
    // Ends the tutorial: no finger, no fake button, and the screen closes with its animation.
    void CompleteTutorial();

    Engine::RectTransform* fakeButton() const { return fakeButton_.Get(); }
    Engine::RectTransform* targetButton() const { return targetButton_.Get(); }
    Engine::RectTransform* finger() const { return finger_.Get(); }
    // What a template sets, for tutorials laid out in code.
    void SetFinger(Engine::RectTransform* finger, std::vector<Engine::Vector2> positions,
                   std::vector<Engine::Vector3> rotations) {
        finger_ = finger;
        fingerPos_ = std::move(positions);
        fingerRot_ = std::move(rotations);
    }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Update() override;
    // The control of the current step went while its fake button was up (its screen closed); the
    // fake button stays where the control was unless a tutorial decides otherwise.
    virtual void OnTargetLost() {}

private:
    // --- the template
    Engine::Ref<Engine::RectTransform> finger_;
    std::vector<Engine::Vector2> fingerPos_;
    std::vector<Engine::Vector3> fingerRot_;
    float fingerAnimationSpeed_ = 1.0f;
    // --- state
    Engine::Ref<Engine::RectTransform> targetButton_;
    Engine::Ref<Engine::RectTransform> fakeButton_;
};

}  // namespace Bowfolk
