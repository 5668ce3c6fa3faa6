#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "collection/gods/god_level_access.h"
#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Material;
class MeshRenderer;
}  // namespace Engine
namespace Bowfolk {
class CombinedMeshProxyRuntimeBuilder;

class GodsShop;

// Paints the castle's god module in the selected god's colours: one material per god, in the
// gods' list order, put on the listed renderers (and the module's combined mesh rebuilt). The
// statues manager puts one on the god module the first time it shows it.
class GodModuleSkinController final : public Engine::Component {
    BOWFOLK_COMPONENT(GodModuleSkinController)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container.
    void Use(std::shared_ptr<GodLevelAccess> levels, std::shared_ptr<GodsShop> shop,
             std::shared_ptr<GodsCollectionInstance> gods);

    // The god materials (by asset name, in the gods' order) and the renderers they go on.
    void Configure(std::vector<std::string> godMaterials, std::vector<Engine::MeshRenderer*> renderers);
    // The selected god's material; nothing without a selected god.
    void Refresh();
    // The material at `index`; an index outside the list changes nothing.
    void ApplyMaterial(int32_t index);

    const std::vector<std::string>& GodMaterials() const { return godMaterials_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Engine::Material> MaterialAt(size_t index);
    void Subscribe();

    std::vector<std::string> godMaterials_;
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers_;
    std::vector<std::shared_ptr<Engine::Material>> loaded_;
    std::shared_ptr<GodLevelAccess> levels_;
    std::shared_ptr<GodsShop> shop_;
    std::shared_ptr<GodsCollectionInstance> gods_;
    Engine::Connection upgraded_;
};

}  // namespace Bowfolk
