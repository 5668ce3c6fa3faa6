#pragma once
#include <map>
#include <memory>

#include "engine/core/clock.h"
#include "engine/routines/coroutine.h"
#include "meta/game_timers/game_timer.h"
#include "persistence/game_saves/legacy_saveable_component.h"
#include "persistence/saves/shared_save_record.h"

namespace Bowfolk::Settings {
class GameTimersSettings;
}
namespace Thornvale::Time {
class ITimeService;
}
namespace Thornvale::Utils {
class ICoroutineProvider;
}

namespace Bowfolk {

// The game's saved countdowns (the troll hero sale today): each starts the first time it is
// asked for, its start moment is kept in the save for good, and while the game runs every
// running timer counts down once a second of game time.
class GameTimersManager final
    : public Thornvale::Bowfolk::Save::LegacySaveableComponent<Thornvale::Bowfolk::Save::GameTimersSaveData> {
public:
    using SaveData = Thornvale::Bowfolk::Save::GameTimersSaveData;

    ~GameTimersManager() override;

    void Inject(Engine::Injector& injector);
    // Outside a container: the lengths, the routine host and the clock.
    void UseSources(std::shared_ptr<const Settings::GameTimersSettings> settings,
                    std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider,
                    std::shared_ptr<const Thornvale::Time::ITimeService> timeService);

    // The timer of `id`, made (and started, when it never was) on first use; null when the
    // settings have no length for it.
    std::shared_ptr<GameTimer> GetTimer(TimerId id);

    // When each timer started; a timer not in it has not started.
    const std::map<TimerId, Engine::DateTime>& lastTimerStartsTimeStamps() const {
        return record_->LastTimerStartsTimeStamps;
    }

    std::shared_ptr<SaveData> Serialize() override;
    void Deserialize(std::shared_ptr<SaveData> save, Engine::DateTime lastSaveTime) override;
    // Starts the once-a-second countdown of the timers made so far and later.
    void OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime utcNow) override;

protected:
    std::shared_ptr<SaveData> PrepareInitialSave() override;

private:
    using Timers = std::map<TimerId, std::shared_ptr<GameTimer>>;
    Engine::DateTime UtcNow() const;

    std::shared_ptr<const Settings::GameTimersSettings> settings_;
    std::shared_ptr<Thornvale::Utils::ICoroutineProvider> coroutineProvider_;
    std::shared_ptr<const Thornvale::Time::ITimeService> timeService_;
    std::shared_ptr<Engine::IClock> clock_;
    // Shared with the ticking routine, which must not outlive it.
    std::shared_ptr<Timers> timers_ = std::make_shared<Timers>();
    Thornvale::Saves::SharedSaveRecord<SaveData> record_;
    Engine::Coroutine ticking_;
};

}  // namespace Bowfolk
