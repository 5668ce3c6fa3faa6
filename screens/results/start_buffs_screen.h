#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
class GameObject;
class SignalBus;
class Transform;
}  // namespace Engine
namespace Bowfolk::StartBuffs {
class StartBuff;
}

namespace UI::ScreensElements {
class UIDavizerOffer;
}

namespace Bowfolk {

// The choice of one-battle boosts shown over the battle screen before a level's first shot. Its
// tiles take effect as it begins to close; right after, it announces which of them were taken.
// The start-buffs tutorial drives it through its buffs, its close button and its offer slot. The
// back button leaves it open.
class StartBuffsScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(StartBuffsScreen)

public:
    // The buff tiles, in screen order.
    const std::vector<Engine::Ref<StartBuffs::StartBuff>>& Buffs() const { return buffs_; }
    Engine::Button* CloseButton() const { return closeButton_.Get(); }

    void HideCloseButton();
    // Brings the close button back with a pop from nothing.
    void ShowCloseButton();
    // Hides the Davizer offer for good, also for a later showing of this screen.
    void HideDavizerOffer();
    // Whether the Davizer offer is up.
    bool DavizerOfferShown() const;

    float scaleTime() const { return scaleTime_; }

    // Outside a container.
    void UseSignalBus(std::shared_ptr<Engine::SignalBus> bus) { signals_ = std::move(bus); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStartShow() override;
    void OnStartClose() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    std::shared_ptr<Engine::SignalBus> signals_;
    // --- the template
    Engine::Ref<Engine::Transform> animatedTransform_;
    float scaleTime_ = 0.3f;
    std::vector<Engine::Ref<StartBuffs::StartBuff>> buffs_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<::UI::ScreensElements::UIDavizerOffer> davizerOffer_;
    // --- state
    bool _needToShowDavizer = true;
    Engine::Connection close_;
    Engine::Tween closeButtonPop_;
};

}  // namespace Bowfolk
