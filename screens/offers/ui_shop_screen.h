#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/routines/owned.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_menu_child_screen.h"

namespace Engine {
class Transform;
}
namespace Thornvale::Time {
class ITimeService;
}
namespace Thornvale::UI {
class ILevelPresentation;
class UIController;
}  // namespace Thornvale::UI
namespace Thornvale::Bowfolk::Save {
class AdsSave;
}

namespace Bowfolk {
class BowfolkItem;
class DailyRewardsController;
class ShopItemView;
class ShopTrollView;
class UIAdReward;
class UIDailyReward;

// The shop: the item views laid out on its template, the day's three free rewards in the day's
// order, the troll sale, the Merlin advertisement reward and the button of the no-ads offer.
// The panel slides up into place when the screen shows; its back button returns to the menu.
class UIShopScreen final : public Thornvale::UI::UIMenuChildScreen {
    BOWFOLK_COMPONENT(UIShopScreen)

public:
    static constexpr std::string_view kAddressableKey = "UIShopScreen";
    static constexpr std::string_view kNoAdsPopupKey = "Popup_NoAds";

    // Bound to the close button: back to the main menu.
    void OnCloseClicked();
    // Bound beside a buy button's own handler: a short press bounce that blocks input meanwhile.
    void PressShopButton(Engine::Transform& button);
    void ShowNoAdsPopup();
    // Scrolls the content to the Davizer block (the get-Davizer popup sends the player there).
    void MoveToDavizerBlock();
    void UpdateNoAdsButton();
    void UpdateHidingHeroesGrpup();
    void RefreshItemViews();

    std::vector<ShopItemView*> views() const;
    // The day's daily rewards in the order they are shown.
    const std::vector<std::shared_ptr<BowfolkItem>>& dailyRewards() const { return dailyItems_; }
    UIDailyReward* DailyWidgetFor(const BowfolkItem& item) const;
    Engine::RectTransform* content() const { return contentTransform_.Get(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnDisable() override;

private:
    void SetupDailyRewards();
    Engine::Owned<void> OpenNoAdsPopup(Thornvale::UI::UIController& ui);

    std::shared_ptr<DailyRewardsController> daily_;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> adsSave_;
    std::shared_ptr<Thornvale::Time::ITimeService> time_;
    std::shared_ptr<Thornvale::UI::ILevelPresentation> presentation_;

    std::vector<Engine::Ref<ShopItemView>> items_;
    Engine::Ref<ShopTrollView> trollView_;
    Engine::Ref<UIAdReward> merlinView_;
    Engine::Ref<Engine::Transform> noAdsButton_;
    std::vector<Engine::Ref<ShopItemView>> hidingHeroes_;
    Engine::Ref<Engine::Transform> hidingHeroesGrpup_;
    Engine::Ref<UIDailyReward> goldDailyReward_;
    Engine::Ref<UIDailyReward> bombDailyReward_;
    Engine::Ref<UIDailyReward> tokenDailyReward_;
    Engine::Ref<Engine::RectTransform> buyDavizerPoint_;
    Engine::Ref<Engine::RectTransform> contentTransform_;
    Engine::Ref<Engine::RectTransform> targetTransform_;
    float startYOffset_ = 400.0f;
    float showMoveTime_ = 0.6f;
    float showAmplitude_ = 0.2f;
    float showPeriod_ = 1.0f;
    float davizerPointOffset_ = 200.0f;

    int32_t day_ = 0;
    std::vector<std::shared_ptr<BowfolkItem>> dailyItems_;
    Engine::Vector2 targetPosition_;
    std::vector<Engine::Connection> viewBought_;
    Engine::Connection noAdsClosed_;
};

}  // namespace Bowfolk
