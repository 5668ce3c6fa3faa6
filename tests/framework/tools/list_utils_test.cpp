/*
 * Checks an in-place shuffle and removal by swapping, which fills the gap with the last element
 * instead of moving the rest. The shuffle is compared with a second generator of the same seed, so
 * both the order and the number of draws are fixed. Removal takes an index, a value or a
 * predicate.
 */
#include "framework/tools/list_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bowfolk::ListUtils;

TEST(ListUtils, ShuffleIsABackwardFisherYatesInPlace) {
    Engine::Random rng(3);
    Engine::Random mirror(3);
    std::vector<int> list = {1, 2, 3, 4, 5};
    std::vector<int> expected = list;
    // Goes from the end: n elements are still open, and a draw from [0, n) picks the one to put
    // last. Five elements take four draws.
    for (int n = 5; n > 1; --n)
        std::swap(expected[static_cast<size_t>(mirror.Range(0, n))], expected[static_cast<size_t>(n - 1)]);
    ListUtils::Shuffle(list, rng);
    EXPECT_EQ(list, expected);
    EXPECT_EQ(rng.state(), mirror.state());

    std::vector<int> one = {4};
    ListUtils::Shuffle(one, rng);
    std::vector<int> none;
    ListUtils::Shuffle(none, rng);
    EXPECT_EQ(one, (std::vector<int>{4}));
    EXPECT_EQ(rng.state(), mirror.state()) << "fewer than two elements draw nothing";
}

TEST(ListUtils, RemoveBySwapMovesTheLastElementIntoTheGap) {
    std::vector<std::string> list = {"a", "b", "c"};
    // "c" moves into slot 0, so callers can't rely on the order after a removal. Removing the last
    // element, as next, moves nothing.
    EXPECT_TRUE(ListUtils::RemoveBySwap(list, 0));
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b"}));
    EXPECT_TRUE(ListUtils::RemoveBySwap(list, 1));
    EXPECT_EQ(list, (std::vector<std::string>{"c"}));

    list = {"a", "b", "c", "d"};
    EXPECT_TRUE(ListUtils::RemoveBySwap(list, "b"));
    EXPECT_EQ(list, (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_TRUE(ListUtils::RemoveBySwap(list, [](const std::string& s) { return s == "a"; }));
    EXPECT_EQ(list, (std::vector<std::string>{"c", "d"}));
}

TEST(ListUtils, RemoveBySwapOutsideTheListChangesNothing) {
    Engine::LogCapture log;
    std::vector<int> list = {1, 2};
    EXPECT_FALSE(ListUtils::RemoveBySwap(list, 2));
    EXPECT_FALSE(ListUtils::RemoveBySwap(list, -1));
    EXPECT_FALSE(ListUtils::RemoveBySwap(list, [](int v) { return v > 5; }));
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    std::vector<std::string> empty;
    // A failed search by value ends as index -1: the message about a list of 0 expected below can
    // only come from this call.
    EXPECT_FALSE(ListUtils::RemoveBySwap(empty, "x"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[ListUtils] Index 2 is out of range for a list of 2"));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "[ListUtils] Index -1 is out of range for a list of 0"));
}

}  // namespace
