#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Bowfolk {

// The small attention badge on a tab (and on the skins screen's cards). It pops in and out by
// scale; a new move first completes the running one, so the badge never stops half-grown.
class Counter final : public Engine::Component {
    BOWFOLK_COMPONENT(Counter)

public:
    static constexpr float kTweenSeconds = 0.4f;

    void Show();
    void Hide();
    void HideInstantly();
    bool Shown() const { return shown_; }

protected:
    void OnDestroy() override;

private:
    void CompleteRunning();

    bool shown_ = true;
    Engine::Tween showTween_;
};

}  // namespace Bowfolk
