#pragma once
#include <memory>
#include <string>

#include "collection/skins/trails/projectile_trail.h"
#include "engine/core/connection.h"
#include "engine/core/transform.h"

namespace Bowfolk::Skins {
class ProjectileTrailSkin;
}
namespace Bowfolk {
class ISkinsService;
}

namespace Bowfolk {

// A projectile's trail that wears the equipped trail skin: it owns no renderer itself but drives
// either its default trail or a trail made from the active skin's template, and swaps them at
// once when the player equips another skin, keeping the trail shown or hidden as it was. The skin
// trail is made once and kept while its template stays the same.
class SkinnableProjectileTrail final : public ProjectileTrail {
    BOWFOLK_COMPONENT(SkinnableProjectileTrail)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container; null plays without skins.
    void UseSkins(std::shared_ptr<ISkinsService> service);

    // Shows `skin` instead of the active one (the skins screen's preview); null goes back to it.
    void ApplySkin(Skins::ProjectileTrailSkin* skin);
    void ApplyActiveSkin();

    bool IsVisible() const override;
    void ResetVisible() override;
    void ResetHidden() override;
    void EnsureVisible() override;
    void Hide() override;
    void UpdateFlightProgress(float elapsedTime, float flightTime) override;
    void Clear() override;
    void ShowStaticPreview(const Engine::Vector3& movementDirection, float length, int pointCount) override;
    void Validate() override;

    ProjectileTrail* activeTrail() const { return activeTrail_.Get(); }
    ProjectileTrail* spawnedSkinTrail() const { return spawnedSkinTrail_.Get(); }
    ProjectileTrail* defaultTrail() const { return defaultTrail_.Get(); }
    bool subscribed() const { return subscribed_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    ProjectileTrail* Active();
    Engine::Transform* Root();
    ProjectileTrail* SearchDefaultTrail() const;
    ProjectileTrail* CreateTrail(const std::string& templateName);
    void SetActiveTrail(ProjectileTrail* trail);
    void Subscribe();
    void Unsubscribe();

    Engine::Ref<Engine::Transform> trailRoot_;
    Engine::Ref<ProjectileTrail> defaultTrail_;
    std::string defaultTrailPrefab_;
    std::shared_ptr<ISkinsService> skinsService_;
    Engine::Ref<ProjectileTrail> activeTrail_;
    Engine::Ref<ProjectileTrail> spawnedSkinTrail_;
    Engine::Ref<ProjectileTrail> spawnedDefaultTrail_;
    std::string activeSkinPrefab_;
    Skins::ProjectileTrailSkin* skinOverride_ = nullptr;
    bool subscribed_ = false;
    Engine::Connection skinChanged_;
};

}  // namespace Bowfolk
