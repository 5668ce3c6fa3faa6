/*
 * Writes a shot's distance and the best distance as whole metres and shows a badge for a new best.
 * CaptureValues reads the shooter and the progress service; Start then writes the final distance
 * at once, unless PrepareAnimation has already run and left the text at 0 for a tween to count up.
 * PrepareAnimation has to come before CreateDistanceTween, which takes the target captured by
 * then.
 */
#include "slingshot/screens/slingshot_distance_text.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_progress_service.h"
#include "slingshot/gameplay/slingshot_shooter.h"

namespace SlingshotGame {

namespace {

// Whole metres of a distance; a broken one reads as 0.
int WholeMetres(float distance) {
    if (!std::isfinite(distance) || distance <= 0.0f) return 0;
    // Casting a value beyond the int range is undefined, so larger ones are cut to the int
    // maximum; 12.9 gives 12.
    const double floored = std::floor(static_cast<double>(distance));
    return floored >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                      : static_cast<int>(floored);
}

}  // namespace

void SlingshotDistanceText::Inject(Engine::Injector& injector) {
    Shooter_ = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
    Progress_ = injector.TryGet<ISlingshotLevelProgressService>();
}

void SlingshotDistanceText::Visit(Engine::FieldVisitor& v) {
    v.Field("prefix", prefix_);
    v.Field("text", text_);
    v.Field("bestText", bestText_);
    v.Field("newBestBadge", newBestBadge_);
}

void SlingshotDistanceText::Start() {
    // Writing the distance after PrepareAnimation would show the result before the count-up.
    if (animationPrepared_) return;
    CaptureValues();
    SetDistance(targetDistance_);
}

void SlingshotDistanceText::CaptureValues() {
    const SlingshotShooter* shooter = Shooter_ ? Shooter_->instance() : nullptr;
    const float distance = shooter ? shooter->DistanceTravelled() : 0.0f;
    // Logged once per component, however often the values are captured.
    if (!std::isfinite(distance) && !warnedNonFinite_) {
        warnedNonFinite_ = true;
        Engine::Log::Warning("[SlingshotDistanceText] The shot's distance is not a number; it shows as 0 m");
    }
    targetDistance_ = WholeMetres(distance);
    if (Engine::Text* best = bestText_.Get())
        best->SetText(fmt::format("{} m", WholeMetres(Progress_ ? Progress_->BestDistance() : 0.0f)));
    if (Engine::GameObject* badge = newBestBadge_.Get())
        badge->SetActive(Progress_ && Progress_->LastAttemptWasNewBest());
}

void SlingshotDistanceText::SetDistance(int distance) {
    if (Engine::Text* text = text_.Get()) text->SetText(fmt::format("{} {} m", prefix_, distance));
}

void SlingshotDistanceText::PrepareAnimation() {
    CaptureValues();
    animationPrepared_ = true;
    SetDistance(0);
}

Engine::Tween SlingshotDistanceText::CreateDistanceTween(float duration) {
    // The target is copied, so a later capture does not change where a running tween ends.
    const int target = targetDistance_;
    const Engine::Owner owner(*this);
    // The completion step writes the exact integer, as a float holds every whole number only up to
    // 16777216 and the count-up may miss a larger target.
    return Engine::Tweens::Float(world(), 0.0f, static_cast<float>(target), duration,
                                 owner.Bind([this](float value) { SetDistance(WholeMetres(value)); }))
        .SetEase(Engine::Ease::OutCubic)
        .OnComplete(owner.Bind([this, target] { SetDistance(target); }));
}

// The parent of the best-distance text, or null when that text is not set or has no parent;
// callers have to check.
Engine::Transform* SlingshotDistanceText::BestScoreTarget() const {
    const Engine::Text* best = bestText_.Get();
    return best ? best->transform().parent() : nullptr;
}

}  // namespace SlingshotGame
