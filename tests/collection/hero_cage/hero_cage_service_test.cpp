// When a cage stands, when a won level drops a key, when the popup must open by itself, which
// cage is active, and what a claim does.
#include "collection/hero_cage/hero_cage_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/collection/hero_cage/hero_cage_rig.h"

namespace {

using HeroCageTesting::CageRig;
using Entry = Thornvale::Bowfolk::HeroCage::HeroCageEntry;

// All four arguments are plain ints, so their order matters: hero index in the rig's list, cage
// level, keys needed, levels between drops. Cage(2, 5, 3, 3) is Hercules from level 5, with 3
// keys, one every 3 levels.
Entry Cage(int hero, int level, int keys, int interval) {
    Entry entry;
    entry.heroIndex = hero;
    entry.showAfterLevel = level;
    entry.keysRequired = keys;
    entry.keyDropInterval = interval;
    return entry;
}

// Wins the levels in order and gives, per win, whether it dropped a key.
std::vector<bool> Win(CageRig& rig, const std::vector<int>& levels) {
    std::vector<bool> drops;
    // The pending flag is read right after each win, because the next win overwrites it.
    for (int level : levels) {
        rig.service->OnLevelWon(level);
        drops.push_back(rig.service->HasPendingKey());
    }
    return drops;
}

TEST(HeroCageService, APlayerPastTheCageLevelGetsTheFirstKeyAtOnceThenKeysFollowTheInterval) {
    CageRig rig;
    rig.Cages({Cage(2, 5, 3, 3)});
    int changes = 0;
    auto connection = rig.service->StateChanged().Subscribe([&] { ++changes; });
    // 7 is off the interval but introduces the cage; then 8 (3 past the cage level) and 11 (6 past).
    EXPECT_EQ(Win(rig, {3, 4, 7, 8, 9, 10, 11}),
              (std::vector<bool>{false, false, true, true, false, false, true}));
    EXPECT_EQ(rig.service->KeysCollected(), 3);
    EXPECT_TRUE(rig.service->WasIntroduced());
    EXPECT_EQ(changes, 3) << "one change per dropped key";
}

TEST(HeroCageService, IntervalsOfZeroAndMinusOneOnceIntroduced) {
    struct Case {
        int interval;
        std::vector<bool> drops;  // levels 5, 6, 8, 11
    };
    // Drops are judged by the distance from cage level 5, here 0, 1, 3 and 6. Interval 0 drops
    // only at distance 0, and -1 acts like 1. With -3 the sign makes no difference: 0, 3 and 6 are
    // multiples of 3, and 1 is not.
    for (const Case& c : {Case{0, {true, false, false, false}}, Case{-1, {true, true, true, true}},
                          Case{-3, {true, false, true, true}}, Case{1, {true, true, true, true}}}) {
        CageRig rig;
        rig.Cages({Cage(2, 5, 3, c.interval)});
        // Starting as introduced keeps the one-time first key out of the results, so the interval
        // alone decides.
        rig.Progress(0, 0, true);
        EXPECT_EQ(Win(rig, {5, 6, 8, 11}), c.drops) << "interval " << c.interval;
    }
}

// The cage needs 2 keys, yet four wins at interval 1 give 4. The win at level 3, below the cage
// level, clears the pending flag but takes no key away.
TEST(HeroCageService, KeysKeepDroppingPastTheLockCountAndTheLastWinDecidesThePendingKey) {
    CageRig rig;
    rig.Cages({Cage(2, 5, 2, 1)});
    Win(rig, {5, 6, 7, 8});
    EXPECT_EQ(rig.service->KeysCollected(), 4);
    EXPECT_TRUE(rig.service->HasPendingKey());
    rig.service->OnLevelWon(3);
    EXPECT_FALSE(rig.service->HasPendingKey());
    EXPECT_EQ(rig.service->KeysCollected(), 4);
}

// Before the introduction the cage stands at level 5 and at any later level tried, such as 9. Once
// introduced it stands at 5 alone, so 6 gives false.
TEST(HeroCageService, TheCageStandsAtItsLevelAndAfterItUntilTheFirstKey) {
    struct Case {
        int level;
        bool introduced;
        bool stands;
    };
    for (const Case& c : {Case{4, false, false}, Case{5, false, true}, Case{9, false, true},
                          Case{5, true, true}, Case{6, true, false}, Case{4, true, false}}) {
        CageRig rig;
        rig.Cages({Cage(2, 5, 3, 2)});
        rig.Progress(0, 0, c.introduced);
        EXPECT_EQ(rig.service->ShouldSpawnCage(c.level), c.stands)
            << "level " << c.level << (c.introduced ? " introduced" : "");
    }
}

TEST(HeroCageService, ThePopupIsForcedForTheFirstKeyAndForAFullSetOfKeys) {
    struct Case {
        int keys;
        int opened;
        bool forced;
    };
    // The cage needs 3 keys. One key with no lock open forces the popup, but with one lock open it
    // no longer does. From 3 keys on it is forced while locks remain: 3 keys with 1 open or 5 with
    // 2 do, 3 with 3 open do not.
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{2, 1, false}, Case{3, 1, true},
                          Case{3, 3, false}, Case{5, 2, true}, Case{1, 1, false}}) {
        CageRig rig;
        rig.Cages({Cage(2, 5, 3, 2)});
        rig.Progress(c.keys, c.opened, true);
        EXPECT_EQ(rig.service->ShouldForceShowPopup(), c.forced)
            << c.keys << " keys, " << c.opened << " open";
    }
}

TEST(HeroCageService, CagesWhoseHeroIsUnknownMissingOrBoughtAreSkipped) {
    CageRig rig({"merlin", "hercules", "artemis"});  // no record for Odysseus
    rig.Record("merlin")->SetIsBought(true);
    // The first usable cage in list order wins. Indexes 9 and -1 are outside the hero list, Merlin
    // is bought and Odysseus has no record, which leaves Artemis's cage at position 4.
    rig.Cages({Cage(9, 1, 3, 1), Cage(-1, 1, 3, 1), Cage(0, 1, 3, 1), Cage(1, 1, 3, 1), Cage(3, 12, 4, 3)});
    EXPECT_EQ(rig.service->ActiveCageIndex(), 4);
    ASSERT_NE(rig.service->ActiveHeroArchetype(), nullptr);
    EXPECT_EQ(rig.service->ActiveHeroArchetype()->StoredSaveName(), "Artemis");
    EXPECT_EQ(rig.service->ActiveCageEntry()->showAfterLevel, 12);
    // Buying the hero elsewhere ends the cage at once, and then nothing is left.
    rig.Record("artemis")->SetIsBought(true);
    // The 2 keys are there so that the last check can tell an untouched counter from a reset one.
    rig.Progress(2, 0, true);
    EXPECT_EQ(rig.service->ActiveCageIndex(), -1);
    EXPECT_EQ(rig.service->ActiveCageEntry(), nullptr);
    EXPECT_FALSE(rig.service->ShouldSpawnCage(12));
    EXPECT_FALSE(rig.service->ShouldDropKey(12));
    EXPECT_FALSE(rig.service->ShouldForceShowPopup());
    int unlocked = 0;
    auto connection = rig.service->OnHeroUnlocked().Subscribe([&](const auto&) { ++unlocked; });
    rig.service->UnlockCurrentHero();
    EXPECT_EQ(unlocked, 0);
    EXPECT_EQ(rig.service->KeysCollected(), 2) << "nothing to claim leaves the counters";
}

TEST(HeroCageService, AClaimBuysTheHeroResetsTheCountersAndMovesToTheNextCage) {
    CageRig rig;
    rig.Cages({Cage(2, 5, 3, 2), Cage(3, 9, 4, 2)});
    // A bought level other than the default would show if the claim overwrote it.
    rig.Record("hercules")->SetBoughtLevel(3);
    // One key more than the 3 needed: the claim sets the counters to 0 and carries nothing over to
    // the next cage.
    rig.Progress(4, 4, true);
    std::vector<std::string> freed;
    int changes = 0;
    auto unlocked = rig.service->OnHeroUnlocked().Subscribe(
        [&](const Bowfolk::Settings::HeroArchetype& hero) { freed.push_back(hero.StoredSaveName()); });
    auto changed = rig.service->StateChanged().Subscribe([&] { ++changes; });
    rig.service->UnlockCurrentHero();
    EXPECT_EQ(freed, std::vector<std::string>{"Hercules"});
    // Both counters are reset, yet listeners hear a single change.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(rig.Record("hercules")->IsBought());
    EXPECT_EQ(rig.Record("hercules")->BoughtLevel(), 3) << "the claim leaves the bought level alone";
    EXPECT_EQ(rig.service->KeysCollected(), 0);
    EXPECT_EQ(rig.service->OpenedLocks(), 0);
    EXPECT_TRUE(rig.service->WasIntroduced());
    EXPECT_EQ(rig.service->ActiveCageIndex(), 1);
    // The next cage was introduced already: it stands only at its own level, and its keys come
    // at interval steps from there.
    EXPECT_FALSE(rig.service->ShouldSpawnCage(10));
    EXPECT_TRUE(rig.service->ShouldSpawnCage(9));
    // The second cage starts at level 9 with interval 2: 8 is below it, 10 is 1 past and 11 is 2
    // past, so only 11 drops a key.
    EXPECT_EQ(Win(rig, {8, 10, 11}), (std::vector<bool>{false, false, true}));
}

TEST(HeroCageService, EachOpenedLockCountsWithoutALimit) {
    CageRig rig;
    rig.Cages({Cage(2, 5, 2, 2)});
    int changes = 0;
    auto changed = rig.service->StateChanged().Subscribe([&] { ++changes; });
    // The cage needs 2 keys and none are collected, yet a third opened lock still counts; the
    // service checks neither number here.
    for (int i = 0; i < 3; ++i) rig.service->OnLockOpened();
    EXPECT_EQ(rig.service->OpenedLocks(), 3);
    EXPECT_EQ(changes, 3);
}

}  // namespace
