#include "screens/battle/loading_screen.h"

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/routines/coroutine.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/slider.h"

namespace Bowfolk {

float LoadingScreen::Progress(float elapsed, float duration) {
    if (!(duration > 0.0f)) return 1.0f;
    return Engine::Mathf::Clamp01(elapsed / duration);
}

void LoadingScreen::Visit(Engine::FieldVisitor& v) {
    v.Field("slider", slider_);
    v.Field("duration", duration_);
}

void LoadingScreen::Start() {
    elapsed_ = 0.0f;
    Engine::StartCoroutine(*this, Fill());
}

Engine::Routine LoadingScreen::Fill() {
    while (elapsed_ < duration_) {
        elapsed_ += world().time().deltaTime();
        if (Engine::Slider* bar = slider_.Get()) bar->SetValue(Progress(elapsed_, duration_));
        co_await Engine::NextFrame{};
    }
    if (Engine::Slider* bar = slider_.Get()) bar->SetValue(1.0f);
}

}  // namespace Bowfolk
