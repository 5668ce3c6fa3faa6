/*
 * Runs a window's life through its fader: Show activates the object and fades in, Close fades out
 * and then destroys the object. Both pass the fader a callback bound to the window, and the events
 * around each fade are raised in a fixed order. The isOpening_ and isClosing_ flags keep a running
 * phase from being entered twice.
 */
#include "framework/ui/window.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/default_fader.h"

namespace Thornvale::UI {

void Window::Visit(Engine::FieldVisitor& v) {
    v.Field("showBackground", showBackground_);
    v.Field("isPopUp", isPopUp_);
    v.Field("closeOnBackgroundClick", closeOnBackgroundClick_);
}

void Window::Awake() {
    EnsureFader();
}

Fader::UIFader& Window::EnsureFader() {
    if (Fader::UIFader* existing = fader_.Get()) return *existing;
    Fader::UIFader* found = gameObject().GetComponent<Fader::UIFader>();
    if (!found) found = gameObject().AddComponent<Fader::DefaultFader>();
    fader_ = found;
    return *found;
}

void Window::Show() {
    if (isOpening_) return;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    Fader::UIFader& windowFader = EnsureFader();
    // Set before Opening is raised, so a handler that calls Show again returns at the top instead
    // of starting a second fade.
    isOpening_ = true;
    opening_.Invoke();
    // The fade may outlive the window (its object destroyed meanwhile): check before finishing.
    windowFader.FadeIn(Engine::Owner(*this).Bind([this] {
        isOpening_ = false;
        opened_.Invoke();
        OnWindowOpened();
    }));
}

void Window::Close() {
    if (isClosing_) return;
    // Set before the hook and the event, so neither can re-enter Close. It also tells OnDestroy,
    // which follows the Destroy in finish, not to raise Closing and Closed again.
    isClosing_ = true;
    BeforeClosing();
    closing_.Invoke();
    auto finish = Engine::Owner(*this).Bind([this] {
        closed_.Invoke();
        Engine::Destroy(&gameObject());
    });
    // An object already on its way out gets no new fader; it finishes at once.
    Fader::UIFader* windowFader = fader_.Get();
    if (!windowFader && !IsDestroyPending()) windowFader = &EnsureFader();
    if (windowFader)
        windowFader->FadeOut(std::move(finish));
    else
        finish();
}

void Window::OnDestroy() {
    if (isClosing_) return;
    isClosing_ = true;
    BeforeClosing();
    closing_.Invoke();
    closed_.Invoke();
}

}  // namespace Thornvale::UI
