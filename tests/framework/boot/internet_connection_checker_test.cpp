/*
 * Changes a fake reachability source between reads of one checker, so each answer must come from
 * the platform and not from a kept value.
 */
#include "framework/boot/internet_connection_checker.h"

#include <gtest/gtest.h>

namespace InternetConnectionCheckerTest {

using Platform::NetworkReachability;

// Answers what the test last set.
class SetReachability final : public Platform::IReachability {
public:
    NetworkReachability internetReachability() override { return value; }
    // The checker is built while this is unreachable and the first case expects true, so a state
    // taken at construction would fail.
    NetworkReachability value = NetworkReachability::NotReachable;
};

TEST(InternetConnectionChecker, FollowsThePlatformAtEveryRead) {
    auto reachability = std::make_shared<SetReachability>();
    Bowfolk::InternetConnectionChecker checker(reachability);
    const struct {
        NetworkReachability reachability;
        bool available;
    } cases[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, true},
        {NetworkReachability::NotReachable, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true},
        {NetworkReachability::NotReachable, false},
    };
    // Unreachable comes up twice, each time after a reachable case, so the change is seen in both
    // directions.
    for (const auto& c : cases) {
        reachability->value = c.reachability;
        EXPECT_EQ(checker.available(), c.available) << Platform::ToString(c.reachability);
    }
}

}  // namespace InternetConnectionCheckerTest
