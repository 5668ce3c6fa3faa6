#include "framework/boot/internet_connection_checker.h"

#include <gtest/gtest.h>

namespace InternetConnectionCheckerTest {

using Bowfolk::StandIns::NetworkReachability;

TEST(InternetConnectionChecker, FollowsThePlatformAtEveryRead) {
    auto reachability = std::make_shared<Bowfolk::StandIns::LocalNetworkReachability>();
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
    for (const auto& c : cases) {
        reachability->Set(c.reachability);
        EXPECT_EQ(checker.available(), c.available) << static_cast<int>(c.reachability);
    }
}

}  // namespace InternetConnectionCheckerTest
