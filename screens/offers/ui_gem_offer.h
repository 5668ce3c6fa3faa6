/*
 * Declares the gem popup with its template fields, its services and the state of one showing.
 * Setup turns the template values into the current ones, OnStartShow fills the analytics contexts,
 * and the collect methods use both. The services and catalogue types are only forward-declared, so
 * code that includes this header does not pull in their definitions.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"
#include "screens/contracts/i_gem_offers.h"

namespace Engine {
class Button;
class GameObject;
class Text;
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
class UIScreenAnimation;
}  // namespace Thornvale::UI
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Time {
class ITimeService;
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
namespace UI::ScreensElements {
class UIDavizerOffer;
}

namespace Gameplay::UI {

// The gem offer the god upgrade button opens when the gems are short: free gems for a rewarded
// action (hidden while the gold offer's free reward cools down) beside a gem pack from the shop.
// Closing it refreshes an open gods screen.
class UIGemOffer final : public Thornvale::UI::UIScreen, public Bowfolk::IGemOfferPopup {
    BOWFOLK_COMPONENT(UIGemOffer)

public:
    static constexpr std::string_view kAddressableKey = Bowfolk::IGemOfferPopup::kAddressableKey;
    // Serves two purposes: it names the rewarded action in ClaimFreeReward and the placement given
    // to the nested Davizer offer.
    static constexpr std::string_view kPlacement = "gems_offer";
    // Must be the same in ResolveOfferNumber and Show, since the number resolved for this id is
    // reported with it.
    static constexpr std::string_view kFreeOfferId = "gods_free_tokens";

    void Setup() override;
    void CollectBigItem();
    void CollectSmallItem();
    void CloseWindow();

    // Returns 0 until Setup has copied the template value.
    int32_t freeRewardValue() const { return currentFreeRewardValue_; }
    ::Bowfolk::BowfolkItem* inApp() const { return currentInApp_.get(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;
    void OnStartClose() override;
    void OnDisable() override;

private:
    void SetupFreeReward();
    // Does nothing until the popup is being shown, so Setup can reach it early without reporting.
    void ReportFreeShow();
    // Started by CollectSmallItem, which checks claiming_ first; calling it directly would bypass
    // that guard.
    Engine::Owned<void> ClaimFreeReward();
    // Null when there is no provider or the provider has no controller at the moment, so it is
    // asked for anew at each use.
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals_;
    std::shared_ptr<Thornvale::Time::ITimeService> time_;
    std::shared_ptr<::Bowfolk::Davizer::IRewardService> rewards_;
    std::shared_ptr<::Bowfolk::IOfferAnalytics> analytics_;

    // The amount from the template, 20 unless the template says otherwise. Claims use
    // currentFreeRewardValue_, so a change here takes effect at the next Setup.
    int32_t freeRewardValue_ = 20;
    std::string inAppId_;
    Engine::Ref<Engine::Text> freeRewardLabel_;
    Engine::Ref<Engine::Button> freeCollectButton_;
    // Its active flag doubles as state: ReportFreeShow reads it to learn whether the free gems are
    // on offer.
    Engine::Ref<Engine::GameObject> freeRewardRoot_;
    Engine::Ref<Engine::Text> inAppCostLabel_;
    Engine::Ref<Engine::Text> inAppRewardLabel_;
    Engine::Ref<Engine::Button> inAppCollectButton_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<::UI::ScreensElements::UIDavizerOffer> davizerOffer_;
    Engine::Ref<Thornvale::UI::UIScreenAnimation> animation_;

    std::string source_ = "popup";
    int32_t currentFreeRewardValue_ = 0;
    // Null when the catalogue has no matching pack.
    std::shared_ptr<::Bowfolk::BowfolkItem> currentInApp_;
    std::shared_ptr<const ::Bowfolk::OfferAnalyticsContext> inAppContext_;
    // Null means that the free offer has not been reported in this showing. OnStartShow resets it.
    std::shared_ptr<const ::Bowfolk::OfferAnalyticsContext> freeContext_;
    // True from OnStartShow to OnStartClose.
    bool analyticsVisible_ = false;
    // True only while a rewarded action is awaited.
    bool claiming_ = false;
    // Holds the button and purchase connections together, so clearing the list ends them all.
    std::vector<Engine::Connection> listening_;
};

}  // namespace Gameplay::UI
