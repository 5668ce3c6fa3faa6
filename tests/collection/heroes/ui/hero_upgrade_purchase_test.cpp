// A paid hero level leaves with its gems in one preferences write; a start whose loaded save lacks
// it raises it again from its purchase record, and records that do not read are refused.
#include "collection/heroes/ui/hero_upgrade_purchase.h"

#include <gtest/gtest.h>

#include "economy/shop/purchase_record_book.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/io/prefs.h"
#include "tests/collection/heroes/ui/hero_card_rig.h"

namespace {

using Bowfolk::HeroUpgradePurchase;
using HeroCardTesting::HeroCardRig;

TEST(HeroUpgradePurchase, ARecordRaisesTheSavedLevelToThePaidOneAndNeverLowersIt) {
    struct Case {
        const char* goods;
        int32_t saved;
        bool reads;
        int32_t after;
    };
    for (const Case& c :
         {Case{"3:merlin", 1, true, 3}, Case{"2:merlin", 4, true, 4}, Case{"merlin", 1, false, 1},
          Case{"0:merlin", 1, false, 1}, Case{"2x:merlin", 1, false, 1}, Case{"2:", 1, false, 1},
          Case{"2:ghost", 1, false, 1}}) {
        SCOPED_TRACE(c.goods);
        HeroCardRig f;
        f.Record("merlin")->SetLevel(c.saved);
        EXPECT_EQ(HeroUpgradePurchase::RecoverLevel(*f.heroesSave(), c.goods), c.reads);
        EXPECT_EQ(f.Record("merlin")->Level(), c.after);
    }
}

TEST(HeroUpgradePurchase, ThePaidLevelReachesThePreferencesWithTheGemsAndAStartWithoutItRaisesItAgain) {
    HeroCardRig f;
    f.Record("merlin")->SetIsBought(true);
    auto book = std::make_shared<Thornvale::Shop::PurchaseRecordBook>(
        f.rig.prefs, f.rig.Get<Thornvale::Shop::ShopItemsStorage>());
    HeroUpgradePurchase purchase(f.rig.Get<Thornvale::Wallet::IWallet>(), f.heroesSave(), f.balance, book);
    ASSERT_TRUE(purchase.TryUpgrade(HeroCardTesting::Hero("Merlin", "merlin"),
                                    [&] { f.Record("merlin")->SetLevel(f.Record("merlin")->Level() + 1); }));
    ASSERT_EQ(book->records().size(), 1u);
    EXPECT_EQ(book->records()[0].item, "HeroLevel:2:merlin");

    // What the disk holds: the payment and the record in the same write.
    Engine::Prefs disk(f.rig.dir.path() / "prefs.json");
    EXPECT_EQ(disk.GetInt("G_PlayerGems", -1), 915);
    EXPECT_NE(disk.GetString(std::string(Thornvale::Shop::PurchaseRecordBook::kPrefsKey), "")
                  .find("HeroLevel:2:merlin"),
              std::string::npos);

    // The next start loads a save written before the upgrade.
    f.Record("merlin")->SetLevel(1);
    auto next = std::make_shared<Thornvale::Shop::PurchaseRecordBook>(
        std::make_shared<Engine::Prefs>(f.rig.dir.path() / "prefs.json"),
        f.rig.Get<Thornvale::Shop::ShopItemsStorage>());
    HeroUpgradePurchase restarted(f.rig.Get<Thornvale::Wallet::IWallet>(), f.heroesSave(), f.balance, next);
    EXPECT_TRUE(next->CompletePending());
    EXPECT_EQ(next->recoveredCount(), 1);
    EXPECT_EQ(f.Record("merlin")->Level(), 2);
}

}  // namespace
