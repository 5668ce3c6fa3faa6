#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/di/di_container.h"
#include "engine/di/extra_arg.h"
#include "engine/di/type_name.h"
#include "framework/commands/i_command.h"

namespace Thornvale::Core {

// What fills a command's place in a sequence instead of the command class itself: bound in
// the container by a higher layer whose real command the lower layer that wrote the sequence
// cannot name (BindCommandReplacement).
template <typename TSlot>
struct CommandReplacement {
    std::string name;
    std::shared_ptr<ICommand> (*create)(Engine::DiContainer&, std::vector<Engine::ExtraArg>&) = nullptr;
};

// One command class of a sequence: its name for log lines and how the container makes it.
struct CommandType {
    std::string name;
    // A new instance, injected from the container, offered the extra arguments first.
    std::shared_ptr<ICommand> (*create)(Engine::DiContainer&, std::vector<Engine::ExtraArg>&) = nullptr;
    // The qualified class name of what the container makes for this place (a replacement's).
    std::string (*nameIn)(Engine::DiContainer&) = nullptr;
};

// The ordered command classes of one chain, shared by its binder and its subscription.
using CommandList = std::vector<CommandType>;

namespace Detail {
// A command class names itself in log lines through `static constexpr std::string_view
// kCommandName` when it has one (a class template standing in several places does); otherwise
// by its qualified type name.
template <typename TCommand>
std::string CommandName() {
    if constexpr (requires { TCommand::kCommandName; })
        return std::string(TCommand::kCommandName);
    else
        return Engine::TypeName<TCommand>();
}

template <typename TCommand>
std::shared_ptr<ICommand> InstantiateCommand(Engine::DiContainer& container,
                                             std::vector<Engine::ExtraArg>& extras) {
    return container.InstantiateWith<TCommand>(extras);
}
}  // namespace Detail

template <typename TCommand>
CommandType CommandTypeOf() {
    static_assert(std::is_base_of_v<ICommand, TCommand>, "a command implements ICommand");
    return CommandType{Detail::CommandName<TCommand>(),
                       [](Engine::DiContainer& container,
                          std::vector<Engine::ExtraArg>& extras) -> std::shared_ptr<ICommand> {
                           if (auto replacement = container.TryResolve<CommandReplacement<TCommand>>())
                               return replacement->create(container, extras);
                           return Detail::InstantiateCommand<TCommand>(container, extras);
                       },
                       [](Engine::DiContainer& container) -> std::string {
                           if (auto replacement = container.TryResolve<CommandReplacement<TCommand>>())
                               return replacement->name;
                           return Detail::CommandName<TCommand>();
                       }};
}

// Puts TCommand in the place of TSlot in every sequence made from this container (or one
// below it): the start-up sequence names its steps, and the layer that owns a step's real
// command binds it here.
template <typename TSlot, typename TCommand>
void BindCommandReplacement(Engine::DiContainer& container) {
    static_assert(std::is_base_of_v<ICommand, TCommand>, "a command implements ICommand");
    auto replacement = std::make_shared<CommandReplacement<TSlot>>();
    replacement->name = Detail::CommandName<TCommand>();
    replacement->create = &Detail::InstantiateCommand<TCommand>;
    container.Bind<CommandReplacement<TSlot>>().FromInstance(std::move(replacement));
}

}  // namespace Thornvale::Core
