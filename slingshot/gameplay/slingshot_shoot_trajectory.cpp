/*
 * Builds a pool of dots once, then repositions them for whatever shot it is given. Start fills
 * three parallel lists (points, renderers, original colours) through AddPoint and leaves the dots
 * hidden. From then on Show walks the points, integrating the shot's motion step by step and
 * handing each dot to UpdatePointVisual for its size and alpha. Until Start has run the lists are
 * empty, so Show has nothing to place.
 */
#include "slingshot/gameplay/slingshot_shoot_trajectory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "engine/scene/template_instantiator.h"
#include "engine/scene/template_writer.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_shot_data.h"

namespace SlingshotGame {

namespace {
// The smallest positive float: tests against it in effect tell zero from non-zero, and as a lower
// bound it keeps a divisor off zero.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
}

void SlingshotShootTrajectory::Inject(Engine::Injector& injector) {
    Settings_ = injector.TryGet<SlingshotGameSettings>();
}

const SlingshotGameSettings& SlingshotShootTrajectory::SettingsOrDefaults() const {
    static const SlingshotGameSettings defaults;
    return Settings_ ? *Settings_ : defaults;
}

void SlingshotShootTrajectory::Start() {
    CreatePointsFromChildTemplate();
}

void SlingshotShootTrajectory::AddPoint(Engine::Transform& point) {
    // Each list gets one entry per point, even when no renderer is found, because
    // UpdatePointVisual reads all three by the same index.
    points_.emplace_back(&point);
    Engine::SpriteRenderer* renderer =
        point.gameObject().GetComponentInChildren<Engine::SpriteRenderer>(true);
    pointRenderers_.emplace_back(renderer);
    pointColors_.push_back(renderer ? renderer->color() : Engine::Color::white());
}

void SlingshotShootTrajectory::CreatePointsFromChildTemplate() {
    if (pointsCreated_) return;
    // Set before the child is looked for, so a missing template warns once and is not tried again.
    pointsCreated_ = true;
    Engine::Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    if (!first) {
        Engine::Log::Warning("SlingshotShootTrajectory needs one child point as its template.");
        return;
    }
    pointTemplateScale_ = first->localScale();
    AddPoint(*first);
    const int count = std::max(1, SettingsOrDefaults().TrajectoryPointsCount());
    if (count > 1) {
        // The child is copied as it stands, so the data author shapes one point only.
        std::string error;
        const std::shared_ptr<const Engine::ObjectTemplate> copy = Engine::ObjectTemplate::ParseText(
            Engine::ComponentRegistry::Of(world()), Engine::WriteTemplate(first->gameObject()),
            Engine::ObjectTemplate::Kind::Template, "SlingshotShootTrajectory point", error);
        if (!copy) {
            Engine::Log::Error("[SlingshotShootTrajectory] The point '{}' cannot be copied: {}",
                               first->gameObject().name(), error);
        } else {
            auto& instantiator = world().GetOrCreateSystem<Engine::TemplateInstantiator>();
            Engine::InstantiateOptions options;
            options.parent = &transform();
            // Starts at 1 because the child itself is the first dot: a count of 5 makes 4 copies.
            // A copy that fails is skipped, which leaves the lists shorter than the setting.
            for (int i = 1; i < count; ++i)
                if (Engine::GameObject* point = instantiator.Instantiate(*copy, options))
                    AddPoint(point->transform());
        }
    }
    Hide();
}

void SlingshotShootTrajectory::Hide() {
    for (const Engine::Ref<Engine::Transform>& point : points_)
        if (Engine::Transform* t = point.Get()) t->gameObject().SetActive(false);
}

int SlingshotShootTrajectory::VisibleCount() const {
    int visible = 0;
    for (const Engine::Ref<Engine::Transform>& point : points_)
        if (const Engine::Transform* t = point.Get(); t && t->gameObject().activeSelf()) ++visible;
    return visible;
}

void SlingshotShootTrajectory::Show(const SlingshotShotData& shot, float alphaMultiplier) {
    if (!shot.IsValid()) {
        Hide();
        return;
    }
    const SlingshotGameSettings& settings = SettingsOrDefaults();
    Engine::Vector3 position = shot.Origin() + settings.TrajectoryOffset();
    Engine::Vector3 velocity = shot.Velocity();
    const Engine::Vector3 a = shot.Gravity();
    // Scales the speed up to full power: speed 10 at power 0.5 gives 20. Where the path then runs
    // at 40 the time step is halved, and it never falls below a tenth.
    const float maxSpeed = shot.Speed() / (shot.Power01() > kEpsilon ? shot.Power01() : 1.0f);
    for (size_t i = 0; i < points_.size(); ++i) {
        // Steps shorten where the path runs faster than the shot's maximum speed.
        const float dt = settings.TrajectoryStep() *
                         std::clamp(maxSpeed / std::max(kEpsilon, velocity.magnitude()), 0.1f, 1.0f);
        // Exact under constant acceleration, so uneven steps still land on the parabola. The old
        // velocity is needed here, which is why it is advanced last. The first dot sits one step
        // past the origin.
        position += velocity * dt + a * (dt * dt / 2.0f);
        Engine::Transform* point = points_[i].Get();
        if (point && std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) {
            point->SetPosition(position);
            UpdatePointVisual(static_cast<int>(i), alphaMultiplier);
            if (!point->gameObject().activeSelf()) point->gameObject().SetActive(true);
        }
        velocity += a * dt;
    }
}

void SlingshotShootTrajectory::UpdatePointVisual(int index, float alphaMultiplier) {
    if (index < 0 || index >= static_cast<int>(points_.size())) return;
    Engine::Transform* point = points_[static_cast<size_t>(index)].Get();
    if (!point) return;
    const SlingshotGameSettings& settings = SettingsOrDefaults();
    const int n = static_cast<int>(points_.size());
    // Position along the dots from 0 to 1, by the number that really exist: index 2 of 5 gives
    // 0.5. A lone dot uses 0, which avoids dividing by zero.
    const float t = n >= 2 ? static_cast<float>(index) / static_cast<float>(n - 1) : 0.0f;
    const float scale = std::max(0.0f, settings.TrajectoryScaleCurve().Evaluate(t));
    point->SetLocalScale(pointTemplateScale_ * scale);
    if (Engine::SpriteRenderer* renderer = pointRenderers_[static_cast<size_t>(index)].Get()) {
        // Starts from the recorded colour, not the current one, so repeated calls do not fade the
        // dot further. A recorded alpha of 0.8 with multiplier 0.5 and curve value 0.5 gives 0.2.
        Engine::Color color = pointColors_[static_cast<size_t>(index)];
        color.a *= std::clamp(alphaMultiplier, 0.0f, 1.0f) *
                   std::clamp(settings.TrajectoryTransparencyCurve().Evaluate(t), 0.0f, 1.0f);
        renderer->SetColor(color);
    }
}

}  // namespace SlingshotGame
