#include "framework/commands/signal_command_wrapper.h"

#include <algorithm>
#include <utility>

#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"

namespace Thornvale::Core {

SignalCommandWrapper::SignalCommandWrapper(Engine::DiContainer& container, SignalBindInfo signal,
                                           std::shared_ptr<const CommandList> commands)
    : container_(&container), signal_(std::move(signal)), commands_(std::move(commands)) {
    subscription_ =
        container.signalBus().Subscribe(signal_.type, [this](const void* fired) { OnSignalFired(fired); });
}

SignalCommandWrapper::~SignalCommandWrapper() {
    Dispose();
}

void SignalCommandWrapper::Dispose() {
    subscription_.Reset();
    // Dropped outside the member: a sequence's commands may reach back here while they go.
    std::vector<std::shared_ptr<Sequencer>> running = std::move(running_);
    running_.clear();
}

void SignalCommandWrapper::OnSignalFired(const void* fired) {
    SignalPayload payload{signal_.typeName, signal_.copy(fired), signal_.offer};
    std::shared_ptr<Sequencer> sequencer = Sequencer::Create(*container_, commands_, std::move(payload));
    running_.push_back(sequencer);
    Sequencer* raw = sequencer.get();
    sequencer->SetOnFinished([this, raw] {
        std::erase_if(running_, [raw](const std::shared_ptr<Sequencer>& s) { return s.get() == raw; });
    });
    // Nobody awaits a firing: a failure is reported as an unobserved fault once more.
    sequencer->Execute().Forget();
}

}  // namespace Thornvale::Core
