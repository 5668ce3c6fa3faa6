#pragma once
#include <memory>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "framework/commands/command_type.h"
#include "framework/commands/signal_bind_info.h"
#include "framework/commands/signal_command_wrapper.h"

namespace Thornvale::Core {

// The fluent binding of a signal to an ordered list of command classes:
//   BindSignalToCommand<StartApp>(container).To<First>().To<Second>();
// runs First, then Second, on every firing of StartApp. Each To() re-registers the chain's one
// subscription (made eagerly when the container starts, disposed with it) over the whole list.
template <typename TSignal>
class BindSignalCommandToBinder {
public:
    explicit BindSignalCommandToBinder(Engine::DiContainer& container)
        : container_(&container),
          signal_(SignalBindInfoOf<TSignal>()),
          commands_(std::make_shared<CommandList>()) {}

    template <typename TCommand>
    BindSignalCommandToBinder& To() {
        commands_->push_back(CommandTypeOf<TCommand>());
        if (bind_) container_->Unbind(*bind_);
        auto binder = container_->Bind<SignalCommandWrapper>().FromMethod(
            [signal = signal_,
             commands = std::shared_ptr<const CommandList>(commands_)](Engine::Injector& injector) {
                return std::make_shared<SignalCommandWrapper>(injector.container(), signal, commands);
            });
        binder.AsSingle().NonLazy();
        bind_ = &binder.binding();
        return *this;
    }

    const CommandList& commands() const { return *commands_; }

private:
    Engine::DiContainer* container_;
    SignalBindInfo signal_;
    std::shared_ptr<CommandList> commands_;
    const Engine::Detail::Binding* bind_ = nullptr;
};

// Starts a chain for TSignal with no commands yet.
template <typename TSignal>
BindSignalCommandToBinder<TSignal> BindSignalToCommand(Engine::DiContainer& container) {
    return BindSignalCommandToBinder<TSignal>(container);
}

}  // namespace Thornvale::Core
