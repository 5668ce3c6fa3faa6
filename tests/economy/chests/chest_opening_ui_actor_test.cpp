// A scene's chest actor opens a chest screen for every opening, hands it what the wallet
// already holds, and reports the end once that screen has closed.
#include "economy/chests/chest_opening_ui_actor.h"

#include <gtest/gtest.h>

#include "economy/contracts/currencies.h"
#include "tests/economy/wallet/wallet_test_support.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using namespace Bowfolk;
using Thornvale::Wallet::CurrencyInstance;
using Thornvale::Wallet::Gem;
using Thornvale::Wallet::Gold;

// A chest screen that records what it was given and what the wallet held at that moment.
class RecordingChestScreen final : public OpenChestScreenBase {
    // The screen template names this type as a string, so the screen is created by that name
    // rather than constructed in the test.
    BOWFOLK_COMPONENT(RecordingChestScreen)

public:
    // Static because the template creates the screen and leaves the fixture no constructor call
    // through which to pass the wallet. ActorFixture sets it and clears it again.
    static inline Thornvale::Wallet::IWallet* wallet = nullptr;
    int initializations = 0;
    ChestType type = ChestType::Regular;
    ChestOpenSource source = ChestOpenSource::DailyRewards;
    LootResult loot;
    // Stays -1 until Initialize has read a wallet, so a balance that was not recorded cannot pass
    // for a real one.
    int goldWhenShown = -1;

    void Initialize(ChestType chestType, const LootResult& given, ChestOpenSource from) override {
        ++initializations;
        type = chestType;
        loot = given;
        source = from;
        // The balance is read inside Initialize, which lets a test tell loot credited before the
        // screen appeared from loot credited afterwards.
        if (wallet) goldWhenShown = wallet->GetAmountOf<Gold>().Value();
    }
};

struct ActorFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    WalletTesting::WalletFixture wallet;
    std::shared_ptr<ChestOpeningCoordinator> coordinator = std::make_shared<ChestOpeningCoordinator>(
        std::make_shared<ChestLootProvider>(std::make_shared<Engine::Random>(1), nullptr, nullptr),
        wallet.wallet, nullptr);
    std::shared_ptr<ChestOpeningUIActor> actor;
    // The upper bound of a range is not drawn, so 100 to 101 is exactly 100 gold and 7 to 8
    // exactly 7 gems. The tests can then expect fixed numbers whatever the generator draws.
    ChestSetup chest{
        "Big",
        ChestType::Big,
        "",
        {{&CurrencyInstance<Gold>(), 100, 101, 1, false}, {&CurrencyInstance<Gem>(), 7, 8, 1, false}}};

    ActorFixture() {
        RecordingChestScreen::wallet = wallet.wallet.get();
        // Registration comes before any opening, because the template written next refers to the
        // component by its name only.
        Engine::ComponentRegistry::Of(w.world).Register<RecordingChestScreen>();
        w.Write("UI/Screens/OpenChestScreen",
                ScreenTest::ScreenTemplate("OpenChestScreen", "RecordingChestScreen"));
        // The actor is built and initialized before any test calls w.Open(), so it has to find the
        // screen controller when a chest is opened, not here.
        actor = std::make_shared<ChestOpeningUIActor>(
            coordinator, w.container.Resolve<ChestOpeningUIActor::Controllers>());
        actor->Initialize();
    }
    // The wallet dies with this fixture. Without the reset the static pointer would dangle into
    // the next test.
    ~ActorFixture() override { RecordingChestScreen::wallet = nullptr; }

    // Null stands for both no controller and no active screen of this type, so it can be polled
    // from the first frame on.
    RecordingChestScreen* Screen() const {
        RecordingChestScreen* screen = nullptr;
        return w.controller && w.controller->TryGetActiveScreen(screen) ? screen : nullptr;
    }
};

TEST_F(ActorFixture, EachOpeningGetsAScreenThatPresentsTheCreditedLootAndEndsWhenItCloses) {
    w.Open();
    int ends = 0;
    auto end = actor->OnEndOpenChest().Subscribe([&] { ++ends; });
    coordinator->StartOpen(chest, ChestOpenSource::Shop);
    // The wallet starts with 200 gold, and the chest adds 100.
    EXPECT_EQ(wallet.wallet->GetAmountOf<Gold>().Value(), 300) << "credited within the opening call";
    EXPECT_EQ(Screen(), nullptr) << "the screen comes on a later frame";
    ASSERT_TRUE(w.world.RunUntil([&] { return Screen() != nullptr; }, 10));
    RecordingChestScreen* screen = Screen();
    EXPECT_EQ(actor->openChestScreen(), screen);
    EXPECT_EQ(screen->initializations, 1);
    EXPECT_EQ(screen->type, ChestType::Big);
    EXPECT_EQ(screen->source, ChestOpenSource::Shop);
    ASSERT_EQ(screen->loot.Loots.size(), 2u);
    EXPECT_EQ(screen->loot.Loots[1].Count, 7);
    EXPECT_EQ(screen->goldWhenShown, 300);

    // Five frames with the screen left open show that the end comes from closing and not from time
    // passing.
    w.world.Step(5);
    EXPECT_EQ(ends, 0);
    screen->Close(false);
    w.world.Step(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(actor->openChestScreen(), nullptr);

    // A second opening is a second screen, with its own end.
    coordinator->StartOpen(chest, ChestOpenSource::DailyRewards);
    // The source differs from the first opening, so a first screen that was still active would
    // fail the check below.
    ASSERT_TRUE(w.world.RunUntil([&] { return Screen() != nullptr; }, 10));
    EXPECT_EQ(Screen()->source, ChestOpenSource::DailyRewards);
    // No frame is stepped after Close(true), so its end has to arrive inside the call, while
    // Close(false) above was given two frames.
    Screen()->Close(true);
    EXPECT_EQ(ends, 2);
}

TEST_F(ActorFixture, WithoutAScreenControllerTheLootIsStillPaidAndAfterDisposalNoScreenOpens) {
    {
        // w.Open() has not run yet, so there is no controller to show a screen. The opening logs
        // an error and the coordinator pays regardless.
        Engine::LogCapture log;
        coordinator->StartOpen(chest, ChestOpenSource::Shop);
        EXPECT_TRUE(
            log.ContainsFragment(Engine::LogLevel::Error, "[ChestOpeningUIActor] No screen controller"));
        EXPECT_EQ(wallet.wallet->GetAmountOf<Gold>().Value(), 300);
    }
    w.Open();
    // A controller exists by now, so a missing screen can only come from the disposal. The gold
    // still goes from 300 to 400, because paying is the coordinator's work and does not need the
    // actor.
    actor->Dispose();
    coordinator->StartOpen(chest, ChestOpenSource::Shop);
    w.world.Step(10);
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(wallet.wallet->GetAmountOf<Gold>().Value(), 400);
}

}  // namespace
