/*
 * Checks the sequence helpers: random choice, shuffling, joining, finding the largest by a key and
 * dropping repeated keys. The random tests run a second generator with the same seed and repeat
 * the expected draws on it by hand. Equal states afterwards prove that the helper made the same
 * draws in number and range, so changing how a helper draws breaks them even if its results still
 * look random. Empty input gives a default value, an empty result or an error in the log,
 * depending on the helper.
 */
#include "framework/tools/enumerable_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <list>
#include <string>
#include <vector>

namespace {

using Thornvale::Tools::EnumerableExtensions;

TEST(EnumerableExtensions, RandomElementDrawsOneIndexFromTheGenerator) {
    Engine::Random random(11);
    Engine::Random mirror(11);
    const std::vector<std::string> one = {"only"};
    EXPECT_EQ(EnumerableExtensions::RandomElement(one, random), "only");
    // Even a single element costs a draw, so the mirror has to make one too or the states would
    // drift apart.
    mirror.Range(0, 1);
    EXPECT_EQ(random.state(), mirror.state()) << "one draw over [0, 1)";

    const std::vector<int> five = {10, 20, 30, 40, 50};
    for (int i = 0; i < 20; ++i) {
        const int expected = five[static_cast<size_t>(mirror.Range(0, 5))];
        EXPECT_EQ(EnumerableExtensions::RandomElement(five, random), expected);
    }
    const std::list<int> linked = {7, 8, 9};
    // A list has no index access, so the expected element is looked up in a vector with the same
    // order. The mirror draws before the helper does, which is fine as the two generators are
    // separate.
    const int expected = std::vector<int>{7, 8, 9}[static_cast<size_t>(mirror.Range(0, 3))];
    EXPECT_EQ(EnumerableExtensions::RandomElement(linked, random), expected) << "other sequences are copied";
}

TEST(EnumerableExtensions, RandomElementOfNothingIsAnErrorAndADefault) {
    Engine::Random random(1);
    // The capture must exist before the call whose error it is to record.
    Engine::LogCapture log;
    EXPECT_EQ(EnumerableExtensions::RandomElement(std::vector<int>{}, random), 0);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "[EnumerableExtensions] The source sequence is empty."));
}

// Position i is swapped with a draw from i up to but not including 6, going forward. The last step
// draws from [5, 6) and can only swap the element with itself, yet it still advances the
// generator.
TEST(EnumerableExtensions, ShuffleIsAForwardFisherYatesOnACopy) {
    Engine::Random random(5);
    Engine::Random mirror(5);
    const std::vector<int> source = {1, 2, 3, 4, 5, 6};
    const std::vector<int> shuffled = EnumerableExtensions::Shuffle(source, random);
    std::vector<int> expected = source;
    for (int i = 0; i < 6; ++i)
        std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(mirror.Range(i, 6))]);
    EXPECT_EQ(shuffled, expected);
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(random.state(), mirror.state());

    EXPECT_TRUE(EnumerableExtensions::Shuffle(std::vector<int>{}, random).empty());
    EXPECT_EQ(EnumerableExtensions::Shuffle(std::vector<int>{9}, random), (std::vector<int>{9}));
    // One mirror draw covers both calls above, so the empty shuffle drew nothing and the single
    // element drew once.
    mirror.Range(0, 1);
    EXPECT_EQ(random.state(), mirror.state()) << "one element: one draw over [0, 1)";
}

TEST(EnumerableExtensions, AsStringJoinsWithCommaAndBlank) {
    const auto decimal = [](int n) { return std::to_string(n); };
    EXPECT_EQ(EnumerableExtensions::AsString(std::vector<int>{1, 2, 3}, decimal), "1, 2, 3");
    EXPECT_EQ(EnumerableExtensions::AsString(std::vector<int>{}, decimal), "");
}

TEST(EnumerableExtensions, MaxByKeepsTheEarliestLargestAndStartsFromTheFirstElement) {
    struct Case {
        std::vector<int> values;
        int expectedIndex;
    };
    // Ties go to the earliest element, as in 4, 9, 2, 9, which gives index 1. The INT_MIN rows
    // matter because the smallest possible key must still count as a real candidate, and a row of
    // equal ones gives index 0.
    const std::vector<Case> cases = {
        {{3, 3}, 0},
        {{1, 5}, 1},
        {{4, 9, 2, 9}, 1},
        {{INT_MIN, INT_MIN, INT_MIN}, 0},
        {{INT_MIN, INT_MIN + 1}, 1},
        {{-7}, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        // Names are "e0", "e1" and so on; the projection cuts off the "e" and uses the number to
        // find the key in the row.
        for (size_t i = 0; i < c.values.size(); ++i) names.push_back("e" + std::to_string(i));
        int calls = 0;
        const std::string best = EnumerableExtensions::MaxBy(names, [&](const std::string& name) {
            ++calls;
            return c.values[static_cast<size_t>(std::stoi(name.substr(1)))];
        });
        EXPECT_EQ(best, names[static_cast<size_t>(c.expectedIndex)]);
        EXPECT_EQ(calls, static_cast<int>(c.values.size())) << "each element projected once";
    }
    Engine::LogCapture log;
    EXPECT_EQ(EnumerableExtensions::MaxBy(std::vector<int>{}, [](int v) { return v; }), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[EnumerableExtensions] Empty list"));
}

TEST(EnumerableExtensions, DistinctByIsLazyAndStartsAfreshOnEveryPass) {
    const std::vector<std::string> source = {"a1", "b1", "a2", "c1", "b2"};
    int keys = 0;
    // The key function counts its calls in a captured local, so both that counter and the source
    // must outlive the lazy sequence.
    auto distinct = EnumerableExtensions::DistinctBy(source, [&](const std::string& s) {
        ++keys;
        return s[0];
    });
    EXPECT_EQ(keys, 0) << "nothing runs before the sequence is read";
    std::vector<std::string> first;
    for (auto it = distinct.begin(); it != distinct.end(); ++it) first.push_back(*it);
    EXPECT_EQ(first, (std::vector<std::string>{"a1", "b1", "c1"}));
    std::vector<std::string> second;
    for (const std::string& s : distinct) second.push_back(s);
    EXPECT_EQ(second, first);
    // Five elements read in two passes make ten key calls: neither the keys nor the set of seen
    // ones is kept between passes.
    EXPECT_EQ(keys, 10);

    // Keys without a hash are compared one by one.
    struct Point {
        int x, y;
        // Equality is all this key type offers; there is no hash and no ordering.
        bool operator==(const Point&) const = default;
    };
    const std::vector<int> numbers = {1, 2, 3, 4, 5};
    std::vector<int> byParity;
    for (int n : EnumerableExtensions::DistinctBy(numbers, [](int n) { return Point{n % 2, 0}; }))
        byParity.push_back(n);
    // 1 and 2 bring the keys {1, 0} and {0, 0}; 3, 4 and 5 repeat them and are dropped.
    EXPECT_EQ(byParity, (std::vector<int>{1, 2}));
}

}  // namespace
