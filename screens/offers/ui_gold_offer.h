#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/datetime/date_time.h"
#include "engine/math/color.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Shop {
class IShop;
class ShopItemsStorage;
}  // namespace Thornvale::Shop
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Time {
class ITimeService;
}
namespace Thornvale::Bowfolk {
class ProposalConfig;
}
namespace Thornvale::Bowfolk::Save {
class ProposalsSave;
}
namespace Bowfolk {
class BowfolkItem;
class IOfferAnalytics;
class OfferAnalyticsContext;
}  // namespace Bowfolk
namespace Bowfolk::Davizer {
class IRewardService;
}

namespace UI {

class UIOfferTimer;

// The gold offer for a player short of gold: a free reward a little above the cheapest upgrade,
// paid with a rewarded action and then cooling down, beside a gold pack that gives clearly more.
class UIGoldOffer final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UIGoldOffer)

public:
    static constexpr std::string_view kAddressableKey = "Popup_GoldOffer";
    // The rewarded action's placement.
    static constexpr std::string_view kPlacement = "gold_double_offer";
    static constexpr std::string_view kFreeOfferId = "gold_reward";

    // Once after the popup is made and before it is shown. False when a pack the template names
    // is not in the catalogue: the popup must not be shown then.
    bool Setup(int32_t upgradePrice);
    // The next multiple of roundValue above `value` (a multiple goes up a whole step).
    int32_t GetRoundedValue(int32_t value) const;

    void BuyPack();
    void TakeFreeReward();
    void CloseWindow();

    int32_t freeRewardValue() const { return freeRewardValue_; }
    ::Bowfolk::BowfolkItem* currentPack() const { return pack_.get(); }
    // The free offer's issuance id: the target time packed into one 64-bit integer (its ticks,
    // with the kind in the top two bits), in decimal.
    static std::string IssuanceId(Engine::DateTime targetTime);

    bool TryCloseFromBackButton() override;
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;
    void OnDisable() override;

private:
    void SetReadyState();
    void ReportFreeOffer();
    Engine::Owned<void> ClaimFreeReward();
    Thornvale::UI::UIController* Controller() const;
    Engine::DateTime Now() const;

    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals_;
    std::shared_ptr<Thornvale::Time::ITimeService> time_;
    std::shared_ptr<::Bowfolk::Davizer::IRewardService> rewards_;
    std::shared_ptr<Thornvale::Bowfolk::ProposalConfig> proposalConfig_;
    std::shared_ptr<::Bowfolk::IOfferAnalytics> analytics_;

    float upgradePriceMultiplier_ = 1.2f;
    float inAppMultiplier_ = 1.5f;
    std::vector<std::string> inApps_;
    int32_t roundValue_ = 50;
    Engine::Ref<Engine::Text> freeRewardLabel_;
    Engine::Ref<Engine::Button> freeCollectButton_;
    Engine::Ref<Engine::GameObject> freeRewardRoot_;
    Engine::Ref<UIOfferTimer> timer_;
    Engine::Ref<Engine::GameObject> packRoot_;
    Engine::Ref<Engine::Text> inAppCostLabel_;
    Engine::Ref<Engine::Text> inAppRewardLabel_;
    Engine::Ref<Engine::Button> inAppCollectButton_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::Transform> header_, smallItemRoot_, bigItemRoot_, textOr_;
    Engine::Ref<Engine::CanvasGroup> btnCloseCanvasGroup_;

    std::string source_ = "popup";
    int32_t freeRewardValue_ = 0;
    std::shared_ptr<::Bowfolk::BowfolkItem> pack_;
    std::shared_ptr<const ::Bowfolk::OfferAnalyticsContext> packContext_;
    std::shared_ptr<const ::Bowfolk::OfferAnalyticsContext> freeContext_;
    bool shown_ = false;
    bool claiming_ = false;
    Engine::Color backgroundColor_;
    std::vector<Engine::Connection> listening_;
    Engine::Connection packBought_;
};

}  // namespace UI
