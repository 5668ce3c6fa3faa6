/*
 * Sets up a world in which a hero card can be made, pressed and read back. HeroCardRig fills a
 * temporary asset folder, starts the shop rig on it, then binds the heroes service, power, balance
 * and upgrade payment into the rig's container, and Card() instantiates the template from there.
 * The card, the service and the payment share one set of hero records, so a test sets a record,
 * makes the card, presses a button and checks the record again.
 */
#pragma once
// A hero card made from its shipped template over the game's real shop, wallet and hero records
// (CatalogueTesting::CatalogueRig), with a player heroes service of two construction points whose
// heroes are a small test figure, the balance's upgrade prices and the upgrade payment.
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/sides/player_gameplay_data.h"
#include "battle/sides/player_heroes_service.h"
#include "battle/sides/power_data.h"
#include "battle/units/dynamic_construction.h"
#include "battle/units/i_hero_construction.h"
#include "collection/contracts/i_hero_sale_timer.h"
#include "collection/heroes/ui/hero_panel.h"
#include "collection/heroes/ui/hero_upgrade_purchase.h"
#include "collection/heroes/ui/heroes_ui_registration.h"
#include "economy/catalogue/hero_item.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/economy_registration.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/scene/component_registry.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "tests/economy/catalogue/catalogue_rig.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace HeroCardTesting {

// The figure the test heroes are made of: which hero it is comes from its template; it only
// counts what the service asks of it.
class CardTestHero final : public Bowfolk::DynamicConstruction, public Bowfolk::IHeroConstruction {
    BOWFOLK_COMPONENT(CardTestHero)

public:
    void Init() override {}
    void SetupForTurn(bool) override {}
    void Remove() override { Engine::Destroy(&gameObject()); }
    float GetPower() const override { return 1.0f; }
    const Bowfolk::Settings::HeroArchetype& heroArchetype() const override { return archetype_; }
    void Upgrade() override { ++upgrades; }
    // The template's saveName field is what tells one figure from another. Only that part of the
    // archetype is filled here; the rest keeps its defaults.
    void Visit(Engine::FieldVisitor& v) override {
        Bowfolk::DynamicConstruction::Visit(v);
        v.Field("saveName", archetype_.saveName);
    }
    int upgrades = 0;

private:
    Bowfolk::Settings::HeroArchetype archetype_;
};

// A sale countdown the test runs and ends.
class FakeSaleTimer final : public Bowfolk::ISaleTimer {
public:
    bool active = true;
    bool Active() const override { return active; }
    Engine::Event<>& OnTimeOver() override { return over; }
    // The flag drops before the event is raised, so a listener that asks Active() already sees the
    // sale as over.
    void End() {
        active = false;
        over.Invoke();
    }
    Engine::Event<> over;
};

// The item id also picks the figure and the picture: "merlin" gives "Units/CardHero_merlin", the
// template PrepareAssets writes, and the sprite "hero_merlin". An id without such a template would
// leave the hero without a figure.
inline Bowfolk::Settings::HeroArchetype Hero(const std::string& name, const std::string& item,
                                             int32_t rarity = 0) {
    Bowfolk::Settings::HeroArchetype hero(name);
    hero.shopItem = item;
    hero.hero = "Units/CardHero_" + item;
    hero.Sprite = "hero_" + item;
    hero.ButtonSprite = "hero_card_button";
    hero.BackGroundSprite = "hero_card_back";
    hero.rarity = rarity;
    return hero;
}

// The shipped UI templates and a test figure in an asset folder of the test's own.
inline std::filesystem::path PrepareAssets(const TestSupport::TempAssetDir& dir) {
    std::filesystem::copy(TestSupport::DataSource() / "UI", dir.path() / "UI",
                          std::filesystem::copy_options::recursive);
    dir.Write("Settings/ShopSettings.json", R"({"AssetsLocation": "Resources"})");
    for (const char* name : {"Merlin", "Odysseus", "Hercules"}) {
        std::string key = name;
        // "Merlin" becomes "merlin", so the file name matches the path Hero() builds from the item
        // id. The cast to unsigned char is needed because std::tolower is undefined for negative
        // values.
        key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
        dir.Write(
            "Units/CardHero_" + key + ".json",
            std::string(
                R"({"name": "CardHero", "components": [{"type": "CardTestHero", "fields": {"saveName": ")") +
                name + R"("}}]})");
    }
    return dir.path();
}

struct HeroCardRig {
    // PrepareAssets runs while the rig member is being initialised, so the folder is filled before
    // the rig gets its path.
    explicit HeroCardRig(int32_t gems = 1000)
        : rig(gems, {"Merlin", "Odysseus", "Hercules"}, PrepareAssets(assets)) {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(rig.world());
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Bowfolk::RegisterHeroesUiComponents(registry);
        registry.Register<CardTestHero>();
        // Two items sell Hercules: the regular one for 500 gems and "hero_sale" for 250. Odysseus
        // costs 5 of the ad currency, which the card shows as views, as in "2/5".
        for (const auto& [id, heroId, price] :
             {std::tuple{"merlin", "merlin", 300.0f}, std::tuple{"odysseus", "odysseus", 5.0f},
              std::tuple{"hercules", "hercules", 500.0f}, std::tuple{"hero_sale", "hercules", 250.0f}}) {
            // The id is a plain C string here, so it is wrapped in std::string to compare the text
            // and not the pointers.
            auto item = rig.Add<Bowfolk::HeroItem>(
                id, {CatalogueTesting::Price(
                        std::string(id) == "odysseus" ? rig.adCurrency : rig.gemsCurrency, price)});
            item->HeroId = heroId;
        }
        rig.Start();

        // The balance gets the same save the heroes service and the upgrade payment use, so a
        // level raised in one place is seen by the others.
        balance->HeroesSave = heroesSave();
        heroes->Use(&rig.world(), nullptr, gameplay, nullptr);
        unitsParent = rig.world().CreateGameObject("HeroesUnitsParent");
        heroes->Setup(nullptr, &unitsParent->transform());
        heroes->GenerateDynamicBuildingsPoints();
        heroes->UseHeroesSave(heroesSave());
        // A value that is easy to recognise: tests look for 42 in the balance save to see that the
        // player's power was stored after an upgrade.
        power->PlayerPower = 42.0f;
        Engine::DiContainer& c = rig.container();
        c.Bind<Bowfolk::PlayerHeroesService>().FromInstance(heroes);
        c.Bind<Bowfolk::SideControllers::PowerData>().FromInstance(power);
        c.Bind<Thornvale::Bowfolk::BalanceConfig>().FromInstance(balance);
        // Built without a purchase record book, so upgrades made through a card here pay from the
        // wallet but are given no book to record them in.
        c.Bind<Bowfolk::HeroUpgradePurchase>().FromInstance(std::make_shared<Bowfolk::HeroUpgradePurchase>(
            rig.Get<Thornvale::Wallet::IWallet>(), heroesSave(), balance));
        // One marker for each of the two construction points; the index in slots is the hero's
        // equip index.
        for (int i = 0; i < 2; ++i)
            slots.emplace_back(rig.world().CreateGameObject("Slot" + std::to_string(i)));
    }

    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave() {
        return rig.Get<Thornvale::Bowfolk::Save::HeroesSave>();
    }
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> Record(const std::string& key) {
        return heroesSave()->Of(key);
    }

    // A card bound to `hero`, made from the shipped template.
    Bowfolk::HeroPanel* Card(const Bowfolk::Settings::HeroArchetype& hero,
                             std::shared_ptr<Bowfolk::ISaleTimer> timer = nullptr) {
        // Gives null when the template cannot be made or has no HeroPanel, so tests assert on the
        // result before using it.
        Engine::GameObject* made = rig.container().InstantiateTemplate("UI/Screens/HeroCard");
        Bowfolk::HeroPanel* card = made ? made->GetComponent<Bowfolk::HeroPanel>() : nullptr;
        if (card) card->Setup(hero, slots, std::move(timer));
        return card;
    }

    // The path is relative to the card's root, with slashes for nested parts, as in
    // "BuyButton/Price". A missing part gives null.
    static Engine::GameObject* Part(Bowfolk::HeroPanel& card, const std::string& path) {
        Engine::Transform* found = card.transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    // Looks at the part's own flag only. A part under a hidden parent can still count as shown, so
    // the parent has to be checked as well.
    static bool Shown(Bowfolk::HeroPanel& card, const std::string& path) {
        Engine::GameObject* part = Part(card, path);
        return part && part->activeSelf();
    }
    // The fallback differs from the labels the tests expect, so a missing part fails the
    // comparison with a readable message instead of crashing.
    static std::string Text(Bowfolk::HeroPanel& card, const std::string& path) {
        Engine::GameObject* part = Part(card, path);
        Engine::Text* text = part ? part->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : std::string("<no text>");
    }
    // A missing button is passed over silently, so a wrong name shows up only in the checks that
    // follow the press.
    static void Press(Bowfolk::HeroPanel& card, const std::string& button) {
        Engine::GameObject* part = Part(card, button);
        if (auto* live = part ? part->GetComponent<Engine::Button>() : nullptr) live->Press();
    }

    // Must stay declared before rig: members are built in this order, and rig's initialiser
    // already uses the folder. Destruction runs in reverse, so the folder also outlives the world
    // that reads from it.
    TestSupport::TempAssetDir assets;
    CatalogueTesting::CatalogueRig rig;
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance =
        std::make_shared<Thornvale::Bowfolk::BalanceConfig>();
    std::shared_ptr<Bowfolk::PlayerGameplayData> gameplay = std::make_shared<Bowfolk::PlayerGameplayData>();
    std::shared_ptr<Bowfolk::PlayerHeroesService> heroes = std::make_shared<Bowfolk::PlayerHeroesService>();
    std::shared_ptr<Bowfolk::SideControllers::PowerData> power =
        std::make_shared<Bowfolk::SideControllers::PowerData>();
    Engine::GameObject* unitsParent = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> slots;
};

}  // namespace HeroCardTesting
