/*
 * Runs a castle module's balloon as a target with health: hits wear the health down, and the one
 * that brings it to 0 or below raises the pop event, spawns the effect and destroys the object. On
 * every update it also puts back the layer it woke with if the object is found on the castle's
 * default layer.
 */
#include "battle/scene/balloon.h"

#include "battle/scene/castle.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void Balloon::Visit(Engine::FieldVisitor& v) {
    v.Field("targetHeight", targetHeight_);
    v.Field("popVfx", popVfx_);
    v.Field("maxProjectiles", maxProjectiles_);
    v.Field("currentHealth", currentHealth_);
}

void Balloon::Awake() {
    ownLayer_ = gameObject().layer();
}

void Balloon::KeepLayer() {
    if (gameObject().layer() == Castle::DEFAULT_LAYER) gameObject().SetLayer(ownLayer_);
}

void Balloon::Damage(const DamageInfo& info) {
    // A second hit in the frame it pops (its object goes at the frame's end) must not pop it again.
    if (popped_) return;
    currentHealth_ -= info.damage;
    if (currentHealth_ > 0.0f) return;
    popped_ = true;
    const Engine::Vector3 at = transform().position();
    Engine::Log::Info("[Balloon] Popped at ({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z);
    // Listeners run first, while the balloon's object and transform still stand, and they already
    // see popped() as true.
    OnBalloonPop.Invoke();
    if (!popVfx_.empty()) {
        Engine::InstantiateOptions options;
        options.position = transform().position();
        options.rotation = Engine::Quaternion::identity();
        world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(popVfx_, options);
    }
    Engine::Destroy(&gameObject());
}

}  // namespace Bowfolk
