#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "engine/routines/task.h"
#include "framework/boot/initializers_holder.h"
#include "framework/commands/lockable_command.h"

namespace Thornvale::Core {

// The start-up step that prepares every module initializer, strictly one after another in
// module order, and holds the sequence until the last has finished. An initializer that fails
// is logged by name and the others still run, so start-up always goes on.
class InitializeModulesCommand final : public LockableCommand {
public:
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override;

private:
    static Engine::Task<void> PrepareAll(std::shared_ptr<InitializeModulesCommand> self);

    std::shared_ptr<InitializersHolder> holder_;
    Engine::DiContainer* container_ = nullptr;
};

}  // namespace Thornvale::Core
