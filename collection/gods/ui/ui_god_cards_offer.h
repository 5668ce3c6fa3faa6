#pragma once
#include <memory>
#include <string>
#include <vector>

#include "collection/gods/god_cards_offer.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_screen.h"
#include "persistence/contracts/god_asset.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Wallet {
class IWallet;
class CurrencyDataCollection;
}  // namespace Thornvale::Wallet
namespace Bowfolk::Davizer {
class IRewardService;
}
namespace Bowfolk {
class IOfferAnalytics;
class OfferAnalyticsContext;
}  // namespace Bowfolk
namespace Thornvale::UI {
class UIScreenAnimation;
}
namespace Bowfolk {
class GodCardsOfferService;
class GodCurrencies;
}  // namespace Bowfolk

namespace Gameplay::UI {

class UIGodCardsOfferResult;

// The god cards offer ("Popup_GodCardsOffer"): random gods' cards for one rewarded action beside
// the picked god's own cards for gems; a claim gives way to the result view, whose Continue
// closes the offer and refreshes the gods screen.
class UIGodCardsOffer final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(UIGodCardsOffer)

public:
    static constexpr std::string_view kAddressableKey = "Popup_GodCardsOffer";
    static constexpr std::string_view kRewardPlacement = "god_cards_offer";
    static constexpr std::string_view kAnalyticsPlacement = "gods_window";

    void Setup(const Thornvale::Bowfolk::GodAsset* godAsset, std::string reason);
    // Colours the gem price and shows the gems offer while the gems fall short.
    void UpdateGemsState();

    // The two claims; a press during a running claim does nothing.
    Engine::Task<void> ClaimRandom();
    Engine::Task<void> BuySelected();
    void CloseOffer();

    const Bowfolk::GodCardsOffer& offer() const { return offer_; }
    const std::string& reason() const { return reason_; }
    bool claimInProgress() const { return claimInProgress_; }
    bool resultDisplayed() const { return resultDisplayed_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    // Hides the offer's window, waits resultShowDelay and shows the result view.
    Engine::Task<void> DisplayResult(Bowfolk::GodCardsOfferResult result);
    void Report(const std::shared_ptr<const Bowfolk::OfferAnalyticsContext>& context, bool purchase);
    void RefreshGodsScreen();
    Thornvale::UI::UIController* controller() const;

    std::shared_ptr<Bowfolk::Davizer::IRewardService> rewards_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> currenciesData_;
    std::shared_ptr<Bowfolk::GodCardsOfferService> offers_;
    std::shared_ptr<Bowfolk::GodCurrencies> currencies_;
    std::shared_ptr<Bowfolk::IOfferAnalytics> analytics_;
    Engine::Ref<Engine::Text> randomGodCardsText_;
    Engine::Ref<Engine::Text> currentGodCardsText_;
    Engine::Ref<Engine::Text> currentGodGemsPriceText_;
    std::vector<Engine::Ref<Engine::Image>> currentGodCardIcons_;
    Engine::Ref<Engine::Button> randomGodCardsButton_;
    Engine::Ref<Engine::Button> currentGodCardsButton_;
    Engine::Ref<Engine::Button> closeButton_;
    // The gems offer block, reached through its interface (it lives with the offer screens).
    Engine::Ref<Engine::GameObject> gemsOffer_;
    Engine::Ref<UIGodCardsOfferResult> resultView_;
    Engine::Ref<Engine::GameObject> window_;
    Engine::Ref<Thornvale::UI::UIScreenAnimation> animation_;
    float resultShowDelay_ = 0.15f;
    std::shared_ptr<const Bowfolk::OfferAnalyticsContext> randomOfferAnalyticsContext_;
    std::shared_ptr<const Bowfolk::OfferAnalyticsContext> selectedOfferAnalyticsContext_;
    const Thornvale::Bowfolk::GodAsset* godAsset_ = nullptr;
    Bowfolk::GodCardsOffer offer_;
    std::string reason_;
    Engine::Color currentGodGemsPriceColor_ = Engine::Color::white();
    bool claimInProgress_ = false;
    bool resultDisplayed_ = false;
    std::vector<Engine::Connection> connections_;
};

// Opens, sets up and shows the god cards offer for a god.
Engine::Task<void> OpenGodCardsOffer(Thornvale::UI::UIController& ui, const Thornvale::Bowfolk::GodAsset* god,
                                     std::string reason);

}  // namespace Gameplay::UI
