#pragma once
#include "economy/reward_particles/i_particles_attractor.h"
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"
#include "engine/core/ref.h"
#include "framework/ui/node_currency_view.h"

namespace Thornvale::Bowfolk::UI {

// A currency counter as a target for reward icons: the counter counts up when the first icon lands.
class CurrencyViewAttractor : public Engine::Component, public ICurrencyParticlesAttractor {
    BOWFOLK_COMPONENT(CurrencyViewAttractor)

public:
    void Inject(Engine::Injector& injector) override;
    AttractorKey Key() const override { return attractorKey; }
    // The set spot, else this object.
    Engine::Transform* Transform() const override;

    void OnParticlesStart(Wallet::Amount, Wallet::Amount, int) override {}
    void OnFirstParticleFinish() override;
    void OnParticleFinish() override {}
    void OnLastParticlesFinish() override {}

    void Setup(AttractorKey key, Engine::Transform* attract, Thornvale::UI::NodeCurrencyView* view) {
        attractorKey = key;
        attractTransform = attract;
        currencyView = view;
    }

    void Visit(Engine::FieldVisitor& v) override;

private:
    AttractorKey attractorKey = AttractorKey::GoldCurrencyView;
    Engine::Ref<Engine::Transform> attractTransform;
    Engine::Ref<Thornvale::UI::NodeCurrencyView> currencyView;
};

}  // namespace Thornvale::Bowfolk::UI
