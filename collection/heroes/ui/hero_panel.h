#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "persistence/contracts/hero_archetype.h"

namespace Engine {
class ParticleSystem;
}
namespace Platform {
class IReachability;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Shop {
class IShop;
class ShopItemsStorage;
}  // namespace Thornvale::Shop
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk::Save {
class BalanceSave;
class HeroesSave;
class HeroInfo;
}  // namespace Thornvale::Bowfolk::Save
namespace Bowfolk {
class BowfolkItem;
}
namespace Bowfolk::SideControllers {
class PowerData;
}

namespace Bowfolk {

class HeroUpgradePurchase;
class ISaleTimer;
class PlayerHeroesService;

// A tavern card for one hero. Besides the portrait and stats it carries a single button that
// changes with what the player can do next (hire, collect ads, station or stand down) and, once
// hired, a level-up button. The tavern listens to what the card reports.
class HeroPanel final : public Engine::Component {
    BOWFOLK_COMPONENT(HeroPanel)

public:
    // Where a purchase from the card is reported as coming from.
    static constexpr int32_t kBuyingSource = 1;
    static constexpr float kTapBlockSeconds = 0.5f;

    // Shows `hero` on this card. `slots` are the tavern's point markers, one for each place a hero
    // can stand; `timer` counts down the hero sale and may be null.
    void Setup(const Settings::HeroArchetype& hero, std::vector<Engine::Ref<Engine::GameObject>> slots,
               std::shared_ptr<ISaleTimer> timer);
    // Turns the equip, buy, upgrade and ad buttons on or off; taking a hero off stays possible.
    void Block(bool enabled);
    // The level, the upgrade price and whether the upgrade button shows, read again (the gems may
    // have gone on another card's upgrade).
    void CheckUpgrade();

    // After a paid upgrade, inside the payment's step: the listener levels the hero up.
    Engine::Event<const Settings::HeroArchetype&>& OnUpgraded() { return onUpgraded_; }
    Engine::Event<>& OnEquiped() { return onEquiped_; }
    // Equip was pressed while every construction point holds a hero.
    Engine::Event<>& OnNotPlaces() { return onNotPlaces_; }

    Engine::Button* UpgradeButton() const { return upgradeButton_.Get(); }
    Engine::Button* RemoveButton() const { return removeButton_.Get(); }
    Engine::Button* EquipButton() const { return equipButton_.Get(); }
    Engine::Button* AdFreeButton() const { return adFreeButton_.Get(); }

    const Settings::HeroArchetype& hero() const { return hero_; }
    // The item the card sells now; null when the hero names none the shop has.
    BowfolkItem* shopItem() const { return shopItem_.get(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> Record() const;
    std::shared_ptr<BowfolkItem> FindItem(const std::string& id) const;
    bool PricedInGems() const;
    bool PricedInAds() const;
    bool Online() const;
    Thornvale::UI::UIController* Controller() const;

    void ChooseButton();
    void RefreshBuyButtonText();
    void RefreshPurchaseView();
    void SlotCheck();
    void TapFeedback();
    void StorePower();
    void PlaySound(const std::string& sound);
    void AttachButtons();
    void DetachItem();

    void OnAdFree();
    void OnEquip();
    void OnBuy();
    void OnRemove();
    void OnUpgrade();
    void OnItemBought();

    std::shared_ptr<PlayerHeroesService> heroes_;
    std::shared_ptr<HeroUpgradePurchase> upgrades_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Bowfolk::Save::BalanceSave> balanceSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    std::shared_ptr<SideControllers::PowerData> power_;
    std::shared_ptr<Platform::IReachability> reachability_;

    Engine::Ref<Engine::Text> name_;
    Engine::Ref<Engine::Text> level_;
    Engine::Ref<Engine::Text> upgradePrice_;
    Engine::Ref<Engine::Text> buyPrice_;
    Engine::Ref<Engine::Text> buyButtonText_;
    bool changePriceText_ = false;
    Engine::Color availablePriceColor_ = Engine::Color::white();
    Engine::Color notAvailablePriceColor_ = Engine::Color::red();
    Engine::Ref<Engine::ParticleSystem> vfxUpgradeEffect_;
    Engine::Ref<Engine::GameObject> availableUpgradeEffect_;
    Engine::Ref<Engine::Image> heroImage_;
    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Button> equipButton_;
    Engine::Ref<Engine::Button> removeButton_;
    Engine::Ref<Engine::Button> adFreeButton_;
    Engine::Ref<Engine::Button> upgradeButton_;
    Engine::Ref<Engine::GameObject> hided_;
    Engine::Ref<Engine::GameObject> noConnect_;
    std::vector<Engine::Ref<Engine::GameObject>> rarityGlows_;
    std::vector<Engine::Ref<Engine::GameObject>> rarityLabels_;

    Settings::HeroArchetype hero_;
    std::shared_ptr<BowfolkItem> shopItem_;
    std::shared_ptr<ISaleTimer> heroSaleTimer_;
    std::vector<Engine::Ref<Engine::GameObject>> slots_;
    Engine::Vector3 startScale_ = Engine::Vector3::one();
    Engine::Tween seq_;
    Engine::Event<const Settings::HeroArchetype&> onUpgraded_;
    Engine::Event<> onEquiped_;
    Engine::Event<> onNotPlaces_;
    Engine::ConnectionSet buttons_;
    Engine::ConnectionSet item_;
    Engine::Connection saleOver_;
};

}  // namespace Bowfolk
