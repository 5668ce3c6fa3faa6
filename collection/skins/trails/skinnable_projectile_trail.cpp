/*
 * Stands in for a projectile's trail and passes the trail calls on to whichever real trail is
 * active. ApplyActiveSkin makes the choice: the override skin first, then the service's active
 * skin, and the default trail when neither names a template or the template yields no trail. It
 * runs on the lifecycle calls and on skin changes, and Active runs it whenever no trail is chosen
 * yet. Trails made from templates start hidden and are remembered apart from the default one, so
 * that they can be reused or replaced.
 */
#include "collection/skins/trails/skinnable_projectile_trail.h"

#include "collection/contracts/i_skins_service.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

void SkinnableProjectileTrail::Inject(Engine::Injector& injector) {
    skinsService_ = injector.TryGet<ISkinsService>();
}

void SkinnableProjectileTrail::UseSkins(std::shared_ptr<ISkinsService> service) {
    // Needed before the swap: while subscribed_ is still true, Subscribe returns early and the new
    // service's changes would go unheard.
    Unsubscribe();
    skinsService_ = std::move(service);
    if (isActiveAndEnabled()) Subscribe();
    ApplyActiveSkin();
}

Engine::Transform* SkinnableProjectileTrail::Root() {
    if (!trailRoot_) trailRoot_ = &transform();
    return trailRoot_.Get();
}

void SkinnableProjectileTrail::Awake() {
    Root();
    ApplyActiveSkin();
}

void SkinnableProjectileTrail::OnEnable() {
    Subscribe();
    // Skin changes made while the component was disabled were not heard, so the choice is made
    // again here.
    ApplyActiveSkin();
}

void SkinnableProjectileTrail::Start() {
    // Does nothing if OnEnable already subscribed, and catches a service that was set after it.
    Subscribe();
    ApplyActiveSkin();
}

void SkinnableProjectileTrail::OnDisable() {
    Unsubscribe();
}

void SkinnableProjectileTrail::Subscribe() {
    if (subscribed_ || !skinsService_) return;
    skinChanged_ =
        skinsService_->ActiveProjectileTrailSkinChangedEvent().Subscribe([this] { ApplyActiveSkin(); });
    subscribed_ = true;
}

void SkinnableProjectileTrail::Unsubscribe() {
    skinChanged_.Disconnect();
    subscribed_ = false;
}

// A null skin removes the override and gives the choice back to the service.
void SkinnableProjectileTrail::ApplySkin(Skins::ProjectileTrailSkin* skin) {
    skinOverride_ = skin;
    ApplyActiveSkin();
}

ProjectileTrail* SkinnableProjectileTrail::SearchDefaultTrail() const {
    for (ProjectileTrail* trail : gameObject().GetComponentsInChildren<ProjectileTrail>(true)) {
        // Spawned trails can sit under this object too. Taking the skin's trail as the default
        // would leave nothing to fall back on once that skin is replaced.
        if (trail == this || trail == spawnedSkinTrail_.Get() || trail == spawnedDefaultTrail_.Get())
            continue;
        return trail;
    }
    return nullptr;
}

void SkinnableProjectileTrail::ApplyActiveSkin() {
    Root();
    // Read before the swap, because SetActiveTrail hides the previous trail and the answer would
    // be lost.
    const bool wasVisible = IsVisible();
    Skins::ProjectileTrailSkin* skin = skinOverride_;
    if (!skin && skinsService_) skin = skinsService_->ActiveProjectileTrailSkin();
    const std::string templateName = skin ? skin->ProjectileTrailPrefab() : std::string();

    if (!templateName.empty()) {
        // Applying the same template again keeps the existing trail. After a failed creation there
        // is no trail, so the next call tries again.
        if (!spawnedSkinTrail_ || activeSkinPrefab_ != templateName) {
            if (ProjectileTrail* old = spawnedSkinTrail_.Get()) {
                // The reference is dropped before the object is destroyed, so SetActiveTrail will
                // not try to hide it.
                if (activeTrail_.Get() == old) activeTrail_ = nullptr;
                old->gameObject().SetActive(false);
                Engine::Destroy(&old->gameObject());
            }
            spawnedSkinTrail_ = nullptr;
            activeSkinPrefab_.clear();
            if (ProjectileTrail* made = CreateTrail(templateName)) {
                spawnedSkinTrail_ = made;
                activeSkinPrefab_ = templateName;
            }
        }
        if (spawnedSkinTrail_) {
            SetActiveTrail(spawnedSkinTrail_.Get());
        } else {
            // A broken skin template: the projectile keeps its default trail rather than none.
            Engine::Log::Warning("[SkinnableProjectileTrail] trail '{}' has no trail; {} keeps its default",
                                 templateName, gameObject().name());
        }
    }
    // With no skin template, a skin trail spawned earlier is kept, and is used again if the same
    // template comes back.
    if (templateName.empty() || !spawnedSkinTrail_) {
        if (defaultTrail_.Get() == this) defaultTrail_ = nullptr;
        if (!defaultTrail_) {
            defaultTrail_ = SearchDefaultTrail();
            // The default template is only a last resort, used when no trail was assigned and none
            // is found among the children.
            if (!defaultTrail_ && !defaultTrailPrefab_.empty()) {
                if (ProjectileTrail* made = CreateTrail(defaultTrailPrefab_)) {
                    spawnedDefaultTrail_ = made;
                    defaultTrail_ = made;
                }
            }
        }
        SetActiveTrail(defaultTrail_.Get());
    }

    if (ProjectileTrail* active = activeTrail_.Get()) {
        // The new trail takes over the old one's visibility. When nothing was showing, the active
        // trail is wiped and hidden, even if it did not change.
        if (wasVisible)
            active->EnsureVisible();
        else
            active->ResetHidden();
    }
}

ProjectileTrail* SkinnableProjectileTrail::CreateTrail(const std::string& templateName) {
    if (templateName.empty()) return nullptr;
    Engine::InstantiateOptions options;
    options.parent = Root();
    options.position = transform().position();
    options.rotation = Engine::Quaternion::identity();
    Engine::GameObject* root =
        world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(templateName, options);
    if (!root) return nullptr;  // the instantiator said why
    // A template with a bare trail renderer is enough, since a trail component is then added to
    // it.
    ProjectileTrail* trail = ProjectileTrail::FindOrCreateInChildren(root);
    if (!trail) {
        Engine::Log::Error("[SkinnableProjectileTrail] template '{}' holds no trail renderer", templateName);
        root->SetActive(false);
        Engine::Destroy(root);
        return nullptr;
    }
    // The trail may sit on a child of the template's root, so both objects are activated.
    root->SetActive(true);
    trail->gameObject().SetActive(true);
    trail->ResetHidden();
    return trail;
}

void SkinnableProjectileTrail::SetActiveTrail(ProjectileTrail* trail) {
    // Accepting itself would make every passed-on call come straight back here without end.
    if (trail == this) trail = nullptr;
    // A null leaves the current trail in place.
    if (!trail || activeTrail_.Get() == trail) return;
    if (ProjectileTrail* previous = activeTrail_.Get(); previous && previous != this) {
        // Hide also stops a running preview, which deactivating the object alone would leave to
        // the preview's own OnDisable.
        previous->Hide();
        previous->gameObject().SetActive(false);
    }
    activeTrail_ = trail;
    trail->gameObject().SetActive(true);
}

ProjectileTrail* SkinnableProjectileTrail::Active() {
    if (!activeTrail_) ApplyActiveSkin();
    return activeTrail_.Get();
}

// Reads activeTrail_ directly, not through Active: ApplyActiveSkin calls this method, so with no
// trail chosen the two would call each other forever.
bool SkinnableProjectileTrail::IsVisible() const {
    ProjectileTrail* active = activeTrail_.Get();
    return active && active->IsVisible();
}

// This and the calls below may create the trail on first use through Active, and do nothing if
// none can be found.
void SkinnableProjectileTrail::ResetVisible() {
    if (ProjectileTrail* t = Active()) t->ResetVisible();
}

void SkinnableProjectileTrail::ResetHidden() {
    if (ProjectileTrail* t = Active()) t->ResetHidden();
}

void SkinnableProjectileTrail::EnsureVisible() {
    if (ProjectileTrail* t = Active()) t->EnsureVisible();
}

void SkinnableProjectileTrail::Hide() {
    if (ProjectileTrail* t = Active()) t->Hide();
}

void SkinnableProjectileTrail::UpdateFlightProgress(float elapsedTime, float flightTime) {
    if (ProjectileTrail* t = Active()) t->UpdateFlightProgress(elapsedTime, flightTime);
}

void SkinnableProjectileTrail::Clear() {
    if (ProjectileTrail* t = Active()) t->Clear();
}

void SkinnableProjectileTrail::ShowStaticPreview(const Engine::Vector3& movementDirection, float length,
                                                 int pointCount) {
    if (ProjectileTrail* t = Active()) t->ShowStaticPreview(movementDirection, length, pointCount);
}

// Only looks for an existing trail; creating one from the default template is left to
// ApplyActiveSkin.
void SkinnableProjectileTrail::Validate() {
    Root();
    if (!defaultTrail_ || defaultTrail_.Get() == this) defaultTrail_ = SearchDefaultTrail();
}

// The base trail's own fields are not visited here, since fading and previews run on the active
// trail with its values.
void SkinnableProjectileTrail::Visit(Engine::FieldVisitor& v) {
    v.Field("trailRoot", trailRoot_);
    v.Field("defaultTrail", defaultTrail_);
    v.Field("defaultTrailPrefab", defaultTrailPrefab_);
}

}  // namespace Bowfolk
