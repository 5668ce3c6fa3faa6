#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/routines/task.h"
#include "engine/tween/sequence.h"
#include "framework/ui/ui_node_id.h"

namespace Thornvale::UI {

// Base of every full screen and popup: one show/close life cycle with overridable hooks and
// tween-sequence animations, the events callers and the screen controller listen to, and the
// ids of the persistent nodes the screen wants drawn above itself. A screen destroys its own
// object once its close has finished.
class UIScreen : public Engine::Component {
public:
    ~UIScreen() override;

    // Raises OnShow, runs the show animation and raises OnShown when it has ended. Calling it
    // again restarts the show animation.
    void Show();
    // Starts the close once (later calls are ignored): OnClose, the close animation (none when
    // instant), then OnClosed, OnScreenClosed and the destruction of the screen's object.
    void Close(bool instant);
    // The system back button: closes the screen when it allows it and is not closing already.
    virtual bool TryCloseFromBackButton();
    // Stops the running show or close animation without its remaining callbacks.
    void KillCurrentAnimation();
    // Completes when OnClosed is raised (at once when it was raised already).
    Engine::Task<void> WaitUntilClosed();

    bool IsClosing() const { return isClosing_; }
    // True once OnClosed has been raised.
    bool IsClosed() const { return closedRaised_; }
    const std::vector<UINodeId>& Nodes() const { return nodes_; }
    void SetNodes(std::vector<UINodeId> nodes) { nodes_ = std::move(nodes); }

    Engine::Event<>& OnShow() { return onShow_; }
    Engine::Event<>& OnShown() { return onShown_; }
    Engine::Event<>& OnClose() { return onClose_; }
    Engine::Event<>& OnClosed() { return onClosed_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    UIScreen() = default;

    virtual bool CanCloseFromBackButton() const { return false; }
    virtual void OnStartShow() {}
    // The sequence to play on show; the base plays an empty one (OnShown on the next update).
    virtual Engine::Sequence PlayShowAnimation();
    virtual void OnScreenShown() {}
    virtual void OnStartClose() {}
    virtual Engine::Sequence PlayCloseAnimation();
    virtual void OnScreenClosed() {}

    // A screen taken away (or hidden) in the middle of its close still reports it closed.
    void OnDisable() override;
    void OnDestroy() override;

    const Engine::Sequence& currentSequence() const { return currentSequence_; }

private:
    // Raises OnClosed and OnScreenClosed exactly once, then destroys the object if asked.
    void FinishClose(bool destroyObject);

    Engine::Sequence currentSequence_;
    bool isClosing_ = false;
    bool closedRaised_ = false;
    Engine::Event<> onShow_;
    Engine::Event<> onShown_;
    Engine::Event<> onClose_;
    Engine::Event<> onClosed_;
    std::vector<UINodeId> nodes_;
};

}  // namespace Thornvale::UI
