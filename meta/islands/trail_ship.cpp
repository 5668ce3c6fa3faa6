/*
 * Awake makes the component's own copy of the material, TrailMove scrolls its texture and Stop
 * fades it together with the trail renderer's colours. Without a material TrailMove does nothing
 * and Stop fades the renderer alone.
 */
#include "meta/islands/trail_ship.h"

#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/tweens.h"

namespace Bowfolk {

void TrailShip::Visit(Engine::FieldVisitor& v) {
    v.Field("trail", trail_);
    v.Field("trailMaterial", trailMaterial_);
}

void TrailShip::Awake() {
    if (trailMaterial_.empty()) return;
    // Copied, so that scrolling and fading here leave the shared loaded material unchanged.
    if (auto shared = world().GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial(trailMaterial_))
        material_ = std::make_shared<Engine::Material>(*shared);
}

void TrailShip::TrailMove(float speed) {
    if (!material_) return;
    const float scale = material_->HasProperty(kScaleX) ? material_->GetFloat(kScaleX) : 1.0f;
    // With a frame of 0.02 s, scale 2 and speed 3 the offset drops by 0.12.
    material_->SetFloat(kOffsetX,
                        material_->GetFloat(kOffsetX) - world().time().deltaTime() * (scale * speed));
}

void TrailShip::Stop() {
    Engine::TrailRenderer* trail = trail_.Get();
    if (trail) trail->SetEmitting(false);
    const std::shared_ptr<Engine::Material> material = material_;
    const Engine::Ref<Engine::TrailRenderer> trailRef = trail_;
    const Engine::Color from = material ? material->color() : Engine::Color::white();
    // The factor scales the material's starting alpha but replaces the renderer's: halfway down, a
    // material that began at 0.8 has 0.4, while both trail colours have 0.5.
    Engine::Tweens::Float(world(), 1.0f, 0.0f, kFadeSeconds, [material, trailRef, from](float alpha) {
        if (material) material->SetColor({from.r, from.g, from.b, from.a * alpha});
        if (Engine::TrailRenderer* t = trailRef.Get()) {
            t->startColor.a = alpha;
            t->endColor.a = alpha;
        }
    }).SetLink(gameObject());
}

}  // namespace Bowfolk
