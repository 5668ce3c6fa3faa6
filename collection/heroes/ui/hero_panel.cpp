/*
 * Drives a hero's card from three sources: the save record (hired, stationed, level), the shop
 * item (price, currency) and the construction points. Setup stores the hero, picks the item, wires
 * the buttons and subscribes to the item; afterwards taps and item events re-read those sources
 * and switch the widgets. Purchases are only started here, and their success comes back through
 * the item's event. Item subscriptions last until the card is disabled or set up again, button
 * subscriptions until it is destroyed or set up again.
 */
#include "collection/heroes/ui/hero_panel.h"

#include <fmt/format.h>

#include "battle/sides/player_heroes_service.h"
#include "battle/sides/power_data.h"
#include "collection/contracts/i_hero_sale_timer.h"
#include "collection/heroes/ui/hero_upgrade_purchase.h"
#include "economy/catalogue/bowfolk_item.h"
#include "economy/catalogue/bowfolk_transaction_info.h"
#include "economy/catalogue/price_currencies.h"
#include "economy/shop/currency.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/pricing.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/easing.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/commands/provider.h"
#include "framework/services/sound_data_library.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "platform/device/i_reachability.h"

namespace Bowfolk {

namespace {

// These helpers ignore a reference that is unset or whose object is gone, so a card may leave
// widgets out.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* live = object.Get()) live->SetActive(shown);
}
template <typename T>
void Show(const Engine::Ref<T>& component, bool shown) {
    // Switches the whole game object that carries the component, not just the component.
    if (T* live = component.Get()) live->gameObject().SetActive(shown);
}
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* live = text.Get()) live->SetText(value);
}
void SetInteractable(const Engine::Ref<Engine::Button>& button, bool enabled) {
    if (Engine::Button* live = button.Get()) live->SetInteractable(enabled);
}

}  // namespace

void HeroPanel::Inject(Engine::Injector& injector) {
    heroes_ = injector.TryGet<PlayerHeroesService>();
    upgrades_ = injector.TryGet<HeroUpgradePurchase>();
    shop_ = injector.TryGet<Thornvale::Shop::IShop>();
    items_ = injector.TryGet<Thornvale::Shop::ShopItemsStorage>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    balanceSave_ = injector.TryGet<Thornvale::Bowfolk::Save::BalanceSave>();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    power_ = injector.TryGet<SideControllers::PowerData>();
    reachability_ = injector.TryGet<Platform::IReachability>();
}

std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> HeroPanel::Record() const {
    return heroesSave_ ? heroesSave_->Of(hero_.SaveName()) : nullptr;
}

std::shared_ptr<BowfolkItem> HeroPanel::FindItem(const std::string& id) const {
    // An empty id means the hero names no item and gives null without a warning; an unknown id, or
    // an item that is not a BowfolkItem, is logged.
    if (id.empty() || !items_) return nullptr;
    auto item = std::dynamic_pointer_cast<BowfolkItem>(items_->ItemFor(id));
    if (!item) Engine::Log::Warning("[HeroPanel] The shop has no item '{}' for '{}'", id, hero_.SaveName());
    return item;
}

bool HeroPanel::PricedInGems() const {
    // Tests the current currency's class; an absent item or currency gives false, so both this and
    // PricedInAds can be false at once.
    return shopItem_ && dynamic_cast<const GemsCurrency*>(shopItem_->CurrentCurrency().get());
}

bool HeroPanel::PricedInAds() const {
    return shopItem_ && dynamic_cast<const AdCurrency*>(shopItem_->CurrentCurrency().get());
}

bool HeroPanel::Online() const {
    // Without a way to ask, the card does not lock the hero away.
    return !reachability_ || reachability_->IsReachable();
}

Thornvale::UI::UIController* HeroPanel::Controller() const {
    return controllers_ ? controllers_->instance() : nullptr;
}

void HeroPanel::Setup(const Settings::HeroArchetype& hero, std::vector<Engine::Ref<Engine::GameObject>> slots,
                      std::shared_ptr<ISaleTimer> timer) {
    const size_t shownRarity = static_cast<size_t>(hero.CurrentRarity());
    // Everything is hidden first because a reused card may still show another hero's rarity. A
    // rarity beyond a list's end lights nothing in that list.
    for (auto* list : {&rarityGlows_, &rarityLabels_}) {
        for (const auto& object : *list) Show(object, false);
        if (shownRarity < list->size()) Show((*list)[shownRarity], true);
    }

    startScale_ = transform().localScale();
    hero_ = hero;
    SetText(name_, hero_.SaveName());
    if (Engine::Image* image = heroImage_.Get()) image->SetSpriteName(hero_.Sprite);
    SetText(upgradePrice_, std::to_string(upgrades_ ? upgrades_->Price(hero_) : 0));

    // Drops the previous item's subscriptions before the item is replaced, so the old one can no
    // longer refresh this card.
    DetachItem();
    heroSaleTimer_ = std::move(timer);
    // The sale item is used only if the hero names one, allows it in the tavern and the timer is
    // running; otherwise the regular item is taken.
    const bool onSale =
        !hero_.shopItemSale.empty() && heroSaleTimer_ && hero_.UseSaleInTawern && heroSaleTimer_->Active();
    shopItem_ = FindItem(onSale ? hero_.shopItemSale : hero_.shopItem);
    if (onSale) {
        // The card keeps its looks when the sale ends; the next purchase is at the regular price.
        saleOver_ = heroSaleTimer_->OnTimeOver().Subscribe([this] {
            // Also disconnects saleOver_, so the switch to the regular item happens once per
            // Setup.
            DetachItem();
            shopItem_ = FindItem(hero_.shopItem);
            if (shopItem_) {
                item_.Add(shopItem_->ItemBoughtSucceeded().Subscribe([this] { OnItemBought(); }));
                item_.Add(shopItem_->OnItemStateChanged().Subscribe([this] { RefreshPurchaseView(); }));
            }
        });
    }

    slots_ = std::move(slots);
    // Must follow the item lookup, since the choice depends on the currency. It is needed besides
    // the RefreshPurchaseView below, which returns at once when there is no item.
    ChooseButton();
    AttachButtons();
    CheckUpgrade();
    SlotCheck();
    if (shopItem_) {
        item_.Add(shopItem_->ItemBoughtSucceeded().Subscribe([this] { OnItemBought(); }));
        item_.Add(shopItem_->OnItemStateChanged().Subscribe([this] { RefreshPurchaseView(); }));
    }
    RefreshPurchaseView();
}

void HeroPanel::Block(bool enabled) {
    for (const auto* button : {&equipButton_, &buyButton_, &upgradeButton_, &adFreeButton_})
        SetInteractable(*button, enabled);
}

void HeroPanel::ChooseButton() {
    // Starts from all hidden, then shows exactly one of the four buttons or the no-connection
    // sign.
    for (const auto* button : {&equipButton_, &removeButton_, &buyButton_, &adFreeButton_})
        Show(*button, false);
    Show(noConnect_, false);
    if (Engine::Image* own = gameObject().GetComponent<Engine::Image>())
        own->SetSpriteName(hero_.ButtonSprite);
    if (Engine::Image* back = background_.Get()) back->SetSpriteName(hero_.BackGroundSprite);

    const auto record = Record();
    // Being stationed outranks being bought: an index of 0 or more offers removal, -1 with a
    // bought hero offers equipping, and anything else falls through to the purchase choices.
    if (record && record->EquipIndex() >= 0) {
        Show(removeButton_, true);
        return;
    }
    if (record && record->IsBought()) {
        Show(equipButton_, true);
        return;
    }
    // Gems are paid on the device; ads and free claims need the network.
    if (shopItem_ && !PricedInGems() && !Online()) {
        Show(noConnect_, true);
        return;
    }
    // A card without an item also ends up here and shows the buy button.
    Show(PricedInAds() ? adFreeButton_ : buyButton_, true);
}

void HeroPanel::RefreshBuyButtonText() {
    if (!PricedInAds()) {
        Show(buyButtonText_, false);
        return;
    }
    const auto record = Record();
    // PricedInAds was true, so shopItem_ is not null here. The text reads as views so far over
    // views needed: 2 views at a price of 5 show 2 out of 5.
    const auto pricing = shopItem_->CurrentPricing();
    SetText(buyButtonText_,
            fmt::format("{}/{}", record ? record->AdViewsCount() : 0, pricing ? pricing->Price : 0.0f));
    Show(buyButtonText_, true);
    Show(hided_, false);
}

void HeroPanel::RefreshPurchaseView() {
    if (!shopItem_) return;
    SetText(buyPrice_, shopItem_->CurrentPriceText());
    ChooseButton();
    RefreshBuyButtonText();
    // The tint applies to gem prices only; for other currencies the text keeps the colour it has.
    if (!changePriceText_ || !PricedInGems()) return;
    // The item and the shop must both agree before the price gets the available colour.
    const bool buyable = shopItem_->CanBePurchased() && shop_ && shop_->CanBuy(shopItem_.get());
    if (Engine::Text* price = buyPrice_.Get())
        price->SetColor(buyable ? availablePriceColor_ : notAvailablePriceColor_);
}

void HeroPanel::CheckUpgrade() {
    // The button and its effect follow affordability together, so an upgrade the gems cannot cover
    // is hidden, not greyed out. Without a record the level reads 1.
    const bool affordable = upgrades_ && upgrades_->CanUpgrade(hero_);
    const auto record = Record();
    SetText(level_, "LVL " + std::to_string(record ? record->Level() : 1));
    SetText(upgradePrice_, std::to_string(upgrades_ ? upgrades_->Price(hero_) : 0));
    Show(availableUpgradeEffect_, affordable);
    Show(upgradeButton_, affordable);
}

void HeroPanel::SlotCheck() {
    if (!heroes_) return;
    const auto& points = heroes_->DynamicConstructionPoints();
    // A marker is visible while its point is empty. The shorter of the two lists sets the limit,
    // so surplus points or markers are left alone.
    for (size_t i = 0; i < points.size() && i < slots_.size(); ++i)
        Show(slots_[i], points[i].Construction.Get() == nullptr);
}

void HeroPanel::TapFeedback() {
    if (Thornvale::UI::UIController* ui = Controller()) ui->BlockScreen(kTapBlockSeconds);
    // A running bounce is killed so that two sequences never scale the card at once. Both steps
    // are computed from startScale_, not the present scale, so repeated taps do not shrink the
    // card bit by bit.
    if (seq_.IsActive()) seq_.Kill();
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    // Down to 90% in 0.1 s and back in 0.075 s: 0.175 s in all, well within the 0.5 s screen
    // block.
    sequence.Append(Engine::Tweens::Scale(transform(), startScale_ * 0.9f, 0.1f));
    sequence.Append(Engine::Tweens::Scale(transform(), startScale_, 0.075f));
    sequence.SetLink(gameObject());
    seq_ = sequence;
}

void HeroPanel::StorePower() {
    // Called after equipping, removing and upgrading, to copy the current player power into the
    // save.
    if (balanceSave_ && power_) balanceSave_->SetCachedPlayerPower(power_->PlayerPower);
}

void HeroPanel::PlaySound(const std::string& sound) {
    if (sound.empty()) return;
    if (auto* manager = Bowfolk::SoundManager::Instance(world()))
        manager->PlaySound(world().GetOrCreateSystem<Bowfolk::SoundDataLibrary>().Load(sound));
}

void HeroPanel::AttachButtons() {
    // Clearing first keeps a second Setup from making each tap run its handler twice.
    buttons_.Clear();
    RefreshBuyButtonText();
    const auto attach = [this](const Engine::Ref<Engine::Button>& button, void (HeroPanel::*handler)()) {
        if (Engine::Button* live = button.Get())
            buttons_.Add(live->onClick().Subscribe([this, handler] { (this->*handler)(); }));
    };
    attach(adFreeButton_, &HeroPanel::OnAdFree);
    attach(equipButton_, &HeroPanel::OnEquip);
    attach(buyButton_, &HeroPanel::OnBuy);
    attach(removeButton_, &HeroPanel::OnRemove);
    attach(upgradeButton_, &HeroPanel::OnUpgrade);
}

void HeroPanel::DetachItem() {
    item_.Clear();
    saleOver_.Disconnect();
}

void HeroPanel::OnAdFree() {
    TapFeedback();
    // The currency is checked at the tap, because the end of a sale may have swapped the item
    // since the button was chosen.
    if (!PricedInAds() || !shop_) return;
    shop_->Buy(shopItem_.get(), nullptr);
    RefreshBuyButtonText();
    CheckUpgrade();
}

void HeroPanel::OnEquip() {
    TapFeedback();
    const auto record = Record();
    // With no free point nothing is saved or built; listeners are only told that there is no
    // place.
    if (!heroes_ || !heroes_->HasPointsForConstruction()) {
        onNotPlaces_.Invoke();
        return;
    }
    // The count is read before the hero is built: with one hero standing, the new one is recorded
    // at index 1.
    if (record) record->SetEquipIndex(heroes_->HeroesCount());
    heroes_->BuildDynamicConstruction(hero_.hero, true);
    PlaySound(hero_.InitSFX);
    Show(removeButton_, true);
    Show(equipButton_, false);
    CheckUpgrade();
    SlotCheck();
    StorePower();
    onEquiped_.Invoke();
}

void HeroPanel::OnBuy() {
    TapFeedback();
    if (!shopItem_ || !shop_) return;
    // Set before Buy, so anything that runs inside the purchase already finds the source in the
    // save.
    if (heroesSave_) heroesSave_->SetHeroBuyingSource(kBuyingSource);
    shop_->Buy(shopItem_.get(), std::make_shared<BowfolkTransactionInfo>("tavern"));
}

void HeroPanel::OnRemove() {
    TapFeedback();
    const auto record = Record();
    // Index and marker are taken before the record is reset to -1, which would lose the place the
    // hero stood at. No record, or an index outside the slots, leaves the marker null and skips
    // its animation.
    const int index = record ? record->EquipIndex() : -1;
    Engine::GameObject* marker = index >= 0 && static_cast<size_t>(index) < slots_.size()
                                     ? slots_[static_cast<size_t>(index)].Get()
                                     : nullptr;
    if (heroes_) heroes_->RemoveHero(hero_);
    if (record) record->SetEquipIndex(-1);
    Show(equipButton_, true);
    Show(removeButton_, false);
    PlaySound(hero_.RemoveSFX);
    CheckUpgrade();
    SlotCheck();
    if (marker) {
        // Comes after SlotCheck, which shows the markers of empty points. The marker grows from
        // zero to 0.5 in 0.2 s, and OutBack overshoots slightly before settling.
        marker->transform().SetLocalScale(Engine::Vector3::zero());
        Engine::Tweens::Scale(marker->transform(), Engine::Vector3(0.5f, 0.5f, 0.5f), 0.2f)
            .SetEase(Engine::Ease::OutBack);
    }
    StorePower();
}

void HeroPanel::OnUpgrade() {
    TapFeedback();
    if (!upgrades_) return;
    // A copy, so the listener's argument stays the same even if it sets this card up again and
    // hero_ changes.
    const Settings::HeroArchetype hero = hero_;
    // A refused upgrade stops here: no effect is played and no power is stored.
    if (!upgrades_->TryUpgrade(hero, [this, &hero] { onUpgraded_.Invoke(hero); })) return;
    if (Engine::ParticleSystem* vfx = vfxUpgradeEffect_.Get()) {
        // Leftover particles are cleared so that a quick second upgrade replays the effect from
        // its start.
        vfx->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        vfx->Play();
    }
    CheckUpgrade();
    StorePower();
    // The gem counters at the top of the screen.
    if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
}

void HeroPanel::OnItemBought() {
    // Swaps the purchase buttons for the equip button directly, without going through
    // ChooseButton.
    Show(equipButton_, true);
    Show(buyButton_, false);
    Show(adFreeButton_, false);
    CheckUpgrade();
    if (Thornvale::UI::UIController* ui = Controller()) ui->UpdateNodes();
}

void HeroPanel::OnDisable() {
    // Button handlers stay connected; the item and sale subscriptions return only with the next
    // Setup.
    DetachItem();
}

void HeroPanel::OnDestroy() {
    // The subscribed handlers capture `this`, so they are disconnected before the card goes.
    DetachItem();
    buttons_.Clear();
    if (seq_.IsActive()) seq_.Kill();
}

void HeroPanel::Visit(Engine::FieldVisitor& v) {
    // The strings are the keys the visitor sees, so renaming one breaks the match with data stored
    // under the old key. What Setup supplies, such as the hero, item and slots, is left out.
    v.Field("name", name_);
    v.Field("level", level_);
    v.Field("upgradePrice", upgradePrice_);
    v.Field("buyPrice", buyPrice_);
    v.Field("buyButtonText", buyButtonText_);
    v.Field("changePriceText", changePriceText_);
    v.Field("availablePriceColor", availablePriceColor_);
    v.Field("notAvailablePriceColor", notAvailablePriceColor_);
    v.Field("vfxUpgradeEffect", vfxUpgradeEffect_);
    v.Field("availableUpgradeEffect", availableUpgradeEffect_);
    v.Field("heroImage", heroImage_);
    v.Field("background", background_);
    v.Field("buyButton", buyButton_);
    v.Field("equipButton", equipButton_);
    v.Field("removeButton", removeButton_);
    v.Field("adFreeButton", adFreeButton_);
    v.Field("upgradeButton", upgradeButton_);
    v.Field("hided", hided_);
    v.Field("noConnect", noConnect_);
    v.Field("rarityGlows", rarityGlows_);
    v.Field("rarityLabels", rarityLabels_);
}

}  // namespace Bowfolk
