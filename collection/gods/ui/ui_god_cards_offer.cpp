/*
 * Fills the offer popup with a god's card counts and gem price, then runs one of two claims and
 * gives way to the result view. Setup stores the god, the reason and the offer that the price
 * check, the analytics and both claims read later, so it has to run before the screen is shown.
 * The claims are coroutines guarded by shared flags: one marks a claim under way, the other a
 * result on display. Both end in DisplayResult, which swaps the offer's window for the result
 * view. Closing goes through CloseOffer, whether from the close button or from Continue.
 */
#include "collection/gods/ui/ui_god_cards_offer.h"

#include <cmath>

#include <fmt/format.h>

#include "collection/gods/god_cards_offer_service.h"
#include "collection/gods/god_currencies.h"
#include "collection/gods/ui/ui_god_card.h"
#include "collection/gods/ui/ui_god_cards_offer_result.h"
#include "collection/gods/ui/ui_gods_screen.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "economy/wallet/currency_data_collection.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/tasks.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tween_waits.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_screen_animation.h"
#include "screens/contracts/i_gem_offers.h"
#include "services/ads_analytics/contracts/i_offer_analytics.h"

namespace Gameplay::UI {

using Thornvale::Wallet::Money;

// Every service is fetched with TryGet and may be null, so the methods below check each one before
// use.
void UIGodCardsOffer::Inject(Engine::Injector& injector) {
    rewards_ = injector.TryGet<Bowfolk::Davizer::IRewardService>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    currenciesData_ = injector.TryGet<Thornvale::Wallet::CurrencyDataCollection>();
    offers_ = injector.TryGet<Bowfolk::GodCardsOfferService>();
    currencies_ = injector.TryGet<Bowfolk::GodCurrencies>();
    analytics_ = injector.TryGet<Bowfolk::IOfferAnalytics>();
}

// The price label's own colour is kept because UpdateGemsState paints over it with red and needs
// it to change back. The result view starts inactive until DisplayResult turns it on.
void UIGodCardsOffer::Awake() {
    if (Engine::Text* price = currentGodGemsPriceText_.Get()) currentGodGemsPriceColor_ = price->color();
    if (UIGodCardsOfferResult* result = resultView_.Get()) result->gameObject().SetActive(false);
}

Thornvale::UI::UIController* UIGodCardsOffer::controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

// The god pointer is stored raw and read again after the waits in a claim, so the asset must
// outlive this screen. Without the offer service the offer stays at its defaults.
void UIGodCardsOffer::Setup(const Thornvale::Bowfolk::GodAsset* godAsset, std::string reason) {
    reason_ = std::move(reason);
    godAsset_ = godAsset;
    offer_ = offers_ ? offers_->GetOffer(godAsset) : Bowfolk::GodCardsOffer{};
    // The token currency by its name through the currency registry.
    const Thornvale::Wallet::ICurrencyType* token =
        godAsset && currencies_ ? currencies_->TokenOf(*godAsset) : nullptr;
    const auto* data = token && currenciesData_ ? currenciesData_->DataByType(*token) : nullptr;
    // The sprite name is set even when no currency data was found, so icons of an earlier god are
    // not kept.
    for (const auto& icon : currentGodCardIcons_)
        if (Engine::Image* live = icon.Get()) live->SetSpriteName(data ? data->Logo : std::string());
    // Both options show the same count: a CardsCount of 10 gives "x10" on each label.
    const std::string cards = fmt::format("x{}", offer_.CardsCount);
    if (Engine::Text* text = randomGodCardsText_.Get()) text->SetText(cards);
    if (Engine::Text* text = currentGodCardsText_.Get()) text->SetText(cards);
    if (Engine::Text* text = currentGodGemsPriceText_.Get())
        text->SetText(fmt::format("{}", offer_.GemsPrice));
    UpdateGemsState();
}

// Runs from Setup and again on each wallet update while enabled, so gems gained with the popup
// open clear the red price and hide the gems block. Before a god is set it does nothing, and a
// missing wallet counts as too few gems.
void UIGodCardsOffer::UpdateGemsState() {
    if (!godAsset_) return;
    const bool enough =
        wallet_ && wallet_->CanSpent(Money(Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>(),
                                           offer_.GemsPrice));
    if (Engine::Text* price = currentGodGemsPriceText_.Get())
        price->SetColor(enough ? currentGodGemsPriceColor_ : Engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    Engine::GameObject* block = gemsOffer_.Get();
    if (auto* gems = block ? block->GetComponent<Bowfolk::IGemsOfferBlock>() : nullptr) {
        if (enough)
            gems->Hide();
        else
            gems->Show(std::string(kRewardPlacement));
    }
}

// The handlers capture this, so each connection is kept in connections_ and dropped in OnDisable;
// a handler left out of the list would not be released there.
void UIGodCardsOffer::OnEnable() {
    UIScreen::OnEnable();
    if (Engine::Button* random = randomGodCardsButton_.Get())
        connections_.push_back(random->onClick().Subscribe([this] { ClaimRandom().Forget(); }));
    if (Engine::Button* selected = currentGodCardsButton_.Get())
        connections_.push_back(selected->onClick().Subscribe([this] { BuySelected().Forget(); }));
    if (Engine::Button* close = closeButton_.Get())
        connections_.push_back(close->onClick().Subscribe([this] { CloseOffer(); }));
    if (UIGodCardsOfferResult* result = resultView_.Get())
        connections_.push_back(result->ContinueClicked().Subscribe([this] { CloseOffer(); }));
    if (wallet_) connections_.push_back(wallet_->UpdatedEvent().Subscribe([this] { UpdateGemsState(); }));
}

void UIGodCardsOffer::OnDisable() {
    connections_.clear();
    UIScreen::OnDisable();
}

// Opens one analytics context per option, and the later click and purchase reports refer back to
// them. The gem price and the reason come from Setup.
void UIGodCardsOffer::OnStartShow() {
    UIScreen::OnStartShow();
    if (!analytics_) return;
    const std::string placement(kAnalyticsPlacement);
    randomOfferAnalyticsContext_ =
        analytics_->Show("god_cards_random", "standard", placement, reason_, "ad", "", false, 1.0f, 1, -1);
    selectedOfferAnalyticsContext_ =
        analytics_->Show("god_cards_selected", "standard", placement, reason_, "gem", "", false,
                         static_cast<float>(offer_.GemsPrice), 1, -1);
}

Engine::Sequence UIGodCardsOffer::PlayShowAnimation() {
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnShow();
    return UIScreen::PlayShowAnimation();
}

// Once the result is displayed the offer's own window has already been animated out and
// deactivated, so the result view's hide sequence is what plays on close.
Engine::Sequence UIGodCardsOffer::PlayCloseAnimation() {
    if (resultDisplayed_)
        if (UIGodCardsOfferResult* view = resultView_.Get()) return view->HideSequence();
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) return animation->OnHide();
    return UIScreen::PlayCloseAnimation();
}

// The contexts stay null until OnStartShow has run with analytics present; reports without one are
// dropped.
void UIGodCardsOffer::Report(const std::shared_ptr<const Bowfolk::OfferAnalyticsContext>& context,
                             bool purchase) {
    if (!analytics_ || !context) return;
    if (purchase)
        analytics_->Purchase(context);
    else
        analytics_->Click(context);
}

// The order matters: the click is reported first, then availability and the claim itself are
// checked, and only then is the reward asked for. The returns before claimInProgress_ is set leave
// the popup ready for another press.
Engine::Task<void> UIGodCardsOffer::ClaimRandom() {
    if (claimInProgress_ || resultDisplayed_) co_return;
    Report(randomOfferAnalyticsContext_, false);
    Thornvale::UI::UIController* ui = controller();
    const bool online = !ui || ui->CheckInternetConnection(true);
    if (ui) ui->BlockScreen(0.5f);
    if (!rewards_ || !rewards_->IsRewardAvailable(std::string(kRewardPlacement))) {
        // The popup is raised only if the connection check passed but no reward is available;
        // after a failed check this method adds no popup of its own.
        if (online && ui) ui->ShowNetworkProblemPopup();
        co_return;
    }
    // A missing god or an empty offer is refused before the advertisement or Davizer is spent.
    if (!offers_ || !offers_->CanClaimRandom(godAsset_, offer_)) {
        Engine::Log::Warning(
            "[UIGodCardsOffer] The random cards can not be claimed for this god; no reward asked");
        co_return;
    }
    // Set before the first suspension, so a press on either option during the wait returns at
    // once.
    claimInProgress_ = true;
    const Engine::Ref<UIGodCardsOffer> self(this);
    const Bowfolk::Davizer::Result paid = co_await rewards_->TryGetReward(std::string(kRewardPlacement));
    // The screen may have gone with its scene while the advertisement ran.
    if (!self) co_return;
    Bowfolk::GodCardsOfferResult result;
    // The short circuit keeps ClaimRandom from granting cards unless the reward result allows it.
    // Either failure frees the flag so the player can try again.
    if (!Bowfolk::Davizer::ShouldReceiveReward(paid) || !offers_->ClaimRandom(godAsset_, offer_, result)) {
        claimInProgress_ = false;
        co_return;
    }
    // A reward paid with Davizer is reported on a copy of the context carrying price 1 and
    // currency "davizer"; the stored context is const and keeps its "ad" terms.
    if (paid == Bowfolk::Davizer::Result::UseDavizer && randomOfferAnalyticsContext_)
        Report(std::make_shared<Bowfolk::OfferAnalyticsContext>(
                   randomOfferAnalyticsContext_->WithPurchase(1.0f, "davizer")),
               true);
    else
        Report(randomOfferAnalyticsContext_, true);
    co_await DisplayResult(std::move(result));
    // DisplayResult suspends too, so the ref is tested again before a member is written. From here
    // resultDisplayed_ is what blocks further claims.
    if (self) claimInProgress_ = false;
}

// The purchase completes without a suspension, so the ref to this screen is needed only around
// DisplayResult. A refused purchase frees the flag and leaves the offer open.
Engine::Task<void> UIGodCardsOffer::BuySelected() {
    if (claimInProgress_ || resultDisplayed_ || !offers_) co_return;
    Report(selectedOfferAnalyticsContext_, false);
    claimInProgress_ = true;
    Bowfolk::GodCardsOfferResult result;
    if (!offers_->TryBuySelected(godAsset_, offer_, result)) {
        claimInProgress_ = false;
        co_return;
    }
    Report(selectedOfferAnalyticsContext_, true);
    const Engine::Ref<UIGodCardsOffer> self(this);
    co_await DisplayResult(std::move(result));
    if (self) claimInProgress_ = false;
}

Engine::Task<void> UIGodCardsOffer::DisplayResult(Bowfolk::GodCardsOfferResult result) {
    if (!result.IsSuccess()) co_return;
    // Refreshed before the first wait, so the gods screen gets the new counts even if this popup
    // goes away during the animation.
    RefreshGodsScreen();
    const Engine::Ref<UIGodCardsOffer> self(this);
    Engine::World& world = this->world();
    if (Thornvale::UI::UIScreenAnimation* animation = animation_.Get()) {
        Engine::Sequence hide = animation->OnHide();
        hide.SetLink(gameObject());
        co_await Engine::Tweens::AsTask(hide);
        if (!self) co_return;
    }
    // The pause is kept in whole milliseconds, ties to even.
    const double milliseconds = std::nearbyint(static_cast<double>(resultShowDelay_) * 1000.0);
    // The default 0.15 s becomes 150 ms and waits 0.15 s; a delay of 0.0004 s rounds to 0 and
    // skips the wait.
    if (milliseconds > 0.0) co_await Engine::Tasks::Delay(world, static_cast<float>(milliseconds / 1000.0));
    if (!self) co_return;
    if (Engine::GameObject* window = window_.Get()) window->SetActive(false);
    // From here both claims are refused and PlayCloseAnimation picks the result view, even if that
    // view is absent and nothing more is shown.
    resultDisplayed_ = true;
    if (UIGodCardsOfferResult* view = resultView_.Get()) {
        // The cards are set up before Show because the show sequence copies the list of visible
        // cards when it is built.
        view->Setup(result.Cards);
        view->gameObject().SetActive(true);
        view->Show();
    }
}

void UIGodCardsOffer::RefreshGodsScreen() {
    Thornvale::UI::UIController* ui = controller();
    UIGodsScreen* gods = nullptr;
    if (ui && ui->TryGetActiveScreen(gods)) gods->UpdateScreen(false);
    if (ui) ui->UpdateNodes();
}

// The guard keeps a second press, or Continue after the close button, from refreshing and closing
// twice.
void UIGodCardsOffer::CloseOffer() {
    if (IsClosing()) return;
    RefreshGodsScreen();
    Close(false);
}

// Only the scene references and the delay are visited; the offer, the contexts and the claim flags
// are runtime state.
void UIGodCardsOffer::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("randomGodCardsText", randomGodCardsText_);
    v.Field("currentGodCardsText", currentGodCardsText_);
    v.Field("currentGodGemsPriceText", currentGodGemsPriceText_);
    v.Field("currentGodCardIcons", currentGodCardIcons_);
    v.Field("randomGodCardsButton", randomGodCardsButton_);
    v.Field("currentGodCardsButton", currentGodCardsButton_);
    v.Field("closeButton", closeButton_);
    v.Field("gemsOffer", gemsOffer_);
    v.Field("resultView", resultView_);
    v.Field("window", window_);
    v.Field("animation", animation_);
    v.Field("resultShowDelay", resultShowDelay_);
}

Engine::Task<void> OpenGodCardsOffer(Thornvale::UI::UIController& ui, const Thornvale::Bowfolk::GodAsset* god,
                                     std::string reason) {
    UIGodCardsOffer* offer = co_await ui.AddScreenAsync<UIGodCardsOffer>();
    if (!offer) co_return;
    // Setup comes before ShowScreen because OnStartShow reports the reason and the gem price it
    // stores.
    offer->Setup(god, std::move(reason));
    ui.ShowScreen(offer);
}

}  // namespace Gameplay::UI
