/*
 * Computes one frame of projectile flight in static functions that keep no state of their own; the
 * caller owns the path time and the position and passes them in. Advance turns these into a Step,
 * from which a caller can place the model and cast its ray.
 */
#include "battle/units/projectiles/flight_step.h"

#include <cmath>

#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/projectile_path.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/services/sound_manager.h"

namespace Bowfolk {

bool Flight::IsFinite(const Engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Engine::Vector3 Flight::UnitOrZero(const Engine::Vector3& v) {
    const float length = v.magnitude();
    return length > 0.00001f ? v / length : Engine::Vector3::zero();
}

std::optional<Flight::Step> Flight::Advance(const ProjectilePath& path, float& pathTime,
                                            const Engine::Vector3& from, float dt, float maxSpeed) {
    // Time moves on by the full dt even when the step is cut below, so a slowed projectile trails
    // its path point and closes the gap in later frames.
    pathTime += dt;
    Engine::Vector3 next = path.Evaluate(pathTime);
    if (!IsFinite(next) || !IsFinite(from)) return std::nullopt;
    Engine::Vector3 move = next - from;
    const float maxStep = maxSpeed * dt;
    // With maxSpeed 50 and dt 0.1 the limit is 5, so a move of 8 becomes 5 in the same direction.
    if (move.magnitude() > maxStep) {
        next = from + UnitOrZero(move) * maxStep;
        move = next - from;
    }
    return Step{from, next, move, UnitOrZero(move), move.magnitude()};
}

Engine::Tween Flight::EndlessSpin(Engine::Transform& model, float turnsPerSecond) {
    // The negated comparison also rejects NaN, and zero never reaches the division below.
    if (!(turnsPerSecond > 0.0f) || !std::isfinite(turnsPerSecond)) return Engine::Tween();
    // Two turns a second give loops of 0.5 s; linear easing keeps the speed even where one loop
    // meets the next.
    return Engine::Tweens::LocalRotate(model, Engine::Vector3(360.0f, 0.0f, 0.0f), 1.0f / turnsPerSecond,
                                       Engine::RotateMode::LocalAxisAdd)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Incremental);
}

void Flight::ApplyTeamMaterial(Engine::MeshRenderer* mesh, const ArrowSettings& settings, int32_t team) {
    if (!mesh) return;
    // Teams other than 0 and 1 keep the material they have.
    if (team == 0 && settings.playerMaterial) mesh->SetSharedMaterial(settings.playerMaterial);
    if (team == 1 && settings.aiMaterial) mesh->SetSharedMaterial(settings.aiMaterial);
}

void Flight::PlaySoundAt(Engine::World& world, const std::shared_ptr<Bowfolk::SoundData>& sound,
                         const Engine::Vector3& position) {
    if (!sound) return;
    if (auto* manager = Bowfolk::SoundManager::Instance(world)) manager->PlaySound(sound, position);
}

}  // namespace Bowfolk
