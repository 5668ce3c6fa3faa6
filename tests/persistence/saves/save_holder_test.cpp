/*
 * Checks the handover of a loaded save from the code that sets it to the code that waits for it.
 * SetSave and RetrieveAsync may come in either order, each save goes to one retrieval, and that
 * retrieval makes room for the next save.
 */
#include "persistence/saves/save_holder.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/routines/main_thread_queue.h"
#include "persistence/saves/save_error.h"

namespace {

using namespace Thornvale::Saves;

TEST(SaveHolder, HandsOneSaveToOneRetrievalAndThenWaitsAgain) {
    Engine::World world;
    world.GetOrCreateSystem<Engine::MainThreadQueue>();
    SaveHolder holder;

    Engine::Task<std::shared_ptr<SaveData>> early = holder.RetrieveAsync();
    EXPECT_FALSE(early.IsCompleted()) << "waits for the save";
    auto first = std::make_shared<InitialSaveData>();
    holder.SetSave(first);
    // The waiting task completes within SetSave itself; no frame of the world runs in between.
    ASSERT_TRUE(early.IsCompletedSuccessfully());
    EXPECT_EQ(early.Result(), first);

    Engine::Task<std::shared_ptr<SaveData>> later = holder.RetrieveAsync();
    EXPECT_FALSE(later.IsCompleted()) << "re-armed: a later retrieval waits for a later save";
    auto second = std::make_shared<InitialSaveData>();
    holder.SetSave(second);
    EXPECT_EQ(later.Result(), second);
}

TEST(SaveHolder, ASecondSaveBeforeARetrievalFails) {
    Engine::World world;
    world.GetOrCreateSystem<Engine::MainThreadQueue>();
    SaveHolder holder;
    holder.SetSave(std::make_shared<InitialSaveData>());
    // The first save has not been taken yet, so a second one is refused instead of replacing it;
    // once it is retrieved, the same call succeeds.
    EXPECT_THROW(holder.SetSave(std::make_shared<InitialSaveData>()), SaveError);
    auto taken = holder.RetrieveAsync();
    EXPECT_TRUE(taken.IsCompletedSuccessfully()) << "a save set before the retrieval is there at once";
    EXPECT_NO_THROW(holder.SetSave(std::make_shared<InitialSaveData>()));
}

}  // namespace
