/*
 * Checks that a SignalWrapper bound as a command fires a default-built signal on the container's
 * bus and lets the chain go on to the command after it.
 */
#include "framework/commands/signal_wrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/di_container.h"
#include "framework/commands/bind_signal_command_to_binder.h"

namespace SignalWrapperTest {

struct Trigger {};
struct Announced {
    int value = 3;
};

TEST(SignalWrapper, FiresANewDefaultSignalAndGoesOn) {
    Engine::DiContainer container;
    container.signalBus().DeclareSignal<Trigger>();
    container.signalBus().DeclareSignal<Announced>();
    std::vector<int> heard;
    auto subscription =
        container.signalBus().Subscribe<Announced>([&](const Announced& a) { heard.push_back(a.value); });
    // The wrapper is bound twice on purpose: the second 3 is heard only if the first command hands
    // control on.
    Thornvale::Core::BindSignalToCommand<Trigger>(container)
        .To<Thornvale::Core::SignalWrapper<Announced>>()
        .To<Thornvale::Core::SignalWrapper<Announced>>();
    container.CreateEagerInstances();
    container.signalBus().Fire<Trigger>();
    EXPECT_EQ(heard, (std::vector<int>{3, 3}));
}

}  // namespace SignalWrapperTest
