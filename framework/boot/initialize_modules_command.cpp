/*
 * Prepares the modules' initializers in one coroutine while the step holds its lock. Inject must
 * come first, as it supplies both the list of initializers and the container that injects them.
 */
#include "framework/boot/initialize_modules_command.h"

#include <exception>
#include <string>

#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/type_name.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"

namespace Thornvale::Core {

void InitializeModulesCommand::Inject(Engine::Injector& injector) {
    holder_ = injector.Get<InitializersHolder>();
    container_ = &injector.container();
}

void InitializeModulesCommand::Execute() {
    Lock();
    PrepareAll(std::static_pointer_cast<InitializeModulesCommand>(shared_from_this())).Forget();
}

// The shared pointer is a parameter, so it lives in the coroutine's frame and keeps the command
// alive until the last preparation ends.
Engine::Task<void> InitializeModulesCommand::PrepareAll(std::shared_ptr<InitializeModulesCommand> self) {
    std::string names;
    // The loop walks its own copy of the list, which also lasts across each co_await.
    for (const auto& initializer : self->holder_->ModuleInitializers()) {
        const std::string name = Engine::TypeName(typeid(*initializer));
        if (!names.empty()) names += ", ";
        // Added before the attempt, so the closing log line lists failed initializers as well.
        names += name;
        // A failed preparation must not hold start-up for ever: report it and go on.
        std::exception_ptr failure;
        try {
            // Inside the try block, so a failed injection counts as that initializer's failure and
            // the next one still gets its turn.
            self->container_->Inject(*initializer);
            co_await initializer->Prepare();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            Engine::Log::Error("[InitializeModulesCommand] The module initializer {} failed: {}", name,
                               Engine::DescribeException(failure));
    }
    Engine::Log::Info("<color=green>Initialized modules ordered by priority: {} </color>", names);
    self->Unlock();
}

}  // namespace Thornvale::Core
