/*
 * Drives the wallet debug panel through its buttons and text fields and checks the labels, the
 * wallet and the stored preferences that result. The fixture binds its own wallet, currencies and
 * preferences in a container before it instantiates the panel template, so the panel works on the
 * objects the tests inspect. The lines exist only after the toggle button is clicked, which is why
 * the fixture tests click it first and then step the world. The last test skips the template and
 * injects the component by hand with an empty currency registry.
 */
#include "economy/wallet/debug/wallet_debug.h"

#if BOWFOLK_DEVELOPMENT
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/economy_registration.h"
#include "economy/wallet/debug/wallet_debug_toggle.h"
#include "economy/wallet/money_extension.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/ui_driver.h"
#include "framework/boot/world_template_instantiator.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

using namespace Thornvale::Wallet;
using Debug::CurrencyDebugLine;

// The shipped wallet debug panel on a canvas of its own, its objects injected from a container
// with the test's wallet.
class WalletDebugTest : public ::testing::Test {
protected:
    // The order matters: the component types and the asset root must be set before the template
    // can be read, and the bindings must be in place before InstantiateTemplate injects them.
    // Console output is switched off for the whole process, so the destructor switches it on
    // again.
    WalletDebugTest() {
        Bowfolk::RegisterEconomyComponents(Engine::ComponentRegistry::Of(world));
        Engine::Log::SetConsoleEnabled(false);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
        container.SetWorld(world);
        container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(world));
        container.Bind<IWallet>().FromInstance(f.wallet);
        container.Bind<CurrencyFactory>().FromInstance(f.currencies);
        container.Bind<Engine::Prefs>().FromInstance(f.prefs);
        panel = container.InstantiateTemplate("UI/Debug/WalletDebug", &w.canvas->transform());
        world.Step(1);
    }
    ~WalletDebugTest() override { Engine::Log::SetConsoleEnabled(true); }

    // Null when the line's object is not found, as before the panel has been opened for the first
    // time.
    CurrencyDebugLine* Line(const std::string& currency) {
        Engine::GameObject* go = ui.Find("Line_" + currency);
        return go ? go->GetComponent<CurrencyDebugLine>() : nullptr;
    }

    WalletTesting::WalletFixture f;
    UiTest::UiWorld w;
    // A reference into w, so w has to be declared first; ui below is built from this reference in
    // turn.
    Engine::World& world = w.world;
    Engine::DiContainer container;
    Engine::GameObject* panel = nullptr;
    Engine::UiDriver ui{world};
};

TEST_F(WalletDebugTest, OpensWithALinePerCurrencyThatAddsAndTakesTheRememberedAmount) {
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Line("Gold"), nullptr) << "the lines come when the panel first opens";
    ASSERT_TRUE(ui.Click("WalletDebug/ToggleButton"));
    world.Step(1);
    std::vector<std::string> names;
    for (const auto& line : panel->GetComponentInChildren<Debug::WalletDebug>(true)->lines())
        names.emplace_back(line->currency()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Gold", "Gem", "Davizer", "Zeus", "Ares", "Ymir",
                                               "SlingshotTicket", "SlingshotCoin"}));
    EXPECT_EQ(ui.ReadText("Line_Gold/Field"), "5000");
    // The fallback of -1 could not be mistaken for a stored amount, so reading 5000 proves that
    // the key was written.
    EXPECT_EQ(f.prefs->GetInt("DebugCurrencyGold", -1), 5000) << "first use writes the start amount";
    EXPECT_EQ(ui.ReadText("Line_Gold/Indicator"), "Gold : 200");

    ASSERT_TRUE(ui.Click("Line_Gold/Add"));
    // The starting 200 plus the remembered 5000 gives 5200, shown shortened as 5.20k.
    EXPECT_EQ(ui.ReadText("Line_Gold/Indicator"), "Gold : 5.20k");
    ASSERT_TRUE(ui.Type("Line_Gold/Field", "9999"));
    ASSERT_TRUE(ui.Click("Line_Gold/Retrieve"));
    EXPECT_EQ(f.wallet->GetAmountOf<Gold>(), Amount(5200)) << "more than the balance takes nothing";
    // This spend bypasses the panel: 5200 - 3700 = 1500, and the label has to follow the wallet's
    // own change.
    f.wallet->TrySpend(Of<Gold>(3700));
    world.Step(1);
    EXPECT_EQ(ui.ReadText("Line_Gold/Indicator"), "Gold : 1.50k");
}

TEST_F(WalletDebugTest, TypedTextBecomesAWholeNonNegativeAmountOrKeepsThePreviousOne) {
    Engine::LogCapture capture;
    ASSERT_TRUE(ui.Click("WalletDebug/ToggleButton"));
    world.Step(1);
    CurrencyDebugLine* line = Line("Gem");
    ASSERT_NE(line, nullptr);
    struct Case {
        const char* typed;
        int32_t amount;
    };
    // The rows share one line and build on each other. "-20" turns 120 into 0, so it is clamped
    // and not ignored; "abc" then keeps that 0, and the empty text keeps the 75 of the row before.
    // Reordering the rows changes the expected amounts.
    const Case cases[] = {
        {"120", 120},        {"-20", 0}, {"abc", 0}, {"75", 75}, {"", 75}, {"99999999999", 2147483647},
        {"-99999999999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        line->OnEndEdit(c.typed);
        EXPECT_EQ(line->CurrentInputAmount(), c.amount);
        EXPECT_EQ(ui.ReadText("Line_Gem/Field"), std::to_string(c.amount));
        // The stored preference follows each edit, including those that were clamped.
        EXPECT_EQ(f.prefs->GetInt("DebugCurrencyGem", -1), c.amount);
    }
    EXPECT_TRUE(capture.ContainsFragment(
        Engine::LogLevel::Warning, "[CurrencyDebugLine] \"abc\" is no whole number; the Gem amount stays 0"));
}

TEST(WalletDebug, WithoutCurrenciesTheSectionAndItsSeparatorsGo) {
    Engine::World world;
    Bowfolk::RegisterEconomyComponents(Engine::ComponentRegistry::Of(world));
    Engine::GameObject* section = world.CreateGameObject("Section");
    world.CreateGameObject("Before", &section->transform());
    Engine::GameObject* debug = world.CreateGameObject("Debug", &section->transform());
    world.CreateGameObject("After", &section->transform());
    Engine::DiContainer container;
    container.Bind<CurrencyFactory>().FromInstance(std::make_shared<CurrencyFactory>());
    auto* view = debug->AddComponent<Debug::WalletDebug>();
    container.Inject(*view);
    // Held as a Ref because the component is expected to vanish during the steps; the raw view
    // pointer would dangle, whereas the Ref then reads null.
    const Engine::Ref<Debug::WalletDebug> ref(view);
    world.Step(2);
    EXPECT_EQ(ref.Get(), nullptr);
    // The siblings "Before" and "After" go together with the debug object, while the section
    // itself stays.
    EXPECT_EQ(section->transform().childCount(), 0);
}

}  // namespace
#endif
