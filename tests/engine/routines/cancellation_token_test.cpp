#include "engine/routines/cancellation_token.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// Callbacks registered before the cancellation run on it, in order; one registered afterwards runs
// inside Register itself, exactly once, and a repeated Cancel runs nothing again.
TEST(CancellationToken, ACallbackRegisteredOnACanceledTokenRunsAtOnce) {
    CancellationTokenSource source;
    const CancellationToken token = source.token();
    std::vector<std::string> ran;
    CancellationRegistration first = token.Register([&] { ran.push_back("first"); });
    CancellationRegistration second = token.Register([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());

    source.Cancel();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));

    CancellationRegistration late = token.Register([&] { ran.push_back("late"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "late"})) << "ran inside Register";
    source.Cancel();
    late.Reset();
    EXPECT_EQ(ran.size(), 3u) << "each callback runs once";
}

}  // namespace
}  // namespace Engine
