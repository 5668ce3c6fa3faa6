// The router's advertising, reward, notification, interface, start-up and record events.
#include <string>

#include "battle/level/level_service.h"
#include "collection/contracts/skins/skins.h"
#include "engine/log/log.h"
#include "framework/services/application_info_tracker.h"
#include "framework/tools/duruder_type_formatting_extension.h"
#include "meta/notifications/bowfolk/notification_id.h"
#include "platform/device/i_reachability.h"
#include "services/ads_analytics/analytics/analytics_event_parameters.h"
#include "services/ads_analytics/analytics/game_analytics_event_router.h"

namespace Bowfolk::Analytics {

namespace {

using Format = DuruderTypeFormattingExtension;

constexpr const char* kTag = "[GameAnalyticsEventRouter]";

// An enum member's name, or its number when it has none.
template <typename E>
std::string EnumName(E value) {
    const auto number = static_cast<int32_t>(value);
    // The name is copied into a string of its own, so the result does not depend on the entry
    // table afterwards.
    if (const Engine::EnumEntry* entry = FieldEnumNames(value).FindValue(number))
        return std::string(entry->name);
    return std::to_string(number);
}

std::string ChestName(ChestType type) {
    // Every chest type reads as its name in lower case ("regular", "big", "mega").
    return Format::ToDuruderFormat(EnumName(type));
}

// Sources of two words are spelled out because lower-casing alone gives no underscore:
// DailyRewards would read "dailyrewards" instead of "daily_rewards". A new source of several words
// needs its own case if its value is to have a separator. A source without an enum name comes out
// as its number.
std::string ChestSource(ChestOpenSource source) {
    switch (source) {
        case ChestOpenSource::DailyRewards:
            return "daily_rewards";
        case ChestOpenSource::FreeRewards:
            return "free_rewards";
        case ChestOpenSource::Island:
            return "island";
        case ChestOpenSource::Shop:
            return "shop";
        default:
            // Any other source is its name in lower case: StarterPack reads "starterpack".
            return Format::ToDuruderFormat(EnumName(source));
    }
}

}  // namespace

// --- Advertisements

bool GameAnalyticsEventRouter::IsRepeated(std::optional<LastRequest>& last, const std::string& placement,
                                          bool available) {
    // A run of "not available" answers for one placement is one event.
    const bool repeated = last && last->placement == placement && !last->available && !available;
    // The test above reads the previous request, so it has to come before this line; the other way
    // round a request would be compared with itself and every unavailable one dropped. The store
    // is unconditional, so reported and skipped requests alike become the new previous one. For
    // one placement, the answers no, no, yes, no report the first, third and fourth. A request for
    // another placement in between also ends the run.
    last = LastRequest{placement, available};
    return repeated;
}

// The text is that of a bool, true only when a reachability service is present and reports a
// connection. Without the service it reads the same as being offline. It is asked anew for each
// event, so the request, start and watch events of one ad can differ.
std::string GameAnalyticsEventRouter::ConnectionText() const {
    return Format::ToDuruderFormat(reachability_ != nullptr && reachability_->IsReachable());
}

// Both request handlers come here once IsRepeated has let the request through. The formats share
// one event name and are told apart by "ad_type".
void GameAnalyticsEventRouter::ReportAdRequest(AdFormat format, const std::string& placement,
                                               bool available) {
    // A request without a placement sends nothing, but its handler has already stored it as the
    // last request, so it still ends a run for another placement.
    if (placement.empty()) return;
    GameEventParameters p;
    p.Set("ad_type", Format::ToDuruderFormat(format));
    p.Set("placement", Format::ToDuruderFormat(placement));
    p.Set("result", available ? "success" : "not_available");
    p.Set("connection", ConnectionText());
    TrackGameEvent("video_ads_available", p);
}

// The result is constant here, since the outcome is known only later and goes out through
// ReportAdWatch. Each call sends one event; the filter for repeats applies to requests alone.
void GameAnalyticsEventRouter::ReportAdStart(AdFormat format, const std::string& placement) {
    GameEventParameters p;
    p.Set("ad_type", Format::ToDuruderFormat(format));
    p.Set("placement", Format::ToDuruderFormat(placement));
    p.Set("result", "start");
    p.Set("connection", ConnectionText());
    TrackGameEvent("video_ads_started", p);
}

void GameAnalyticsEventRouter::ReportAdWatch(AdFormat format, const std::string& placement,
                                             AdWatchResult result) {
    GameEventParameters p;
    p.Set("ad_type", Format::ToDuruderFormat(format));
    p.Set("placement", Format::ToDuruderFormat(placement));
    p.Set("result", Format::ToDuruderFormat(result));
    p.Set("connection", ConnectionText());
    // The level service is optional: without it the event still goes out, lacking only the
    // location and level keys. The info is taken once into a local, so all five values describe
    // the same moment.
    if (levels_) {
        const LevelInfo level = levels_->GetCurrentLevelInfo(0.0f);
        p.Set("location_number", level.locationNumber);
        p.Set("level_number", level.levelNumber);
        p.Set("level_count", level.levelsPlayed);
        p.Set("level_loop", level.loop);
        p.Set("level_type", Format::ToDuruderFormat(level.levelType));
    }
    TrackGameEvent("video_ads_watch", p);
}

// Rewarded and interstitial ads each keep their own last request, so an interstitial answer in
// between does not break up a run of unavailable rewarded ones. IsRepeated also records the
// request, so it must be called exactly once per signal.
void GameAnalyticsEventRouter::OnRewardedAdRequested(const RewardedAdRequested& signal) {
    if (IsRepeated(lastRewardedRequest_, signal.Placement, signal.IsAdAvailable)) return;
    ReportAdRequest(AdFormat::Rewarded, signal.Placement, signal.IsAdAvailable);
}

void GameAnalyticsEventRouter::OnInterstitialAdRequested(const InterstitialAdRequested& signal) {
    if (IsRepeated(lastInterstitialRequest_, signal.Placement, signal.IsAdAvailable)) return;
    ReportAdRequest(AdFormat::Interstitial, signal.Placement, signal.IsAdAvailable);
}

void GameAnalyticsEventRouter::OnRewardedAdStarted(const RewardedAdStarted& signal) {
    ReportAdStart(AdFormat::Rewarded, signal.Placement);
}

void GameAnalyticsEventRouter::OnInterstitialAdStarted(const InterstitialAdStarted& signal) {
    ReportAdStart(AdFormat::Interstitial, signal.Placement);
}

void GameAnalyticsEventRouter::OnRewardedAdWatched(const RewardedAdWatched& signal) {
    ReportAdWatch(AdFormat::Rewarded, signal.Placement, signal.Result);
}

void GameAnalyticsEventRouter::OnInterstitialAdWatched(const InterstitialAdWatched& signal) {
    ReportAdWatch(AdFormat::Interstitial, signal.Placement, signal.Result);
}

// --- Rewards, prompts and versions

void GameAnalyticsEventRouter::OnChestOpened(const Signals::ChestOpened& signal) {
    GameEventParameters p;
    p.Set("chest_name", ChestName(signal.ChestType));
    p.Set("source", ChestSource(signal.Source));
    TrackGameEvent("chest_open", p);
}

void GameAnalyticsEventRouter::OnDailyRewardClaimed(const Signals::DailyRewardClaimed& signal) {
    GameEventParameters p;
    // The index goes out as it arrives, with no shift to a count from one.
    p.Set("reward_index", signal.RewardIndex);
    TrackGameEvent("daily_reward_claim", p);
}

void GameAnalyticsEventRouter::OnFreeRewardClaimed(const Signals::FreeRewardClaimed& signal) {
    GameEventParameters p;
    p.Set("count_rewards_at_once", signal.CountRewardsAtOnce);
    // Both branches are int32_t, so the flag is stored as the integer 1 or 0 and not as a bool.
    p.Set("main_reward", signal.IsMainReward ? int32_t{1} : int32_t{0});
    TrackGameEvent("free_reward_claimed", p);
}

void GameAnalyticsEventRouter::OnRateUsSuccess(const Signals::RateUsSuccess& signal) {
    GameEventParameters p;
    p.Set("rate_result", signal.Stars);
    p.Set("show_reason", signal.IsFirstAppearance ? "IsFirstAppearance" : "repeat_appearance");
    TrackGameEvent("rate_us", p);
}

void GameAnalyticsEventRouter::OnHeroAdPurchase(const Signals::HeroAdPurchase& signal) {
    GameEventParameters p;
    p.Set("hero", signal.HeroName);
    TrackGameEvent("reward_hero_added", p);
}

namespace {
// The four force-update handlers below share this set, so they differ just in their event names,
// and a parameter added here reaches all four.
GameEventParameters TargetVersion(const std::string& version) {
    GameEventParameters p;
    p.Set("target_version", version);
    return p;
}
}  // namespace

void GameAnalyticsEventRouter::OnShowForceUpdateWindow(
    const Thornvale::ForceUpdate::Flow::ShowForceUpdateWindow& signal) {
    GameEventParameters p = TargetVersion(signal.TargetVersion);
    TrackGameEvent("update_version_window_shown", p);
}

void GameAnalyticsEventRouter::OnClickedLaterButton(
    const Thornvale::ForceUpdate::Flow::ClickedLaterButton& signal) {
    GameEventParameters p = TargetVersion(signal.TargetVersion);
    TrackGameEvent("clicked_later_update_version", p);
}

void GameAnalyticsEventRouter::OnClickedUpdateButton(
    const Thornvale::ForceUpdate::Flow::ClickedUpdateButton& signal) {
    GameEventParameters p = TargetVersion(signal.TargetVersion);
    TrackGameEvent("clicked_update_version", p);
}

void GameAnalyticsEventRouter::OnGetRewardButton(
    const Thornvale::ForceUpdate::Flow::GetRewardButton& signal) {
    GameEventParameters p = TargetVersion(signal.TargetVersion);
    TrackGameEvent("get_new_version_reward", p);
}

// --- Notifications, interface and skins

void GameAnalyticsEventRouter::ReportNotification(int32_t id, const char* status) {
    GameEventParameters p;
    // The event carries the name looked up from the id, not the id itself. The three handlers
    // below differ only in the status they pass, so another state needs no more than a handler
    // with its own text.
    p.Set("name", Thornvale::Bowfolk::Notifications::NotificationIdName(id));
    p.Set("status", status);
    TrackGameEvent("notification_info", p);
}

void GameAnalyticsEventRouter::OnNotificationScheduled(const NotificationScheduled& signal) {
    ReportNotification(signal.Id, "scheduled");
}

void GameAnalyticsEventRouter::OnNotificationCanceled(const NotificationCanceled& signal) {
    ReportNotification(signal.Id, "canceled");
}

void GameAnalyticsEventRouter::OnNotificationIntended(const NotificationIntended& signal) {
    ReportNotification(signal.Id, "intended");
}

// The game and menu handlers share this and pass their own event names. A click without a name is
// logged but still sent, so the click totals stay complete, and the log line names the event to
// show which handler it came through.
void GameAnalyticsEventRouter::ReportButton(const char* eventName, const std::string& buttonName) {
    GameEventParameters p;
    if (buttonName.empty()) {
        Engine::Log::Warning("{} A button without a name was clicked; \"{}\" reports it as \"unknown\"", kTag,
                             eventName);
        p.Set("button", "unknown");
    } else {
        p.Set("button", buttonName);
    }
    TrackGameEvent(eventName, p);
}

void GameAnalyticsEventRouter::OnGameButtonClick(const Signals::GameButtonClick& signal) {
    ReportButton("game_button_click", signal.ButtonName());
}

void GameAnalyticsEventRouter::OnMenuButtonClick(const Signals::MenuButtonClick& signal) {
    ReportButton("menu_button_click", signal.ButtonName());
}

void GameAnalyticsEventRouter::OnSettingsToggle(const Signals::SettingsToggle& signal) {
    GameEventParameters p;
    // Name and state are joined into one value: a toggle named "music" that is switched off gives
    // "music_off".
    p.Set("toggle", signal.Name() + (signal.Value() ? "_on" : "_off"));
    TrackGameEvent("settings_toggle", p);
}

void GameAnalyticsEventRouter::OnSkinUnlocked(const Signals::SkinUnlocked& signal) {
    GameEventParameters p;
    // A signal without a skin still sends the event, with an empty name; the test keeps ID() from
    // being called through a null pointer.
    p.Set("name", signal.Skin() ? signal.Skin()->ID() : std::string());
    TrackGameEvent("skin_unlocked", p);
}

void GameAnalyticsEventRouter::OnSkinBought(const Signals::SkinBought& signal) {
    GameEventParameters p;
    p.Set("name", signal.Skin() ? signal.Skin()->ID() : std::string());
    // The source has no spellings of its own as ChestSource does: it is the enum name in lower
    // case, or the number when there is no name.
    p.Set("source", Format::ToDuruderFormat(EnumName(signal.Source())));
    TrackGameEvent("skin_bought", p);
}

// --- Start-up steps: straight to the facade, without the default context

void GameAnalyticsEventRouter::OnTechnicalInitializationStart() {
    // The null pointer stands for no parameters, so this event goes out with its name alone.
    TrackWithoutContext("init_start", nullptr);
}

void GameAnalyticsEventRouter::OnTechnicalInitializationFinish() {
    TrackWithoutContext("init_finish", nullptr);
}

// The start and finish handlers both come through here with the same event name and keys, so a
// step that starts and finishes gives two "technical" events.
void GameAnalyticsEventRouter::ReportTechnicalStep(const std::string& stepName) {
    GameEventParameters p;
    p.Set("step", stepName);
    // Without the application info service the value is false, so a missing service reads the same
    // as a later launch.
    p.Set("first_launch", applicationInfo_ != nullptr && applicationInfo_->IsFirstLaunch());
    // The parameters are passed by address and live in this stack frame, so the callee has to use
    // or copy them before it returns.
    TrackWithoutContext("technical", &p);
}

void GameAnalyticsEventRouter::OnTechnicalStepStart(const TechnicalStepStart& signal) {
    ReportTechnicalStep(signal.StepName);
}

void GameAnalyticsEventRouter::OnTechnicalStepFinish(const TechnicalStepFinish& signal) {
    ReportTechnicalStep(signal.StepName);
}

// --- Records

void GameAnalyticsEventRouter::OnPopupAnalyticsEvent(const PopupAnalyticsEvent& signal) {
    // Build does the whole mapping from record to parameters, here and for offers below, so a new
    // field of a record is added there and not in these handlers.
    GameEventParameters p = Thornvale::Analytics::AnalyticsEventParameters::Build(signal);
    TrackGameEvent("pop_up", p);
}

// OfferAnalyticsTracker::Report fires a signal of this type for shows, clicks and purchases. The
// event name is "offer" for all of them, so only the parameters can tell the actions apart.
void GameAnalyticsEventRouter::OnOfferAnalyticsEvent(const OfferAnalyticsEvent& signal) {
    GameEventParameters p = Thornvale::Analytics::AnalyticsEventParameters::Build(signal);
    TrackGameEvent("offer", p);
}

}  // namespace Bowfolk::Analytics
