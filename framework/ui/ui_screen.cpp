#include "framework/ui/ui_screen.h"

#include "engine/serialization/field_visitor.h"

#include "engine/core/world.h"
#include "engine/routines/owner.h"
#include "engine/routines/task_completion_source.h"
#include "engine/tween/tweens.h"

namespace Thornvale::UI {

UIScreen::~UIScreen() = default;

void UIScreen::Show() {
    onShow_.Invoke();
    OnStartShow();
    KillCurrentAnimation();
    Engine::Sequence sequence = PlayShowAnimation();
    const Engine::Owner owner(*this);
    sequence.AppendCallback(owner.Bind([this, owner] {
        onShown_.Invoke();
        // A handler may have taken the screen down with it.
        if (owner.IsAlive()) OnScreenShown();
    }));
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
    sequence.AppendCallback(Engine::Owner(*this).Bind([this] { FinishClose(true); }));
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
    // The handlers may take the screen down with them.
    const Engine::Owner owner(*this);
    onClosed_.Invoke();
    if (!owner.IsAlive()) return;
    OnScreenClosed();
    if (!owner.IsAlive() || !destroyObject) return;
    if (!gameObject().IsDestroyPending()) Engine::Destroy(&gameObject());
}

void UIScreen::Visit(Engine::FieldVisitor& v) {
    v.Field("nodes", nodes_);
}

}  // namespace Thornvale::UI
