#pragma once
#include "engine/di/template_instantiator.h"

namespace Bowfolk {

// Serves the containers' template bindings from the world's object templates, with the
// lifecycle held back when asked so the container injects before Awake.
class WorldTemplateInstantiator final : public Engine::ITemplateInstantiator {
public:
    explicit WorldTemplateInstantiator(Engine::World& world) : world_(&world) {}
    Engine::GameObject* InstantiateTemplate(std::string_view name,
                                            const Engine::TemplateInstanceOptions& options) override;

private:
    Engine::World* world_;
};

}  // namespace Bowfolk
