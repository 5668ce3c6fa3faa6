// The tavern tutorial without the menu it points at, over a real wallet: the hero's preparation
// tops the gems up to the hero's upgrade price and never takes any away, and a tutorial whose
// controls are not there logs one error naming what is missing and closes without storing its
// flag, so it comes again.
#include "screens/tutorials/hero_tavern_tutorial.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/contracts/currencies.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "screens/tutorials/ui_highlighting.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/engine/ui/ui_test_world.h"

namespace {

// Builds HeroTavernTutorial on an otherwise empty screen object and drives its public calls by
// hand, so its behaviour without the menu's controls can be checked. The rig stores the starting
// gems in prefs, reopens the wallet over them, binds wallet, balance, highlighting and prefs into
// one container and injects the tutorial last. Tests and tutorial therefore share the same
// objects: what the tutorial spends, adds or stores is read back through the rig. The last test
// needs no tutorial object and calls the static clearing function on a bare save and prefs.
struct TavernTutorialRig {
    explicit TavernTutorialRig(int32_t gems) {
        balance->heroDefaultPrice = 25;
        wallets.prefs->SetInt("G_PlayerGems", gems);
        wallets.prefs->Save();
        // The gems must be in the prefs before the reopening, as that is how the wallet comes to
        // start with them.
        wallets.Reopen();
        container.Bind<Thornvale::Wallet::IWallet>().FromInstance(wallets.wallet);
        container.Bind<Thornvale::Bowfolk::BalanceConfig>().FromInstance(balance);
        container.Bind<Bowfolk::UIHighlighting>().FromInstance(highlighting);
        container.Bind<Engine::Prefs>().FromInstance(wallets.prefs);
        auto& screen = w.Rect("HeroTavernTutorial", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        tutorial = screen.gameObject().AddComponent<Bowfolk::HeroTavernTutorial>();
        Engine::Injector injector(container);
        tutorial->Inject(injector);
    }
    int32_t Gems() const { return wallets.wallet->GetAmountOf<Thornvale::Wallet::Gem>().Value(); }

    UiTest::UiWorld w;
    WalletTesting::WalletFixture wallets;
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance =
        std::make_shared<Thornvale::Bowfolk::BalanceConfig>();
    std::shared_ptr<Bowfolk::UIHighlighting> highlighting = std::make_shared<Bowfolk::UIHighlighting>();
    Engine::DiContainer container;
    // Not owned here: the component belongs to its game object in w, so the pointer is good only
    // while w lives.
    Bowfolk::HeroTavernTutorial* tutorial = nullptr;
};

TEST(HeroTavernTutorial, ThePreparationTopsTheGemsUpToTheHerosPriceAndNeverTakesAnyAway) {
    struct Case {
        int32_t gems;
        int32_t after;
    };
    // The price of a level-1 hero here is 25 gems.
    for (const Case& c : {Case{10, 25}, Case{0, 25}, Case{25, 25}, Case{30, 30}}) {
        SCOPED_TRACE(testing::Message() << c.gems << " gems");
        // A fresh rig for each case keeps one top-up from feeding the next: 10 gems gain 15 to
        // reach 25, while 30 stay 30.
        TavernTutorialRig rig(c.gems);
        ASSERT_EQ(rig.Gems(), c.gems);
        // Setup names the hero, so it comes before the preparation that prices that hero.
        rig.tutorial->Setup(Bowfolk::Settings::HeroArchetype("Odysseus"));
        rig.tutorial->PrepareHero();
        EXPECT_EQ(rig.Gems(), c.after);
    }
}

TEST(HeroTavernTutorial, WithoutTheMainPanelTheTutorialEndsWithOneErrorAndStoresNoFlag) {
    TavernTutorialRig rig(0);
    rig.tutorial->SetupAfterClaim(Bowfolk::Settings::HeroArchetype("Hercules"));
    EXPECT_TRUE(rig.tutorial->startedFromClaim());

    // The capture starts after the setup, so the count covers only what Show logs.
    Engine::LogCapture log;
    rig.tutorial->Show();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "[HeroTavernTutorial] The main panel is not there"));
    EXPECT_TRUE(rig.tutorial->IsClosing());
    EXPECT_EQ(rig.tutorial->fakeButton(), nullptr);
    EXPECT_EQ(rig.highlighting->Count(), 0);
    EXPECT_FALSE(rig.wallets.prefs->HasKey(Bowfolk::HeroTavernTutorial::kShownKey));
    EXPECT_EQ(rig.Gems(), 25) << "from a claim the hero is prepared before the first step";
}

TEST(HeroTavernTutorial, ClearingTheTutorialPrefsTakesTheHeroBackAndMakesTheTutorialDueAgain) {
    WalletTesting::WalletFixture wallets;
    auto heroes = std::make_shared<Thornvale::Bowfolk::Save::HeroesSave>();
    auto record = heroes->Create("odysseus");
    record->SetIsBought(true);
    record->SetEquipIndex(0);
    // Bought, equipped and levelled values all differ from the cleared ones, so each expectation
    // below proves a real change.
    record->SetLevel(3);
    wallets.prefs->SetInt(Bowfolk::HeroTavernTutorial::kShownKey, 1);
    // The record taken above is read again afterwards, so the clearing has to change that same
    // record and not a copy.
    Bowfolk::HeroTavernTutorial::ClearTavernTutorPrefs(*heroes, wallets.prefs.get(), "odysseus");
    EXPECT_FALSE(record->IsBought());
    EXPECT_EQ(record->EquipIndex(), -1);
    EXPECT_EQ(record->Level(), 0);
    EXPECT_FALSE(wallets.prefs->HasKey(Bowfolk::HeroTavernTutorial::kShownKey));
}

}  // namespace
