/*
 * Checks when the question about notifications is due and how its two counters are saved.
 * IncrementCollection counts a collected reward, ShouldShow compares that total with the number of
 * answers so far, and OnLaterClicked counts an answer. Loaded records are left untouched; changes
 * and repairs go into a copy.
 */
#include "persistence/game_saves/notification_permission_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Thornvale::Bowfolk::Notifications::NotificationPermissionSave;
using Thornvale::Bowfolk::Notifications::NotificationPermissionSaveData;

// Plays collections of calendar rewards: after each one the game asks when ShouldShow says so and
// the player answers (or not). Gives the collection numbers the question came at.
std::vector<int> AskedAt(int collections, const std::vector<bool>& answers) {
    NotificationPermissionSave save;
    save.PrepareInitial();
    std::vector<int> asked;
    size_t question = 0;
    for (int collection = 1; collection <= collections; ++collection) {
        save.IncrementCollection();
        // Asked after the increment, so the first collection is tested as 1.
        if (!save.ShouldShow()) continue;
        asked.push_back(collection);
        // Questions beyond the list count as answered, so an unexpected extra one would show up in
        // the result.
        const bool answered = question < answers.size() ? answers[question] : true;
        ++question;
        if (answered) save.OnLaterClicked();
    }
    return asked;
}

// A question is due only at its exact total. If the first goes unanswered, the answer count stays
// 0 while the total moves to 2, and nothing is asked again within the 12 collections.
TEST(NotificationPermissionSave, TheQuestionComesAtTheFirstSecondAndFifthCollectionOnePerAnswer) {
    struct Case {
        const char* name;
        std::vector<bool> answers;
        std::vector<int> asked;
    };
    const Case cases[] = {
        {"every question answered", {true, true, true}, {1, 2, 5}},
        {"the first never answered", {false}, {1}},
        {"the second never answered", {true, false}, {1, 2}},
        {"the third never answered", {true, true, false}, {1, 2, 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(AskedAt(12, c.answers), c.asked) << c.name;
}

TEST(NotificationPermissionSave, TheCountsGoIntoTheSaveAndComeBackWithoutNegativeValues) {
    NotificationPermissionSave save;
    save.PrepareInitial();
    save.IncrementCollection();
    save.IncrementCollection();
    save.OnLaterClicked();
    const auto data = save.Serialize();
    EXPECT_EQ(data->TotalCollectionCount, 2);
    EXPECT_EQ(data->PromptShownCount, 1);
    EXPECT_EQ(NotificationPermissionSaveData::kSaveKey, "NotificationPermission");

    NotificationPermissionSave next;
    next.Deserialize(data, {});
    EXPECT_TRUE(next.ShouldShow()) << "one answer and the second collection";
    EXPECT_EQ(next.Serialize(), data) << "the loaded record handed on as it is";
    // This first change after the load makes the component leave the shared record and count in
    // its own.
    next.IncrementCollection();
    EXPECT_EQ(data->TotalCollectionCount, 2) << "a record handed over never changes";
    EXPECT_EQ(next.Serialize()->TotalCollectionCount, 3);

    auto broken = std::make_shared<NotificationPermissionSaveData>();
    broken->PromptShownCount = -4;
    broken->TotalCollectionCount = -1;
    next.Deserialize(broken, {});
    EXPECT_EQ(next.promptShownCount(), 0);
    EXPECT_EQ(next.totalCollectionCount(), 0);
    EXPECT_EQ(next.Serialize()->PromptShownCount, 0);
    EXPECT_EQ(broken->PromptShownCount, -4) << "mended in a copy, not in the loaded document";
    // Both counts are now 0, and the first question needs one collection.
    EXPECT_FALSE(next.ShouldShow());
}

}  // namespace
