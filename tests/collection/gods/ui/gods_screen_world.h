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
#include "tests/collection/gods/gods_test_support.h"
#include "tests/framework/ui/screen_test_world.h"

namespace GodsTesting {

template <typename T>
std::shared_ptr<T> Borrow(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

// Tests derive from it (with testing::Test) or hold one.
struct GodsScreenWorld {
    GodsScreenWorld() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        Gameplay::UI::RegisterGodsUiComponents(registry);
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
