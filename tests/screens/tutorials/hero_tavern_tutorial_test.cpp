// The tavern tutorial from its shipped template, opened as the hero cage popup opens it after a
// claim: it names the freed hero, and its button closes it and opens the tavern under the tavern's
// key in place of the screens below.
#include "screens/tutorials/hero_tavern_tutorial.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/contracts/i_hero_screen.h"
#include "tests/screens/game_screen_test_world.h"

namespace {

// Whatever the tavern's template holds, this is what the key must open.
class TavernStandIn final : public Thornvale::UI::UIScreen, public Bowfolk::IHeroScreen {
    BOWFOLK_COMPONENT(TavernStandIn)
};

TEST(HeroTavernTutorial, AfterAClaimItNamesTheHeroAndItsButtonOpensTheTavernByItsKey) {
    GameScreenTest::GameScreenWorld w;
    Engine::ComponentRegistry::Of(w.world).Register<TavernStandIn>();
    w.Write("UI/Screens/UIHeroScreen", ScreenTest::ScreenTemplate("UIHeroScreen", "TavernStandIn"));
    w.Open();
    auto opening = w.controller->AddUpperScreenAsync<Thornvale::UI::UIScreen>(
        std::string(Bowfolk::IHeroTavernTutorial::kAddressableKey));
    ASSERT_TRUE(w.Await(opening, 60));
    auto* tutorial = dynamic_cast<Bowfolk::HeroTavernTutorial*>(opening.Result());
    ASSERT_NE(tutorial, nullptr);
    Bowfolk::Settings::HeroArchetype hercules("Hercules");
    tutorial->SetupAfterClaim(hercules);
    w.controller->ShowScreen(tutorial);
    w.world.Step(30);
    EXPECT_TRUE(tutorial->startedFromCageClaim());
    EXPECT_NE(w.driver.ReadText("HeroTavernTutorial/Window/Message").find("Hercules"), std::string::npos);

    const Engine::Ref<Bowfolk::HeroTavernTutorial> ref(tutorial);
    ASSERT_TRUE(w.driver.Click("HeroTavernTutorial/Window/TavernButton"));
    ASSERT_TRUE(w.world.RunUntil([&] { return w.controller->HasActiveScreen<Bowfolk::IHeroScreen>(); }, 60));
    ASSERT_TRUE(w.world.RunUntil([&] { return ref.Get() == nullptr; }, 120)) << "the tutorial closes";
}

}  // namespace
