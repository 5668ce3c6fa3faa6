/*
 * Swaps the models of a thrown projectile and runs the tween that spins the one in flight.
 * FindParts records the flying model's unspun rotation, StartFlying shows that model and starts
 * the tween, and PutModelsAway restores both models and rotation. PutModelsAway does not end the
 * tween, so StopSpin has to come first or the model keeps turning.
 */
#include "battle/units/projectiles/spinning_projectile.h"

#include <cmath>

#include "collection/contracts/i_projectile_trail.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void SpinningProjectile::Visit(Engine::FieldVisitor& v) {
    ThrownProjectile::Visit(v);
    v.Field(names_.flying, flyingModel_);
    v.Field("rotationSpeed", rotationSpeed_);
    v.Field(names_.inHand, inHandModel_);
    v.Field(names_.stuck, stuckModel_);
    v.Field(names_.inSurface, inSurfaceModel_);
    // Object references are filled once the whole template is built, so they are checked on wake.
    if (v.IsReading()) {
        // Makes the next EnsureParts look up the trail, the mesh and the resting rotation afresh.
        partsFound_ = false;
        readFromData_ = true;
    }
}

void SpinningProjectile::SetModels(Engine::GameObject* flying, Engine::GameObject* inHand,
                                   Engine::GameObject* stuck, Engine::GameObject* inSurface) {
    flyingModel_ = flying;
    inHandModel_ = inHand;
    stuckModel_ = stuck;
    inSurfaceModel_ = inSurface;
    // Takes the resting rotation from the new flying model, so call this while that model is not
    // spinning.
    FindParts();
}

void SpinningProjectile::Awake() {
    ThrownProjectile::Awake();
    if (readFromData_ && (!flyingModel_ || !inHandModel_ || !stuckModel_ || !inSurfaceModel_))
        Engine::Log::Error("[{}] '{}' lacks one of its four models; it flies without them", TypeName(),
                           gameObject().name());
}

void SpinningProjectile::FindParts() {
    ThrownProjectile::FindParts();
    if (Engine::GameObject* model = flyingModel_.Get()) flyingRest_ = model->transform().localRotation();
}

void SpinningProjectile::Show(Engine::GameObject* model, bool visible) {
    if (model) model->SetActive(visible);
}

void SpinningProjectile::StartFlying() {
    // An active tween marks a flight already started, which makes repeated calls cheap. Without a
    // model or a usable speed no tween exists, and each call goes through the showing and hiding
    // again.
    if (rotationTween_.IsActive()) return;
    Show(inHandModel_.Get(), false);
    Show(flyingModel_.Get(), true);
    if (IProjectileTrail* t = trail()) t->EnsureVisible();
    Engine::GameObject* model = flyingModel_.Get();
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds.
    if (!model || !(rotationSpeed_ > 0.0f) || !std::isfinite(rotationSpeed_)) return;
    rotationTween_ = Flight::EndlessSpin(model->transform(), rotationSpeed_);
}

void SpinningProjectile::StopSpin(bool complete) {
    if (rotationTween_.IsActive()) rotationTween_.Kill(complete);
    // An empty handle lets the next StartFlying begin a new spin.
    rotationTween_ = Engine::Tween();
}

void SpinningProjectile::PutModelsAway() {
    Show(inHandModel_.Get(), true);
    Show(flyingModel_.Get(), false);
    Show(stuckModel_.Get(), false);
    Show(inSurfaceModel_.Get(), false);
    if (Engine::GameObject* model = flyingModel_.Get()) model->transform().SetLocalRotation(flyingRest_);
    if (IProjectileTrail* t = trail()) t->ResetHidden();
}

}  // namespace Bowfolk
