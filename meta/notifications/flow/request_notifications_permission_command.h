#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/commands/command.h"

namespace Thornvale::Notifications {
class INotificationsProvider;
}

namespace Thornvale::Notifications::Flow {

// A command-sequence step that asks the player for permission to post notifications and lets the
// sequence go on once the player has answered, whatever the answer.
class RequestNotificationsPermissionCommand final : public Core::Command {
public:
    void Inject(Engine::Injector& injector);

    std::shared_ptr<INotificationsProvider> NotificationsProvider;

protected:
    Engine::Task<void> Execute() override;
};

}  // namespace Thornvale::Notifications::Flow
