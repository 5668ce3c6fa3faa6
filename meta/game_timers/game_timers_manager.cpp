/*
 * Makes countdowns on demand from configured lengths and saved start moments, and ticks them while
 * the game runs. Only the start moments are saved; the time left is worked out again when GetTimer
 * makes a timer. OnPostLoad starts one routine that shares the timer map with GetTimer, so timers
 * made afterwards are ticked too. The save should be in place before the first GetTimer, which
 * reads its start from the record.
 */
#include "meta/game_timers/game_timers_manager.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_waits.h"
#include "framework/services/i_coroutine_provider.h"
#include "framework/services/i_time_service.h"
#include "persistence/game_configs/game_timers_settings.h"

namespace Bowfolk {

namespace {

// The old key-value progress kept the troll sale's start under this key, as a packed date.
constexpr std::string_view kLegacyTrollSaleKey = "LastBuyTrollTime";

// Counts every running timer down by one second per second of game time, for as long as the
// manager's timers exist.
Engine::Routine TickRoutine(std::weak_ptr<std::map<TimerId, std::shared_ptr<GameTimer>>> timers) {
    while (true) {
        co_await Engine::WaitForSeconds{1.0f};
        // Locked after the wait and released at the end of each pass, so a sleeping routine does
        // not keep the map alive.
        auto alive = timers.lock();
        if (!alive) co_return;
        // Finished timers stay in the map but are skipped, which keeps their time-over event from
        // repeating. A handler may call GetTimer here: inserting into a std::map leaves the loop's
        // iterators valid.
        for (auto& [id, timer] : *alive)
            if (timer && timer->timerTime() > 0.0f) timer->TimerTick();
    }
}

}  // namespace

GameTimersManager::~GameTimersManager() {
    // Stops the routine now instead of at its next wake-up, when it would find the map gone.
    if (coroutineProvider_) coroutineProvider_->StopCoroutine(ticking_);
}

void GameTimersManager::Inject(Engine::Injector& injector) {
    LegacySaveableComponent::Inject(injector);
    // Any of these may be null: without settings GetTimer makes no new timers, without a routine
    // host nothing ticks, and without a time service UtcNow falls back to the world's clock.
    settings_ = injector.TryGet<Settings::GameTimersSettings>();
    coroutineProvider_ = injector.TryGet<Thornvale::Utils::ICoroutineProvider>();
    timeService_ = injector.TryGet<Thornvale::Time::ITimeService>();
    if (auto world = injector.TryGet<Engine::World>()) clock_ = world->sharedClock();
}

// Leaves clock_ alone, so with a null time service and no earlier Inject, UtcNow stays at tick 0.
void GameTimersManager::UseSources(std::shared_ptr<const Settings::GameTimersSettings> settings,
                                   std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider,
                                   std::shared_ptr<const Thornvale::Time::ITimeService> timeService) {
    settings_ = std::move(settings);
    coroutineProvider_ = std::move(coroutineProvider);
    timeService_ = std::move(timeService);
}

Engine::DateTime GameTimersManager::UtcNow() const {
    if (timeService_) return timeService_->GetUtcTimeWithoutOffset();
    return Engine::DateTime(clock_ ? clock_->UtcNowTicks() : 0, Engine::DateTimeKind::Utc);
}

std::shared_ptr<GameTimer> GameTimersManager::GetTimer(TimerId id) {
    // All callers for one id share the same timer, and with it its events and remaining time.
    if (auto found = timers_->find(id); found != timers_->end()) return found->second;
    const Settings::GameTimersSettings::Setup* setup = nullptr;
    if (settings_)
        for (const auto& candidate : settings_->Setups())
            if (static_cast<int32_t>(candidate.Id) == static_cast<int32_t>(id)) {
                setup = &candidate;
                break;
            }
    if (!setup) {
        Engine::Log::Warning("[GameTimersManager] No timer length is set for timer {}",
                             static_cast<int32_t>(id));
        return nullptr;
    }
    const Engine::DateTime now = UtcNow();
    // MinValue means never started, whether the id is absent from the record or holds the
    // placeholder written by PrepareInitialSave.
    Engine::DateTime start = Engine::DateTime::MinValue;
    const auto& starts = record_->LastTimerStartsTimeStamps;
    if (auto stored = starts.find(id); stored != starts.end()) start = stored->second;
    if (start == Engine::DateTime::MinValue) {
        // First asked for: the countdown starts now and is remembered for good.
        start = now;
        // Edit may replace the shared record with a copy, so `starts` must not be read after this.
        // Saving the start lets a later run resume: a 60-minute timer begun 20 minutes ago comes
        // back with 40 left.
        record_.Edit().LastTimerStartsTimeStamps[id] = start;
        ScheduleSave();
    }
    auto timer = std::make_shared<GameTimer>(id, setup->Minutes, start, now);
    (*timers_)[id] = timer;
    return timer;
}

std::shared_ptr<GameTimersManager::SaveData> GameTimersManager::PrepareInitialSave() {
    auto save = std::make_shared<SaveData>();
    Engine::DateTime trollSale = Engine::DateTime::MinValue;
    // An empty, "null" or unreadable old value leaves the sale unstarted.
    if (MutationRequired()) trollSale = GetTimeBinary(kLegacyTrollSaleKey, Engine::DateTime::MinValue);
    save->LastTimerStartsTimeStamps[TimerId::TrollSale] = trollSale;
    return save;
}

std::shared_ptr<GameTimersManager::SaveData> GameTimersManager::Serialize() {
    // The record itself, shared with the document: the next change copies it first.
    return record_.Snapshot();
}

// Replaces the saved starts only; timers already made keep the countdown they have.
void GameTimersManager::Deserialize(std::shared_ptr<SaveData> save, Engine::DateTime) {
    record_.Reset(std::move(save));
}

void GameTimersManager::OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime utcNow) {
    LegacySaveableComponent::OnPostLoad(timeSinceSave, utcNow);
    // A second routine over the same map would take two seconds off per second.
    if (ticking_.IsRunning()) return;
    if (!coroutineProvider_) {
        Engine::Log::Warning("[GameTimersManager] No routine host is bound; the timers do not count down");
        return;
    }
    ticking_ = coroutineProvider_->StartCoroutine(TickRoutine(timers_));
}

}  // namespace Bowfolk
