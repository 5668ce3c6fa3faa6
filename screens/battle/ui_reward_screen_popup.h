#pragma once
#include "engine/core/event.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"

namespace Bowfolk {

// The base of popups that end with a claim: Claim raises OnClaim for whoever grants the reward.
class UIRewardScreenPopup : public Thornvale::UI::UIPopupScreen {
public:
    Engine::Event<>& OnClaim() { return onClaim_; }
    void Claim() { onClaim_.Invoke(); }

protected:
    UIRewardScreenPopup() = default;

private:
    Engine::Event<> onClaim_;
};

}  // namespace Bowfolk
