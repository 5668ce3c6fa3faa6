#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/contracts/i_new_skin_popup.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class ICurrencyBalances;
class UIController;
class UIScreenAnimation;
}  // namespace Thornvale::UI
namespace Thornvale::Wallet {
class IWallet;
}
namespace UI::ScreensElements {
class UIDavizerOffer;
class UIGemsOffer;
}  // namespace UI::ScreensElements

namespace Bowfolk {

class ISkinsService;
class ISkinsShop;

// The popup that offers one skin that has become available: its picture and name, one button
// that equips a bought skin or buys it (currency or rewarded ads), and, when the player cannot
// pay, an offer of the missing currency or of Davizer.
class UIGetNewSkin final : public Thornvale::UI::UIPopupScreen, public INewSkinPopup {
    BOWFOLK_COMPONENT(UIGetNewSkin)

public:
    static constexpr std::string_view kAddressableKey = INewSkinPopup::kAddressableKey;
    // Where the offers inside the popup are shown (analytics).
    static constexpr std::string_view kOffersPlacement = "get_new_skin_popup";

    void Setup(std::shared_ptr<Skins::ISkin> skin) override;
    // The buy button's handler; nothing while a purchase is awaited.
    void OnBuyClicked();
    // Bound to a claim control on the template: the same as the buy button.
    void OnClaimSkin() { OnBuyClicked(); }
    void NoThanksClicked() { Close(false); }
    void OnCloseClicked() { Close(false); }

    void UpdateView();
    void SetupOffers();
    void SetBuyButtonActive(bool active);
    void SetPriceIconsActive(bool availableCurrency, bool notAvailableCurrency, bool ad);
    void SetButtonSprite(bool active);

    Skins::ISkin* skin() const { return skin_.get(); }
    bool buying() const { return buying_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    void Listen();
    // Owned by the popup: it resumes only while the popup lives.
    Engine::Owned<void> Buy(std::shared_ptr<Skins::ISkin> skin);

    std::shared_ptr<ISkinsService> skins_;
    std::shared_ptr<ISkinsShop> shop_;
    std::shared_ptr<Thornvale::UI::ICurrencyBalances> wallet_;
    // Only for its change event: the balances above answer what the player holds.
    std::shared_ptr<Thornvale::Wallet::IWallet> walletEvents_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;

    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> skinNameText_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Text> buyButtonText_;
    Engine::Ref<Engine::Image> availableCurrencyIcon_;
    Engine::Ref<Engine::Image> notAvailableCurrencyIcon_;
    Engine::Ref<Engine::Image> adIcon_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::Button> noThanksButton_;
    Engine::Ref<Engine::Image> buttonInactiveImage_;
    std::string selectText_ = "Select";
    std::string claimText_ = "Claim";
    Engine::Ref<::UI::ScreensElements::UIDavizerOffer> davizerOffer_;
    Engine::Ref<::UI::ScreensElements::UIGemsOffer> gemsOffer_;
    Engine::Ref<::UI::ScreensElements::UIGemsOffer> goldOffer_;
    Engine::Ref<Thornvale::UI::UIScreenAnimation> animation_;

    std::shared_ptr<Skins::ISkin> skin_;
    bool buying_ = false;
    Engine::ConnectionSet listening_;
};

}  // namespace Bowfolk
