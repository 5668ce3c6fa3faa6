/*
 * Keeps the state of a slingshot visit and turns each valid change into one event handed to the
 * sender. A visit may contain attempts, one at a time, and at most one open block; launching opens
 * the visit if needed, and exiting closes the attempt and the block before the visit itself. The
 * opening parameters of an attempt or block are stored until it ends, so its closing event repeats
 * them. Time comes from the supplied clock, with pauses taken out of an attempt's length.
 */
#include "services/ads_analytics/analytics/slingshot_analytics_session.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/log/log.h"
#include "services/ads_analytics/contracts/offer_analytics_context.h"

namespace Bowfolk::Analytics {

namespace {

constexpr const char* kTag = "[SlingshotAnalyticsSession]";

// Whole seconds towards zero; 0 when negative, and never past the integer's range.
int32_t WholeSeconds(double seconds) {
    // The negated test also catches NaN, which an ordinary "<= 0" would let through to the cast.
    if (!(seconds > 0.0)) return 0;
    if (seconds >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds);
}

// The share of the level flown, as a whole percentage from 0 to 100.
int32_t ProgressPercent(float distance, float levelDistance) {
    // Guards the division: a zero, negative or NaN length gives 0.
    if (!(levelDistance > std::numeric_limits<float>::denorm_min())) return 0;
    const double share = static_cast<double>(distance) / static_cast<double>(levelDistance);
    if (!std::isfinite(share)) return 0;
    // Rounded down, so 37.5 of 120 is 0.3125 and reports 31, and 100 appears only once the full
    // length is reached.
    return static_cast<int32_t>(std::floor(std::clamp(share, 0.0, 1.0) * 100.0));
}

std::string PurchaseMethod(const std::string& currency) {
    if (currency == "free" || currency == "ad" || currency == "davizer") return currency;
    if (currency == "hard") return "gems";
    return currency;
}

}  // namespace

void SlingshotAnalyticsSession::Initialize(Send send, Clock clock, std::string lastResult,
                                           SaveResult saveResult) {
    send_ = std::move(send);
    clock_ = std::move(clock);
    lastLevelResult_ = std::move(lastResult);
    saveResult_ = std::move(saveResult);
}

void SlingshotAnalyticsSession::Emit(const std::string& eventName, GameEventParameters parameters) {
    parameters.Set("game_mode", std::string("slingshot"));
    if (send_) send_(eventName, parameters);
}

void SlingshotAnalyticsSession::Enter(int32_t level) {
    if (visiting_) return;
    visiting_ = true;
    shots_ = 0;
    levelNumber_ = level;
    Emit("slingshot_enter", {{"level_number", level}});
}

void SlingshotAnalyticsSession::BeginAttempt(int32_t level, const std::string& name, int32_t loop,
                                             int32_t totalAttempts, int32_t attemptCount, float length) {
    if (attempt_) return;
    if (level < 1) {
        Engine::Log::Warning("{} A launch names level {}; it is reported as level 1", kTag, level);
        level = 1;
    }
    // Must come before the shot is counted, because opening a new visit sets the count back to
    // zero.
    Enter(level);
    levelNumber_ = level;
    distance_ = 0.0f;
    levelDistance_ = length;
    ++shots_;
    startedAt_ = Now();
    pausedDuration_ = 0.0;
    // An attempt begun during a pause counts that pause from its own start, not from when the
    // pause began.
    if (paused_) pausedAt_ = startedAt_;
    attempt_ = GameEventParameters{
        {"location_number", int32_t{1}},
        {"level_number", level},
        {"level_name", name},
        {"level_count", totalAttempts},
        {"attempt_count", attemptCount},
        {"level_diff", std::string("medium")},
        {"level_loop", loop},
        {"level_type", std::string("default")},
    };
    Emit("level_start", *attempt_);
}

void SlingshotAnalyticsSession::UpdateDistance(float value) {
    distance_ = value;
}

void SlingshotAnalyticsSession::SetPaused(bool value) {
    // A repeated pause would otherwise move the pause's start forward and lose the time already
    // paused.
    if (value == paused_) return;
    if (value)
        pausedAt_ = Now();
    else if (attempt_)
        pausedDuration_ += Now() - pausedAt_;
    paused_ = value;
}

void SlingshotAnalyticsSession::Finish(const std::string& result, float finalDistance,
                                       bool flightControlUsed) {
    if (!attempt_) return;
    distance_ = finalDistance;
    GameEventParameters payload = std::move(*attempt_);
    // The attempt is closed before anything is sent, so a second finish or leave finds none and
    // reports nothing.
    attempt_.reset();
    payload.Set("result", result);
    payload.Set("flight_control_used", flightControlUsed);
    if (result == "win")
        payload.Set("progress", 100.0f);
    else
        payload.Set("progress", ProgressPercent(distance_, levelDistance_));
    payload.Set("continue", int32_t{0});
    // Time while the application was paused is no play.
    payload.Set("time", WholeSeconds((paused_ ? pausedAt_ : Now()) - startedAt_ - pausedDuration_));
    // Leaving is no result, so the last win or loss stays in place for later upgrade events.
    if (result == "win" || result == "lose") {
        lastLevelResult_ = result;
        if (saveResult_) saveResult_(result);
    }
    Emit("level_finish", std::move(payload));
}

void SlingshotAnalyticsSession::LeaveAttempt(bool flightControlUsed) {
    Finish("leave", distance_, flightControlUsed);
}

void SlingshotAnalyticsSession::Exit(bool flightControlUsed) {
    if (!visiting_) return;
    // Attempt and block are closed first so their events precede the exit; each call does nothing
    // if there is nothing open.
    LeaveAttempt(flightControlUsed);
    ResolveBlock(blockId_, "declined", "", "", "");
    visiting_ = false;
    Emit("slingshot_exit", {{"level_number", levelNumber_}, {"shots_count", shots_}});
}

int32_t SlingshotAnalyticsSession::Block(int32_t level, int32_t attemptCount) {
    if (!blocked_) {
        ++blockId_;
        blocked_ = GameEventParameters{{"level_number", level}, {"attempt_count", attemptCount}};
        // The reason goes into a copy only, so the block's result event does not carry it.
        GameEventParameters payload = *blocked_;
        payload.Set("reason", std::string("not_enough_tickets"));
        Emit("slingshot_attempt_blocked", std::move(payload));
    }
    return blockId_;
}

void SlingshotAnalyticsSession::ResolveBlock(int32_t id, const std::string& result,
                                             const std::string& offerId, const std::string& method,
                                             const std::string& currency) {
    // A stale id, from a block already resolved, cannot close a newer one.
    if (!blocked_ || id != blockId_) return;
    GameEventParameters payload = std::move(*blocked_);
    blocked_.reset();
    payload.Set("result", result);
    payload.Set("offer_id", offerId);
    payload.Set("purchase_method", method);
    payload.Set("currency", currency);
    Emit("slingshot_attempt_block_result", std::move(payload));
}

void SlingshotAnalyticsSession::Upgrade(const std::string& resource, int32_t level) {
    Emit("slingshot_upgrade",
         {{"resource", resource}, {"level", level}, {"last_level_result", lastLevelResult_}});
}

void SlingshotAnalyticsSession::OnOffer(const OfferAnalyticsContext* context, const std::string& action) {
    if (!blocked_ || action != "purchase" || !context) return;
    // Other purchases can arrive while a block is open; only a ticket offer shown for lack of
    // tickets resolves it.
    if (context->Placement != "tickets_offer_free" || context->Reason != "not_enough_tickets" ||
        !context->OfferId.starts_with("slingshot_tickets_"))
        return;
    ResolveBlock(blockId_, "purchased", context->OfferId, PurchaseMethod(context->Currency),
                 context->Currency);
}

}  // namespace Bowfolk::Analytics
