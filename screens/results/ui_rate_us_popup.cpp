/*
 * Collects a star rating and reports it once through the signal bus. A star press stores the score
 * and enables the rate button; rating, closing and the back key then all pass through the
 * answered_ flag, so only the first of them fires an answer. A score equal to kStoreRating also
 * opens the store page before the popup closes.
 */
#include "screens/results/ui_rate_us_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/game/menu_signals.h"
#include "persistence/game_saves/game_save_components.h"
#include "platform/device/i_url_opener.h"
#include "platform/device/url_opener.h"

namespace Bowfolk {

namespace {
constexpr float kShowSeconds = 0.5f;
constexpr float kShowAmplitude = 1.2f;
constexpr float kShowPeriod = 0.3f;
constexpr float kStarPunch = 0.35f;
constexpr float kStarPunchSeconds = 0.15f;
constexpr float kCloseSeconds = 0.5f;

// Colours the image on the button's own game object; an empty reference or a button without an
// image is skipped.
void Paint(const Engine::Ref<Engine::Button>& star, const Engine::Color& color) {
    Engine::Button* button = star.Get();
    if (!button) return;
    if (auto* image = button->gameObject().GetComponent<Engine::Image>()) image->SetColor(color);
}
}  // namespace

void UIRateUsPopup::Inject(Engine::Injector& injector) {
    UIPopupScreen::Inject(injector);
    signalBus_ = injector.TryGet<Engine::SignalBus>();
    rateUsSave_ = injector.TryGet<Thornvale::Bowfolk::Save::RateUsSave>();
    urlOpener_ = injector.TryGet<Platform::IUrlOpener>();
}

void UIRateUsPopup::Visit(Engine::FieldVisitor& v) {
    UIPopupScreen::Visit(v);
    v.Field("storeURL", storeURL_);
    v.Field("starButtons", starButtons_);
    v.Field("starActiveColor", starActiveColor_);
    v.Field("startInactiveColor", startInactiveColor_);
    v.Field("rateButton", rateButton_);
    v.Field("closeButton", closeButton_);
}

// These two subscriptions are made once, while the star buttons are subscribed on each showing in
// OnStartShow.
void UIRateUsPopup::Awake() {
    if (Engine::Button* close = closeButton_.Get())
        connections_.Add(close->onClick().Subscribe([this] { OnCloseClicked(); }));
    if (Engine::Button* rate = rateButton_.Get())
        connections_.Add(rate->onClick().Subscribe([this] { OnRate(); }));
}

void UIRateUsPopup::OnStartShow() {
    transform().SetLocalScale(Engine::Vector3::zero());
    // The previous showing's subscriptions are dropped first, so one press is not handled twice.
    starClicks_.clear();
    // The id is the star's place in the list, captured by value. An empty entry is skipped without
    // shifting the others: if entry 1 is empty, entry 2 still reports id 2.
    for (size_t i = 0; i < starButtons_.size(); ++i)
        if (Engine::Button* star = starButtons_[i].Get())
            starClicks_.push_back(
                star->onClick().Subscribe([this, id = static_cast<int>(i)] { OnStarButtonClick(id); }));
    // Rating stays disabled until a star is pressed, as there is no score to send yet.
    if (Engine::Button* rate = rateButton_.Get()) rate->SetInteractable(false);
}

Engine::Sequence UIRateUsPopup::PlayShowAnimation() {
    Engine::Sequence sequence = UIPopupScreen::PlayShowAnimation();
    // Grows the popup from the zero scale set in OnStartShow; the elastic ease overshoots full
    // size before it settles.
    sequence.Append(Engine::Tweens::Scale(transform(), 1.0f, kShowSeconds)
                        .SetEase(Engine::Ease::OutElastic, kShowAmplitude, kShowPeriod));
    // The stars are painted while the sequence is being built, so they are already inactive when
    // it starts to play.
    for (const Engine::Ref<Engine::Button>& star : starButtons_) Paint(star, startInactiveColor_);
    const Engine::Vector3 punch(kStarPunch, kStarPunch, kStarPunch);
    // The punches are appended, so the stars bounce one after another: five of them would take 5 x
    // 0.15 = 0.75 s after the 0.5 s growth.
    for (const Engine::Ref<Engine::Button>& star : starButtons_)
        if (Engine::Button* button = star.Get())
            sequence.Append(
                Engine::Tweens::PunchScale(button->transform(), punch, kStarPunchSeconds, 1, 1.0f));
    return sequence;
}

Engine::Sequence UIRateUsPopup::PlayCloseAnimation() {
    Engine::Sequence sequence = UIPopupScreen::PlayCloseAnimation();
    sequence.Append(Engine::Tweens::Scale(transform(), 0.0f, kCloseSeconds).SetEase(Engine::Ease::InSine));
    return sequence;
}

// Ids count from 0 and scores from 1: pressing id 2 lights stars 0 to 2, dims the rest and stores
// a score of 3. Another star may be pressed until an answer is given, and the last press counts.
void UIRateUsPopup::OnStarButtonClick(int id) {
    if (answered_) return;
    if (id < 0 || id >= static_cast<int>(starButtons_.size())) {
        Engine::Log::Error("[UIRateUsPopup] There is no star {} of {}; the choice stays as it was", id,
                           starButtons_.size());
        return;
    }
    if (Engine::Button* rate = rateButton_.Get()) rate->SetInteractable(true);
    for (int i = 0; i < static_cast<int>(starButtons_.size()); ++i)
        Paint(starButtons_[static_cast<size_t>(i)], i <= id ? starActiveColor_ : startInactiveColor_);
    starsScore_ = id + 1;
}

void UIRateUsPopup::OnRate() {
    // A score of 0 means that no star has been chosen, so there is nothing to rate with.
    if (answered_ || starsScore_ == 0) return;
    // Set before the signal fires, so that a handler leading back into this popup cannot send a
    // second answer.
    answered_ = true;
    StopButtons();
    FireAnswer(starsScore_);
    // Only a rating marks the save as used; closing the popup leaves that mark alone.
    if (rateUsSave_) rateUsSave_->SetRateUsUsed(true);
    if (starsScore_ == kStoreRating) OpenStorePage();
    Close(false);
}

void UIRateUsPopup::OnCloseClicked() {
    if (answered_) return;
    answered_ = true;
    StopButtons();
    // Zero stars tells listeners that the popup was closed without a rating, since a real score is
    // at least 1.
    FireAnswer(0);
    Close(false);
}

// Returns true only when this press closed the popup. It takes the close button's path, so the
// back key also reports 0 stars.
bool UIRateUsPopup::TryCloseFromBackButton() {
    if (IsClosing() || answered_) return false;
    OnCloseClicked();
    return true;
}

void UIRateUsPopup::StopButtons() {
    if (Engine::Button* rate = rateButton_.Get()) rate->SetInteractable(false);
    if (Engine::Button* close = closeButton_.Get()) close->SetInteractable(false);
}

// Without a rating save the showing is reported as not the first.
void UIRateUsPopup::FireAnswer(int stars) {
    // The win screen counts the showing before it opens the popup: a count of 1 is the first.
    const bool first = rateUsSave_ && rateUsSave_->RateUsShowCount() == 1;
    if (signalBus_) signalBus_->Fire(Signals::RateUsSuccess{stars, first});
}

// A refused address or a missing opener is only logged; OnRate has already sent the answer and
// closes the popup either way.
void UIRateUsPopup::OpenStorePage() {
    if (!Platform::UrlOpener::IsAcceptedAddress(storeURL_)) {
        Engine::Log::Error("[UIRateUsPopup] The store page \"{}\" is not an https address; it is not opened",
                           storeURL_);
        return;
    }
    if (!urlOpener_) {
        Engine::Log::Error("[UIRateUsPopup] Nothing can open the store page {}", storeURL_);
        return;
    }
    urlOpener_->OpenURL(storeURL_);
}

}  // namespace Bowfolk
