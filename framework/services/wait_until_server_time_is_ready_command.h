#pragma once
#include <memory>

#include "engine/di/fwd.h"
#include "framework/commands/lockable_command.h"
#include "framework/services/i_coroutine_provider.h"
#include "framework/services/i_time_service.h"
#include "framework/services/time_service_settings.h"

namespace Thornvale::Time {

// A command-sequence step that holds its sequence until the first server time arrives, for at most
// MaxInitializationWaitTime real seconds; it goes on at once when server time is off or already
// known, and never fails or cancels the sequence.
class WaitUntilServerTimeIsReadyCommand : public Core::LockableCommand {
public:
    // Takes ICoroutineProvider, TimeServiceSettings and ITimeService.
    void Inject(Engine::Injector& injector);

    float TimeToWait() const { return timeServiceSettings_->MaxInitializationWaitTime; }

protected:
    void Execute() override;

private:
    std::shared_ptr<Utils::ICoroutineProvider> coroutineProvider_;
    std::shared_ptr<TimeServiceSettings> timeServiceSettings_;
    std::shared_ptr<ITimeService> timeService_;
};

}  // namespace Thornvale::Time
