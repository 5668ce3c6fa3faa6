// The tickets a main-game win pays and the ticket a launch spends.
#include <gtest/gtest.h>

#include <memory>

#include "battle/level/level_service.h"
#include "economy/contracts/currencies.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/slingshot_game_config.h"
#include "slingshot/services/slingshot_tickets_grant_service.h"
#include "slingshot/services/slingshot_tickets_pass.h"
#include "tests/slingshot/services/slingshot_wallet_rig.h"

namespace {

using namespace SlingshotGame;
namespace Wallet = Thornvale::Wallet;

// The rig comes first because wallet copies its pointer, and grant is connected in the constructor
// once the other members exist.
struct TicketsFixture : testing::Test {
    SlingshotTestSupport::WalletRig<Wallet::SlingshotTicket> economy;
    std::shared_ptr<Wallet::Wallet> wallet = economy.wallet;
    std::shared_ptr<SlingshotGameConfig> config = std::make_shared<SlingshotGameConfig>();
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    SlingshotTicketsGrantService grant;

    // The tests change config, features and levels after this call, so the grant has to read them
    // at each win instead of keeping the values it saw here.
    TicketsFixture() { grant.Use({config, wallet, features, levels}); }
    int Tickets() { return economy.Balance<Wallet::SlingshotTicket>(); }
};

TEST_F(TicketsFixture, AWinPaysTicketsOnlyWithTheModeOnFromItsUnlockLevel) {
    // wonIndex counts from 0 while unlockAt counts from 1. Index 0 is level 1 and stays below an
    // unlock at 2; index 1 is level 2 and pays, so the unlock level itself is included.
    struct Case {
        const char* what;
        bool enabled;
        int unlockAt;
        int wonIndex;
        int perWin;
        int paid;
    };
    for (const Case& c :
         {Case{"the first level under the default unlock", true, 2, 0, 1, 0},
          Case{"the second level", true, 2, 1, 1, 1}, Case{"unlocked at level 1", true, 1, 0, 1, 1},
          Case{"the mode off", false, 1, 40, 1, 0}, Case{"three per win", true, 2, 9, 3, 3},
          Case{"none per win remotely", true, 2, 9, 0, 0},
          Case{"a negative remote value", true, 2, 9, -4, 0}}) {
        SCOPED_TRACE(c.what);
        features->SlingshotModeEnabled = c.enabled;
        features->SlingshotModeUnlockAtLevel = c.unlockAt;
        levels->SetCurrentLevel(c.wonIndex);
        config->TicketsPerWin = c.perWin;
        // The wallet is shared by the rows and keeps filling, so the difference is compared: the
        // three-per-win row starts at 2 tickets and ends at 5. For -4 the difference must be 0, so
        // a negative setting takes nothing away.
        const int before = Tickets();
        const Wallet::Money paid = grant.OnLevelWon();
        EXPECT_EQ(paid.Amount().Value(), c.paid) << "what the win screen shows";
        // Compares addresses, because a currency is identified by its one shared instance. The
        // type must be right even when the amount is 0.
        EXPECT_EQ(&paid.Type(), &Wallet::CurrencyInstance<Wallet::SlingshotTicket>());
        EXPECT_EQ(Tickets() - before, c.paid) << "straight into the wallet";
    }
}

TEST_F(TicketsFixture, TheLastTicketIsSpentOnceAndThenThePassFails) {
    SlingshotTicketsPass pass(wallet);
    EXPECT_FALSE(pass.HaveTickets());
    EXPECT_FALSE(pass.TrySpendTicket());
    // The pass already exists when the ticket arrives, so it must look at the wallet on each call.
    // The refused spends around it must leave the balance at 0, never below.
    wallet->Add(Wallet::Money(Wallet::CurrencyInstance<Wallet::SlingshotTicket>(), 1));
    EXPECT_TRUE(pass.HaveTickets());
    EXPECT_TRUE(pass.TrySpendTicket());
    EXPECT_FALSE(pass.HaveTickets());
    EXPECT_FALSE(pass.TrySpendTicket());
    EXPECT_EQ(Tickets(), 0);
}

}  // namespace
