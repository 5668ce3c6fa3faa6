/*
 * Polls the shooter late in each frame and writes its distance into a text as whole metres. The
 * last number shown is remembered, so the text is touched only when that number changes.
 */
#include "slingshot/stand_ins/slingshot_distance_label.h"

#include <cmath>
#include <string>

#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "slingshot/gameplay/slingshot_shooter.h"

namespace SlingshotGame {

void SlingshotDistanceLabel::Inject(Engine::Injector& injector) {
    Shooter_ = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
}

void SlingshotDistanceLabel::Visit(Engine::FieldVisitor& v) {
    v.Field("text", text_);
}

void SlingshotDistanceLabel::LateUpdate() {
    Engine::Text* text = text_.Get();
    const SlingshotShooter* shooter = Shooter_ ? Shooter_->instance() : nullptr;
    // With either one missing the label keeps its last text and shown_, and simply tries again
    // next frame.
    if (!text || !shooter) return;
    // Rounds down, so a metre counts once it is fully travelled: 42.9 reads "42 m".
    const int metres = static_cast<int>(std::floor(shooter->DistanceTravelled()));
    // Tests for a difference, not an increase, so the drop back to 0 on a new attempt is shown as
    // well. shown_ starts at -1, which lets the first 0 through.
    if (metres == shown_) return;
    shown_ = metres;
    text->SetText(std::to_string(metres) + " m");
}

}  // namespace SlingshotGame
