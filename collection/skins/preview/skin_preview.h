#pragma once
#include <functional>
#include <memory>
#include <string>

#include "collection/contracts/i_skin_preview.h"
#include "collection/skins/preview/skin_preview_pedestal.h"
#include "engine/animation/particle_system.h"
#include "engine/core/connection.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/mono_provided.h"

namespace Engine {
class DiContainer;
}  // namespace Engine

namespace Bowfolk::Skins {
class ArmamentSkin;
class ColorSkin;
class ISkin;
class ProjectileTrailSkin;
}  // namespace Bowfolk::Skins

namespace Bowfolk {

class ISkinsService;
class SkinPreviewPedestalCollection;

// The skins screen's model in the battle scene: a pedestal beside the player's castle with one
// archer wearing the picked skin, or, for a trail skin, an arrow frozen in flight drawing that
// trail. It rebuilds the model when the pick changes and celebrates a bought skin.
class SkinPreview final : public Thornvale::Core::MonoProvided<SkinPreview, ISkinPreview>,
                          public ISkinPreview {
    BOWFOLK_COMPONENT(SkinPreview)

public:
    // What the preview reads; any part may be empty.
    struct Services {
        std::shared_ptr<ISkinsService> service;
        // Makes the models with their services; plain copies without one.
        Engine::DiContainer* instantiator = nullptr;
        std::function<int()> gearBarLevel;
        std::function<Engine::GameObject*()> castle;
        std::function<int()> pack;
        // The pedestals; without them the preview reads its pedestalCollection asset.
        std::shared_ptr<const SkinPreviewPedestalCollection> pedestals;
    };

    void Inject(Engine::Injector& injector) override;
    void Use(Services services);

    void Show() override;
    void Hide() override;
    Engine::Vector3 FocusPoint() const override;
    bool IsShown() const { return isShown_; }

    SkinPreviewPedestal* pedestal() const { return pedestal_.Get(); }
    Engine::GameObject* currentPreviewable() const { return currentPreviewable_.Get(); }
    Engine::ParticleSystem* boughtVfx() const { return boughtVfx_.Get(); }
    void SetBoughtVfx(Engine::ParticleSystem* vfx) { boughtVfx_ = vfx; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void BuildModel();
    void RemoveModel();
    // The armament's unit for the pedestal, dressed in `material`; null when it cannot be made.
    Engine::GameObject* MakeUnit(const Skins::ArmamentSkin* armament, bool nockArrow,
                                 const Skins::ColorSkin* color);
    Engine::GameObject* MakeTrailArrow(Skins::ProjectileTrailSkin* trail);
    Engine::GameObject* Instantiate(const std::string& name, Engine::Transform* parent);
    void Celebrate(const Skins::ISkin* skin);
    int GearBarLevel() const;
    const SkinPreviewPedestalCollection* Pedestals();

    Services services_;
    Engine::Ref<Engine::ParticleSystem> boughtVfx_;
    Engine::Ref<Engine::Transform> pedestalSpawnMarker_;
    float projectileTrailPreviewLength_ = 4.0f;
    int projectileTrailPreviewPoints_ = 12;
    std::string pedestalCollection_ = "Settings/SkinPreviewPedestalCollection";
    Engine::Ref<SkinPreviewPedestal> pedestal_;
    Engine::Ref<Engine::GameObject> currentPreviewable_;
    bool isShown_ = false;
    Engine::Connection selectedChanged_;
    Engine::Connection bought_;
};

}  // namespace Bowfolk
