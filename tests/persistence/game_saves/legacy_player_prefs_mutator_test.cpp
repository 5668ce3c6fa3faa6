/*
 * Checks that the mutator copies its record before changing it, so a record handed out by
 * Serialize or taken in by Deserialize keeps its values. While nothing changes, Serialize returns
 * the same pointer.
 */
#include "persistence/game_saves/legacy_player_prefs_mutator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/persistence/saves/record_json.h"

namespace {

using Thornvale::Bowfolk::Save::PlayerPrefsAdapterSaveData;
using Thornvale::Bowfolk::Save::PlayerPrefsMutator;

TEST(PlayerPrefsMutator, TheCompletedMoveIsSavedWithoutChangingTheRecordAnEarlierSaveWasHanded) {
    // No preferences are needed for these calls; 3 is the version that completion stamps.
    PlayerPrefsMutator mutator(nullptr, 3);
    // A null record is accepted and leaves the defaults: both flags false and version 0.
    mutator.Deserialize(nullptr, {});
    const auto before = mutator.Serialize();
    EXPECT_EQ(TestSupport::RecordJson(*before),
              R"({"HasMutated":false,"MutationCompleted":false,"MutationSerializationVersion":0})");
    EXPECT_EQ(mutator.Serialize(), before) << "unchanged: the same record again, no copy";

    mutator.CompleteMutation();
    EXPECT_TRUE(mutator.MutationCompleted());
    EXPECT_EQ(TestSupport::RecordJson(*mutator.Serialize()),
              R"({"HasMutated":true,"MutationCompleted":true,"MutationSerializationVersion":3})");
    EXPECT_FALSE(before->MutationCompleted) << "the handed record never changes";

    auto loaded = std::make_shared<PlayerPrefsAdapterSaveData>();
    loaded->HasMutated = true;
    loaded->MutationCompleted = true;
    loaded->MutationSerializationVersion = 2;
    mutator.Deserialize(loaded, {});
    EXPECT_EQ(mutator.mutationSerializationVersion(), 2);
    // Completing again restamps the version from 2 to 3, in a record separate from the loaded one.
    mutator.CompleteMutation();
    EXPECT_EQ(loaded->MutationSerializationVersion, 2) << "nor does the loaded one";
    EXPECT_EQ(mutator.Serialize()->MutationSerializationVersion, 3);
}

}  // namespace
