/*
 * Checks that CopySaveRecord gives an independent record of equal values: polymorphic values are
 * cloned, dates keep their instant, and a value of a type that saves refuse throws SaveError
 * instead of being dropped.
 */
#include "persistence/saves/save_record_copy.h"

#include <gtest/gtest.h>

#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;

TEST(SaveRecordCopy, CopiesOwnedPolymorphicValuesDeeply) {
    SaveTests::LevelData level;
    level.Attempts = 3;
    auto prize = std::make_unique<SaveTests::PrizeState>();
    prize->Amount = 5;
    // The map takes ownership on the next line, so this pointer is valid while level keeps the
    // entry.
    SaveTests::PrizeState* original = prize.get();
    level.States["a"] = std::move(prize);
    // A null value must stay a key of its own, so the copy has two entries, not one.
    level.States["b"] = nullptr;

    const auto copy = CopySaveRecord(level);
    EXPECT_EQ(copy->Attempts, 3);
    ASSERT_EQ(copy->States.size(), 2u);
    auto* copied = dynamic_cast<SaveTests::PrizeState*>(copy->States.at("a").get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original) << "nothing is shared with the live record";
    EXPECT_EQ(copied->Amount, 5);
    original->Amount = 6;
    EXPECT_EQ(copied->Amount, 5);
    EXPECT_EQ(copy->States.at("b"), nullptr);
}

TEST(SaveRecordCopy, DatesComeBackAsTheSameInstantInUtc) {
    SaveTests::WalletData wallet;
    wallet.LastClaim = Engine::DateTime(2024, 2, 29, 23, 0, 0, Engine::DateTimeKind::Utc);
    wallet.Balances[SaveTests::Currency::Gems] = 4;
    const auto copy = CopySaveRecord(wallet);
    EXPECT_EQ(copy->LastClaim, wallet.LastClaim);
    EXPECT_EQ(copy->Balances, wallet.Balances);
}

TEST(SaveRecordCopy, ARecordThatCannotBeSavedCannotBeCopied) {
    SaveTests::LevelData level;
    level.States["x"] = std::make_unique<SaveTests::OtherState>();  // a type saves may not hold
    EXPECT_THROW(CopySaveRecord(level), SaveError);
}

}  // namespace
