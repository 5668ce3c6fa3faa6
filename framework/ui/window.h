#pragma once
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "framework/ui/ui_element.h"
#include "framework/ui/ui_fader.h"

namespace Thornvale::UI {

// Base of every window of the toolkit: a UI object made from the template named after its type,
// shown and hidden through its fader. Show and Close each run once; a closed window destroys its
// object when its fade-out has finished.
class Window : public Components::UIElement {
public:
    // Raised when showing starts, and when the fade-in has finished.
    Engine::Event<>& Opening() { return opening_; }
    Engine::Event<>& Opened() { return opened_; }
    // Raised when closing starts (also when the object is destroyed without Close), and when the
    // fade-out has finished, just before the object is destroyed.
    Engine::Event<>& Closing() { return closing_; }
    Engine::Event<>& Closed() { return closed_; }

    // Set while Show's fade-in is still running.
    bool isOpening() const { return isOpening_; }
    // True once closing has started; never cleared, so a closing window cannot be shown again.
    bool isClosing() const { return isClosing_; }

    // Per-template switches: always draw a backdrop, parent under the popup layer rather than the
    // window layer, and close when the backdrop is clicked.
    bool showBackground() const { return showBackground_; }
    bool isPopUp() const { return isPopUp_; }
    bool closeOnBackgroundClick() const { return closeOnBackgroundClick_; }
    void SetShowBackground(bool value) { showBackground_ = value; }
    void SetIsPopUp(bool value) { isPopUp_ = value; }
    void SetCloseOnBackgroundClick(bool value) { closeOnBackgroundClick_ = value; }

    Fader::UIFader* fader() const { return fader_.Get(); }

    void Show();
    void Close();

    // Derived windows visit these settings first, then their own fields.
    void Visit(Engine::FieldVisitor& v) override;

protected:
    // Takes the object's fader, or adds the immediate one when it has none.
    void Awake() override;
    // A window destroyed without Close still closes, at once, so its listeners hear of it.
    void OnDestroy() override;
    // After the fade-in.
    virtual void OnWindowOpened() {}
    // At the start of closing, before Closing is raised.
    virtual void BeforeClosing() {}

private:
    Fader::UIFader& EnsureFader();

    Engine::Event<> opening_;
    Engine::Event<> opened_;
    Engine::Event<> closing_;
    Engine::Event<> closed_;
    bool isOpening_ = false;
    bool isClosing_ = false;
    bool showBackground_ = false;
    bool isPopUp_ = false;
    bool closeOnBackgroundClick_ = false;
    Engine::Ref<Fader::UIFader> fader_;
};

}  // namespace Thornvale::UI
