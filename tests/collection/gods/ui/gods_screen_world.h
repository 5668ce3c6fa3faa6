#pragma once
// The gods screen's world for UI-driver tests: the real screen templates over real gods services
// (GodsTesting::GodsRig), the card factory, and the screen canvas ready to open.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "collection/gods/ui/god_card_factory.h"
#include "collection/gods/ui/gods_ui_registration.h"
#include "collection/gods/ui/ui_gods_screen.h"
#include "economy/economy_registration.h"
#include "engine/ui/slider.h"
#include "framework/boot/world_template_instantiator.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/contracts/i_gem_offers.h"
#include "tests/collection/gods/gods_test_support.h"
#include "tests/framework/ui/screen_test_world.h"

namespace GodsTesting {

template <typename T>
std::shared_ptr<T> Borrow(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

// The gems block and the gem offer popup live with the offer screens, above this layer: stand-ins
// under their names let the shipped templates open here and record what the gods screens ask.
class GemsOfferBlockStandIn final : public Engine::Component, public Bowfolk::IGemsOfferBlock {
    BOWFOLK_COMPONENT(UIGemsOffer)

public:
    void Show(const std::string& placement) override { Show(placement, ""); }
    void Show(const std::string& placement, const std::string&) override {
        placement_ = placement;
        gameObject().SetActive(true);
    }
    void Hide() override { gameObject().SetActive(false); }
    const std::string& placement() const override { return placement_; }

private:
    std::string placement_;
};
class GemOfferPopupStandIn final : public Thornvale::UI::UIPopupScreen, public Bowfolk::IGemOfferPopup {
    BOWFOLK_COMPONENT(UIGemOffer)

public:
    void Setup() override { ++setups; }
    int setups = 0;
};
class DavizerOfferStandIn final : public Engine::Component {
    BOWFOLK_COMPONENT(UIDavizerOffer)
};

// Tests derive from it (with testing::Test) or hold one.
struct GodsScreenWorld {
    GodsScreenWorld() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Gameplay::UI::RegisterGodsUiComponents(registry);
        registry.Register<GemsOfferBlockStandIn>();
        registry.Register<GemOfferPopupStandIn>();
        registry.Register<DavizerOfferStandIn>();
        Engine::DiContainer& c = w.container;
        c.Bind<Bowfolk::GodsShop>().FromInstance(Borrow(rig.shop));
        c.Bind<Bowfolk::GodLevelAccess>().FromInstance(rig.levels);
        c.Bind<Bowfolk::GodPerkAccess>().FromInstance(rig.perks);
        c.Bind<Bowfolk::GodCurrencies>().FromInstance(rig.currencies);
        c.Bind<Bowfolk::GodCardsOfferService>().FromInstance(Borrow(rig.offers));
        c.Bind<Thornvale::Wallet::IWallet>().FromInstance(rig.wallet.wallet);
        c.Bind<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>>()
            .FromInstance(rig.gods);
        c.Bind<Thornvale::Bowfolk::Save::GodsSave>().FromInstance(rig.save);
        Gameplay::UI::BindGodCardFactory(c);
        // The cards and perk lines are made from templates through the container.
        c.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(w.world));
        rig.Set("Gold", 5000);
    }

    Gameplay::UI::UIGodsScreen& Open() {
        Thornvale::UI::UIController& controller = w.Open();
        auto task = controller.AddScreenAsync<Gameplay::UI::UIGodsScreen>();
        EXPECT_TRUE(w.Await(task));
        screen = task.Result();
        EXPECT_NE(screen, nullptr);
        controller.ShowScreen(screen);
        w.world.Step(2);
        return *screen;
    }
    std::string Text(const std::string& path) const { return w.driver.ReadText("UIGodsScreen/" + path); }
    bool Shown(const std::string& path) const { return w.driver.IsActive("UIGodsScreen/" + path); }
    float Slider() const {
        return w.driver.Find("UIGodsScreen/TokenBar/Slider")->GetComponent<Engine::Slider>()->value();
    }

    GodsRig rig;
    ScreenTest::ScreenWorld w;
    Gameplay::UI::UIGodsScreen* screen = nullptr;
};

}  // namespace GodsTesting
