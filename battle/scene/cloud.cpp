#include "battle/scene/cloud.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

Cloud::Cloud() : curve_(Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)) {}

void Cloud::Visit(Engine::FieldVisitor& v) {
    v.Field("speed", speed_);
    v.Field("rangePos", rangePos_);
    v.Field("curve", curve_);
}

void Cloud::Start() {
    startPos_ = transform().position();
    // The sky draws from its own generator, seeded by where the cloud hangs: drawing from the
    // world's would shift every later draw of a seeded battle just for having clouds.
    const uint32_t seed = std::bit_cast<uint32_t>(startPos_.x) * 73856093u ^
                          std::bit_cast<uint32_t>(startPos_.y) * 19349663u ^
                          std::bit_cast<uint32_t>(startPos_.z) * 83492791u;
    Engine::Random own(static_cast<int32_t>(seed));
    time_ = own.value();
}

void Cloud::Update() {
    Advance(world().time().deltaTime());
}

void Cloud::Advance(float deltaTime) {
    float value = curve_.Evaluate(time_);
    if (!(value >= 0.0f && value <= 1.0f)) {
        // Authored curves may overshoot; the cloud keeps inside its band instead of flying off.
        if (!warnedOutOfRange_)
            Engine::Log::Warning("[Cloud] '{}': curve value {} outside 0..1 is clamped", gameObject().name(),
                                 value);
        warnedOutOfRange_ = true;
        value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    }
    time_ += deltaTime * speed_;
    if (time_ > 1.0f) time_ = 0.0f;
    Engine::Vector3 position = transform().position();
    position.y = startPos_.y - rangePos_ + 2.0f * rangePos_ * value;
    transform().SetPosition(position);
}

}  // namespace Bowfolk
