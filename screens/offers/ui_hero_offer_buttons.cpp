/*
 * Picks which hero offer button the menu shows and until when. Each refresh hides the buttons,
 * then tries to resume the offer stored in the proposals save, and failing that searches the
 * button list for the next ready one. Showing a button writes its target time and hero back to the
 * save, which is what the next refresh reads. Refreshes come from Start, from the buttons' own
 * update events and from the signal that a hero was recruited.
 */
#include "screens/offers/ui_hero_offer_buttons.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "framework/game/progression_signals.h"
#include "framework/services/i_time_service.h"
#include "framework/ui/i_level_starter.h"
#include "persistence/game_configs/offers_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "screens/offers/hero_offer_button.h"

namespace Bowfolk {

void UIHeroOfferButtons::Inject(Engine::Injector& injector) {
    Services s;
    s.offers = injector.TryGet<Thornvale::Bowfolk::OffersConfig>();
    s.level = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::ILevelStarter>>();
    s.proposals = injector.TryGet<Thornvale::Bowfolk::Save::ProposalsSave>();
    s.time = injector.TryGet<Thornvale::Time::ITimeService>();
    s.heroesSave = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    s.signals = injector.TryGet<Engine::SignalBus>();
    services_ = std::move(s);
    heroes_.Inject(injector);
}

void UIHeroOfferButtons::UseServices(Services services,
                                     std::shared_ptr<Thornvale::Bowfolk::IHeroArchetypes> heroes) {
    services_ = std::move(services);
    heroes_.Use(std::move(heroes));
    // While enabled, the subscriptions still point at the previous signal bus, so they are made
    // anew; a disabled component gets them in OnEnable.
    if (isActiveAndEnabled()) Listen();
}

// Dead references are left out, so a position in this result may differ from the position in
// offerButtons_. The saved sale index counts in offerButtons_, which is why TryShowNewOffer
// indexes that list directly.
std::vector<HeroOfferButton*> UIHeroOfferButtons::buttons() const {
    std::vector<HeroOfferButton*> live;
    for (const Engine::Ref<HeroOfferButton>& ref : offerButtons_)
        if (HeroOfferButton* button = ref.Get()) live.push_back(button);
    return live;
}

void UIHeroOfferButtons::Start() {
    // Said once per visit: a button for a hero the settings do not hold is never offered.
    for (HeroOfferButton* button : buttons())
        if (!button->Hero())
            Engine::Log::Error(
                "[UIHeroOfferButtons] The offer button {} names no known hero '{}'; it is skipped",
                button->gameObject().name(), button->heroName());
    UpdateOffer();
}

void UIHeroOfferButtons::OnEnable() {
    Listen();
}

void UIHeroOfferButtons::OnDisable() {
    listening_.Clear();
}

void UIHeroOfferButtons::Listen() {
    // Clearing first keeps a repeated call from subscribing twice, which would refresh the offer
    // twice per event. Buttons given later through SetOfferButtons are not heard until this runs
    // again.
    listening_.Clear();
    for (HeroOfferButton* button : buttons())
        listening_.Add(button->UpdateOfferEvent().Subscribe([this] { UpdateOffer(); }));
    if (services_.signals)
        listening_.Add(services_.signals->Subscribe<Signals::RecruitedNewHero>([this] { UpdateOffer(); }));
}

int32_t UIHeroOfferButtons::LevelId() const {
    const Thornvale::UI::ILevelStarter* level = services_.level ? services_.level->instance() : nullptr;
    return level ? level->LevelId() : 0;
}

Engine::DateTime UIHeroOfferButtons::LocalNow() const {
    return services_.time ? services_.time->GetLocalTime() : Engine::DateTime();
}

// The stored offer goes first, so a refresh in the middle of a sale keeps the same hero and target
// time, while the last-hero flag passed to the button is worked out afresh.
void UIHeroOfferButtons::UpdateOffer() {
    HideButtons();
    if (!TryShowOldOffer()) TryShowNewOffer();
}

void UIHeroOfferButtons::HideButtons() {
    for (HeroOfferButton* button : buttons()) button->Hide();
}

// Resumes the stored offer if its time has not passed, its hero is still known and that hero's
// button is ready. Any other outcome returns false and lets UpdateOffer look for a new one. A
// moment exactly equal to the target still counts as running.
bool UIHeroOfferButtons::TryShowOldOffer() {
    if (!services_.proposals) return false;
    const Engine::DateTime target = services_.proposals->TargetHeroOfferTime();
    // The stored target is a local wall-clock moment tagged as UTC (older saves have it so): its
    // ticks are compared with the local clock as they are, with no kind conversion.
    if (LocalNow().Ticks() > target.Ticks()) return false;
    const Settings::HeroArchetype* hero = heroes_.Find(services_.proposals->LastHeroOfferId());
    HeroOfferButton* button = hero ? GetButtonBy(*hero) : nullptr;
    if (!button || !button->IsReadyToShow()) return false;
    ShowOfferButton(*button, target);
    return true;
}

bool UIHeroOfferButtons::TryShowNewOffer() {
    const Thornvale::Bowfolk::OffersConfig defaults;
    const Thornvale::Bowfolk::OffersConfig& offers = services_.offers ? *services_.offers : defaults;
    // A missing level starter counts as level 0 here.
    if (LevelId() < offers.LevelToUnlockHeroOfferButtons) return false;
    const int32_t count = static_cast<int32_t>(offerButtons_.size());
    // An empty list must leave before the clamp below, whose upper bound would otherwise be -1,
    // less than its lower bound.
    if (count == 0) return false;
    int32_t from = services_.proposals ? services_.proposals->LastSaleHeroIndex() : 0;
    if (from < 0 || from >= count) {
        Engine::Log::Warning(
            "[UIHeroOfferButtons] The saved hero offer index {} is outside the {} buttons; "
            "it is clamped",
            from, count);
        // With 5 buttons, a saved 7 becomes 4 and a saved -1 becomes 0.
        from = std::clamp(from, 0, count - 1);
    }
    const HeroOfferButton* current = currentButton_.Get();
    const auto readyAt = [this](int32_t i) -> HeroOfferButton* {
        HeroOfferButton* button = offerButtons_[static_cast<size_t>(i)].Get();
        return button && button->IsReadyToShow() ? button : nullptr;
    };
    int32_t found = -1;
    // Starts at the saved index itself, not the one after it; skipping the current button is what
    // moves the rotation on. With three ready buttons, index 1 saved and button 1 current, this
    // finds 2. With button 2 saved and current it finds nothing, and the next loop takes 0.
    for (int32_t i = from; i < count && found < 0; ++i)
        if (HeroOfferButton* button = readyAt(i); button && button != current) found = i;
    // Round again from the top; the current button comes back only as the list's last entry.
    for (int32_t i = 0; i < count && found < 0; ++i)
        if (HeroOfferButton* button = readyAt(i); button && (button != current || i == count - 1)) found = i;
    if (found < 0) return false;
    const int32_t cooldownHours = offers.HeroOfferButtonCooldown;
    // The offer's length is the configured number of hours from now: with 24, an offer found at
    // 10:00 ends at 10:00 the next day.
    ShowOfferButton(*offerButtons_[static_cast<size_t>(found)].Get(),
                    LocalNow() + Engine::TimeSpan::FromHours(cooldownHours));
    // Only a new offer moves the index; resuming an old one leaves the rotation where it was.
    if (services_.proposals) services_.proposals->SetLastSaleHeroIndex(found);
    return true;
}

// Heroes are matched by save name rather than by address, and the first matching button in list
// order wins.
HeroOfferButton* UIHeroOfferButtons::GetButtonBy(const Settings::HeroArchetype& hero) const {
    for (HeroOfferButton* button : buttons())
        if (const Settings::HeroArchetype* own = button->Hero(); own && own->SaveName() == hero.SaveName())
            return button;
    return nullptr;
}

void UIHeroOfferButtons::ShowOfferButton(HeroOfferButton& button, Engine::DateTime targetTime) {
    currentButton_ = Engine::Ref<HeroOfferButton>(&button);
    const Settings::HeroArchetype* hero = button.Hero();
    button.Show(targetTime, hero && CheckOnLastHero(*hero));
    if (!services_.proposals) return;
    // Tagged UTC as the save has always had it, though the moment is local wall-clock time.
    services_.proposals->SetTargetHeroOfferTime(targetTime.WithKind(Engine::DateTimeKind::Utc));
    // This id is what TryShowOldOffer looks the hero up by, so it has to be stored together with
    // the target time.
    if (hero) services_.proposals->SetLastHeroOfferId(hero->StoredSaveName());
}

// A hero with no save record, or no save at all, counts as not bought.
bool UIHeroOfferButtons::HeroIsBought(const Settings::HeroArchetype& hero) const {
    const auto record = services_.heroesSave ? services_.heroesSave->Of(hero.SaveName()) : nullptr;
    return record && record->IsBought();
}

// The hero's own purchase state is not looked at. With heroes A, B and C and only A bought, the
// answer for C is false because of B; once B is bought too, it is true.
bool UIHeroOfferButtons::CheckOnLastHero(const Settings::HeroArchetype& hero) const {
    for (const Settings::HeroArchetype& other : heroes_.All())
        if (other.SaveName() != hero.SaveName() && !HeroIsBought(other)) return false;
    return true;
}

void UIHeroOfferButtons::Visit(Engine::FieldVisitor& v) {
    v.Field("offerButtons", offerButtons_);
}

}  // namespace Bowfolk
