// The no-ads purchase across a stopped run: the payment, the gold and the purchase's record reach
// the preferences together in every write of the purchase, the bombs, the flag and the record's
// receipt go into the save asked for in the purchase's frame, and the next start grants what the
// files it finds lack, and nothing they hold.
#include "economy/catalogue/no_ads_item.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/shop/purchase_record_book.h"
#include "engine/io/prefs.h"
#include "persistence/game_saves/game_save_components.h"
#include "services/ads_analytics/contracts/i_ad_disabler.h"
#include "tests/economy/catalogue/catalogue_rig.h"

namespace {

using CatalogueTesting::CatalogueRig;
using CatalogueTesting::Price;
using Thornvale::Bowfolk::Save::AdsSave;
using Thornvale::Bowfolk::Save::EconomySave;
using Thornvale::Shop::PurchaseRecordBook;
namespace fs = std::filesystem;

constexpr int32_t kGems = 1000;
constexpr int32_t kPrice = 200;

// Keeps its reasons in the preferences and writes them out at every change, as the game's ad
// switch does; `written` runs right after each write.
struct WritingAdDisabler final : Bowfolk::IAdDisabler {
    std::shared_ptr<Engine::Prefs> prefs;
    std::function<void()> written;
    bool SetDisabled(const std::string& source, Bowfolk::AdDisableScope, bool disabled) override {
        prefs->SetString("AdDisableReasons", disabled ? source : "");
        prefs->Save();
        if (written) written();
        return true;
    }
    bool IsDisabled(Bowfolk::AdDisableScope) const override { return false; }
};

// The purchase's side of a preferences file.
struct PrefsSide {
    int32_t gems = 0;
    int32_t gold = 0;
    bool record = false;
    bool operator==(const PrefsSide&) const = default;
};

PrefsSide Read(const fs::path& file) {
    Engine::Prefs prefs(file);
    return {prefs.GetInt("G_PlayerGems", kGems), prefs.GetInt("G_PlayerMoney", 0),
            prefs.HasKey(PurchaseRecordBook::kPrefsKey)};
}

// A rig selling the shipped no-ads item for gems, with the writing ad switch.
struct NoAdsShop {
    explicit NoAdsShop(const fs::path& prefsFrom = {}) : rig(kGems, {"Merlin", "Odysseus"}, {}, prefsFrom) {
        ads->prefs = rig.prefs;
        rig.container().Bind<Bowfolk::IAdDisabler>().FromInstance(ads);
        item = rig.Add<Bowfolk::NoAdsItem>("no_ads", {Price(rig.gemsCurrency, kPrice)});
        rig.Start();
    }
    fs::path prefsFile() const { return rig.dir.path() / "prefs.json"; }

    CatalogueRig rig;
    std::shared_ptr<WritingAdDisabler> ads = std::make_shared<WritingAdDisabler>();
    std::shared_ptr<Bowfolk::NoAdsItem> item;
};

TEST(NoAdsItem, EveryPreferencesWriteOfThePurchaseHoldsThePaymentTheGoldAndTheRecordTogether) {
    NoAdsShop shop;
    const PrefsSide none = Read(shop.prefsFile());
    const PrefsSide whole{kGems - kPrice, 100, true};
    std::vector<PrefsSide> writes;
    shop.ads->written = [&] { writes.push_back(Read(shop.prefsFile())); };
    auto& saves =
        dynamic_cast<GameSaveTests::CountingScheduler&>(*shop.rig.Get<Thornvale::Saves::ISaveScheduler>());
    const int requestsBefore = saves.requests;
    const int32_t bombsBefore = shop.rig.Get<EconomySave>()->BombCount();

    shop.rig.Buy(*shop.item);
    writes.push_back(Read(shop.prefsFile()));
    ASSERT_GE(writes.size(), 2u) << "turning the advertisements off wrote the preferences mid-purchase";
    for (size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "write " << i);
        EXPECT_TRUE(writes[i] == none || writes[i] == whole)
            << "gems " << writes[i].gems << ", gold " << writes[i].gold << ", record " << writes[i].record;
    }
    EXPECT_EQ(writes.back(), whole);
    // The save side, all asked for within the purchase, so the frame's save takes it whole.
    EXPECT_GT(saves.requests, requestsBefore);
    EXPECT_EQ(shop.rig.Get<EconomySave>()->BombCount(), bombsBefore + 100);
    EXPECT_TRUE(shop.rig.Get<AdsSave>()->NoAdsBought());
    const auto book = shop.rig.Get<PurchaseRecordBook>();
    ASSERT_EQ(book->records().size(), 1u);
    EXPECT_EQ(book->receipts(), std::vector<std::string>{book->records().front().attempt});
}

// The preferences a stopped purchase can leave, as the next start finds them beside a save that
// lacks the purchase: the start grants the bombs, the flag, and the gold only when the file has no
// sign of it; a start after that one, whose save was lost again, grants the gold no more.
TEST(NoAdsItem, AStartAfterAStoppedPurchaseGrantsWhatTheFilesLackOnce) {
    enum class Left { MidPurchaseWrite, LastWrite };
    const struct {
        const char* name;
        Left left;
        // An older build wrote no mark with the gold, and in its mid-purchase write no gold yet.
        bool olderBuild;
    } cases[] = {{"this build, the write in the middle", Left::MidPurchaseWrite, false},
                 {"this build, the last write", Left::LastWrite, false},
                 {"an older build, the write in the middle", Left::MidPurchaseWrite, true},
                 {"an older build, the last write", Left::LastWrite, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoAdsShop stopped;
        const fs::path left = stopped.rig.dir.path() / "left.json";
        if (c.left == Left::MidPurchaseWrite)
            stopped.ads->written = [&] {
                if (!fs::exists(left)) fs::copy_file(stopped.prefsFile(), left);
            };
        stopped.rig.Buy(*stopped.item);
        if (c.left == Left::LastWrite) fs::copy_file(stopped.prefsFile(), left);
        if (c.olderBuild) {
            Engine::Prefs older(left);
            older.DeleteKey(stopped.item->CoinsPaidKey());
            if (c.left == Left::MidPurchaseWrite) older.SetInt("G_PlayerMoney", 0);
            older.Save();
        }

        fs::path from = left;
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(testing::Message() << "start " << start);
            // A fresh save: the purchase's save never reached disk.
            NoAdsShop next(from);
            const int32_t bombsBefore = next.rig.Get<EconomySave>()->BombCount();
            const auto book = next.rig.Get<PurchaseRecordBook>();
            book->OnPostLoad({}, {});
            ASSERT_TRUE(book->CompletePending());
            EXPECT_EQ(book->recoveredCount(), 1);
            EXPECT_EQ(next.rig.Balance("Gem"), kGems - kPrice);
            EXPECT_EQ(next.rig.Balance("Gold"), 100);
            EXPECT_EQ(next.rig.Get<EconomySave>()->BombCount(), bombsBefore + 100);
            EXPECT_TRUE(next.rig.Get<AdsSave>()->NoAdsBought());
            EXPECT_FALSE(next.item->CanBePurchased());
            // This start's preferences reach disk and its save does not: the next start finds the
            // record without its receipt again.
            next.rig.prefs->Save();
            from = stopped.rig.dir.path() / ("after" + std::to_string(start) + ".json");
            fs::copy_file(next.prefsFile(), from);
        }
    }
}

}  // namespace
