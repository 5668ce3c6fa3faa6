#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/routines/owned.h"
#include "engine/routines/task.h"
#include "engine/routines/task_completion_source.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "framework/ui/ui_popup_screen.h"

namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Bowfolk {
class LevelService;
class UIShopScreen;
class IPopupAnalytics;
class PopupAnalyticsSession;
}  // namespace Bowfolk

namespace UI::Screens {

// The popup that offers Davizer in the shop instead of a rewarded advertisement. Before the
// shop unlocks it closes itself at once. Its get button presses the tab bar's shop tab, scrolls
// the shop to its Davizer block and closes; a tab bar without a shop tab ends it as declined.
class GetDavizerPopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(GetDavizerPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_Offer_DaviZer";

    // Completes once the popup has started closing: true when the player chose the shop (false
    // after an immediate close or a shop that could not be reached).
    Engine::Task<bool> WaitProposual() const { return answer_.task(); }
    // The popup closed itself at once because the shop is still locked.
    bool IsCloseImmediately = false;
    // The level has reached the shop's unlock level (always, without the features config).
    bool ShopIsOpen() const;

    void GetDavizer();
    void NoThanks();
    // The tab the popup was shown over: "main_menu_shop", "main_menu_heroes" or "main_menu".
    std::string TabId() const;
    // How many frames the get button waits for the shop screen before it gives up.
    static constexpr int kShopWaitFrames = 120;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;
    void OnStartClose() override;
    void OnDestroy() override;

private:
    Engine::Owned<void> GoToShop();

    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features_;
    std::shared_ptr<::Bowfolk::LevelService> levels_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<::Bowfolk::IPopupAnalytics> analytics_;
    std::shared_ptr<::Bowfolk::PopupAnalyticsSession> analyticsSession_;
    Engine::Ref<Engine::Button> getButton_;
    Engine::Ref<Engine::Button> noThanksButton_;
    Engine::TaskCompletionSource<bool> answer_;
    bool choseShop_ = false;
    bool goingToShop_ = false;
    std::string result_ = "close";
};

}  // namespace UI::Screens
