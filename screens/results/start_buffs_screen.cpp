/*
 * Springs a panel open, shrinks it shut, and on closing fires one signal that tells which buff
 * tiles were taken. The close button is connected while the screen is enabled and asks the base
 * screen to close. The show and close hooks and both animations let the base class act first and
 * then add their own part.
 */
#include "screens/results/start_buffs_screen.h"

#include "collection/start_buffs/start_buff.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "framework/game/progression_signals.h"
#include "framework/game/signal_payloads.h"
#include "screens/offers/ui_davizer_offer.h"

namespace Bowfolk {

namespace {

// Shape the elastic ease of the opening: the panel swings past its full size and settles back into
// it.
constexpr float kShowAmplitude = 1.2f;
constexpr float kShowPeriod = 0.3f;

}  // namespace

void StartBuffsScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    signals_ = injector.TryGet<Engine::SignalBus>();
}

void StartBuffsScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("animatedTransform", animatedTransform_);
    v.Field("scaleTime", scaleTime_);
    v.Field("Buffs", buffs_);
    v.Field("closeButton", closeButton_);
    v.Field("davizerOffer", davizerOffer_);
}

void StartBuffsScreen::OnEnable() {
    // Connected at each enable and dropped in OnDisable, so a screen that is shown again does not
    // answer one press twice.
    if (Engine::Button* close = closeButton_.Get())
        close_ = close->onClick().Subscribe([this] { Close(false); });
}

void StartBuffsScreen::OnDisable() {
    close_.Disconnect();
    UIScreen::OnDisable();
}

void StartBuffsScreen::HideCloseButton() {
    // A pop still running would go on scaling a button that is no longer shown.
    if (closeButtonPop_.IsActive()) closeButtonPop_.Kill();
    if (Engine::Button* close = closeButton_.Get()) close->gameObject().SetActive(false);
}

void StartBuffsScreen::ShowCloseButton() {
    Engine::Button* close = closeButton_.Get();
    if (!close) return;
    close->gameObject().SetActive(true);
    Engine::Transform& button = close->transform();
    button.SetLocalScale(Engine::Vector3::zero());
    // The old pop goes before the new one starts, as two tweens on one scale would pull against
    // each other.
    if (closeButtonPop_.IsActive()) closeButtonPop_.Kill();
    closeButtonPop_ = Engine::Tweens::Scale(button, 1.0f, scaleTime_).SetLink(close->gameObject());
}

void StartBuffsScreen::HideDavizerOffer() {
    // OnStartShow reads this flag, so a call made before the show keeps the offer from coming up
    // at all, and one made later also takes down an offer already on screen.
    _needToShowDavizer = false;
    if (::UI::ScreensElements::UIDavizerOffer* offer = davizerOffer_.Get()) offer->Hide();
}

bool StartBuffsScreen::DavizerOfferShown() const {
    const ::UI::ScreensElements::UIDavizerOffer* offer = davizerOffer_.Get();
    return offer && offer->gameObject().activeSelf();
}

void StartBuffsScreen::OnStartShow() {
    UIScreen::OnStartShow();
    if (!_needToShowDavizer) return;
    // The offer shows only to a player who holds no Davizer.
    if (::UI::ScreensElements::UIDavizerOffer* offer = davizerOffer_.Get())
        offer->TryShow("start_buff_screen");
}

Engine::Sequence StartBuffsScreen::PlayShowAnimation() {
    Engine::Sequence sequence = UIScreen::PlayShowAnimation();
    // The panel is optional: without it the base sequence is returned as it is.
    if (Engine::Transform* panel = animatedTransform_.Get())
        sequence.Append(Engine::Tweens::Scale(*panel, 1.0f, scaleTime_)
                            .SetEase(Engine::Ease::OutElastic, kShowAmplitude, kShowPeriod));
    return sequence;
}

Engine::Sequence StartBuffsScreen::PlayCloseAnimation() {
    Engine::Sequence sequence = UIScreen::PlayCloseAnimation();
    if (Engine::Transform* panel = animatedTransform_.Get())
        sequence.Append(Engine::Tweens::Scale(*panel, 0.0f, scaleTime_).SetEase(Engine::Ease::InSine));
    return sequence;
}

void StartBuffsScreen::OnStartClose() {
    UIScreen::OnStartClose();
    // The tiles applied their effects on the close's first event; now the choice is announced.
    std::vector<StartBuffEntry> entries;
    entries.reserve(buffs_.size());
    // Tiles that were not taken are listed too, with their state as false, so a listener has to
    // check it. References that lead to no tile are skipped, and the list may then be shorter than
    // buffs_.
    for (const Engine::Ref<StartBuffs::StartBuff>& ref : buffs_)
        if (const StartBuffs::StartBuff* buff = ref.Get())
            entries.push_back({buff->Name(), buff->IsActive(), buff->HeroName()});
    const Signals::StartBuffsActivated activated(entries);
    // The null check comes first, so a missing bus is not called. In either case the close goes on
    // and only a warning is left.
    if (!signals_ || !signals_->TryFire(activated))
        Engine::Log::Warning(
            "[StartBuffsScreen] No signal bus takes StartBuffsActivated; the choice goes unreported");
}

}  // namespace Bowfolk
