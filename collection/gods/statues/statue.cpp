/*
 * Puts the land's base under a god statue and stands the figure on it. SetupStatue can run again
 * on the same statue: base_ remembers the copy it made, so the next run removes that one before
 * adding its own. The other references are authored ones, exposed through Visit, and an unset one
 * just skips its step.
 */
#include "collection/gods/statues/statue.h"

#include "collection/gods/statues/statue_base.h"
#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void Statue::SetupStatue(std::string_view statueBaseTemplate, bool showVFX) {
    if (Engine::GameObject* old = base_.Get()) Engine::Destroy(old);
    base_ = nullptr;
    if (!statueBaseTemplate.empty()) {
        Engine::InstantiateOptions options;
        // Without an authored base parent the base hangs under the statue itself, so it still
        // moves with it.
        options.parent = baseParent_.Get() ? baseParent_.Get() : &transform();
        Engine::GameObject* copy = world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
            statueBaseTemplate, options);
        base_ = copy;
        const StatueBase* statueBase = copy ? copy->GetComponentInChildren<StatueBase>(true) : nullptr;
        if (copy && !statueBase)
            Engine::Log::Warning("[Statue] '{}' has no statue base; the figure stays where it is",
                                 statueBaseTemplate);
        // The marker's local position is copied as it is, with no conversion between parents; the
        // figure's rotation and scale stay.
        if (Engine::Transform* marker = statueBase ? statueBase->StatueMarker() : nullptr)
            if (Engine::Transform* figure = root_.Get()) figure->SetLocalPosition(marker->localPosition());
    }
    if (Engine::GameObject* stand = pedestal_.Get()) stand->SetActive(true);
    if (showVFX)
        if (Engine::ParticleSystem* effect = emergenceVFX_.Get()) effect->Play();
}

void Statue::Destroy() {
    Engine::Destroy(&gameObject());
}

void Statue::Visit(Engine::FieldVisitor& v) {
    v.Field("root", root_);
    v.Field("pedestal", pedestal_);
    v.Field("emergenceVFX", emergenceVFX_);
    v.Field("baseParent", baseParent_);
}

}  // namespace Bowfolk
