/*
 * Checks that ENGINE_CHECK lets a true condition pass silently, and on a false one logs an error
 * and leaves the function, with the given value or with none in a void function. The two helpers
 * record the line of their own check as they run, and the tests build the expected message from it
 * after the call.
 */
#include "engine/log/check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"

namespace {

using Engine::LogLevel;

int valueCheckLine = 0;
int voidCheckLine = 0;

int ValueAt(const std::vector<int>& items, size_t index) {
    // The macro must stay on the very next line, or the recorded number no longer matches the
    // logged one.
    valueCheckLine = __LINE__ + 1;
    ENGINE_CHECK(index < items.size(), -1);
    return items[index];
}

void Increment(int* counter) {
    voidCheckLine = __LINE__ + 1;
    ENGINE_CHECK(counter != nullptr);
    ++*counter;
}

TEST(EngineCheck, PassingConditionsLogNothingAndGoOn) {
    Engine::LogCapture capture;
    EXPECT_EQ(ValueAt({4, 5, 6}, 2), 6);
    int counter = 0;
    Increment(&counter);
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(EngineCheck, FailedConditionLogsItsTextAndPlaceAndReturnsTheSafeValue) {
    Engine::LogCapture capture;
    // Index 3 equals the size, the first value out of range, so -1 comes back and the element is
    // never read.
    EXPECT_EQ(ValueAt({4, 5, 6}, 3), -1);
    EXPECT_EQ(
        capture.Lines(LogLevel::Error),
        std::vector<std::string>{"[Check] index < items.size() failed at tests/engine/log/check_test.cpp:" +
                                 std::to_string(valueCheckLine)});
}

TEST(EngineCheck, FailedConditionInAVoidFunctionLogsAndReturns) {
    Engine::LogCapture capture;
    Increment(nullptr);
    EXPECT_EQ(
        capture.Lines(LogLevel::Error),
        std::vector<std::string>{"[Check] counter != nullptr failed at tests/engine/log/check_test.cpp:" +
                                 std::to_string(voidCheckLine)});
}

}  // namespace
