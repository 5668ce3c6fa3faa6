/*
 * Makes a currency counter a landing spot for reward icons: it registers itself on injection,
 * offers a position and updates the counter on the first landing.
 */
#include "economy/reward_particles/currency_view_attractor.h"

#include "economy/reward_particles/particles_attractors.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Bowfolk::UI {

void CurrencyViewAttractor::Inject(Engine::Injector& injector) {
    // Register files the attractor under its current key, so the key has to be set before
    // injection; changing it later does not move the entry.
    if (auto attractors = injector.TryGet<ParticlesAttractors>()) attractors->Register(this);
}

Engine::Transform* CurrencyViewAttractor::Transform() const {
    if (Engine::Transform* spot = attractTransform.Get()) return spot;
    return &const_cast<CurrencyViewAttractor*>(this)->transform();
}

void CurrencyViewAttractor::OnFirstParticleFinish() {
    // A counter that is unset or already destroyed is skipped.
    if (Thornvale::UI::NodeCurrencyView* view = currencyView.Get()) view->UpdateValue();
}

void CurrencyViewAttractor::Visit(Engine::FieldVisitor& v) {
    v.Field("attractorKey", attractorKey);
    v.Field("attractTransform", attractTransform);
    v.Field("currencyView", currencyView);
}

}  // namespace Thornvale::Bowfolk::UI
