/*
 * Drives one Saver against two test components, a wallet and a heroes record, with a virtual clock
 * that fixes the current time. Documents are built in memory, so no file or encryption takes part;
 * results are read from each component's trace and from the OnPostLoad signals the fixture
 * collects. On a load a component takes its record or prepares afresh, and post-loads follow on
 * success and on failure alike. The last case goes the other way, from component state to a new
 * document.
 */
#include "persistence/saves/saver.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "persistence/saves/on_post_load.h"
#include "persistence/saves/save_error.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using SaveTests::HeroesData;
using SaveTests::WalletData;

const int64_t kNow = Engine::kUnixEpochTicks + 1'800'000'000LL * Engine::kTicksPerSecond;

class SaverTest : public ::testing::Test {
protected:
    // The wallet is registered before the heroes, and tests rely on that order: it decides which
    // component counts as coming after a failed one and the order of records in a created
    // document.
    SaverTest() {
        bus_.DeclareSignal<OnPostLoad>();
        subscription_ = bus_.Subscribe<OnPostLoad>([this](const OnPostLoad& s) { signals_.push_back(s); });
        Engine::LogCapture quiet;
        injector_->AutoRegisterSaves();
        registry_->Register(*wallet_);
        registry_->Register(*heroes_);
    }

    std::shared_ptr<SaveModel> Stored(SaveModel::Components records, Engine::DateTime savedAt) {
        return std::make_shared<SaveModel>(SerializationHeader(savedAt, 1), std::move(records), 1);
    }

    std::shared_ptr<Engine::VirtualClock> clock_ = std::make_shared<Engine::VirtualClock>(kNow);
    Engine::SignalBus bus_;
    Engine::Connection subscription_;
    std::vector<OnPostLoad> signals_;
    std::shared_ptr<SaveableRegistry> registry_ = std::make_shared<SaveableRegistry>();
    std::shared_ptr<SaveInjector> injector_ = std::make_shared<SaveInjector>(SaveTests::TestCatalogue());
    std::shared_ptr<SaveTests::WalletSave> wallet_ = std::make_shared<SaveTests::WalletSave>();
    std::shared_ptr<SaveTests::HeroesSave> heroes_ = std::make_shared<SaveTests::HeroesSave>();
    // Declared last because members are built in declaration order and this one takes the
    // registry, injector, bus and clock above. The components are registered later, in the
    // constructor body, so the saver has to see them through the shared registry.
    Saver saver_{registry_, injector_, bus_, clock_, SerializationVersion{}};
};

TEST_F(SaverTest, AFreshStartPreparesEveryComponentThenPostLoadsThemWithZero) {
    EXPECT_TRUE(saver_.LoadFromSaves(InitialSaveData()));
    EXPECT_EQ(wallet_->trace.prepared, 1);
    EXPECT_EQ(heroes_->trace.prepared, 1);
    EXPECT_EQ(wallet_->trace.postLoads, 1);
    EXPECT_EQ(wallet_->trace.timeSinceSave, Engine::TimeSpan::Zero);
    EXPECT_EQ(wallet_->coins(), 7);
    ASSERT_EQ(signals_.size(), 1u);
    EXPECT_EQ(signals_[0].TimeSinceSave(), Engine::TimeSpan::Zero);
    EXPECT_EQ(signals_[0].UtcNow().Ticks(), kNow);
}

TEST_F(SaverTest, AStoredDocumentGivesEachComponentItsRecordOrAFreshStart) {
    auto record = std::make_shared<WalletData>();
    record->Coins = 99;
    // The clock stands at kNow, so the time since the save is kNow - (kNow - 90 s) = 90 s. Only a
    // wallet record is stored, which lets one load cover both the restored and the fresh path.
    const Engine::DateTime savedAt(kNow - 90 * Engine::kTicksPerSecond, Engine::DateTimeKind::Utc);
    EXPECT_TRUE(saver_.LoadFromSaves(LocalSaveData(Stored({record}, savedAt))));
    EXPECT_EQ(wallet_->coins(), 99);
    EXPECT_EQ(wallet_->trace.lastSaveTime, savedAt);
    EXPECT_EQ(heroes_->trace.prepared, 1) << "no record under its key: fresh";
    EXPECT_EQ(wallet_->trace.timeSinceSave, Engine::TimeSpan::FromSeconds(90));
    EXPECT_EQ(heroes_->trace.timeSinceSave, Engine::TimeSpan::FromSeconds(90)) << "the same duration for all";
    ASSERT_EQ(signals_.size(), 1u);
    EXPECT_EQ(signals_[0].TimeSinceSave(), Engine::TimeSpan::FromSeconds(90));
}

TEST_F(SaverTest, ASaveFromTheFuturePassesANegativeDuration) {
    // Here now minus the stamp is kNow - (kNow + 60 s) = -60 s. The duration is not clamped to
    // zero, so a component's post-load has to cope with a negative one.
    const Engine::DateTime savedAt(kNow + 60 * Engine::kTicksPerSecond, Engine::DateTimeKind::Utc);
    saver_.LoadFromSaves(LocalSaveData(Stored({std::make_shared<WalletData>()}, savedAt)));
    EXPECT_EQ(wallet_->trace.timeSinceSave, Engine::TimeSpan::FromSeconds(-60));
}

TEST_F(SaverTest, AComponentThatCannotTakeItsRecordStartsFreshWithThoseAfterIt) {
    // Registration order: wallet, heroes; the wallet fails.
    wallet_->failOnCoins = 0;  // the stored record's
    // Selected is 4 here and -1 after a fresh start, so the checks below can tell a skipped record
    // from an applied one.
    auto heroesRecord = std::make_shared<HeroesData>();
    heroesRecord->Selected = 4;
    Engine::LogCapture capture;
    // False says the stored document was not fully applied. It does not mean the load stopped
    // there: both post-loads and the signal still happen.
    EXPECT_FALSE(saver_.LoadFromSaves(LocalSaveData(Stored(
        {std::make_shared<WalletData>(), heroesRecord}, Engine::DateTime(kNow, Engine::DateTimeKind::Utc)))));
    // The whole list is compared, so text, order and count all matter. The heroes, reset only
    // because they follow the wallet, add no error line of their own.
    EXPECT_EQ(
        capture.Lines(Engine::LogLevel::Error),
        (std::vector<std::string>{"Error during deserializing: std::runtime_error: wallet cannot take it",
                                  "Critical error occured during save applying",
                                  "Could not insert into SaveTests::WalletSave"}));
    EXPECT_EQ(wallet_->trace.prepared, 1);
    EXPECT_EQ(wallet_->coins(), 7) << "the failed component has its fresh start";
    EXPECT_EQ(heroes_->trace.prepared, 1) << "so does the one after it, not its stored record";
    EXPECT_EQ(heroes_->state.Selected, -1);
    EXPECT_EQ(wallet_->trace.postLoads, 1);
    EXPECT_EQ(heroes_->trace.postLoads, 1);
    EXPECT_EQ(signals_.size(), 1u);
}

TEST_F(SaverTest, CreatesADocumentOfEveryComponentStampedNow) {
    wallet_->SetCoins(5);
    heroes_->state.Selected = 2;
    const auto save = saver_.CreateSave();
    ASSERT_TRUE(save && save->Result());
    EXPECT_TRUE(save->IsLocalSave());
    EXPECT_EQ(save->Result()->Header().SaveTimestamp().Ticks(), kNow);
    EXPECT_EQ(save->Result()->Header().SaveTimestamp().Kind(), Engine::DateTimeKind::Utc);
    ASSERT_EQ(save->Result()->ComponentsList().size(), 2u);
    EXPECT_EQ(save->Result()->Get<WalletData>().Coins, 5);
    EXPECT_EQ(save->Result()->Get<HeroesData>().Selected, 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<WalletData>(save->Result()->ComponentsList()[0]))
        << "registration order";
    // No LevelData component is registered, so the document has no such record, and Get throws
    // instead of handing back a default one.
    EXPECT_THROW(save->Result()->Get<SaveTests::LevelData>(), SaveError);
}

}  // namespace
