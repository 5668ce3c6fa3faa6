/*
 * Shows how many rewarded ads have been watched towards a hero, against the number its shop item
 * asks for. OnEnable sets the slider's range from the item's ad price, and UpdateProgress fills in
 * the slider and label from the hero's save record. The services come from Inject or UseServices,
 * and a missing save or shop storage reads as zero.
 */
#include "screens/offers/ui_hero_progress_buttons.h"

#include <cmath>

#include "economy/catalogue/price_currencies.h"
#include "economy/shop/shop_item.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"

namespace Bowfolk {

void UIHeroProgressButton::Inject(Engine::Injector& injector) {
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    heroes_.Inject(injector);
}

void UIHeroProgressButton::UseServices(std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> save,
                                       std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items,
                                       std::shared_ptr<Thornvale::Bowfolk::IHeroArchetypes> heroes) {
    heroesSave_ = std::move(save);
    items_ = std::move(items);
    heroes_.Use(std::move(heroes));
}

float UIHeroProgressButton::AdPrice() const {
    // No storage, no such item and no AdCurrency pricing all give 0, which leaves the slider with
    // a range of 0 to 0.
    const auto item = items_ ? items_->ItemFor(shopItem_) : nullptr;
    const Thornvale::Shop::Pricing* ads = item ? item->TryGetPricingFor<AdCurrency>() : nullptr;
    return ads ? ads->Price : 0.0f;
}

void UIHeroProgressButton::OnEnable() {
    Engine::Slider* slider = slider_.Get();
    if (!slider) return;
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(AdPrice());
    if (ShowSliderOnEnable()) slider->gameObject().SetActive(true);
}

void UIHeroProgressButton::UpdateProgress() {
    // The save is keyed by the archetype's SaveName, not by heroType_, so an unknown hero counts
    // as 0 views.
    const Settings::HeroArchetype* hero = heroes_.Find(heroType_);
    const auto record = hero && heroesSave_ ? heroesSave_->Of(hero->SaveName()) : nullptr;
    const int32_t views = record ? record->AdViewsCount() : 0;
    if (Engine::Slider* slider = slider_.Get()) {
        // With the default minimum of 3, 2 views hide the slider and 3 show it, whatever OnEnable
        // did.
        slider->gameObject().SetActive(views >= minProgressToShow_);
        slider->SetValueWithoutNotify(static_cast<float>(views));
    }
    // The price is rounded to a whole number: 3 views at a price of 5.0 read "3/5".
    if (Engine::Text* label = progressLabel_.Get())
        label->SetText(std::to_string(views) + "/" + std::to_string(std::lround(AdPrice())));
}

void UIHeroProgressButton::Visit(Engine::FieldVisitor& v) {
    v.Field("shopItem", shopItem_);
    v.Field("heroType", heroType_);
    v.Field("slider", slider_);
    v.Field("progressLabel", progressLabel_);
    v.Field("minProgressToShow", minProgressToShow_);
}

}  // namespace Bowfolk
