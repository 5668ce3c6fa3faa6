/*
 * Builds a router on a disposable prefs file, feeds it signals and frames, and collects what it
 * sends. Two recorders stand in for the router's outlets and append to one shared log, each entry
 * marked with the path it took. The rig's constructor keeps an order: prefs text first, then
 * signals and bindings, then the router, whose Initialize subscribes it to the bus. Tests then
 * fire signals, advance frames and read the log back, whole or by event name.
 */
#pragma once
// A game analytics router over its real signal bus, level service, economy save, preferences and
// stored values, with the tracker and the facade recording into one log, so that a test reads
// every event in the order it went out and sees whether it carried the default context.
#include <memory>
#include <string>
#include <vector>

#include "battle/level/i_level_collection.h"
#include "battle/level/level_service.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "framework/boot/startup_signals.h"
#include "framework/game/game_signals.h"
#include "framework/services/application_info_tracker.h"
#include "meta/force_update/force_update_signals.h"
#include "persistence/game_configs/special_complete_level_events.h"
#include "persistence/game_saves/game_save_components.h"
#include "platform/device/i_reachability.h"
#include "services/ads_analytics/analytics/game_analytics_event_router.h"
#include "services/ads_analytics/analytics/i_analytics.h"
#include "services/ads_analytics/contracts/ad_signals.h"
#include "tests/engine/io/temp_directory.h"

namespace RouterTesting {

using Bowfolk::GameEventParameters;

// One recorded event, held by value, so it stays as it was at the moment of sending even if the
// sender changes or reuses its parameters.
struct Sent {
    std::vector<std::string> tags;
    std::string name;
    GameEventParameters parameters;
    bool throughTracker = false;  // the tracker adds the default context; the facade does not
};
using SentLog = std::vector<Sent>;

// The game event tracker: what the router hands it, before any default context.
class RecordingTracker final : public Bowfolk::IAnalyticsGameEventTracker {
public:
    explicit RecordingTracker(std::shared_ptr<SentLog> log) : log_(std::move(log)) {}
    using Bowfolk::IAnalyticsGameEventTracker::TrackGameEvent;
    // The parameters arrive by mutable reference but are only copied into the log, so the entry
    // shows the router's own values and the caller gets its object back unchanged.
    void TrackGameEvent(const std::vector<std::string>& tags, const std::string& eventName,
                        GameEventParameters& parameters) override {
        log_->push_back({tags, eventName, parameters, true});
    }

private:
    std::shared_ptr<SentLog> log_;
};

// The facade: what reaches it straight from the router.
class RecordingAnalytics final : public Thornvale::Analytics::IAnalytics {
public:
    using Dictionary = Thornvale::Analytics::ParameterDictionary;
    explicit RecordingAnalytics(std::shared_ptr<SentLog> log) : log_(std::move(log)) {}
    // Each overload comes down to one Add call: no tag becomes an empty list, a single tag a list
    // of one, and a key with its value a parameter set of one entry. A test can compare events
    // without knowing which overload the router picked.
    void TrackGameEvent(const std::string& name) override { Add({}, name, {}); }
    void TrackGameEvent(const std::string& name, const std::string& key, int32_t value) override {
        Add({}, name, {{key, value}});
    }
    void TrackGameEvent(const std::string& name, const std::string& key, const std::string& value) override {
        Add({}, name, {{key, value}});
    }
    void TrackGameEvent(const std::string& name, const Dictionary& p) override { Add({}, name, p); }
    void TrackGameEventWithTag(const std::string& tag, const std::string& name) override {
        Add({tag}, name, {});
    }
    void TrackGameEventWithTag(const std::string& tag, const std::string& name, const std::string& key,
                               int32_t value) override {
        Add({tag}, name, {{key, value}});
    }
    void TrackGameEventWithTag(const std::string& tag, const std::string& name, const std::string& key,
                               const std::string& value) override {
        Add({tag}, name, {{key, value}});
    }
    void TrackGameEventWithTag(const std::string& tag, const std::string& name,
                               const Dictionary& p) override {
        Add({tag}, name, p);
    }
    void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& name) override {
        Add(tags, name, {});
    }
    void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& name,
                               const std::string& key, int32_t value) override {
        Add(tags, name, {{key, value}});
    }
    void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& name,
                               const std::string& key, const std::string& value) override {
        Add(tags, name, {{key, value}});
    }
    void TrackGameEventWithTag(const std::vector<std::string>& tags, const std::string& name,
                               const Dictionary& p) override {
        Add(tags, name, p);
    }
    // Locking has no effect on recording, and Unlock hands back a task that is already complete,
    // so waiting for it does not hold up a test.
    void Lock() override {}
    Engine::Task<void> Unlock() override { return Engine::Task<void>::CompletedTask(); }

private:
    // Tags and parameters are taken by value and then moved into the log. The final false marks
    // the entry as one that did not pass through the tracker.
    void Add(std::vector<std::string> tags, const std::string& name, GameEventParameters p) {
        log_->push_back({std::move(tags), name, std::move(p), false});
    }
    std::shared_ptr<SentLog> log_;
};

class FixedReachability final : public Platform::IReachability {
public:
    Platform::NetworkReachability internetReachability() override { return answer; }
    // Read anew at each call, so a test can change the connection while the router is running.
    Platform::NetworkReachability answer = Platform::NetworkReachability::ReachableViaLocalAreaNetwork;
};

// Packs of numbered levels; every fifth is a boss.
class Pack final : public Bowfolk::ILevelPack {
public:
    explicit Pack(int count) : count_(count) {}
    int LevelsCount() const override { return count_; }
    // The name keeps the 0-based index within the pack: the fifth level is "Castle_4" although its
    // reported level number is 5.
    std::string GetLevelName(int level) const override { return "Castle_" + std::to_string(level); }
    // `level` counts from 0, so the bosses are 4, 9 and so on: 4 % 5 is 4 and gives "Boss", 5 % 5
    // is 0 and gives "Default".
    std::string GetLevelType(int level) const override { return level % 5 == 4 ? "Boss" : "Default"; }
    float GetLevelDifficulty(int) const override { return 1.0f; }
    bool RestoreDefaultTemplates() override { return false; }

private:
    int count_;
};

class Packs final : public Bowfolk::ILevelCollection {
public:
    explicit Packs(std::vector<Pack> packs) : packs_(std::move(packs)) {}
    int PacksCount() const override { return static_cast<int>(packs_.size()); }
    Bowfolk::ILevelPack& GetPack(int pack) override {
        // Pack indexes wrap round: with two packs, index 2 gives pack 0 again. There must be at
        // least one pack, since the modulo divides by their count. The returned reference points
        // into packs_ and must not outlive this collection.
        return packs_[static_cast<size_t>(pack) % packs_.size()];
    }

private:
    std::vector<Pack> packs_;
};

// The container is given the same instances that the public members hold, so a value a test sets
// through `economy` or `special` after construction still reaches the next event.
struct RouterRig {
    // The player stands at the 0-based global level `levelIndex` of two lands of 10 and 12 levels;
    // `prefs` is the text of prefs.json before the router starts, empty for a fresh install.
    explicit RouterRig(int32_t levelIndex = 5, const std::string& prefsText = "") {
        // The file has to exist before Prefs is built on the same path. With no text it is not
        // created at all, which is what makes the install a fresh one.
        if (!prefsText.empty()) Engine::Testing::WriteFile(dir / "prefs.json", prefsText);
        prefs = std::make_shared<Engine::Prefs>(dir / "prefs.json");
        container.SetWorld(world);
        Engine::SignalBus& bus = container.signalBus();
        Bowfolk::DeclareGameSignals(bus);
        // These are declared in addition to what DeclareGameSignals covers, and all of them before
        // the router subscribes at the end of this constructor.
        bus.DeclareSignal<Bowfolk::TechnicalInitializationStart>();
        bus.DeclareSignal<Bowfolk::TechnicalInitializationFinish>();
        bus.DeclareSignal<Bowfolk::TechnicalStepStart>();
        bus.DeclareSignal<Bowfolk::TechnicalStepFinish>();
        bus.DeclareSignal<Bowfolk::RewardedAdRequested>();
        bus.DeclareSignal<Bowfolk::InterstitialAdRequested>();
        bus.DeclareSignal<Bowfolk::RewardedAdStarted>();
        bus.DeclareSignal<Bowfolk::InterstitialAdStarted>();
        bus.DeclareSignal<Bowfolk::RewardedAdWatched>();
        bus.DeclareSignal<Bowfolk::InterstitialAdWatched>();
        bus.DeclareSignal<Thornvale::ForceUpdate::Flow::ShowForceUpdateWindow>();
        bus.DeclareSignal<Thornvale::ForceUpdate::Flow::ClickedUpdateButton>();
        bus.DeclareSignal<Thornvale::ForceUpdate::Flow::ClickedLaterButton>();
        bus.DeclareSignal<Thornvale::ForceUpdate::Flow::GetRewardButton>();
        // Global indexes run on across the lands: 0 to 9 lie in the first, 10 to 21 in the second.
        // The default 5 is therefore the sixth level of the first land.
        levels->SetCurrentLevel(levelIndex);
        levels->Setup(std::make_shared<Packs>(std::vector<Pack>{Pack(10), Pack(12)}));
        // A fresh install: the first launch until start-up finishes.
        applicationInfo = std::make_shared<Thornvale::Utils::ApplicationInfoTracker>(nullptr, *prefs);
        container.Bind<Engine::Prefs>().FromInstance(prefs);
        container.Bind<Bowfolk::LevelService>().FromInstance(levels);
        container.Bind<Thornvale::Bowfolk::Save::EconomySave>().FromInstance(economy);
        container.Bind<Bowfolk::IAnalyticsGameEventTracker>().FromInstance(tracker);
        container.Bind<Thornvale::Analytics::IAnalytics>().FromInstance(analytics);
        container.Bind<Thornvale::Bowfolk::SpecialCompleteLevelEvents>().FromInstance(special);
        container.Bind<Platform::IReachability>().FromInstance(reachability);
        container.Bind<Thornvale::Utils::ApplicationInfoTracker>().FromInstance(applicationInfo);
        // Made once the bindings are complete, because the router is constructed from it.
        Engine::Injector injector(container);
        router = std::make_shared<Bowfolk::Analytics::GameAnalyticsEventRouter>(injector);
        // Subscribes the handlers; signals fired before this call would leave nothing in the log.
        router->Initialize();
    }
    // Releases the handlers while the bus inside `container` still exists, since members are
    // destroyed only after this body. A test may already have called Dispose, as a second call is
    // allowed.
    ~RouterRig() { router->Dispose(); }

    template <typename S>
    void Fire(const S& signal) {
        container.signalBus().Fire(signal);
    }
    // One frame of the game: the clock moves on, then the router's tick.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Sixty steps make one second of game time, so Frames(150) is 2.5 s. The clock moves
            // first so that the tick sees the new time.
            world.Step(1);
            router->Tick();
        }
    }
    // The events of one name, in order.
    std::vector<Sent> Named(const std::string& name) const {
        // Holds copies, so the result stays valid when later signals make the log grow. It is
        // empty if no event had that name.
        std::vector<Sent> out;
        for (const Sent& s : *log)
            if (s.name == name) out.push_back(s);
        return out;
    }
    // Covers both paths in sending order; comparing the whole list also proves that nothing extra
    // was sent.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Sent& s : *log) out.push_back(s.name);
        return out;
    }
    // Describes the level the player stands at. Progress is a fraction: 0.427 means 42.7 %, and
    // 1.0 a finished level.
    Bowfolk::LevelInfo Level(float progress = 0.0f) const { return levels->GetCurrentLevelInfo(progress); }

    // Members are built from top to bottom, so `log` must stay above the two recorders that copy
    // its pointer. Destruction runs the other way and removes the directory last.
    Engine::Testing::TempDirectory dir;
    Engine::World world;
    Engine::DiContainer container;
    std::shared_ptr<Engine::Prefs> prefs;
    std::shared_ptr<SentLog> log = std::make_shared<SentLog>();
    std::shared_ptr<RecordingTracker> tracker = std::make_shared<RecordingTracker>(log);
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>(log);
    std::shared_ptr<Bowfolk::LevelService> levels = std::make_shared<Bowfolk::LevelService>();
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy =
        std::make_shared<Thornvale::Bowfolk::Save::EconomySave>();
    std::shared_ptr<Thornvale::Bowfolk::SpecialCompleteLevelEvents> special =
        std::make_shared<Thornvale::Bowfolk::SpecialCompleteLevelEvents>();
    std::shared_ptr<FixedReachability> reachability = std::make_shared<FixedReachability>();
    // This and `router` start out null and are set in the constructor body, because they need the
    // prefs and the filled container.
    std::shared_ptr<Thornvale::Utils::ApplicationInfoTracker> applicationInfo;
    std::shared_ptr<Bowfolk::Analytics::GameAnalyticsEventRouter> router;
};

}  // namespace RouterTesting
