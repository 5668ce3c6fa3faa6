#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"

namespace Thornvale::Bowfolk::Notifications {

class BowfolkNotifications;

// The start-up step that reports a start from one of the game's reminders; it never holds the
// sequence.
class CheckNotificationIntentCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);

    std::shared_ptr<BowfolkNotifications> Notifications;

protected:
    void Execute() override;
};

}  // namespace Thornvale::Bowfolk::Notifications
