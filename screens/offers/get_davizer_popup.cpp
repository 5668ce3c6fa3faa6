#include "screens/offers/get_davizer_popup.h"

#include "battle/level/level_service.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/ui/ui_screen_animation.h"
#include "persistence/configs/features_config.h"
#include "services/ads_analytics/contracts/i_popup_analytics.h"

namespace UI::Screens {

void GetDavizerPopup::Inject(Engine::Injector& injector) {
    features_ = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    levels_ = injector.TryGet<::Bowfolk::LevelService>();
    analytics_ = injector.TryGet<::Bowfolk::IPopupAnalytics>();
}

void GetDavizerPopup::Awake() {
    if (Engine::Button* get = getButton_.Get())
        connections_.Add(get->onClick().Subscribe([this] { GetDavizer(); }));
    if (Engine::Button* no = noThanksButton_.Get())
        connections_.Add(no->onClick().Subscribe([this] { NoThanks(); }));
}

bool GetDavizerPopup::ShopIsOpen() const {
    if (!features_) return true;
    const int32_t level = levels_ ? levels_->CurrentLevel() : 0;
    return level >= features_->ShopUnlockAtLevel;
}

void GetDavizerPopup::OnStartShow() {
    if (ShopIsOpen()) {
        if (analytics_) analyticsSession_ = analytics_->Show("get_davizer_popup", "reward_request", "");
        return;
    }
    IsCloseImmediately = true;
    Close(true);
}

void GetDavizerPopup::GetDavizer() {
    if (IsClosing()) return;
    // The shop screen with its Davizer block comes with the game screens; until then the
    // choice is taken and the popup only closes.
    Engine::Log::Info(
        "[GetDavizerPopup] The player chose to get Davizer; there is no shop screen to open yet");
    choseShop_ = true;
    Close(false);
}

void GetDavizerPopup::NoThanks() {
    if (IsClosing()) return;
    Close(false);
}

Engine::Sequence GetDavizerPopup::PlayShowAnimation() {
    auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>();
    if (animation && !IsClosing()) return animation->OnShow();
    return UIPopupScreen::PlayShowAnimation();
}

Engine::Sequence GetDavizerPopup::PlayCloseAnimation() {
    if (auto* animation = gameObject().GetComponent<Thornvale::UI::UIScreenAnimation>())
        return animation->OnHide();
    return UIPopupScreen::PlayCloseAnimation();
}

void GetDavizerPopup::OnScreenClosed() {
    if (analyticsSession_) analyticsSession_->Complete(choseShop_ ? "get" : "close");
    analyticsSession_.reset();
    answer_.TrySetResult(choseShop_);
}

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
