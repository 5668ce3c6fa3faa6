#pragma once
#include <memory>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/routines/task.h"
#include "engine/routines/task_completion_source.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "framework/ui/ui_popup_screen.h"

namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Bowfolk {
class LevelService;
class IPopupAnalytics;
class PopupAnalyticsSession;
}  // namespace Bowfolk

namespace UI::Screens {

// The popup that offers Davizer in the shop instead of a rewarded advertisement. Before the
// shop unlocks it closes itself at once. Until the shop screen exists, its get button answers
// yes and only closes.
class GetDavizerPopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(GetDavizerPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_Offer_DaviZer";

    // Completes once the popup has closed: true when the player chose to get Davizer (false
    // after an immediate close).
    Engine::Task<bool> WaitProposual() const { return answer_.task(); }
    // The popup closed itself at once because the shop is still locked.
    bool IsCloseImmediately = false;
    // The level has reached the shop's unlock level (always, without the features config).
    bool ShopIsOpen() const;

    void GetDavizer();
    void NoThanks();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;
    void OnScreenClosed() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features_;
    std::shared_ptr<::Bowfolk::LevelService> levels_;
    std::shared_ptr<::Bowfolk::IPopupAnalytics> analytics_;
    std::shared_ptr<::Bowfolk::PopupAnalyticsSession> analyticsSession_;
    Engine::Ref<Engine::Button> getButton_;
    Engine::Ref<Engine::Button> noThanksButton_;
    Engine::TaskCompletionSource<bool> answer_;
    bool choseShop_ = false;
};

}  // namespace UI::Screens
