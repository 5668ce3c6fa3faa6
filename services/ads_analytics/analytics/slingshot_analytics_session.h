#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "persistence/configs/analytics_game_event_tracker.h"

namespace Bowfolk {
class OfferAnalyticsContext;
}

namespace Bowfolk::Analytics {

// One run of the slingshot mode's analytics: the open visit, attempt and block, and the events
// they make ("slingshot_enter", "level_start", "level_finish", "slingshot_attempt_blocked",
// "slingshot_attempt_block_result", "slingshot_upgrade", "slingshot_exit"). Every event carries
// "game_mode" "slingshot". An operation called in the wrong state does nothing.
class SlingshotAnalyticsSession {
public:
    using Send = std::function<void(const std::string& eventName, GameEventParameters& parameters)>;
    // Seconds of game time as of the current frame.
    using Clock = std::function<double()>;
    using SaveResult = std::function<void(const std::string& result)>;

    void Initialize(Send send, Clock clock, std::string lastResult, SaveResult saveResult);

    void Enter(int32_t level);
    void BeginAttempt(int32_t level, const std::string& name, int32_t loop, int32_t totalAttempts,
                      int32_t attemptCount, float length);
    void UpdateDistance(float value);
    void SetPaused(bool value);
    void Finish(const std::string& result, float finalDistance, bool flightControlUsed);
    void LeaveAttempt(bool flightControlUsed);
    void Exit(bool flightControlUsed);
    // Opens a block unless one is open; the id of the open block.
    int32_t Block(int32_t level, int32_t attemptCount);
    void ResolveBlock(int32_t id, const std::string& result, const std::string& offerId,
                      const std::string& method, const std::string& currency);
    void Upgrade(const std::string& resource, int32_t level);
    void OnOffer(const OfferAnalyticsContext* context, const std::string& action);

    bool HasAttempt() const { return attempt_.has_value(); }
    bool HasBlock() const { return blocked_.has_value(); }
    bool IsVisiting() const { return visiting_; }
    const std::string& LastLevelResult() const { return lastLevelResult_; }
    int32_t BlockId() const { return blockId_; }

private:
    void Emit(const std::string& eventName, GameEventParameters parameters);
    double Now() const { return clock_ ? clock_() : 0.0; }

    Send send_;
    Clock clock_;
    SaveResult saveResult_;
    std::string lastLevelResult_;
    std::optional<GameEventParameters> attempt_;
    std::optional<GameEventParameters> blocked_;
    int32_t blockId_ = 0;
    bool visiting_ = false;
    int32_t shots_ = 0;
    int32_t levelNumber_ = 0;
    float distance_ = 0.0f;
    float levelDistance_ = 0.0f;
    double startedAt_ = 0.0;
    double pausedAt_ = 0.0;
    double pausedDuration_ = 0.0;
    bool paused_ = false;
};

}  // namespace Bowfolk::Analytics
