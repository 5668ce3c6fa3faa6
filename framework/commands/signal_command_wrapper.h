#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/commands/command_type.h"
#include "framework/commands/sequencer.h"
#include "framework/commands/signal_bind_info.h"

namespace Thornvale::Core {

// The subscription of one chain: every firing of its signal runs a new sequence of fresh
// commands. Sequences of overlapping firings run side by side. It owns the sequences still
// running, and disposing it (with its container) unsubscribes and drops them.
class SignalCommandWrapper final : public Engine::IDisposable {
public:
    SignalCommandWrapper(Engine::DiContainer& container, SignalBindInfo signal,
                         std::shared_ptr<const CommandList> commands);
    ~SignalCommandWrapper() override;
    SignalCommandWrapper(const SignalCommandWrapper&) = delete;
    SignalCommandWrapper& operator=(const SignalCommandWrapper&) = delete;

    void Dispose() override;
    size_t runningSequences() const { return running_.size(); }

private:
    void OnSignalFired(const void* signal);

    Engine::DiContainer* container_;
    SignalBindInfo signal_;
    std::shared_ptr<const CommandList> commands_;
    Engine::Connection subscription_;
    std::vector<std::shared_ptr<Sequencer>> running_;
};

}  // namespace Thornvale::Core
