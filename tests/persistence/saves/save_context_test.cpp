/*
 * Checks how SaveContext tracks the reasons that hold saving back. SaveDisabled adds a reason,
 * SaveEnabled takes away one occurrence of it, and the context is unblocked once none is left.
 */
#include "persistence/saves/save_context.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace {

using namespace Thornvale::Saves;

TEST(SaveContext, StartsBlockedByInitialAndCountsEachBlocker) {
    SaveContext context;
    EXPECT_TRUE(context.IsBlocked());
    EXPECT_EQ(context.SaveBlockers(), std::vector<SaveBlockingContext>{SaveBlockingContext::Initial});

    context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    EXPECT_FALSE(context.IsBlocked());
    // Blockers are counted, not merged: two adds need two removals, so Tutorial goes from two to
    // one, still blocked, and then to zero.
    context.ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    context.ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Tutorial);
    context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    EXPECT_TRUE(context.IsBlocked()) << "added twice, removed once";
    context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Tutorial);
    EXPECT_FALSE(context.IsBlocked());
}

TEST(SaveContext, RemovingABlockerThatIsNotThereIsAnError) {
    SaveContext context;
    Engine::LogCapture capture;
    // Debug was never added; the mismatch is logged, not thrown, and Initial stays.
    context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Debug);
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{"trying to remove Debug blocking context when it wasn't blocking!"});
    EXPECT_EQ(context.SaveBlockers(), std::vector<SaveBlockingContext>{SaveBlockingContext::Initial});
    // 7 is neither SaveEnabled nor SaveDisabled, so Initial must be neither removed nor added
    // again.
    context.ApplyBehaviour(static_cast<SaveBehaviour>(7), SaveBlockingContext::Initial);
    EXPECT_EQ(context.SaveBlockers().size(), 1u) << "another behaviour does nothing";
}

}  // namespace
