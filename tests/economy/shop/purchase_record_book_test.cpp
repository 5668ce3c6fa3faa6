// A gem purchase whose goods live in the save document: the payment and the record in the
// preferences, and the next start grants once what the loaded save lacks (files that an earlier
// build, which wrote the wallet at once, may have left).
#include "economy/shop/purchase_record_book.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "tests/economy/shop/purchase_world.h"
#include "tests/engine/io/temp_directory.h"
#include "tests/persistence/saves/record_json.h"

namespace {

using namespace PurchaseTesting;
namespace fs = std::filesystem;

// A data folder with the settings beside it; Snapshot copies the data files as a kill would
// leave them at that moment.
struct Folders {
    // The settings can be written here although `dir` is declared last: members are built before
    // the constructor's body runs.
    Folders() { WriteSettings(assets()); }
    fs::path assets() const { return dir.path() / "assets"; }
    // Creates the folder on demand, so a test can open a preferences file in it straight away.
    // Asking again for the same name returns the existing folder.
    fs::path data(const std::string& name) const {
        fs::create_directories(dir.path() / name);
        return dir.path() / name;
    }
    fs::path Snapshot(const fs::path& from, const std::string& name) const {
        const fs::path to = data(name);
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return to;
    }
    Engine::Testing::TempDirectory dir;
};

// Three stages on two folders: a purchase in "live", a copy taken while the goods are missing from
// disk, then starts on that copy.
TEST(PurchaseRecordBook, APurchaseKilledBeforeItsSaveIsGrantedOnceAtTheNextStart) {
    Folders folders;
    const fs::path live = folders.data("live");
    fs::path killed;
    {
        PurchaseWorld game(live, folders.assets());
        ASSERT_TRUE(game.Start());
        // Lets the writes of the start itself finish, so that none of them is still under way when
        // the folder is copied.
        ASSERT_TRUE(game.WaitForWrites());
        game.Buy();
        // The game commits the payment and the goods together; a build that wrote the wallet at
        // once left the payment, the count and the record on disk and the goods only in memory.
        ASSERT_TRUE(game.prefs().WriteNow());
        // A second Prefs reads the file afresh, so the check is about what is on disk and not what
        // the game holds in memory.
        Engine::Prefs onDisk(live / "prefs.json");
        EXPECT_TRUE(onDisk.HasKey(Thornvale::Shop::PurchaseRecordBook::kPrefsKey));
        EXPECT_EQ(game.goods().arrows, 1);
        // The copy has to be taken inside this block. The destructor of `game` waits for the
        // pending writes, which would put the goods on disk and leave nothing to recover.
        killed = folders.Snapshot(live, "killed");
    }
    {
        Engine::LogCapture capture;
        PurchaseWorld next(killed, folders.assets());
        ASSERT_TRUE(next.Start());
        // One record without a receipt gives one grant: one arrow, a bought count of 1 and
        // 1,000,000 - 7 = 999,993 gems. The payment is not taken a second time.
        EXPECT_EQ(next.book().recoveredCount(), 1);
        EXPECT_EQ(next.goods().arrows, 1);
        EXPECT_EQ(next.item().BoughtCount(), 1);
        EXPECT_EQ(next.gems(), kStartGems - kPrice);
        EXPECT_EQ(next.book().records().size(), 1u) << "kept until a start finds the goods on disk";
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    }
    // `next` wrote the granted arrow and its receipt when it was destroyed, so the first start
    // here finds both and clears them. The second start shows that clearing does not lead to
    // another grant.
    for (int start = 0; start < 2; ++start) {
        PurchaseWorld later(killed, folders.assets());
        ASSERT_TRUE(later.Start());
        EXPECT_EQ(later.book().recoveredCount(), 0) << "start " << start;
        EXPECT_EQ(later.goods().arrows, 1) << "start " << start;
        EXPECT_TRUE(later.book().records().empty()) << "start " << start;
        EXPECT_TRUE(later.book().receipts().empty()) << "start " << start;
    }
}

TEST(PurchaseRecordBook, APurchaseWhoseSaveWasWrittenIsClearedWithoutAnotherGrant) {
    Folders folders;
    const fs::path live = folders.data("live");
    {
        PurchaseWorld game(live, folders.assets());
        ASSERT_TRUE(game.Start());
        game.Buy();
        game.Buy();
        ASSERT_TRUE(game.WaitForWrites());
        // Both records are still there after the write has finished: they are not dropped during
        // the run that made them, only by a later start that finds their receipts in the save.
        EXPECT_EQ(game.book().records().size(), 2u);
    }
    PurchaseWorld next(live, folders.assets());
    ASSERT_TRUE(next.Start());
    EXPECT_EQ(next.book().recoveredCount(), 0);
    EXPECT_EQ(next.goods().arrows, 2);
    EXPECT_EQ(next.paidPurchases(), 2);
    EXPECT_TRUE(next.book().records().empty());
    EXPECT_TRUE(next.book().receipts().empty());
}

TEST(PurchaseRecordBook, ARefusedPaymentLeavesNoRecordAndNoGoods) {
    Folders folders;
    const fs::path live = folders.data("live");
    PurchaseWorld game(live, folders.assets());
    ASSERT_TRUE(game.Start());
    auto wallet = game.container().Resolve<Thornvale::Wallet::IWallet>();
    // Spends 1,000,000 - 7 + 1 = 999,994 gems and leaves 6, one short of the price, the closest
    // balance that must be refused.
    ASSERT_TRUE(wallet->TrySpend(Thornvale::Wallet::Money(
        Thornvale::Wallet::CurrencyInstance<Thornvale::Wallet::Gem>(), kStartGems - kPrice + 1)));
    game.Buy();
    EXPECT_EQ(game.item().refused, 1);
    EXPECT_EQ(game.goods().arrows, 0);
    EXPECT_EQ(game.item().BoughtCount(), 0);
    EXPECT_EQ(game.gems(), kPrice - 1);
    EXPECT_TRUE(game.book().records().empty());
    // The key itself must be absent, so a refused attempt does not leave even an empty list in the
    // preferences.
    EXPECT_FALSE(game.prefs().HasKey(Thornvale::Shop::PurchaseRecordBook::kPrefsKey));
}

TEST(PurchaseRecordBook, ARecordOfAnItemTheCatalogueLostIsOneErrorAndDropped) {
    Folders folders;
    const fs::path live = folders.data("live");
    {
        Engine::Prefs prefs(live / "prefs.json");
        // Neither attempt has a receipt, as the folder holds no save yet, so both count as
        // unfinished. "arrow_pack" is in the catalogue and is granted; "gone_pack" cannot be
        // looked up and is dropped with one error.
        prefs.SetString(Thornvale::Shop::PurchaseRecordBook::kPrefsKey,
                        R"([{"attempt":"0123","item":"gone_pack"},{"attempt":"4567","item":"arrow_pack"}])");
        prefs.Save();
    }
    Engine::LogCapture capture;
    PurchaseWorld game(live, folders.assets());
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "gone_pack"));
    EXPECT_EQ(game.goods().arrows, 1);
    // The granted record stays until a later start finds its receipt in the save; only the one for
    // the lost item is gone.
    ASSERT_EQ(game.book().records().size(), 1u);
    EXPECT_EQ(game.book().records()[0].attempt, "4567");
}

TEST(PurchaseRecordBook, ASaveWritesTheReceiptsAndKeepsWhatItWasHandedWhenTheyChange) {
    // No world is built here: the book is driven directly through the calls that the save module
    // makes, with receipts loaded from a record.
    Thornvale::Shop::PurchaseRecordBook book(nullptr, nullptr);
    auto loaded = std::make_shared<Thornvale::Shop::ShopPurchasesSaveData>();
    loaded->Attempts = {"3f2a", "9bc1", "77d0"};
    book.Deserialize(loaded, Engine::DateTime::MinValue);
    const std::string written = R"({"Attempts":["3f2a","9bc1","77d0"]})";
    const auto handed = book.Serialize();
    EXPECT_EQ(TestSupport::RecordJson(*handed), written);
    EXPECT_EQ(book.Serialize(), handed) << "unchanged: the same record again, no copy";

    // Opening a purchase adds a fourth receipt. The record handed out before must keep its three,
    // because workers convert and write a save while the game goes on.
    const std::string added = book.OpenOutsideShop("god", "Thor:1");
    EXPECT_EQ(TestSupport::RecordJson(*handed), written) << "an added receipt stays out of it";
    EXPECT_EQ(book.Serialize()->Attempts.size(), 4u);
    // Kept so that the clearing below can be checked against a record that was handed out before
    // it.
    const auto withAdded = book.Serialize();
    // The completion drops every receipt without a record: only this run's purchase has one.
    EXPECT_TRUE(book.CompletePending());
    EXPECT_EQ(book.receipts(), std::vector<std::string>{added});
    EXPECT_EQ(withAdded->Attempts.size(), 4u) << "a cleared receipt stays in what was handed";
    EXPECT_EQ(TestSupport::RecordJson(*handed), written);
    EXPECT_EQ(loaded->Attempts.size(), 3u) << "the loaded record is not changed either";
}

}  // namespace
