/*
 * Turns the callback-based calls of the platform's games service into awaitable tasks. Sign-in,
 * achievement and screen methods hand the shared State to a coroutine in the anonymous namespace,
 * which checks authentication, sends its call through Request and translates the answer; the name
 * and id getters read the platform directly. Those coroutines hold State by shared pointer and
 * never touch the service object, so a task may outlast the service. A missing platform is an
 * accepted state throughout: it reads as not authenticated and no call is sent.
 */
#include "services/consent_social_profile/social/google_play_social_service.h"

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "engine/routines/task_completion_source.h"
#include "platform/games_services/play_games_platform.h"

namespace Ombrel::Social {

namespace {

using State = GooglePlaySocialService::State;
constexpr const char* kTag = GooglePlaySocialService::kTag;

// The order of the tests matters: the pointer is checked before it is used, and the instance
// before it is asked about the player. A true result therefore also proves that state.platform is
// not null, which Progress, Load and ShowScreen rely on when they use the platform without another
// check.
bool Authenticated(const State& state) {
    return state.platform && state.platform->HasInstance() && state.platform->IsAuthenticated();
}

// One platform request: its callback completes the task once; a cancellation ends it
// cancelled, and a callback that comes after the cancellation does nothing. The registration
// is released when the request ends, however it ends.
template <typename T>
Engine::Task<T> Request(Engine::CancellationToken token, std::function<void(std::function<void(T)>)> start) {
    Engine::TaskCompletionSource<T> completion;
    // The task is taken first because the completion is moved into the callback below and can no
    // longer be asked for it there.
    Engine::Task<T> answer = completion.task();
    // Kept as a local of the coroutine, so it stays registered across the await below and is
    // released with the frame. The lambda needs its own copy of the completion, since the original
    // is moved away afterwards.
    Engine::CancellationRegistration registration =
        token.Register([completion]() mutable { completion.TrySetCanceled(); });
    // The callback holds the only other copy: a platform that drops it unanswered abandons the
    // request, which then ends instead of waiting for ever.
    start([completion = std::move(completion), token](T value) mutable {
        // The token is asked as well as the completion, so an answer that arrives after
        // cancellation is dropped here whatever state the completion is in.
        if (token.IsCancellationRequested()) return;
        completion.TrySetResult(std::move(value));
    });
    T value = co_await answer;
    co_return value;
}

// Gives true at once when the player is already signed in, without a platform request. Otherwise
// the interactive flag chooses between the two authentication calls. Taking the shared pointer by
// value keeps State alive while the coroutine is suspended.
Engine::Task<bool> SignIn(std::shared_ptr<State> state, bool interactive, Engine::CancellationToken token) {
    if (Authenticated(*state)) co_return true;
    auto platform = state->platform;
    // Authenticated is also false for a missing platform, so that case has to be told apart here
    // before the lambda uses the pointer.
    if (!platform) co_return false;
    Engine::Task<Platform::SignInStatus> answer = Request<Platform::SignInStatus>(
        std::move(token), [platform, interactive](std::function<void(Platform::SignInStatus)> done) {
            if (interactive)
                platform->ManuallyAuthenticate(std::move(done));
            else
                platform->Authenticate(std::move(done));
        });
    const Platform::SignInStatus status = co_await answer;
    // Every status other than Success becomes false, so the caller cannot see why sign-in did not
    // happen. A cancelled request does not reach this line and is not reported as false.
    co_return status == Platform::SignInStatus::Success;
}

// The values index kWhat in Progress, so the order here and the order of the names there must
// change together: Increment is 1 and picks the second name.
enum class Move { Unlock, Increment, SetStepsAtLeast };

// Shared path of all achievement changes. A player who is not signed in gets AuthenticationFailed
// with no platform call and no log line; an answer of false from the platform becomes
// RequestFailed and is logged as a warning.
Engine::Task<AchievementProgressionResult> Progress(std::shared_ptr<State> state, Move move, std::string id,
                                                    int32_t steps, Engine::CancellationToken token) {
    if (!Authenticated(*state))
        co_return AchievementProgressionResult::Failed(
            AchievementProgressionFailureReason::AuthenticationFailed);
    auto platform = state->platform;
    Engine::Task<bool> answer =
        Request<bool>(std::move(token), [platform, move, id, steps](std::function<void(bool)> done) {
            // Steps are passed on as given, with no range check, and Unlock does not use them at
            // all.
            switch (move) {
                case Move::Unlock:
                    platform->UnlockAchievement(id, std::move(done));
                    break;
                case Move::Increment:
                    platform->IncrementAchievement(id, steps, std::move(done));
                    break;
                case Move::SetStepsAtLeast:
                    platform->SetStepsAtLeast(id, steps, std::move(done));
                    break;
            }
        });
    const bool ok = co_await answer;
    // Said as the callback is taken: a cancelled request never gets here.
    constexpr const char* kWhat[] = {"Unlock", "Increment", "SetStepsAtLeast"};
    if (ok)
        Engine::Log::Info("{} Achievement {} success {}", kTag, kWhat[static_cast<int>(move)], id);
    else
        Engine::Log::Warning("{} Achievement {} failed {}", kTag, kWhat[static_cast<int>(move)], id);
    co_return ok ? AchievementProgressionResult::Successful()
                 : AchievementProgressionResult::Failed(AchievementProgressionFailureReason::RequestFailed);
}

// Joins two platform lists, sent one after the other: the player's records, then the descriptions.
// Without authentication or without records the result is an empty list, so an empty list does not
// prove that the game has no achievements. Missing descriptions only leave the texts empty.
Engine::Task<std::vector<SocialAchievement>> Load(std::shared_ptr<State> state,
                                                  Engine::CancellationToken token) {
    std::vector<SocialAchievement> built;
    if (!Authenticated(*state)) co_return built;
    auto platform = state->platform;
    using Records = std::optional<std::vector<Platform::PlayGamesAchievement>>;
    using Descriptions = std::optional<std::vector<Platform::PlayGamesAchievementDescription>>;
    // The token is copied here because the second request still needs it; that one may take it by
    // move.
    Engine::Task<Records> loading = Request<Records>(token, [platform](std::function<void(Records)> done) {
        platform->LoadAchievements(std::move(done));
    });
    Records records = co_await loading;
    if (!records) co_return built;
    Engine::Task<Descriptions> describing =
        Request<Descriptions>(std::move(token), [platform](std::function<void(Descriptions)> done) {
            platform->LoadAchievementDescriptions(std::move(done));
        });
    const Descriptions descriptions = co_await describing;
    built.reserve(records->size());
    for (const Platform::PlayGamesAchievement& record : *records) {
        // Points into descriptions, which lives in this coroutine until the list is built. It
        // stays null when no description has the record's id; with duplicate ids the first one
        // wins.
        const Platform::PlayGamesAchievementDescription* description = nullptr;
        if (descriptions)
            for (const auto& candidate : *descriptions)
                if (candidate.id == record.id) {
                    description = &candidate;
                    break;
                }
        // Reads one optional text through a member pointer, so a missing description and a missing
        // text both end as an empty string.
        const auto text =
            [description](
                const std::optional<std::string> Platform::PlayGamesAchievementDescription::*member) {
                return description && (description->*member) ? *(description->*member) : std::string();
            };
        // One entry is built for each record, in the platform's order. A description without a
        // record adds nothing.
        built.emplace_back(record.id, text(&Platform::PlayGamesAchievementDescription::title),
                           text(&Platform::PlayGamesAchievementDescription::achievedDescription),
                           text(&Platform::PlayGamesAchievementDescription::unachievedDescription),
                           record.percentCompleted, record.hidden, record.completed, record.lastReportedDate);
    }
    co_return built;
}

// Clears the screen flag when the request ends, also by an error or an abandoned callback.
struct ShowingFlag {
    // Its own share of State, so the destructor has a valid flag to clear even when the service
    // has gone.
    std::shared_ptr<State> state;
    ~ShowingFlag() { state->_isShowingAchievementUi = false; }
};

Engine::Task<void> ShowScreen(std::shared_ptr<State> state) {
    // This test must come before the ShowingFlag is made. If call B arrives while call A waits, B
    // leaves here without a guard; a guard made for B would clear the flag on return and let a
    // third call through while A is still open.
    if (state->_isShowingAchievementUi) {
        Engine::Log::Info("{} ShowAchievementsUI ignored because another request is in progress.", kTag);
        co_return;
    }
    state->_isShowingAchievementUi = true;
    // From here each way out clears the flag, including the early return for a player who is not
    // authenticated.
    ShowingFlag flag{state};
    if (!Authenticated(*state)) {
        Engine::Log::Info("{} ShowAchievementsUI skipped because user is not authenticated.", kTag);
        co_return;
    }
    auto platform = state->platform;
    // The empty token means that no caller can cancel this request; it ends when the platform
    // answers or drops the callback.
    Engine::Task<Platform::PlayGamesUIStatus> answer = Request<Platform::PlayGamesUIStatus>(
        {}, [platform](std::function<void(Platform::PlayGamesUIStatus)> done) {
            platform->ShowAchievementsUI(std::move(done));
        });
    const Platform::PlayGamesUIStatus status = co_await answer;
    Engine::Log::Info("{} ShowAchievementsUI status: {}", kTag, Platform::NameOf(status));
}

// Wraps ShowScreen for a caller that keeps no task. An exception would have nobody to receive it
// there, so it is caught and written to the log instead.
Engine::Task<void> ShowScreenReportingErrors(std::shared_ptr<State> state) {
    std::exception_ptr failure;
    try {
        Engine::Task<void> showing = ShowScreen(std::move(state));
        co_await showing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Engine::Log::Error("{} ShowAchievementsUI failed: {}", kTag, Engine::DescribeException(failure));
}

// Lets a method that promises no result reuse one that has a result. Only the result value is
// discarded: an exception or a cancellation still passes through the await to the caller.
Engine::Task<void> Dropping(Engine::Task<AchievementProgressionResult> operation) {
    co_await operation;
}

}  // namespace

// Without a platform nothing is activated and the object is still usable: sign-in gives false, the
// lists and names are empty, and achievement changes fail with AuthenticationFailed.
GooglePlaySocialService::GooglePlaySocialService(std::shared_ptr<Platform::IPlayGamesPlatform> platform)
    : state_(std::make_shared<State>()) {
    state_->platform = std::move(platform);
    if (!state_->_initialized && state_->platform) {
        state_->platform->SetDebugLogEnabled(true);
        state_->platform->Activate();
        state_->_initialized = true;
    }
}

GooglePlaySocialService::GooglePlaySocialService(Engine::Injector& injector)
    : GooglePlaySocialService(injector.TryGet<Platform::IPlayGamesPlatform>()) {}

bool GooglePlaySocialService::IsAuthenticated() const {
    return Authenticated(*state_);
}

Engine::Task<bool> GooglePlaySocialService::SilentSignInAsync(Engine::CancellationToken cancellationToken) {
    return SignIn(state_, false, std::move(cancellationToken));
}

Engine::Task<bool> GooglePlaySocialService::SignInAsync(Engine::CancellationToken cancellationToken) {
    return SignIn(state_, true, std::move(cancellationToken));
}

// Does not ask whether the player is signed in; an empty string is guaranteed here only for a
// missing platform.
std::string GooglePlaySocialService::GetUserDisplayName() const {
    return state_->platform ? state_->platform->GetUserDisplayName() : std::string();
}

std::string GooglePlaySocialService::GetUserId() const {
    return state_->platform ? state_->platform->GetUserId() : std::string();
}

// Returns without waiting for the screen. The forgotten coroutine owns a share of State, so it
// does not depend on this object staying alive.
void GooglePlaySocialService::ShowAchievementUI() {
    ShowScreenReportingErrors(state_).Forget();
}

// Unlike ShowAchievementUI, this leaves errors to the caller who awaits the task. A request
// ignored because another is open completes normally, so completion does not mean that a screen
// was shown.
Engine::Task<void> GooglePlaySocialService::ShowAchievementUIAsync() {
    return ShowScreen(state_);
}

bool GooglePlaySocialService::isShowingAchievementUi() const {
    return state_->_isShowingAchievementUi;
}

Engine::Task<std::vector<SocialAchievement>> GooglePlaySocialService::LoadAchievementsAsync(
    Engine::CancellationToken cancellationToken) {
    return Load(state_, std::move(cancellationToken));
}

Engine::Task<AchievementProgressionResult> GooglePlaySocialService::SetAchievementStepsAtLeastAsync(
    std::string achievementId, int32_t steps, Engine::CancellationToken cancellationToken) {
    return Progress(state_, Move::SetStepsAtLeast, std::move(achievementId), steps,
                    std::move(cancellationToken));
}

// The caller cannot tell success from failure here; use TryIncrementAchievementAsync when the
// result matters.
Engine::Task<void> GooglePlaySocialService::IncrementAchievementAsync(
    std::string achievementId, int32_t steps, Engine::CancellationToken cancellationToken) {
    return Dropping(
        TryIncrementAchievementAsync(std::move(achievementId), steps, std::move(cancellationToken)));
}

Engine::Task<AchievementProgressionResult> GooglePlaySocialService::TryIncrementAchievementAsync(
    std::string achievementId, int32_t steps, Engine::CancellationToken cancellationToken) {
    return Progress(state_, Move::Increment, std::move(achievementId), steps, std::move(cancellationToken));
}

Engine::Task<void> GooglePlaySocialService::UnlockAchievementAsync(
    std::string achievementId, Engine::CancellationToken cancellationToken) {
    return Dropping(TryUnlockAchievementAsync(std::move(achievementId), std::move(cancellationToken)));
}

Engine::Task<AchievementProgressionResult> GooglePlaySocialService::TryUnlockAchievementAsync(
    std::string achievementId, Engine::CancellationToken cancellationToken) {
    // The zero is a filler for the steps parameter, which the Unlock branch ignores.
    return Progress(state_, Move::Unlock, std::move(achievementId), 0, std::move(cancellationToken));
}

}  // namespace Ombrel::Social
