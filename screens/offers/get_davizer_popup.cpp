/*
 * Offers a trip to the shop and hands the player's choice to whoever awaits the popup. OnStartShow
 * resets the choice, then either closes at once or opens an analytics session; the buttons settle
 * choseShop_ and result_, and OnStartClose delivers both. The get path runs over several frames,
 * and goingToShop_ keeps both buttons inert meanwhile.
 */
#include "screens/offers/get_davizer_popup.h"

#include "battle/level/level_service.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/tasks.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_node_id.h"
#include "framework/ui/ui_screen_animation.h"
#include "persistence/configs/features_config.h"
#include "screens/contracts/i_hero_screen.h"
#include "screens/menu/ui_main_panel.h"
#include "screens/menu/ui_main_panel_button.h"
#include "screens/offers/ui_shop_screen.h"
#include "services/ads_analytics/contracts/i_popup_analytics.h"

namespace UI::Screens {

void GetDavizerPopup::Inject(Engine::Injector& injector) {
    features_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    levels_ = injector.TryGet<::Bowfolk::LevelService>();
    analytics_ = injector.TryGet<::Bowfolk::IPopupAnalytics>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void GetDavizerPopup::Awake() {
    if (Engine::Button* get = getButton_.Get())
        connections_.Add(get->onClick().Subscribe([this] { GetDavizer(); }));
    if (Engine::Button* no = noThanksButton_.Get())
        connections_.Add(no->onClick().Subscribe([this] { NoThanks(); }));
}

// With an unlock level of 5, level 4 is locked and level 5 is open. Without a level service the
// level counts as 0.
bool GetDavizerPopup::ShopIsOpen() const {
    if (!features_) return true;
    const int32_t level = levels_ ? levels_->CurrentLevel() : 0;
    return level >= features_->ShopUnlockAtLevel;
}

std::string GetDavizerPopup::TabId() const {
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    // The shop is asked about first, so it wins if both screens are active.
    if (ui && ui->HasActiveScreen<::Bowfolk::UIShopScreen>()) return "main_menu_shop";
    if (ui && ui->HasActiveScreen<::Bowfolk::IHeroScreen>()) return "main_menu_heroes";
    return "main_menu";
}

void GetDavizerPopup::OnStartShow() {
    IsCloseImmediately = false;
    choseShop_ = false;
    goingToShop_ = false;
    result_ = "close";
    // Leaves before an analytics session exists, so a locked shop reports no showing. choseShop_
    // is already false by now, which makes the awaited answer false.
    if (!ShopIsOpen()) {
        IsCloseImmediately = true;
        Close(true);
        return;
    }
    if (analytics_) analyticsSession_ = analytics_->Show("get_davizer_popup", "reward_request", TabId());
}

void GetDavizerPopup::GetDavizer() {
    if (IsClosing() || goingToShop_) return;
    GoToShop().Forget();
}

Engine::Owned<void> GetDavizerPopup::GoToShop() {
    // Raised before the first wait, so a second press, or a press on the other button, returns
    // early. The result and choice are set as a success here and taken back below if the shop does
    // not appear.
    goingToShop_ = true;
    result_ = "get";
    choseShop_ = true;
    Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr;
    auto* panel =
        ui ? dynamic_cast<::Bowfolk::UIMainPanel*>(ui->GetNodeByID(Thornvale::UI::UINodeId::MainPanel))
           : nullptr;
    ::Bowfolk::UIMainPanelButton* tab =
        panel ? panel->GetButtonByScreenType(::Bowfolk::UIMainPanel::ScreenType::Shop) : nullptr;
    if (tab) tab->OnClick();
    // A tab bar without its shop tab, or a shop that does not open, would keep the player
    // waiting for ever: the offer ends as declined and the advertisement follows.
    ::Bowfolk::UIShopScreen* shop = nullptr;
    // The controller and its active screen are looked up afresh each frame, since either may
    // change during the wait. A missing tab skips the loop; a found tab implies controllers_ is
    // set, so it needs no check here. At 60 frames a second the limit is about two seconds.
    for (int frame = 0; tab && frame < kShopWaitFrames; ++frame) {
        if ((ui = controllers_->instance()) && ui->TryGetActiveScreen(shop)) break;
        co_await Engine::Tasks::NextFrame(world());
    }
    if (!shop) {
        Engine::Log::Warning(
            "[GetDavizerPopup] The tab bar's shop tab did not open the shop; the offer ends declined");
        result_ = "close";
        choseShop_ = false;
    } else {
        shop->MoveToDavizerBlock();
    }
    // Something else may have begun the close during the wait.
    if (!IsClosing()) Close(false);
}

void GetDavizerPopup::NoThanks() {
    // result_ keeps the "close" set in OnStartShow, so declining is reported under that word.
    if (IsClosing() || goingToShop_) return;
    choseShop_ = false;
    Close(false);
}

Engine::Sequence GetDavizerPopup::PlayShowAnimation() {
    auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>();
    // OnStartShow may already have begun an immediate close; the base sequence then stands in for
    // the entrance animation.
    if (animation && !IsClosing()) return animation->OnShow();
    return UIPopupScreen::PlayShowAnimation();
}

Engine::Sequence GetDavizerPopup::PlayCloseAnimation() {
    if (auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>())
        return animation->OnHide();
    return UIPopupScreen::PlayCloseAnimation();
}

void GetDavizerPopup::OnStartClose() {
    // There is no session after an immediate close. Dropping it here means it is completed once.
    if (analyticsSession_) analyticsSession_->Complete(result_);
    analyticsSession_.reset();
    // The rewarded action goes on as soon as the popup starts closing.
    answer_.TrySetResult(choseShop_);
}

// The first answer stands, so after an ordinary close the false set here changes nothing. Without
// it, code awaiting WaitProposual would never resume when the popup is destroyed unclosed.
void GetDavizerPopup::OnDestroy() {
    UIPopupScreen::OnDestroy();
    // Taken away without a close (its scene went): the player chose nothing.
    answer_.TrySetResult(false);
}

void GetDavizerPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("getButton", getButton_);
    v.Field("noThanksButton", noThanksButton_);
}

}  // namespace UI::Screens
