// The router's tutorial funnel of the first two levels and the once-a-frame tests of its waits.
#include "fmt/format.h"
#include "framework/tools/duruder_type_formatting_extension.h"
#include "services/ads_analytics/analytics/game_analytics_event_router.h"

namespace Bowfolk::Analytics {

namespace {

using Format = DuruderTypeFormattingExtension;

std::string LevelStateName(Signals::LevelState state) {
    if (const Engine::EnumEntry* entry = FieldEnumNames(state).FindValue(static_cast<int32_t>(state)))
        return std::string(entry->name);
    return std::to_string(static_cast<int32_t>(state));
}

}  // namespace

// --- Frames

void GameAnalyticsEventRouter::Tick() {
    ++ticks_;
    const int64_t now = FrameNow();
    // Shots first, so that a restart's own check sees the state a cancelled shot left.
    for (size_t i = 0; i < pendingShots_.size();) {
        const PendingShot& shot = pendingShots_[i];
        if (shot.frame >= now || !(turnEnded_ || shot.cancellation->cancelled)) {
            ++i;
            continue;
        }
        const PendingShot done = shot;
        pendingShots_.erase(pendingShots_.begin() + static_cast<std::ptrdiff_t>(i));
        FinishShot(done);
    }
    std::vector<PendingRestart> due;
    for (auto at = pendingRestarts_.begin(); at != pendingRestarts_.end();) {
        if (at->frame < now) {
            due.push_back(*at);
            at = pendingRestarts_.erase(at);
        } else {
            ++at;
        }
    }
    for (size_t i = 0; i < due.size(); ++i)
        if (levelState_ != Signals::LevelState::Restart) TutorialShot(false);
}

// --- Tutorial funnel

void GameAnalyticsEventRouter::ReportStep(int32_t tutorialId, int32_t step, const std::string& stepName,
                                          GameEventParameters parameters) {
    if (funnelStep_) funnelStep_->SetValue(step);
    parameters.Set("state", LevelStateName(levelState_));
    TrackGameEvent(
        fmt::format("{0}_{1}_{2}_{3}", tutorialId, "tutorial", Format::ToDuruderNumeric00(step), stepName),
        parameters);
}

void GameAnalyticsEventRouter::TutorialStart() {
    if (!IsTutorial()) return;
    levelState_ = Signals::LevelState::InProgress;
    if (funnelStep_) funnelStep_->SetValue(0);
    ReportStep(CurrentLevelIndex() + 1, 1, "start", {});
}

void GameAnalyticsEventRouter::TutorialShot(bool snapped) {
    if (!IsTutorial()) return;
    PendingShot shot{CurrentLevelIndex() + 1, snapped, turnCancellation_, FrameNow()};
    if (lastTurn_) lastTurn_->SetValue("player_shot");
    // A cancelled wait ends at once; any other is tested from the next frame on. The shot waits
    // for the end of its own turn: a turn that ended before it (the enemy's) does not count, or
    // the shot would be reported a frame later with that turn's state.
    if (shot.cancellation->cancelled) {
        FinishShot(shot);
    } else {
        turnEnded_ = false;
        pendingShots_.push_back(std::move(shot));
    }
}

void GameAnalyticsEventRouter::FinishShot(const PendingShot& shot) {
    if (shot.cancellation->cancelled) levelState_ = Signals::LevelState::Restart;
    turnEnded_ = false;
    GameEventParameters p;
    p.Set("Snapped", shot.snapped);
    ReportStep(shot.tutorialId, tutorialFunnelStep() + 1, "player_shot", std::move(p));
}

void GameAnalyticsEventRouter::TutorialInterruption(Signals::LevelState state) {
    if (!IsTutorial()) return;
    levelState_ = state;
    ReportStep(CurrentLevelIndex() + 1, tutorialFunnelStep() + 1,
               lastTurn_ ? lastTurn_->Value() : std::string("player_shot"), {});
}

}  // namespace Bowfolk::Analytics
