/*
 * Runs the win screen from the first reward animation to the loading of the next level.
 * OnStartShow reads what the battle paid and picks the plain or the roulette layout;
 * PlayShowAnimation then plays the win animation, at once or after a rate-us popup. The player
 * leaves by continuing, by resolving the roulette or by doubling the reward, and these ways all
 * meet in NextLevel. There isLoading_ is set, so the first way out wins and the others find the
 * door shut. Services are optional and checked before use.
 */
#include "screens/results/ui_win_screen.h"

#include <cmath>
#include <exception>
#include <limits>

#include "battle/level/level.h"
#include "battle/level/level_controller.h"
#include "battle/level/level_service.h"
#include "collection/contracts/i_hero_cage_service.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_backpack.h"
#include "economy/contracts/i_wallet.h"
#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/datetime/date_time.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/game/reward_signals.h"
#include "framework/tools/string_util.h"
#include "framework/ui/ui_controller.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/offers/ui_davizer_offer.h"
#include "screens/offers/ui_no_ads_offer.h"
#include "screens/results/rw_roulette.h"
#include "screens/results/ui_win_panel.h"
#include "services/ads_analytics/contracts/i_advertiser.h"

namespace Bowfolk {

namespace {
// The popup may be shown while the count is 0, 1 or 2, and needs a saved game time strictly above
// the second value.
constexpr int kRateUsShowLimit = 3;
constexpr float kRateUsPlayTime = 300.0f;
}  // namespace

void UIWinScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    advertiser_ = injector.TryGet<IAdvertiser>();
    levels_ = injector.TryGet<Thornvale::Core::IProvider<Level>>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    levelController_ = injector.TryGet<LevelController>();
    signals_ = injector.TryGet<Engine::SignalBus>();
    backpack_ = injector.TryGet<Thornvale::Wallet::IBackpack>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
    levelService_ = injector.TryGet<LevelService>();
    rateUsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::RateUsSave>();
    rewards_ = injector.TryGet<Davizer::IRewardService>();
    features_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    heroCage_ = injector.TryGet<IHeroCageService>();
    gameStagesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::GameStagesSave>();
    gameProgressSave_ = injector.TryGet<Thornvale::Bowfolk::Save::GameProgressSave>();
}

void UIWinScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("winPanel", winPanel_);
    v.Field("davizerOffer", davizerOffer_);
    v.Field("noAdsOffer", noAdsOffer_);
    v.Field("defaultGroup", defaultGroup_);
    v.Field("doubleRewardGroup", doubleRewardGroup_);
    v.Field("doubleButtonCountLabel", doubleButtonCountLabel_);
    v.Field("roulette", roulette_);
    v.Field("continueButton", continueButton_);
    v.Field("doubleButton", doubleButton_);
}

void UIWinScreen::Awake() {
    if (Engine::Button* button = continueButton_.Get())
        connections_.Add(button->onClick().Subscribe([this] { Continue(); }));
    if (Engine::Button* button = doubleButton_.Get())
        connections_.Add(button->onClick().Subscribe([this] { DoubleReward(); }));
}

Thornvale::UI::UIController* UIWinScreen::controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

const Level* UIWinScreen::level() const {
    return levels_ ? levels_->instance() : nullptr;
}

// The id is 0 when there is no level, which keeps the offers away under the default unlock level
// of 4.
int UIWinScreen::LevelId() const {
    const Level* l = level();
    return l ? l->LevelId() : 0;
}

void UIWinScreen::OnStartShow() {
    using namespace Thornvale::Wallet;
    Engine::Log::Info("Show win screen");
    // Taken once and kept: the roulette is set up with these amounts, and OnRouletteResolved later
    // subtracts them from its totals, so both must use the same numbers.
    baseGold_ = backpack_ ? backpack_->GetAmountOf<Gold>().Value() : 0;
    baseGems_ = backpack_ ? backpack_->GetAmountOf<Gem>().Value() : 0;
    hasHeroKey_ = heroCage_ && heroCage_->HasPendingKey();
    UIWinPanel* panel = winPanel_.Get();
    if (panel) panel->StartPosition();
    // A battle that paid neither gold nor gems leaves nothing to multiply, so the plain group with
    // the continue button is shown instead.
    showRoulette_ = baseGold_ > 0 || baseGems_ > 0;
    if (Engine::GameObject* group = defaultGroup_.Get()) group->SetActive(!showRoulette_);
    if (Engine::GameObject* group = doubleRewardGroup_.Get()) group->SetActive(showRoulette_);
    // The label announces twice the gold alone: with 100 gold the number formatted is 200. Gems
    // are not part of it.
    if (Engine::Text* label = doubleButtonCountLabel_.Get())
        label->SetText("+" + StringUtil::FormatNum(2.0f * static_cast<float>(baseGold_), "#"));
    // The counters were made before the battle paid: they catch up with the wallet now.
    if (Thornvale::UI::UIController* ui = controller()) ui->UpdateNodes();

    if (showRoulette_) {
        if (RWRoulette* roulette = roulette_.Get()) {
            const int32_t attempts = features_ ? features_->WinScreenFreeRouletteAttempts : 1;
            RWRoulette::FreeAttemptCallback freeAttempt;
            // The callback is handed over only if an attempt is left now; otherwise the roulette
            // gets an empty one. It holds its own copy of the save and of the limit, so it does
            // not reach back into this screen.
            if (gameProgressSave_ && gameProgressSave_->HasFreeRouletteAttempt(attempts)) {
                // The attempt is spent when the roulette is claimed, not when the screen opens.
                auto save = gameProgressSave_;
                freeAttempt = [save, attempts] { return save->TryConsumeFreeRouletteAttempt(attempts); };
            }
            roulette->Setup(baseGold_, baseGems_, std::string(kDoublePlacement),
                            Engine::Owner(*this).Bind([this](float multiplier, int32_t total) {
                                OnRouletteResolved(multiplier, total);
                            }),
                            std::move(freeAttempt));
            // Locked until the win animation has brought the roulette in; WinAnimation's callbacks
            // then open the input in two stages.
            roulette->SetInputEnabled(false, false);
        } else {
            Engine::Log::Error("[UIWinScreen] '{}' has no roulette; the battle's reward cannot be multiplied",
                               gameObject().name());
        }
    }

    const int32_t offersFrom = features_ ? features_->WinScreenDavizerUnlockAtLevel : 4;
    // At most one offer opens here: the no-ads offer is the fallback when the first one declines
    // to show.
    if (LevelId() >= offersFrom && !TryShowDavizerOffer()) ShowNoAdsOffer();
}

bool UIWinScreen::TryShowDavizerOffer() {
    ::UI::ScreensElements::UIDavizerOffer* offer = davizerOffer_.Get();
    if (!offer || !offer->TryShow(std::string(kOfferPlacement))) return false;
    // Buying the first offer brings up the no-ads offer in turn. The connection is kept in a
    // member so that OnStartClose can drop it.
    davizerBought_ = offer->OnItemBought().Subscribe([this] { ShowNoAdsOffer(); });
    return true;
}

void UIWinScreen::ShowNoAdsOffer() {
    if (::UI::ScreensElements::UINoAdsOffer* offer = noAdsOffer_.Get())
        offer->TryShow(std::string(kOfferPlacement));
}

// Returns the panel's sequence, or an empty one without a panel, so the caller gets a sequence
// either way. The callbacks hold a checked reference to the roulette and not the screen: the first
// enables the roulette with its decline still locked, the second enables both.
Engine::Sequence UIWinScreen::WinAnimation() {
    UIWinPanel* panel = winPanel_.Get();
    if (!panel) return Engine::Tweens::CreateSequence(world());
    const Level* l = level();
    const Engine::Ref<RWRoulette> roulette = roulette_;
    return panel->WinAnim(
        showRoulette_, hasHeroKey_, l ? l->GodTokenReward() : std::nullopt,
        [roulette] {
            if (RWRoulette* r = roulette.Get()) r->SetInputEnabled(true, false);
        },
        [roulette] {
            if (RWRoulette* r = roulette.Get()) r->SetInputEnabled(true, true);
        });
}

// TryShowRateUs also records the show, so it is asked once per opening. If it agrees, the screen
// appears with the base animation and the win animation follows later, from ShowRateUsThenWin.
Engine::Sequence UIWinScreen::PlayShowAnimation() {
    if (!TryShowRateUs()) return WinAnimation();
    ShowRateUsThenWin().Forget();
    return UIScreen::PlayShowAnimation();
}

Engine::Owned<void> UIWinScreen::ShowRateUsThenWin() {
    Thornvale::UI::UIController* ui = controller();
    Thornvale::UI::UIScreen* popup = nullptr;
    if (ui) {
        try {
            // A failure to load is logged and leaves `popup` null, which sends the code down the
            // same path as having no controller: the rewards are still animated.
            popup = co_await ui->AddScreenAsync<Thornvale::UI::UIScreen>(std::string(kRateUsKey));
        } catch (const std::exception& e) {
            Engine::Log::Error("[UIWinScreen] The rate-us popup did not open: {}", e.what());
        }
    }
    // Held by rateUsClosing_, a connection of this screen's: it never outlives the screen.
    const auto play = [this] {
        // This sequence is not returned to the base class as the usual one is, so the screen keeps
        // it itself and links it to its game object.
        winSequence_ = WinAnimation();
        winSequence_.SetLink(gameObject());
    };
    if (!popup) {
        // Without the popup the player still sees what the battle paid.
        Engine::Log::Error("[UIWinScreen] There is no rate-us popup '{}'; the win animation plays at once",
                           kRateUsKey);
        play();
        co_return;
    }
    // Subscribed before the popup is shown, so even a popup that closes at once starts the win
    // animation.
    rateUsClosing_ = popup->OnClose().Subscribe(play);
    ui->ShowScreen(popup);
}

// Decides whether to ask for a rating and, if so, books the show: the count goes up and the next
// one is due a day later. The platform, the show limit, the play time and the not-yet-rated flag
// must all agree, whichever branch below is taken.
bool UIWinScreen::TryShowRateUs() {
    if (!rateUsSave_) return false;
    const bool eligible = platform_ == Thornvale::Core::PlatformType::Android &&
                          rateUsSave_->RateUsShowCount() < kRateUsShowLimit && levelService_ &&
                          levelService_->SavedGameTime() > kRateUsPlayTime && !rateUsSave_->RateUsUsed();
    const Engine::DateTime now = Engine::DateTime::Now(world().clock());
    bool show = false;
    // The first show ignores the stored time. With a count of 1 or 2, a time of MinValue means
    // none was stored: it is set to a day ahead and this show still goes through if eligible.
    // Otherwise the stored time must have come.
    if (rateUsSave_->RateUsShowCount() == 0) {
        show = eligible;
    } else if (rateUsSave_->NextRateUsShowTime() == Engine::DateTime::MinValue) {
        rateUsSave_->SetNextRateUsShowTime(now.AddDays(1));
        show = eligible;
    } else {
        show = eligible && rateUsSave_->NextRateUsShowTime() <= now;
    }
    if (!show) return false;
    rateUsSave_->SetRateUsShowCount(rateUsSave_->RateUsShowCount() + 1);
    rateUsSave_->SetNextRateUsShowTime(now.AddDays(1));
    return true;
}

// Called with the roulette's outcome. A multiplier of 1 or less adds nothing and is treated as a
// plain continue, including its interstitial; a higher one pays the extra and goes straight to the
// next level without that ad.
void UIWinScreen::OnRouletteResolved(float multiplier, int32_t totalGold) {
    using namespace Thornvale::Wallet;
    if (isLoading_) return;
    if (multiplier <= 1.0f) {
        Continue();
        return;
    }
    // Only the part above the base is added to the wallet: with 100 base gold and a total of 300,
    // the wallet gets 200. A total below the base is cut to 0 and never takes money away.
    const int32_t extraGold = std::max(0, totalGold - baseGold_);
    const int32_t extraGems = std::max(0, RWRoulette::CalculateReward(baseGems_, multiplier) - baseGems_);
    if (wallet_) {
        if (extraGold > 0) wallet_->Add(Money(CurrencyInstance<Gold>(), Amount(extraGold)));
        if (extraGems > 0) wallet_->Add(Money(CurrencyInstance<Gem>(), Amount(extraGems)));
    }
    NextLevel();
}

void UIWinScreen::Continue() {
    if (isLoading_) return;
    const int id = LevelId();
    // Two level ids skip the interstitial altogether; elsewhere it is shown only if one is ready
    // and not capped. It is not awaited, so loading starts right behind it.
    if (id != kFourthLevelId && id != kFifthLevelId && advertiser_ &&
        advertiser_->HasInterstitialAndNotCapped(std::string(kContinuePlacement), id))
        advertiser_->ShowInterstitialAd(std::string(kContinuePlacement)).Forget();
    NextLevel();
}

void UIWinScreen::NextLevel() {
    if (isLoading_) return;
    // Set before anything else is done, so a second press or a late reward result cannot clear the
    // backpack or load again.
    isLoading_ = true;
    // Must happen while the finished level is still the current one, since LevelId reads it live.
    if (LevelId() == kFifthLevelId && gameStagesSave_) gameStagesSave_->SetPendingLevelFiveNoAdsChoice(true);
    // Anything still to be paid from the backpack has to be applied before this call, as
    // RunDoubleReward does.
    if (backpack_) backpack_->Clear();
    if (!levelController_) {
        Engine::Log::Error("[UIWinScreen] There is no level controller; the next level is not loaded");
        return;
    }
    levelController_->TryLoadLevel();
}

void UIWinScreen::DoubleReward() {
    RunDoubleReward().Forget();
}

Engine::Owned<void> UIWinScreen::RunDoubleReward() {
    if (signals_) signals_->Fire(Signals::GiveWinAdRewardBonus{});
    // One rewarded action at a time: a second press while one runs spends nothing more.
    if (doublingInFlight_ || isLoading_) co_return;
    if (!rewards_ || !rewards_->IsRewardAvailable(std::string(kDoublePlacement))) co_return;
    doublingInFlight_ = true;
    Davizer::Result result = Davizer::Result::Closed;
    try {
        result = co_await rewards_->TryGetReward(std::string(kDoublePlacement));
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    doublingInFlight_ = false;
    // The in-flight flag does not block Continue, so the player may have left while the reward was
    // running; the check after the wait keeps the backpack from being applied then.
    if (!Davizer::ShouldReceiveReward(result) || isLoading_) co_return;
    // Applies the whole contents, gems included, and has to come before NextLevel, which empties
    // the backpack.
    if (backpack_) backpack_->ApplyContents();
    NextLevel();
}

void UIWinScreen::OnStartClose() {
    UIScreen::OnStartClose();
    // Dropping these connections keeps a popup that closes late from starting the win animation on
    // a closing screen, and a late purchase from opening another offer.
    rateUsClosing_ = {};
    davizerBought_ = {};
}

}  // namespace Bowfolk
