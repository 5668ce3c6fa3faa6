/*
 * Runs the button that puts a hero on sale. Show displays it with a countdown, or with the hero's
 * name for the last one; a press goes through ShowOffer to OpenPopup, which loads and fills the
 * sale popup. The countdown's end and the callback given to the popup both lead to UpdateUI, which
 * only raises an event and leaves the choice of the next offer to its listeners.
 */
#include "screens/offers/hero_offer_button.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "screens/offers/daily_timer.h"
#include "screens/offers/ui_hero_offer_popup.h"

namespace Bowfolk {

namespace {
constexpr float kBlockTime = 0.5f;
}

void HeroOfferButton::Inject(Engine::Injector& injector) {
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    heroes_.Inject(injector);
}

Thornvale::UI::UIController* HeroOfferButton::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

void HeroOfferButton::OnEnable() {
    if (Engine::Button* button = button_.Get()) click_ = button->onClick().Subscribe([this] { ShowOffer(); });
}

void HeroOfferButton::OnDisable() {
    click_.Disconnect();
}

// A hero without a save record counts as not ready, just like one already bought.
bool HeroOfferButton::IsReadyToShow() const {
    const Settings::HeroArchetype* hero = Hero();
    if (!hero || !heroesSave_) return false;
    const auto record = heroesSave_->Of(hero->SaveName());
    return record && !record->IsBought();
}

bool HeroOfferButton::shown() const {
    const Engine::GameObject* root = root_.Get();
    return root && root->activeSelf();
}

void HeroOfferButton::Show(Engine::DateTime targetTime, bool isLast) {
    if (Engine::GameObject* root = root_.Get()) root->SetActive(true);
    const Settings::HeroArchetype* hero = Hero();
    Engine::Text* name = nameLabel_.Get();
    if (name && hero) name->SetText(hero->StoredSaveName());
    targetTime_ = targetTime;
    DailyTimer* timer = timer_.Get();
    if (isLast) {
        // The last hero to sell is not on a clock: it stays until bought.
        if (timer) timer->gameObject().SetActive(false);
        if (name) name->gameObject().SetActive(true);
        // Drops the listener of an earlier timed offer, so its end cannot trigger an update for
        // this one.
        countdownEnded_.Disconnect();
        return;
    }
    if (name) name->gameObject().SetActive(false);
    if (!timer) return;
    // Activation has to come before StartTimer, which starts no countdown on an inactive object.
    timer->gameObject().SetActive(true);
    // Subscribed before the start because a target already past ends the countdown at its first
    // step.
    countdownEnded_ = timer->OnEndCountdown().Subscribe([this] { UpdateUI(); });
    timer->StartTimer(targetTime);
}

void HeroOfferButton::Hide() {
    // Disconnected first, so a hidden offer no longer asks for an update.
    countdownEnded_.Disconnect();
    if (Engine::GameObject* root = root_.Get()) root->SetActive(false);
}

void HeroOfferButton::UpdateUI() {
    updateOfferEvent_.Invoke();
}

void HeroOfferButton::ShowOffer() {
    // Asked again at the press, since the hero may have been bought after the button was shown.
    if (!IsReadyToShow()) return;
    // The block covers the press while the popup loads, so quick repeated taps are held off for
    // half a second.
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kBlockTime);
    OpenPopup().Forget();
}

Engine::Owned<void> HeroOfferButton::OpenPopup() {
    Thornvale::UI::UIController* ui = Controller();
    if (!ui) {
        Engine::Log::Error("[HeroOfferButton] No screen controller; the hero sale does not open");
        co_return;
    }
    auto* popup = co_await ui->AddScreenAsync<UIHeroOfferPopup>(std::string(kPopupKey));
    // Looked up after the wait rather than before it, so no pointer into the hero list is held
    // while the popup loads.
    const Settings::HeroArchetype* hero = Hero();
    if (!popup || !hero) co_return;
    const Engine::Owner owner(*this);
    // Setup comes before Show so that the popup has its hero, end time and callback when it
    // appears.
    popup->Setup(*hero, targetTime_, owner.Bind([this] { UpdateUI(); }));
    popup->Show();
}

void HeroOfferButton::Visit(Engine::FieldVisitor& v) {
    v.Field("hero", hero_);
    v.Field("root", root_);
    v.Field("button", button_);
    v.Field("timer", timer_);
    v.Field("nameLabel", nameLabel_);
}

}  // namespace Bowfolk
