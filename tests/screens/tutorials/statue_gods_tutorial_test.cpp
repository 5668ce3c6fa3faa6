// The gods statue tutorial without the controls it points at: with no main panel it adds nothing,
// darkens nothing, logs one error naming what is missing and closes without counting as shown, so
// the tutorial comes again at the next opening of the menu.
#include "screens/tutorials/statue_gods_tutorial.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "screens/tutorials/ui_highlighting.h"
#include "tests/collection/gods/gods_test_support.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

TEST(StatueGodsTutorial, WithoutTheMainPanelNothingIsAddedAndTheTutorialEndsUncounted) {
    UiTest::UiWorld w;
    GodsTesting::GodsRig gods;
    gods.Set("Gold", 0);
    gods.Set("Zeus", 0);
    auto highlighting = std::make_shared<Bowfolk::UIHighlighting>();
    Engine::DiContainer container;
    container.Bind<Thornvale::Wallet::IWallet>().FromInstance(gods.wallet.wallet);
    container.Bind<Thornvale::Bowfolk::Save::GodsSave>().FromInstance(gods.save);
    container.Bind<Bowfolk::GodCurrencies>().FromInstance(gods.currencies);
    container.Bind<Bowfolk::UIHighlighting>().FromInstance(highlighting);

    auto& screen = w.Rect("GodsTutorial", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* tutorial = screen.gameObject().AddComponent<Bowfolk::StatueGodsTutorial>();
    Engine::Injector injector(container);
    tutorial->Inject(injector);
    tutorial->Setup(*gods.god(0));

    Engine::LogCapture log;
    tutorial->Show();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "[GodsTutorial] The main panel is not there"));
    EXPECT_TRUE(tutorial->IsClosing());
    EXPECT_EQ(tutorial->fakeButton(), nullptr);
    EXPECT_EQ(highlighting->Count(), 0);
    EXPECT_EQ(gods.Balance(gods.Currency("Gold")), 0) << "no top-up without a tutorial";
    EXPECT_EQ(gods.Balance(gods.Currency("Zeus")), 0);
    EXPECT_FALSE(gods.save->GodsTutorialShowed());
}

}  // namespace
