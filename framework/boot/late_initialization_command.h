#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/boot/i_late_initializable.h"
#include "framework/commands/lockable_command.h"

namespace Thornvale::Core {

// The start-up step that tells every late-initializable service; it never holds.
class LateInitializationCommand final : public LockableCommand {
public:
    void Inject(Engine::Injector& injector);

protected:
    void Execute() override { initializer_->Initialize(); }

private:
    std::shared_ptr<ILateInitializer> initializer_;
};

}  // namespace Thornvale::Core
