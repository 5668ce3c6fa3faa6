#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/boot/module_types.h"
#include "framework/boot/startup_signals.h"
#include "framework/game/game_signals.h"
#include "framework/services/player_prefs_stored_value.h"
#include "meta/force_update/force_update_signals.h"
#include "persistence/configs/analytics_game_event_tracker.h"
#include "services/ads_analytics/analytics/analytic_events_router.h"
#include "services/ads_analytics/contracts/ad_signals.h"

namespace Engine {
class Prefs;
class World;
}  // namespace Engine
namespace Platform {
class IReachability;
}
namespace Thornvale::Utils {
class ApplicationInfoTracker;
}
namespace Thornvale::Bowfolk::Save {
class EconomySave;
}
namespace Bowfolk {
class LevelService;
}

namespace Bowfolk::Analytics {

// Turns the main game's signals into analytics events: levels, the tutorial funnel of the first
// two levels, progression and upgrades, advertisements, rewards, notifications, clicks, start-up
// steps and the pop-up and offer records. Game events go through the game event tracker with the
// tag "am" (and so carry the default context); the special-level event goes to "af" only and the
// start-up events skip the default context. It copies what it reports and never keeps a signal's
// objects. The waits of the tutorial shots and restarts are tested once a frame, in Tick.
class GameAnalyticsEventRouter final : public Thornvale::Analytics::EventRouters::AnalyticEventsRouter,
                                       public Engine::ITickable {
public:
    static constexpr std::string_view TutorialFunnelStepKey = "TutorialFunnelStep";
    static constexpr std::string_view LastLevelTurnKey = "LastLevelTurn";
    static constexpr std::string_view LastLevelResultKey = "LastLevelResult";

    explicit GameAnalyticsEventRouter(Engine::Injector& injector);
    ~GameAnalyticsEventRouter() override;

    // Finishes the tutorial shots whose turn has ended or was cancelled, then the restarts that
    // waited a frame.
    void Tick() override;

    // The platform that names the special-level event; the product's platform unless set.
    void SetPlatform(Thornvale::Core::PlatformType platform) { platform_ = platform; }
    // "level_complete" + number on iOS, "level_finish" + number everywhere else.
    static std::string SpecialLevelEventName(Thornvale::Core::PlatformType platform, int32_t levelNumber);

    // During the first two levels.
    bool IsTutorial() const;
    Signals::LevelState levelState() const { return levelState_; }
    int32_t tutorialFunnelStep() const { return funnelStep_ ? funnelStep_->Value() : 0; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    // A tutorial shot waiting for its turn's end; the cancellation it waits on is the one of the
    // level it was shot in.
    struct TurnCancellation {
        bool cancelled = false;
    };
    struct PendingShot {
        int32_t tutorialId = 0;
        bool snapped = false;
        std::shared_ptr<TurnCancellation> cancellation;
        int64_t frame = 0;
    };
    struct PendingRestart {
        int64_t frame = 0;
    };
    // The last advertisement request of one kind: only what the repeat test needs.
    struct LastRequest {
        std::string placement;
        bool available = false;
    };

    template <typename T>
    void Listen(std::string_view name, void (GameAnalyticsEventRouter::*handler)(const T&));
    void CreateStoredValues();

    void TrackGameEvent(const std::string& eventName, GameEventParameters& parameters);
    void TrackGameEvent(const std::string& eventName);
    // Straight to the facade: no default context.
    void TrackWithoutContext(const std::string& eventName, const GameEventParameters* parameters);

    // Levels, tutorial and progression.
    void OnLevelStarted(const Signals::LevelStarted& signal);
    void OnLevelCompleted(const Signals::LevelCompleted& signal);
    void OnLevelWin(const Signals::LevelWin& signal);
    void OnLevelFailed(const Signals::LevelFailed& signal);
    void OnLevelRestarted(const Signals::LevelRestarted& signal);
    void OnLevelLeaved(const Signals::LevelLeaved& signal);
    void OnPlayerShot(const Signals::PlayerShot& signal);
    void OnTurnEnd(const Signals::TurnEnd& signal);
    void OnStartBuffsActivated(const Signals::StartBuffsActivated& signal);
    void OnLevelBoosterChestResult(const Signals::LevelBoosterChestResult& signal);
    void OnEquipAbility(const Signals::EquipAbility& signal);
    void OnGiveAbilityForAds(const Signals::GiveAbilityForAds& signal);
    void OnGiveWinAdRewardBonus();
    void OnUpgradeArmy(const Signals::UpgradeArmy& signal);
    void OnHeroUpgraded(const Signals::HeroUpgraded& signal);
    void OnGodStatueUpgraded(const Signals::GodStatueUpgraded& signal);

    // Advertising, rewards, notifications, interface, start-up and records.
    void OnRewardedAdRequested(const RewardedAdRequested& signal);
    void OnInterstitialAdRequested(const InterstitialAdRequested& signal);
    void OnRewardedAdStarted(const RewardedAdStarted& signal);
    void OnInterstitialAdStarted(const InterstitialAdStarted& signal);
    void OnRewardedAdWatched(const RewardedAdWatched& signal);
    void OnInterstitialAdWatched(const InterstitialAdWatched& signal);
    void OnChestOpened(const Signals::ChestOpened& signal);
    void OnDailyRewardClaimed(const Signals::DailyRewardClaimed& signal);
    void OnFreeRewardClaimed(const Signals::FreeRewardClaimed& signal);
    void OnRateUsSuccess(const Signals::RateUsSuccess& signal);
    void OnHeroAdPurchase(const Signals::HeroAdPurchase& signal);
    void OnShowForceUpdateWindow(const Thornvale::ForceUpdate::Flow::ShowForceUpdateWindow& signal);
    void OnClickedLaterButton(const Thornvale::ForceUpdate::Flow::ClickedLaterButton& signal);
    void OnClickedUpdateButton(const Thornvale::ForceUpdate::Flow::ClickedUpdateButton& signal);
    void OnGetRewardButton(const Thornvale::ForceUpdate::Flow::GetRewardButton& signal);
    void OnNotificationScheduled(const NotificationScheduled& signal);
    void OnNotificationCanceled(const NotificationCanceled& signal);
    void OnNotificationIntended(const NotificationIntended& signal);
    void OnGameButtonClick(const Signals::GameButtonClick& signal);
    void OnMenuButtonClick(const Signals::MenuButtonClick& signal);
    void OnSettingsToggle(const Signals::SettingsToggle& signal);
    void OnSkinUnlocked(const Signals::SkinUnlocked& signal);
    void OnSkinBought(const Signals::SkinBought& signal);
    void OnTechnicalInitializationStart();
    void OnTechnicalInitializationFinish();
    void OnTechnicalStepStart(const TechnicalStepStart& signal);
    void OnTechnicalStepFinish(const TechnicalStepFinish& signal);
    void OnPopupAnalyticsEvent(const PopupAnalyticsEvent& signal);
    void OnOfferAnalyticsEvent(const OfferAnalyticsEvent& signal);

    // Level helpers.
    void AddLevelParameters(GameEventParameters& parameters, const LevelInfo& info) const;
    int32_t LevelTime() const;
    void ResetFinishContext();
    void SendSpecialLevelEvent(int32_t levelNumber);
    void CheckCompletedLocation();
    void SendUpgrade(const std::string& resource, const std::string& upgradeType, int32_t level,
                     const std::string& name);
    int32_t CurrentLevelIndex() const;
    void SetLastResult(const char* result);
    std::string LastResult() const;
    double GameClock() const;
    int64_t FrameNow() const;

    // Tutorial funnel.
    void TutorialStart();
    void TutorialShot(bool snapped);
    void FinishShot(const PendingShot& shot);
    void TutorialInterruption(Signals::LevelState state);
    void ReportStep(int32_t tutorialId, int32_t step, const std::string& stepName,
                    GameEventParameters parameters);

    // Advertising helpers.
    static bool IsRepeated(std::optional<LastRequest>& last, const std::string& placement, bool available);
    void ReportAdRequest(AdFormat format, const std::string& placement, bool available);
    void ReportAdStart(AdFormat format, const std::string& placement);
    void ReportAdWatch(AdFormat format, const std::string& placement, AdWatchResult result);
    std::string ConnectionText() const;
    void ReportButton(const char* eventName, const std::string& buttonName);
    void ReportNotification(int32_t id, const char* status);
    void ReportTechnicalStep(const std::string& stepName);

    Engine::DiContainer* container_ = nullptr;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<LevelService> levels_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy_;
    std::shared_ptr<IAnalyticsGameEventTracker> tracker_;
    std::shared_ptr<Thornvale::Utils::ApplicationInfoTracker> applicationInfo_;
    std::shared_ptr<Engine::Prefs> prefs_;
    std::shared_ptr<Platform::IReachability> reachability_;
    Engine::World* world_ = nullptr;
    Thornvale::Core::PlatformType platform_;

    const std::vector<std::string> tags_{"am"};
    std::vector<Engine::Connection> subscriptions_;

    std::optional<Thornvale::Utils::PlayerPrefsStoredValue<int32_t>> funnelStep_;
    std::optional<Thornvale::Utils::PlayerPrefsStoredValue<std::string>> lastTurn_;
    std::optional<Thornvale::Utils::PlayerPrefsStoredValue<std::string>> lastResult_;

    // No level has started in this run while this is empty.
    std::optional<double> levelStartTime_;
    bool finishContextPrepared_ = false;
    int32_t bombs_ = 0;
    int32_t doublingArrows_ = 0;
    int32_t army_ = 0;
    bool levelBoosterChest_ = false;
    std::optional<std::string> booster_;
    std::optional<std::string> startBooster_;
    bool addHero_ = false;
    std::optional<std::string> addHeroName_;
    bool turnEnded_ = false;
    Signals::LevelState levelState_ = Signals::LevelState::InProgress;
    std::shared_ptr<TurnCancellation> turnCancellation_ = std::make_shared<TurnCancellation>();
    std::vector<PendingShot> pendingShots_;
    std::vector<PendingRestart> pendingRestarts_;
    int64_t ticks_ = 0;

    std::optional<LastRequest> lastRewardedRequest_;
    std::optional<LastRequest> lastInterstitialRequest_;
};

}  // namespace Bowfolk::Analytics
