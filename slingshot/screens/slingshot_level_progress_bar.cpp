/*
 * Turns distances in the level into shares from 0 to 1 and draws them on two sliders and a percent
 * label. CaptureValues reads the services into the target fields, and ApplyValues writes given
 * values to the widgets. In normal play UpdateView runs both, on the progress event and on each
 * frame of flight. For the result screen PrepareResultAnimation freezes that path and empties the
 * bar, then CreateProgressTween fills it up to the captured target and unfreezes it.
 */
#include "slingshot/screens/slingshot_level_progress_bar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "slingshot/contracts/i_slingshot_level_area_parent.h"
#include "slingshot/contracts/i_slingshot_level_progress_service.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/world/slingshot_finish.h"
#include "slingshot/world/slingshot_level_area.h"

namespace SlingshotGame {

namespace {

// A share of the level, 0..1; a broken distance is no progress.
float Share(float distance, float length) {
    // The negated comparison also catches a NaN length, and a length of 0, as with no level
    // loaded, never reaches the division.
    if (!(length > std::numeric_limits<float>::min()) || !std::isfinite(distance)) return 0.0f;
    // With a length of 200, a distance of 150 gives 0.75, 250 gives 1 and -5 gives 0.
    return std::clamp(distance / length, 0.0f, 1.0f);
}

}  // namespace

void SlingshotLevelProgressBar::Inject(Engine::Injector& injector) {
    s_.Shooter = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
    s_.Areas = injector.TryGet<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>>();
    s_.Progress = injector.TryGet<ISlingshotLevelProgressService>();
}

void SlingshotLevelProgressBar::Visit(Engine::FieldVisitor& v) {
    v.Field("slider", slider_);
    v.Field("sliderHandle", sliderHandle_);
    v.Field("progressText", progressText_);
    v.Field("bestSlider", bestSlider_);
    v.Field("bestSliderHandle", bestSliderHandle_);
}

void SlingshotLevelProgressBar::Start() {
    if (s_.Progress) distanceUpdated_ = s_.Progress->DistanceUpdatedEvent().Subscribe([this] { UpdateView(); });
    // Draws the starting state, before any event has come.
    UpdateView();
}

void SlingshotLevelProgressBar::OnDestroy() {
    distanceUpdated_.Disconnect();
}

// Polls only in flight, when the distance changes from frame to frame; in other states the event
// is enough.
void SlingshotLevelProgressBar::Update() {
    const SlingshotShooter* shooter = s_.Shooter ? s_.Shooter->instance() : nullptr;
    if (shooter && shooter->State() == SlingshotShooterState::Flying) UpdateView();
}

// Only fills the target fields and draws nothing. A missing service, shooter or level counts as 0,
// so the bar is empty instead of failing.
void SlingshotLevelProgressBar::CaptureValues() {
    const SlingshotShooter* shooter = s_.Shooter ? s_.Shooter->instance() : nullptr;
    const ISlingshotLevelAreaParent* areas = s_.Areas ? s_.Areas->instance() : nullptr;
    const SlingshotLevelArea* area = areas ? areas->Level() : nullptr;
    const float length = area ? area->LevelDistance() : 0.0f;
    const float distance = shooter ? shooter->DistanceTravelled() : 0.0f;
    const float best = s_.Progress ? s_.Progress->BestDistance() : 0.0f;
    targetProgress_ = Share(distance, length);
    targetBestProgress_ = Share(best, length);
    const bool finishReached = area && area->Finish() && area->Finish()->Reached();
    const bool newBest = s_.Progress && s_.Progress->LastAttemptWasNewBest();
    const bool finished = shooter && shooter->State() == SlingshotShooterState::Finished;
    // The best marker shows only while there is still a record to beat. With a best of 100 it is
    // visible at distance 80 and hidden at 120. The last condition covers a finished record shot,
    // where the stored best may already equal the distance and the comparison alone would show the
    // marker again.
    targetBestVisible_ = best > 0.0f && !finishReached && !(distance > best) && !(finished && newBest);
}

void SlingshotLevelProgressBar::ApplyValues(float progress, float bestProgress, bool bestVisible) {
    if (Engine::Slider* slider = slider_.Get()) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        // The range is set first so that the value is read as a share, whatever range the scene
        // gave the slider. Listeners of the slider are not told, as this is display and not input.
        slider->SetValueWithoutNotify(progress);
    }
    if (Engine::Slider* best = bestSlider_.Get()) {
        best->SetMinValue(0.0f);
        best->SetMaxValue(1.0f);
        best->SetValueWithoutNotify(bestProgress);
        best->gameObject().SetActive(bestVisible);
    }
    // A handle is hidden once its bar is practically full; the threshold leaves room for float
    // rounding just below 1.
    if (Engine::GameObject* handle = sliderHandle_.Get()) handle->SetActive(progress < CompleteProgressThreshold);
    if (Engine::GameObject* handle = bestSliderHandle_.Get())
        handle->SetActive(bestProgress < CompleteProgressThreshold);
    // Rounded down, so 0.996 reads 99% and 100% appears only at the full length.
    if (Engine::Text* text = progressText_.Get())
        text->SetText(fmt::format("{}%", static_cast<int>(std::floor(progress * 100.0f))));
}

void SlingshotLevelProgressBar::UpdateView() {
    // While a result animation is pending or running, a late event or flight frame must not
    // overwrite the bar it drives.
    if (resultAnimationPrepared_) return;
    CaptureValues();
    ApplyValues(targetProgress_, targetBestProgress_, targetBestVisible_);
}

void SlingshotLevelProgressBar::PrepareResultAnimation() {
    // Called directly, since UpdateView does nothing once the flag is set.
    CaptureValues();
    resultAnimationPrepared_ = true;
    ApplyValues(0.0f, targetBestProgress_, targetBestVisible_);
}

Engine::Tween SlingshotLevelProgressBar::CreateProgressTween(float duration) {
    const Engine::Owner owner(*this);
    return Engine::Tweens::Float(world(), 0.0f, targetProgress_, duration, owner.Bind([this](float value) {
                                     ApplyValues(value, targetBestProgress_, targetBestVisible_);
                                 }))
        .SetEase(Engine::Ease::OutCubic)
        .OnComplete(owner.Bind([this] {
            // Lands on the exact target, then lets UpdateView draw live values again.
            ApplyValues(targetProgress_, targetBestProgress_, targetBestVisible_);
            resultAnimationPrepared_ = false;
        }));
}

}  // namespace SlingshotGame
