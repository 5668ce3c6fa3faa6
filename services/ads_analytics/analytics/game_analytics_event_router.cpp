/*
 * Listens to the signal bus and turns each game signal into one or more named analytics events
 * with parameters. Subscribe first builds the values kept in preferences, then binds one handler
 * per signal type; the connections live in subscriptions_ until Unsubscribe clears them. Handlers
 * for buffs, abilities and the booster chest mostly gather state, which OnLevelCompleted puts into
 * the finish event and then resets, so the order of signals within a level matters. Most events
 * leave through TrackGameEvent and the tracker, while the special-level event goes straight to the
 * Analytics facade. A missing service costs its events or gives default values, and does not stop
 * the router.
 */
#include "services/ads_analytics/analytics/game_analytics_event_router.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "battle/level/level_service.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "fmt/format.h"
#include "framework/boot/module_searcher.h"
#include "framework/services/application_info_tracker.h"
#include "framework/tools/duruder_type_formatting_extension.h"
#include "persistence/game_configs/special_complete_level_events.h"
#include "persistence/game_saves/game_save_components.h"
#include "platform/device/i_reachability.h"
#include "services/ads_analytics/analytics/i_analytics.h"

namespace Bowfolk::Analytics {

namespace {

using Format = DuruderTypeFormattingExtension;

constexpr const char* kTag = "[GameAnalyticsEventRouter]";

// Whole seconds towards zero; never below 0 and never past the integer's range.
int32_t WholeSeconds(double seconds) {
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // as 0.
    if (!(seconds > 0.0)) return 0;
    // Converting a double beyond the integer's range is undefined behaviour, so large values and
    // infinity stop here, before the cast.
    if (seconds >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds);
}

// A share of 0..1 as a percentage, truncated towards zero.
int32_t ProgressPercent(float progress) {
    // The product is taken in double because float rounding could lift it to the next whole
    // number: 0.29f is slightly below 0.29, so this gives 28.999999 and then 28, while a float
    // product would round to 29.
    const double percent = static_cast<double>(progress) * 100.0;
    // std::clamp would let NaN through to the cast, so it is dealt with first; an infinite share
    // becomes 0 too, not the limit.
    if (!std::isfinite(percent)) return 0;
    // The limits are those of the integer, not 0 and 100: a share of 1.5 is reported as 150 and
    // one of -0.5 as -50.
    return static_cast<int32_t>(std::clamp(percent, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// A level number below 0 cannot name a level: it is reported as 0, once per signal.
int32_t LevelNumberOrZero(int32_t number, const char* what, bool& warned) {
    if (number >= 0) return number;
    // The caller owns the flag, so numbers checked with the same flag share one warning; the later
    // ones are still turned into 0, only without a log line.
    if (!warned) Engine::Log::Warning("{} A signal carries {} {}; it is reported as 0", kTag, what, number);
    warned = true;
    return 0;
}

}  // namespace

// Only looks up the services and listens to nothing yet; that starts in Subscribe. The lookups may
// come back empty, so a method tests a service before using it. The container and the world are
// held as plain pointers and must outlive the router.
GameAnalyticsEventRouter::GameAnalyticsEventRouter(Engine::Injector& injector)
    : container_(&injector.container()),
      signalBus_(injector.TryGet<Engine::SignalBus>()),
      levels_(injector.TryGet<LevelService>()),
      economy_(injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>()),
      tracker_(injector.TryGet<IAnalyticsGameEventTracker>()),
      applicationInfo_(injector.TryGet<Thornvale::Utils::ApplicationInfoTracker>()),
      prefs_(injector.TryGet<Engine::Prefs>()),
      reachability_(injector.TryGet<Platform::IReachability>()),
      world_(injector.container().world()),
      platform_(Thornvale::Core::ModuleSearcher::kProductPlatform) {
    // Assigned in the body because the member is inherited, and a base class's member cannot stand
    // in this class's initializer list.
    Analytics = injector.TryGet<Thornvale::Analytics::IAnalytics>();
}

GameAnalyticsEventRouter::~GameAnalyticsEventRouter() {
    // The handlers capture this and use members declared after subscriptions_, which are destroyed
    // before it. Dropping the connections here ends the handlers while that state still exists.
    Unsubscribe();
}

// Binds one member function to one signal type. signalBus_ must not be null here; Subscribe tests
// it before the first call. Handlers that take no signal object do not fit this signature and are
// connected directly in Subscribe.
template <typename T>
void GameAnalyticsEventRouter::Listen(std::string_view name,
                                      void (GameAnalyticsEventRouter::*handler)(const T&)) {
    // An undeclared signal costs only its own report: the warning names it and the remaining
    // subscriptions go on.
    if (!signalBus_->IsDeclared<T>()) {
        Engine::Log::Warning("{} {} is not declared; it is not reported", kTag, name);
        return;
    }
    // The connection is the router's own, so the handler never outlives it.
    subscriptions_.push_back(
        signalBus_->Subscribe<T>([this, handler](const T& signal) { (this->*handler)(signal); }));
}

void GameAnalyticsEventRouter::Subscribe() {
    // Comes before the bus test, so the funnel step and the last result can be read even when no
    // signal will arrive.
    CreateStoredValues();
    if (!signalBus_) {
        Engine::Log::Warning("{} No signal bus: no game event is reported", kTag);
        return;
    }
    // Drops the connections of an earlier call; without it a second Subscribe would leave two
    // handlers per signal and report each event twice.
    Unsubscribe();
    Listen<Signals::LevelStarted>("LevelStarted", &GameAnalyticsEventRouter::OnLevelStarted);
    Listen<Signals::LevelCompleted>("LevelCompleted", &GameAnalyticsEventRouter::OnLevelCompleted);
    Listen<Signals::LevelWin>("LevelWin", &GameAnalyticsEventRouter::OnLevelWin);
    Listen<Signals::LevelFailed>("LevelFailed", &GameAnalyticsEventRouter::OnLevelFailed);
    Listen<Signals::LevelRestarted>("LevelRestarted", &GameAnalyticsEventRouter::OnLevelRestarted);
    Listen<Signals::LevelLeaved>("LevelLeaved", &GameAnalyticsEventRouter::OnLevelLeaved);
    Listen<Signals::PlayerShot>("PlayerShot", &GameAnalyticsEventRouter::OnPlayerShot);
    Listen<Signals::TurnEnd>("TurnEnd", &GameAnalyticsEventRouter::OnTurnEnd);
    Listen<Signals::StartBuffsActivated>("StartBuffsActivated",
                                         &GameAnalyticsEventRouter::OnStartBuffsActivated);
    Listen<Signals::LevelBoosterChestResult>("LevelBoosterChestResult",
                                             &GameAnalyticsEventRouter::OnLevelBoosterChestResult);
    Listen<Signals::EquipAbility>("EquipAbility", &GameAnalyticsEventRouter::OnEquipAbility);
    Listen<Signals::GiveAbilityForAds>("GiveAbilityForAds", &GameAnalyticsEventRouter::OnGiveAbilityForAds);
    // The handler takes no argument, so the lambda goes to the bus without Listen. An undeclared
    // signal is skipped here without a warning.
    if (signalBus_->IsDeclared<Signals::GiveWinAdRewardBonus>())
        subscriptions_.push_back(
            signalBus_->Subscribe<Signals::GiveWinAdRewardBonus>([this] { OnGiveWinAdRewardBonus(); }));
    Listen<Signals::UpgradeArmy>("UpgradeArmy", &GameAnalyticsEventRouter::OnUpgradeArmy);
    Listen<Signals::HeroUpgraded>("HeroUpgraded", &GameAnalyticsEventRouter::OnHeroUpgraded);
    Listen<Signals::GodStatueUpgraded>("GodStatueUpgraded", &GameAnalyticsEventRouter::OnGodStatueUpgraded);

    Listen<RewardedAdRequested>("RewardedAdRequested", &GameAnalyticsEventRouter::OnRewardedAdRequested);
    Listen<InterstitialAdRequested>("InterstitialAdRequested",
                                    &GameAnalyticsEventRouter::OnInterstitialAdRequested);
    Listen<RewardedAdStarted>("RewardedAdStarted", &GameAnalyticsEventRouter::OnRewardedAdStarted);
    Listen<InterstitialAdStarted>("InterstitialAdStarted",
                                  &GameAnalyticsEventRouter::OnInterstitialAdStarted);
    Listen<RewardedAdWatched>("RewardedAdWatched", &GameAnalyticsEventRouter::OnRewardedAdWatched);
    Listen<InterstitialAdWatched>("InterstitialAdWatched",
                                  &GameAnalyticsEventRouter::OnInterstitialAdWatched);
    Listen<Signals::ChestOpened>("ChestOpened", &GameAnalyticsEventRouter::OnChestOpened);
    Listen<Signals::DailyRewardClaimed>("DailyRewardClaimed",
                                        &GameAnalyticsEventRouter::OnDailyRewardClaimed);
    Listen<Signals::FreeRewardClaimed>("FreeRewardClaimed", &GameAnalyticsEventRouter::OnFreeRewardClaimed);
    Listen<Signals::RateUsSuccess>("RateUsSuccess", &GameAnalyticsEventRouter::OnRateUsSuccess);
    Listen<Signals::HeroAdPurchase>("HeroAdPurchase", &GameAnalyticsEventRouter::OnHeroAdPurchase);
    using namespace Thornvale::ForceUpdate::Flow;
    Listen<ShowForceUpdateWindow>("ShowForceUpdateWindow",
                                  &GameAnalyticsEventRouter::OnShowForceUpdateWindow);
    Listen<ClickedLaterButton>("ClickedLaterButton", &GameAnalyticsEventRouter::OnClickedLaterButton);
    Listen<ClickedUpdateButton>("ClickedUpdateButton", &GameAnalyticsEventRouter::OnClickedUpdateButton);
    Listen<GetRewardButton>("GetRewardButton", &GameAnalyticsEventRouter::OnGetRewardButton);
    Listen<NotificationScheduled>("NotificationScheduled",
                                  &GameAnalyticsEventRouter::OnNotificationScheduled);
    Listen<NotificationCanceled>("NotificationCanceled", &GameAnalyticsEventRouter::OnNotificationCanceled);
    Listen<NotificationIntended>("NotificationIntended", &GameAnalyticsEventRouter::OnNotificationIntended);
    Listen<Signals::GameButtonClick>("GameButtonClick", &GameAnalyticsEventRouter::OnGameButtonClick);
    Listen<Signals::MenuButtonClick>("MenuButtonClick", &GameAnalyticsEventRouter::OnMenuButtonClick);
    Listen<Signals::SettingsToggle>("SettingsToggle", &GameAnalyticsEventRouter::OnSettingsToggle);
    Listen<Signals::SkinUnlocked>("SkinUnlocked", &GameAnalyticsEventRouter::OnSkinUnlocked);
    Listen<Signals::SkinBought>("SkinBought", &GameAnalyticsEventRouter::OnSkinBought);
    // Connected directly for the same reason as GiveWinAdRewardBonus, and likewise silent when the
    // signal is not declared.
    if (signalBus_->IsDeclared<TechnicalInitializationStart>())
        subscriptions_.push_back(signalBus_->Subscribe<TechnicalInitializationStart>(
            [this] { OnTechnicalInitializationStart(); }));
    if (signalBus_->IsDeclared<TechnicalInitializationFinish>())
        subscriptions_.push_back(signalBus_->Subscribe<TechnicalInitializationFinish>(
            [this] { OnTechnicalInitializationFinish(); }));
    Listen<TechnicalStepStart>("TechnicalStepStart", &GameAnalyticsEventRouter::OnTechnicalStepStart);
    Listen<TechnicalStepFinish>("TechnicalStepFinish", &GameAnalyticsEventRouter::OnTechnicalStepFinish);
    Listen<PopupAnalyticsEvent>("PopupAnalyticsEvent", &GameAnalyticsEventRouter::OnPopupAnalyticsEvent);
    Listen<OfferAnalyticsEvent>("OfferAnalyticsEvent", &GameAnalyticsEventRouter::OnOfferAnalyticsEvent);
}

void GameAnalyticsEventRouter::Unsubscribe() {
    // Only the connections go. Level counters, waiting shots and restarts, and the stored values
    // keep their contents, and a second call finds nothing left to do.
    subscriptions_.clear();
}

void GameAnalyticsEventRouter::CreateStoredValues() {
    // Without a store the three optionals stay empty: the step then reads as 0, the last result as
    // "win", and SetLastResult writes nothing.
    if (!prefs_) {
        Engine::Log::Warning("{} No preferences store: the funnel step and results read as their defaults",
                             kTag);
        return;
    }
    using Thornvale::Utils::PlayerPrefsStoredValue;
    // The checks below talk to the preferences directly and need the full key, while the stored
    // values are constructed with the bare one.
    const std::string prefix(PlayerPrefsStoredValue<int32_t>::kKeyPrefix);
    // A tampered step that does not read, or a turn that is not a text, counts as the default
    // with one warning of ours instead of the stored value's errors.
    const std::string stepKey = prefix + std::string(TutorialFunnelStepKey);
    if (prefs_->HasKey(stepKey)) {
        std::string error;
        const std::string text = prefs_->GetString(stepKey);
        // Only the success of the parse matters here; the number itself is read later through
        // funnelStep_.
        if (!Thornvale::Utils::StoredValueText<int32_t>::Read(text, error)) {
            Engine::Log::Warning("{} The stored \"{}\" does not read ({}); it counts as 0", kTag, stepKey,
                                 error);
            // The repair has to be written before funnelStep_ is built on the same key, so that
            // the stored value meets a readable text.
            prefs_->SetString(stepKey, "0");
        }
    }
    const std::string turnKey = prefix + std::string(LastLevelTurnKey);
    // HasKey comes first so that a first run, with no key at all, brings no warning. Only an empty
    // text is replaced; any other text stays as it is.
    if (prefs_->HasKey(turnKey) && prefs_->GetString(turnKey).empty()) {
        Engine::Log::Warning("{} The stored \"{}\" is not a turn; it counts as \"player_shot\"", kTag,
                             turnKey);
        prefs_->SetString(turnKey, "player_shot");
    }
    // From here on the optionals are filled, which is what the readers test. The last argument of
    // each is the default; "win" has to agree with the fallback in LastResult.
    funnelStep_.emplace(*prefs_, std::string(TutorialFunnelStepKey), 0);
    lastTurn_.emplace(*prefs_, std::string(LastLevelTurnKey), std::string("player_shot"));
    lastResult_.emplace(*prefs_, std::string(LastLevelResultKey), std::string("win"));
}

// The parameters pass on by non-const reference, so the tracker may change them. Build a fresh set
// for each event, as the handlers here do, and do not reuse one after the call.
void GameAnalyticsEventRouter::TrackGameEvent(const std::string& eventName, GameEventParameters& parameters) {
    if (!tracker_) {
        Engine::Log::Warning("{} No game event tracker: \"{}\" is not sent", kTag, eventName);
        return;
    }
    tracker_->TrackGameEvent(tags_, eventName, parameters);
}

void GameAnalyticsEventRouter::TrackGameEvent(const std::string& eventName) {
    // A named variable is needed because the other overload takes a non-const reference, which
    // cannot bind to a temporary.
    GameEventParameters parameters;
    TrackGameEvent(eventName, parameters);
}

// A null parameters pointer means an event without parameters and picks the facade's shorter
// overload. The pointer is used only during the call.
void GameAnalyticsEventRouter::TrackWithoutContext(const std::string& eventName,
                                                   const GameEventParameters* parameters) {
    if (!Analytics) {
        Engine::Log::Warning("{} No analytics facade: \"{}\" is not sent", kTag, eventName);
        return;
    }
    if (parameters)
        Analytics->TrackGameEventWithTag(tags_, eventName, *parameters);
    else
        Analytics->TrackGameEventWithTag(tags_, eventName);
}

double GameAnalyticsEventRouter::GameClock() const {
    // Without a world the clock stands at 0, so LevelTime, a difference of two readings, also
    // gives 0.
    return world_ ? world_->time().frameTimeAsDouble() : 0.0;
}

int64_t GameAnalyticsEventRouter::FrameNow() const {
    // The ticks_ counter stands in when there is no world, so that a wait measured in frames still
    // has a number to compare.
    return world_ ? world_->time().frameCount() : ticks_;
}

int32_t GameAnalyticsEventRouter::CurrentLevelIndex() const {
    // The index counts from 0, and code that reports it as a level number adds 1. Without a level
    // service it is 0, the first level.
    return levels_ ? levels_->CurrentSequenceInfo().id : 0;
}

bool GameAnalyticsEventRouter::IsTutorial() const {
    // Indices 0 and 1 count as tutorial. A missing level service gives index 0 and therefore also
    // reads as tutorial.
    return CurrentLevelIndex() < 2;
}

std::string GameAnalyticsEventRouter::SpecialLevelEventName(Thornvale::Core::PlatformType platform,
                                                            int32_t levelNumber) {
    // The number is joined without a separator: level 10 gives "level_complete10" on iOS and
    // "level_finish10" elsewhere. It is part of the event's name, unlike in the plain
    // "level_finish" event, which carries it as a parameter.
    const char* name = platform == Thornvale::Core::PlatformType::IOS ? "level_complete" : "level_finish";
    return fmt::format("{0}{1}", name, levelNumber);
}

void GameAnalyticsEventRouter::SetLastResult(const char* result) {
    // Called with "win" on completion and "lose" on failure. Restarting or leaving a level does
    // not call it, so the earlier outcome stands for the next upgrade event.
    if (lastResult_) lastResult_->SetValue(result);
}

std::string GameAnalyticsEventRouter::LastResult() const {
    return lastResult_ ? lastResult_->Value() : std::string("win");
}

// --- Levels

void GameAnalyticsEventRouter::AddLevelParameters(GameEventParameters& p, const LevelInfo& info) const {
    // One flag serves both numbers: if the location and the level are both negative, the log names
    // the location only, yet both are sent as 0.
    bool warned = false;
    p.Set("location_number", LevelNumberOrZero(info.locationNumber, "the location number", warned));
    p.Set("level_number", LevelNumberOrZero(info.levelNumber, "the level number", warned));
    p.Set("level_name", info.levelName);
    p.Set("level_count", info.levelsPlayed);
    p.Set("level_diff", "medium");
    p.Set("level_loop", info.loop);
    p.Set("level_type", Format::ToDuruderFormat(info.levelType));
    p.Set("game_mode", "classic");
}

int32_t GameAnalyticsEventRouter::LevelTime() const {
    // A finish without a start in this run (analytics came up mid-level) has no time of its own.
    if (!levelStartTime_) return 0;
    // Started at 12.4 and read at 75.9, the level took 63.5 seconds and is reported as 63. A clock
    // that went backwards gives 0.
    return WholeSeconds(GameClock() - *levelStartTime_);
}

// Clears what only the finish event of a won level reports. The start time is left alone, since
// LevelTime and the leave event still need it.
void GameAnalyticsEventRouter::ResetFinishContext() {
    bombs_ = doublingArrows_ = army_ = 0;
    levelBoosterChest_ = false;
    addHero_ = false;
    booster_.reset();
    startBooster_.reset();
    addHeroName_.reset();
}

void GameAnalyticsEventRouter::OnLevelStarted(const Signals::LevelStarted& signal) {
    // StartBuffsActivated may come before the level's start and has then already reset and filled
    // this state; a second reset would lose the start boosters and the hero. The flag is used up
    // at once, so a following start without buffs does reset.
    if (!finishContextPrepared_) ResetFinishContext();
    finishContextPrepared_ = false;
    // Set before any finish can be reported; LevelTime and the leave event measure from here.
    levelStartTime_ = GameClock();
    GameEventParameters p;
    AddLevelParameters(p, signal.levelInfo());
    TrackGameEvent("level_start", p);
    TutorialStart();
    // A shot still waiting from before keeps its own cancellation.
    turnCancellation_ = std::make_shared<TurnCancellation>();
}

void GameAnalyticsEventRouter::OnLevelCompleted(const Signals::LevelCompleted& signal) {
    const LevelInfo& info = signal.levelInfo();
    SetLastResult("win");
    GameEventParameters p;
    AddLevelParameters(p, info);
    p.Set("result", "win");
    p.Set("progress", 100.0f);
    p.Set("continue", info.continues);
    p.Set("time", LevelTime());
    // These three counts come from OnEquipAbility and cover the abilities equipped since the last
    // reset.
    p.Set("bombs", bombs_);
    p.Set("doubling_arrows", doublingArrows_);
    p.Set("army", army_);
    p.Set("level_booster_chest", levelBoosterChest_ ? int32_t{1} : int32_t{0});
    // Sent even when there is nothing to say, as an empty text. The booster and hero name below
    // are left out of the event instead.
    p.Set("start_booster", startBooster_.value_or(""));
    p.Set("add_hero", addHero_ ? int32_t{1} : int32_t{0});
    if (booster_ && !booster_->empty()) p.Set("booster", *booster_);
    // The flag is tested as well as the name because OnStartBuffsActivated stores the hero's name
    // even when the hero buff is off.
    if (addHero_ && addHeroName_ && !addHeroName_->empty()) p.Set("add_hero_name", *addHeroName_);
    TrackGameEvent("level_finish", p);
    // Must follow the event, which reads all of these values. A failed, restarted or left level
    // does not reset them here; that is left to the next start or buffs signal.
    ResetFinishContext();
    bool warned = false;
    // The number gets the same treatment as in the finish event, so the special list is compared
    // with the number that was reported.
    SendSpecialLevelEvent(LevelNumberOrZero(info.levelNumber, "the level number", warned));
    CheckCompletedLocation();
}

void GameAnalyticsEventRouter::SendSpecialLevelEvent(int32_t levelNumber) {
    // Read at each win: a remote value may have replaced the list since start-up.
    auto special =
        container_ ? container_->TryResolve<Thornvale::Bowfolk::SpecialCompleteLevelEvents>() : nullptr;
    // No list in the container means no special levels, which is an ordinary case and not logged.
    if (!special) return;
    const auto& levels = special->SpecialLevelCompleteLevels;
    const bool listed = std::any_of(levels.begin(), levels.end(),
                                    [&](const auto& entry) { return entry.Value == levelNumber; });
    if (!listed) return;
    // Tested only after the level was found in the list, so ordinary wins do not log a missing
    // facade.
    if (!Analytics) {
        Engine::Log::Warning("{} No analytics facade: the special level {} is not sent", kTag, levelNumber);
        return;
    }
    // The attribution service alone, without the default context.
    Analytics->TrackGameEventWithTag(std::string("af"), SpecialLevelEventName(platform_, levelNumber));
}

void GameAnalyticsEventRouter::CheckCompletedLocation() {
    if (!levels_) return;
    // The level has not advanced yet while its completion is handled.
    const LevelSequenceInfo info = levels_->CurrentSequenceInfo();
    // levelInPack counts from 0: in a pack of 10 levels only position 9 passes, and the event goes
    // out once the pack's last level is won.
    if (info.levelInPack != info.totalLevelsInPack - 1) return;
    GameEventParameters p;
    // pack and id also count from 0, so the level with pack 0 and id 9 is reported as location 1,
    // level 10.
    p.Set("location_number", info.pack + 1);
    p.Set("level_number", info.id + 1);
    // The stored levels as they are, without the default context's + 1.
    p.Set("army_level", economy_ ? economy_->ArmyLevel() : 0);
    p.Set("castle_level", economy_ ? economy_->CastleLevel() : 0);
    p.Set("gear_level", economy_ ? economy_->GearLevel() : 0);
    // The kill-reward upgrade is reported under the name "income_level". As with the other levels,
    // a missing economy save gives 0.
    p.Set("income_level", economy_ ? economy_->KillRewardLevel() : 0);
    TrackGameEvent("location_completed", p);
}

// Reports the attempt count alone. The finish event and the stored result of a win come from
// OnLevelCompleted, so this handler must not send them again.
void GameAnalyticsEventRouter::OnLevelWin(const Signals::LevelWin& signal) {
    bool warned = false;
    GameEventParameters p;
    p.Set("level_number", LevelNumberOrZero(signal.levelNumber(), "the level number", warned));
    p.Set("attempt_count", signal.attemptCount());
    TrackGameEvent("level_attempt", p);
}

void GameAnalyticsEventRouter::OnLevelFailed(const Signals::LevelFailed& signal) {
    const LevelInfo& info = signal.levelInfo();
    // Stored for SendUpgrade, which attaches the last outcome to the next upgrade event.
    SetLastResult("lose");
    GameEventParameters p;
    AddLevelParameters(p, info);
    p.Set("result", "lose");
    p.Set("progress", ProgressPercent(info.progress));
    p.Set("continue", info.continues);
    p.Set("time", LevelTime());
    TrackGameEvent("level_finish", p);
}

void GameAnalyticsEventRouter::OnLevelRestarted(const Signals::LevelRestarted& signal) {
    const LevelInfo& info = signal.levelInfo();
    GameEventParameters p;
    AddLevelParameters(p, info);
    // The result here is the restart method's own text, not "win" or "lose", and the stored last
    // result is not touched.
    p.Set("result", signal.restartMethod());
    p.Set("progress", ProgressPercent(info.progress));
    p.Set("continue", info.continues);
    p.Set("time", LevelTime());
    TrackGameEvent("level_finish", p);
    // Waiting shots share this object, so setting the flag reaches them at the next Tick. Swapping
    // the pointer instead would leave them watching a flag that nobody sets. The pointer is never
    // null: it is created with the router and replaced only by a new object.
    turnCancellation_->cancelled = true;
    // The frame is noted so that Tick can tell when a frame has passed; the restart is finished
    // there, not inside this signal.
    pendingRestarts_.push_back({FrameNow()});
}

void GameAnalyticsEventRouter::OnLevelLeaved(const Signals::LevelLeaved& signal) {
    const LevelInfo& info = signal.levelInfo();
    GameEventParameters p;
    AddLevelParameters(p, info);
    p.Set("result", "leave");
    p.Set("progress", ProgressPercent(info.progress));
    p.Set("continue", info.continues);
    // Uses the time saved in the signal, not the current clock, so both values must be on the same
    // clock. Saved at 95.7 with a start at 30.2, it gives 65. With no start in this run nothing is
    // subtracted and the whole saved time is sent.
    p.Set("time", WholeSeconds(static_cast<double>(signal.savedLevelTime()) - levelStartTime_.value_or(0.0)));
    TrackGameEvent("level_finish", p);
    // Unlike a restart, leaving interrupts the tutorial at once, after the finish event has gone
    // out.
    TutorialInterruption(Signals::LevelState::Leave);
}

void GameAnalyticsEventRouter::OnPlayerShot(const Signals::PlayerShot& signal) {
    TutorialShot(signal.Data().Snapped);
}

void GameAnalyticsEventRouter::OnTurnEnd(const Signals::TurnEnd& signal) {
    // Only notes the end of the turn and the state it left; the waiting shots are finished in
    // Tick, not within this signal.
    turnEnded_ = true;
    levelState_ = signal.State();
}

// --- Start buffs, abilities, upgrades

void GameAnalyticsEventRouter::OnStartBuffsActivated(const Signals::StartBuffsActivated& signal) {
    // Has to come before the fields are filled, or it would wipe them. The flag on the next line
    // then tells OnLevelStarted to keep them.
    ResetFinishContext();
    finishContextPrepared_ = true;
    std::string joined;
    for (const auto& [name, active] : signal.Buffs()) {
        if (!active) continue;
        // The comma goes in only once something has been added, so two active buffs give "a,b" and
        // a single one has no stray comma.
        if (!joined.empty()) joined += ",";
        joined += Format::ToDuruderFormat(name);
    }
    startBooster_ = std::move(joined);
    // Looked up by the exact name as the signal spells it, not by the formatted one. A missing
    // entry and an inactive one both mean no hero.
    const auto hero = signal.Buffs().find("Hero");
    addHero_ = hero != signal.Buffs().end() && hero->second;
    addHeroName_ = signal.HeroName();
    GameEventParameters p;
    p.Set("level_number", CurrentLevelIndex() + 1);
    // Here each buff is sent, active or not, as its own parameter under its unformatted name; the
    // joined text above holds only the active ones, formatted.
    for (const auto& [name, active] : signal.Buffs()) p.Set(name, active);
    TrackGameEvent("start_buffs_activated", p);
}

void GameAnalyticsEventRouter::OnLevelBoosterChestResult(const Signals::LevelBoosterChestResult& signal) {
    // The latest chest result counts: one that was not opened also removes the booster remembered
    // from an earlier one.
    levelBoosterChest_ = signal.WasOpened;
    if (signal.WasOpened)
        booster_ = signal.AbilityName;
    else
        booster_.reset();
}

void GameAnalyticsEventRouter::OnEquipAbility(const Signals::EquipAbility& signal) {
    if (signal.AbilityName == "bombs")
        ++bombs_;
    else if (signal.AbilityName == "doubling_arrows")
        ++doublingArrows_;
    else if (signal.AbilityName == "army")
        ++army_;
    // Sent for every ability, "equip_bombs" for instance, while only the three names above are
    // also counted for the finish event.
    TrackGameEvent("equip_" + signal.AbilityName);
}

void GameAnalyticsEventRouter::OnGiveAbilityForAds(const Signals::GiveAbilityForAds& signal) {
    // The repeat event comes in addition to the plain one below. For "army", a count of 1 sends
    // only "give_army_for_ads", 2 puts "2times_watched_ads_for_army" before it, and 3 or more puts
    // "3_and_more_ads_for_army" before it.
    if (signal.Count == 2)
        TrackGameEvent("2times_watched_ads_for_" + signal.AbilityName);
    else if (signal.Count >= 3)
        TrackGameEvent("3_and_more_ads_for_" + signal.AbilityName);
    TrackGameEvent("give_" + signal.AbilityName + "_for_ads");
}

void GameAnalyticsEventRouter::OnGiveWinAdRewardBonus() {
    TrackGameEvent("give_x2_result");
}

// Common form of the upgrade events. An empty name means the upgrade has none, and the parameter
// is then left out.
void GameAnalyticsEventRouter::SendUpgrade(const std::string& resource, const std::string& upgradeType,
                                           int32_t level, const std::string& name) {
    GameEventParameters p;
    p.Set("resource", resource);
    p.Set("upgrade_type", upgradeType);
    p.Set("level", level);
    p.Set("last_level_result", LastResult());
    if (!name.empty()) p.Set("name", name);
    TrackGameEvent("upgrade", p);
}

void GameAnalyticsEventRouter::OnUpgradeArmy(const Signals::UpgradeArmy& signal) {
    const std::string resource = Format::ToDuruderFormat(signal.UpgradeType);
    // The comparison uses the formatted name, so these texts must match what ToDuruderFormat
    // returns. A type that matches none of them falls through to the older events below.
    if (resource == "army" || resource == "gear" || resource == "castle") {
        SendUpgrade(resource, Format::ToDuruderFormat(signal.CurrencyType), signal.Level, {});
        return;
    }
    // The kill-reward upgrade keeps its older events, with the type as the signal spells it.
    if (signal.CurrencyType == Signals::CurrencyType::Free)
        TrackGameEvent("give_free_" + signal.UpgradeType);
    else
        TrackGameEvent("buy_" + signal.UpgradeType + "_coins");
}

void GameAnalyticsEventRouter::OnHeroUpgraded(const Signals::HeroUpgraded& signal) {
    // The signal's currency is not consulted: hero upgrades are always reported as paid in gems,
    // and the name tells which hero it was.
    SendUpgrade("hero_upgraded", "gems", signal.Level, signal.Name);
}

void GameAnalyticsEventRouter::OnGodStatueUpgraded(const Signals::GodStatueUpgraded& signal) {
    // Same form as a hero upgrade, told apart by the resource text, with gems fixed as the upgrade
    // type.
    SendUpgrade("god_statue", "gems", signal.Level, signal.Name);
}

}  // namespace Bowfolk::Analytics
