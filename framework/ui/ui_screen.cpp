#include "framework/ui/ui_screen.h"

#include "engine/serialization/field_visitor.h"

#include "engine/core/world.h"
#include "engine/routines/task_completion_source.h"
#include "engine/tween/tweens.h"

namespace Thornvale::UI {

UIScreen::~UIScreen() = default;

void UIScreen::Show() {
    onShow_.Invoke();
    OnStartShow();
    KillCurrentAnimation();
    Engine::Sequence sequence = PlayShowAnimation();
    Engine::Ref<UIScreen> self(this);
    sequence.AppendCallback([self] {
        UIScreen* screen = self.Get();
        if (!screen) return;
        screen->onShown_.Invoke();
        if (UIScreen* still = self.Get()) still->OnScreenShown();
    });
    sequence.SetLink(gameObject());
    currentSequence_ = sequence;
}

void UIScreen::Close(bool instant) {
    if (isClosing_) return;
    isClosing_ = true;
    onClose_.Invoke();
    OnStartClose();
    KillCurrentAnimation();
    if (instant) {
        FinishClose(true);
        return;
    }
    Engine::Sequence sequence = PlayCloseAnimation();
    if (!sequence.IsActive()) {
        // An animation that is already over cannot carry the end of the close.
        FinishClose(true);
        return;
    }
    Engine::Ref<UIScreen> self(this);
    sequence.AppendCallback([self] {
        if (UIScreen* screen = self.Get()) screen->FinishClose(true);
    });
    sequence.SetLink(gameObject());
    currentSequence_ = sequence;
}

bool UIScreen::TryCloseFromBackButton() {
    if (isClosing_ || !CanCloseFromBackButton()) return false;
    Close(false);
    return true;
}

void UIScreen::KillCurrentAnimation() {
    if (currentSequence_.IsActive()) currentSequence_.Kill();
}

Engine::Task<void> UIScreen::WaitUntilClosed() {
    if (closedRaised_) return Engine::Task<void>::CompletedTask();
    Engine::TaskCompletionSource<void> source;
    // One call only: the handler ends its own subscription.
    auto once = std::make_shared<Engine::Connection>();
    *once = onClosed_.Subscribe([source, once]() mutable {
        once->Disconnect();
        source.TrySetResult();
    });
    return source.task();
}

Engine::Sequence UIScreen::PlayShowAnimation() {
    return Engine::Tweens::CreateSequence(world());
}

Engine::Sequence UIScreen::PlayCloseAnimation() {
    return Engine::Tweens::CreateSequence(world());
}

void UIScreen::OnDisable() {
    // The close animation of a hidden screen is not worth waiting for.
    if (isClosing_ && !closedRaised_) {
        KillCurrentAnimation();
        FinishClose(true);
    }
}

void UIScreen::OnDestroy() {
    if (isClosing_ && !closedRaised_) FinishClose(false);
}

void UIScreen::FinishClose(bool destroyObject) {
    if (closedRaised_) return;
    closedRaised_ = true;
    Engine::Ref<UIScreen> self(this);
    onClosed_.Invoke();
    if (!self) return;
    OnScreenClosed();
    if (!self || !destroyObject) return;
    if (!gameObject().IsDestroyPending()) Engine::Destroy(&gameObject());
}

void UIScreen::Visit(Engine::FieldVisitor& v) {
    v.Field("nodes", nodes_);
}

}  // namespace Thornvale::UI
