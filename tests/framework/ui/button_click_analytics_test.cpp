/*
 * Checks that a ButtonClickAnalytics component turns presses of the Button on its object into
 * signals carrying the configured name. The test reads the name from JSON, injects the container,
 * wakes the object and then presses the button with the component enabled, disabled and enabled
 * again.
 */
#include "framework/ui/button_click_analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/serialization/json_reader.h"

namespace ButtonClickAnalyticsTest {

struct MenuButtonClick {
    std::string ButtonName;
};
class MenuClicks final : public Thornvale::UI::ButtonClickAnalytics<MenuButtonClick> {};

TEST(ButtonClickAnalytics, FiresTheButtonNameOnEveryClickWhileEnabled) {
    Engine::World world;
    Engine::DiContainer container;
    container.SetWorld(world);
    // Declared before the subscription below and before the first click fires it.
    container.signalBus().DeclareSignal<MenuButtonClick>();
    std::vector<std::string> clicks;
    auto subscription = container.signalBus().Subscribe<MenuButtonClick>(
        [&](const MenuButtonClick& click) { clicks.push_back(click.ButtonName); });

    Engine::GameObjectOptions options;
    // Keeps the object asleep until the name has been read and the signal bus injected.
    options.deferLifecycle = true;
    Engine::GameObject* go = world.CreateGameObject("Shop", std::move(options));
    auto* button = go->AddComponent<Engine::Button>();
    auto* analytics = go->AddComponent<MenuClicks>();
    std::string document = R"({"buttonName": "shop"})";
    ASSERT_TRUE(Engine::ReadJsonText(document, [&](Engine::FieldVisitor& v) { analytics->Visit(v); }));
    container.InjectGameObject(*go);
    world.ReleaseLifecycle(*go);

    button->Press();
    analytics->SetEnabled(false);
    button->Press();
    analytics->SetEnabled(true);
    button->Press();
    // Three presses give two entries: the disabled one is dropped, and enabling again does not add
    // a second listener, which would make three.
    EXPECT_EQ(clicks, (std::vector<std::string>{"shop", "shop"}));
}

}  // namespace ButtonClickAnalyticsTest
