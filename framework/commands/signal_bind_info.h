#pragma once
#include <memory>
#include <string>
#include <typeindex>

#include "engine/di/extra_arg.h"
#include "engine/di/type_name.h"

namespace Thornvale::Core {

// A signal class as a command binding needs it without knowing it statically.
struct SignalBindInfo {
    std::type_index type = typeid(void);
    std::string typeName;
    // A copy of a fired signal object (sequences outlive the fire).
    std::shared_ptr<void> (*copy)(const void* signal) = nullptr;
    // The copy as an explicit argument for a new command, typed by the signal's class.
    Engine::ExtraArg (*offer)(const std::shared_ptr<void>& copy) = nullptr;
};

template <typename TSignal>
SignalBindInfo SignalBindInfoOf() {
    return SignalBindInfo{typeid(TSignal), Engine::TypeName<TSignal>(),
                          [](const void* signal) -> std::shared_ptr<void> {
                              return std::make_shared<TSignal>(*static_cast<const TSignal*>(signal));
                          },
                          [](const std::shared_ptr<void>& copy) -> Engine::ExtraArg {
                              return Engine::ExtraArg(std::static_pointer_cast<TSignal>(copy));
                          }};
}

}  // namespace Thornvale::Core
