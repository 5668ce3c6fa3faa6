/*
 * Checks the copy-on-write rule of SharedSaveRecord: a snapshot shares the record, and the next
 * edit copies it only while someone else still holds it. The tests compare addresses to see
 * whether a copy was made and values to see that the snapshot did not change. The last one repeats
 * this with worker threads reading snapshots while the record is edited.
 */
#include "persistence/saves/shared_save_record.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/world.h"
#include "engine/routines/worker_pool.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using SaveTests::WalletData;

TEST(SharedSaveRecord, ASnapshotKeepsItsStateWhileTheComponentChangesOn) {
    SharedSaveRecord<WalletData> record;
    record.Edit().Coins = 5;
    record.Edit().Counters["wins"] = 2;
    // This address stands for the identity of the record. Later comparisons with it, and with copy
    // below, show whether an edit moved to a new object.
    const WalletData* live = &record.Get();

    std::shared_ptr<WalletData> snapshot = record.Snapshot();
    EXPECT_EQ(snapshot.get(), live) << "a snapshot shares the record instead of copying it";
    EXPECT_TRUE(record.shared());

    record.Edit().Coins = 6;
    const WalletData* copy = &record.Get();
    EXPECT_NE(copy, live) << "the first change while a snapshot holds the record copies it";
    record.Edit().Counters["wins"] = 3;
    EXPECT_EQ(&record.Get(), copy) << "the copy is the component's own: no second copy";

    EXPECT_EQ(snapshot->Coins, 5);
    EXPECT_EQ(snapshot->Counters.at("wins"), 2);
    EXPECT_EQ(record->Coins, 6);
    EXPECT_EQ(record->Counters.at("wins"), 3);

    snapshot.reset();
    EXPECT_FALSE(record.shared());
    record.Edit().Coins = 7;
    EXPECT_EQ(&record.Get(), copy) << "nobody else holds it: changed in place";
}

TEST(SharedSaveRecord, ALoadedRecordIsTakenAndANullOneStartsFresh) {
    auto loaded = std::make_shared<WalletData>();
    loaded->Gems = 40;
    SharedSaveRecord<WalletData> record(loaded);
    EXPECT_EQ(&record.Get(), loaded.get());
    record.Edit().Gems = 41;  // the loaded document still holds it
    EXPECT_EQ(loaded->Gems, 40);
    EXPECT_EQ(record->Gems, 41);

    // A null record is replaced by a new default one, so Gems falls from 41 to 0 and Get() stays
    // usable.
    record.Reset(nullptr);
    EXPECT_EQ(record->Gems, 0);
    EXPECT_FALSE(record.shared());
}

TEST(SharedSaveRecord, RecordsWithOwnedValuesAreCopiedDeeply) {
    // LevelData owns its states through unique_ptr, which can't be copied member by member.
    // ByFields selects the copying that can duplicate them.
    SharedSaveRecord<SaveTests::LevelData, SaveRecordCopying::ByFields> record;
    auto prize = std::make_unique<SaveTests::PrizeState>();
    prize->Amount = 5;
    record.Edit().States["a"] = std::move(prize);

    const auto snapshot = record.Snapshot();
    // The snapshot is still held, so this Edit() makes the copy. The cast also shows that the
    // copied state kept its derived type.
    auto* mine = dynamic_cast<SaveTests::PrizeState*>(record.Edit().States.at("a").get());
    ASSERT_NE(mine, nullptr);
    mine->Amount = 9;
    EXPECT_EQ(dynamic_cast<SaveTests::PrizeState&>(*snapshot->States.at("a")).Amount, 5);
}

// A worker converts the snapshot while the frame thread goes on changing the component: whatever
// the interleaving, the worker sees the record as it was at the request.
TEST(SharedSaveRecord, AWorkerReadsTheStateOfTheRequestWhileTheComponentChanges) {
    Engine::World world;
    auto& pool = world.GetOrCreateSystem<Engine::WorkerPool>();
    SharedSaveRecord<WalletData> record;
    record.Edit().Levels.assign(1000, 1);

    std::vector<Engine::Task<int>> sums;
    for (int round = 0; round < 20; ++round) {
        // The snapshot is taken in the capture, on the calling thread, before the task is handed
        // over. Taken inside the lambda it could see later edits.
        sums.push_back(pool.Run([snapshot = std::shared_ptr<const WalletData>(record.Snapshot())] {
            return std::accumulate(snapshot->Levels.begin(), snapshot->Levels.end(), 0);
        }));
        // The loop calls Edit() once, so at most one copy is made per round.
        for (int32_t& level : record.Edit().Levels) ++level;
    }
    pool.WaitIdle();
    world.Step(1);
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(sums[static_cast<size_t>(round)].IsCompletedSuccessfully());
        // All 1000 levels start at 1 and rise by 1 after each request, so round 0 sums to 1000,
        // round 1 to 2000 and round 19 to 20000.
        EXPECT_EQ(sums[static_cast<size_t>(round)].Result(), 1000 * (round + 1)) << "round " << round;
    }
    EXPECT_EQ(record->Levels.front(), 21);
}

}  // namespace
