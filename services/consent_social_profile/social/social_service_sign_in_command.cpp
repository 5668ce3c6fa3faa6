/*
 * Runs one start-up sign-in as a coroutine that can outlast the call which began it. Execute takes
 * the command's lock and starts SignIn, which chooses the interactive or the silent call, waits
 * for its answer and gives the lock back at its single exit.
 */
#include "services/consent_social_profile/social/social_service_sign_in_command.h"

#include <exception>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "persistence/game_saves/player_profiler.h"
#include "services/consent_social_profile/contracts/i_social_service.h"

namespace Ombrel::Social {

void SocialServiceSignInCommand::Inject(Engine::Injector& injector) {
    SocialService = injector.TryGet<ISocialService>();
    PlayerProfiler = injector.TryGet<::Bowfolk::PlayerProfiler::IPlayerProfiler>();
}

void SocialServiceSignInCommand::Execute() {
    Lock();
    // The coroutine holds a shared pointer to the command, so the object stays alive while the
    // platform is still answering.
    SignIn(std::static_pointer_cast<SocialServiceSignInCommand>(shared_from_this())).Forget();
}

Engine::Task<void> SocialServiceSignInCommand::SignIn(std::shared_ptr<SocialServiceSignInCommand> self) {
    std::exception_ptr failure;
    if (!self->SocialService) {
        Engine::Log::Error(
            "[SocialServiceSignInCommand] No games service is bound; start-up goes on signed out");
    } else {
        try {
            // Without a profiler this is false, so the silent sign-in is taken.
            const bool firstLaunch = self->PlayerProfiler && self->PlayerProfiler->IsFirstLaunch();
            // Whether it succeeded changes nothing here: signed out, the achievements just do not move.
            Engine::Task<bool> signingIn =
                firstLaunch ? self->SocialService->SignInAsync() : self->SocialService->SilentSignInAsync();
            co_await signingIn;
        } catch (...) {
            // Kept instead of rethrown, so control still reaches Unlock at the end.
            failure = std::current_exception();
        }
    }
    if (failure)
        Engine::Log::Error(
            "[SocialServiceSignInCommand] The sign-in ended in an error: {}; start-up goes on signed out",
            Engine::DescribeException(failure));
    self->Unlock();
}

}  // namespace Ombrel::Social
