/*
 * Builds, swaps and removes the model shown on a pedestal in the battle scene. Show moves the
 * component to the castle, makes the pedestal for the current pack and then the model; BuildModel
 * chooses a unit or an arrow by the class of the selected skin, and Hide takes down both model and
 * pedestal. The skin service's events lead to BuildModel and Celebrate, which change nothing while
 * isShown_ or pedestal_ is unset. Services come in through Inject or Use, and the subscriptions
 * follow the component's enabled state.
 */
#include "collection/skins/preview/skin_preview.h"

#include "battle/level/level_service.h"
#include "battle/sides/player_controller.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/unit.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "battle/units/unit_settings.h"
#include "collection/contracts/i_skins_service.h"
#include "collection/skins/preview/skin_preview_pedestal.h"
#include "collection/skins/preview/skin_preview_pedestal_collection.h"
#include "collection/skins/trails/skinnable_projectile_trail.h"
#include "engine/animation/particle_system.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {
// The unit stands side-on to the camera.
constexpr float kUnitTurn = 90.0f;
constexpr float kPunch = 0.2f;
constexpr float kPunchTime = 0.3f;
constexpr int kPunchVibrato = 2;
constexpr float kPunchElasticity = 1.0f;
}  // namespace

void SkinPreview::Inject(Engine::Injector& injector) {
    if (auto registry = injector.TryGet<Thornvale::Core::IRegistry<ISkinPreview>>()) Construct(*registry);
    Services s;
    s.service = injector.TryGet<ISkinsService>();
    s.instantiator = &injector.container();
    auto economy = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    // Level, castle and pack are stored as functions, not values, so a model or pedestal is made
    // for the state at that moment and not for the state at injection.
    s.gearBarLevel = [economy] { return economy ? economy->GearBarLevel() : 0; };
    auto bound = injector.TryGet<PlayerController>();
    // The lambda holds a Ref and checks it on every call; without a controller the castle is null
    // and Show leaves the position as it is.
    Engine::Ref<PlayerController> player = bound.get();
    s.castle = [player]() -> Engine::GameObject* {
        PlayerController* p = player.Get();
        return p ? p->Castle() : nullptr;
    };
    auto levels = injector.TryGet<LevelService>();
    s.pack = [levels] { return levels ? levels->CurrentSequenceInfo().pack : 0; };
    Use(std::move(s));
}

void SkinPreview::Use(Services services) {
    services_ = std::move(services);
    // While the component is disabled the services are just stored, and OnEnable subscribes later.
    if (isActiveAndEnabled()) Subscribe();
}

void SkinPreview::OnEnable() {
    Subscribe();
    BuildModel();
}

void SkinPreview::OnDisable() {
    // The handlers capture this and are dropped while the component is disabled. OnEnable
    // subscribes again and rebuilds, so a shown preview catches up with a selection made in
    // between.
    selectedChanged_.Disconnect();
    bought_.Disconnect();
}

void SkinPreview::Subscribe() {
    // Dropping the old connections first lets Use and OnEnable both come here without one event
    // being handled twice, and it lets go of a service that Use has replaced.
    selectedChanged_.Disconnect();
    bought_.Disconnect();
    if (!services_.service) return;
    selectedChanged_ = services_.service->SelectedSkinChangedEvent().Subscribe([this] { BuildModel(); });
    bought_ = services_.service->SkinBoughtEvent().Subscribe(
        [this](Skins::ISkin* skin, Skins::SkinBuySource) { Celebrate(skin); });
}

int SkinPreview::GearBarLevel() const {
    return services_.gearBarLevel ? services_.gearBarLevel() : 0;
}

Engine::Vector3 SkinPreview::FocusPoint() const {
    if (SkinPreviewPedestal* p = pedestal_.Get()) return p->SpawnMarker().position();
    return transform().position();
}

void SkinPreview::Show() {
    // A repeated Show keeps the pedestal and rebuilds just the model, so a second pedestal is
    // never stacked on the first.
    if (isShown_) {
        BuildModel();
        return;
    }
    // The move comes before the pedestal is made, because without a spawn marker the pedestal is
    // parented to this very transform.
    if (Engine::GameObject* castle = services_.castle ? services_.castle() : nullptr)
        transform().SetPosition(castle->transform().position());
    const int pack = services_.pack ? services_.pack() : 0;
    const SkinPreviewPedestalCollection* pedestals = Pedestals();
    const std::string name = pedestals ? pedestals->GetPedestal(pack) : std::string();
    if (name.empty()) {
        Engine::Log::Error("[SkinPreview] No pedestal for pack {}; the skins look shows no model", pack);
    } else {
        Engine::Transform* parent = pedestalSpawnMarker_ ? pedestalSpawnMarker_.Get() : &transform();
        if (Engine::GameObject* made = Instantiate(name, parent)) {
            SkinPreviewPedestal* p = made->GetComponentInChildren<SkinPreviewPedestal>(true);
            // A template without the component gets one on its root. Its markers are unset, so
            // units and arrows are then placed at the root's own transform.
            if (!p) p = made->AddComponent<SkinPreviewPedestal>();
            pedestal_ = p;
        }
    }
    // This must come before BuildModel, which returns at once while the flag is false. It is set
    // even when no pedestal was made, so another attempt at the pedestal needs a Hide first.
    isShown_ = true;
    BuildModel();
}

void SkinPreview::Hide() {
    if (!isShown_ && !pedestal_ && !currentPreviewable_) return;
    isShown_ = false;
    if (Engine::ParticleSystem* vfx = boughtVfx_.Get())
        vfx->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    // The model hangs under the pedestal's marker, so it is taken down before its parent.
    RemoveModel();
    if (SkinPreviewPedestal* p = pedestal_.Get()) {
        p->gameObject().SetActive(false);
        Engine::Destroy(&p->gameObject());
    }
    pedestal_ = nullptr;
}

const SkinPreviewPedestalCollection* SkinPreview::Pedestals() {
    // Supplied or already loaded pedestals are returned as they are, so a successful load happens
    // once. An empty asset name also ends here and gives null.
    if (services_.pedestals || pedestalCollection_.empty()) return services_.pedestals.get();
    const auto document = world().GetOrCreateSystem<Engine::AssetStore>().LoadJson(pedestalCollection_);
    if (!document) {
        Engine::Log::Error("[SkinPreview] No pedestal collection '{}'", pedestalCollection_);
        pedestalCollection_.clear();  // said once
        return nullptr;
    }
    auto collection = std::make_shared<SkinPreviewPedestalCollection>();
    Engine::JsonReaderOptions options;
    options.context = pedestalCollection_;
    Engine::JsonReader reader(*document, options);
    collection->Visit(reader);
    reader.Finish();
    services_.pedestals = std::move(collection);
    return services_.pedestals.get();
}

Engine::GameObject* SkinPreview::Instantiate(const std::string& name, Engine::Transform* parent) {
    if (services_.instantiator) return services_.instantiator->InstantiateTemplate(name, parent);
    Engine::InstantiateOptions options;
    options.parent = parent;
    return world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name, options);
}

void SkinPreview::RemoveModel() {
    Engine::GameObject* model = currentPreviewable_.Get();
    // The reference is cleared before the model is switched off, so nothing that runs during the
    // removal finds the old model as the current one.
    currentPreviewable_ = nullptr;
    if (!model) return;
    model->SetActive(false);
    Engine::Destroy(model);
}

void SkinPreview::BuildModel() {
    if (!isShown_ || !pedestal_ || !services_.service) return;
    Skins::ISkin* skin = services_.service->SelectedSkin();
    Engine::GameObject* made = nullptr;
    // An armament is shown in the active colour with an arrow nocked; a colour is shown on the
    // active armament without one. These branches and the trail's remove the old model before
    // making the new one, so a failed build leaves the pedestal empty. A null skin or one of
    // another class fails every cast and keeps the model already there.
    if (auto* armament = dynamic_cast<Skins::ArmamentSkin*>(skin)) {
        RemoveModel();
        made = MakeUnit(armament, true, services_.service->ActiveColorSkin());
    } else if (auto* trail = dynamic_cast<Skins::ProjectileTrailSkin*>(skin)) {
        RemoveModel();
        made = MakeTrailArrow(trail);
    } else if (auto* color = dynamic_cast<Skins::ColorSkin*>(skin)) {
        RemoveModel();
        made = MakeUnit(services_.service->ActiveArmamentSkin(), false, color);
    } else {
        return;
    }
    currentPreviewable_ = made;
}

Engine::GameObject* SkinPreview::MakeUnit(const Skins::ArmamentSkin* armament, bool nockArrow,
                                          const Skins::ColorSkin* color) {
    const UnitArchetype* archetype = armament ? armament->Archetype() : nullptr;
    if (!archetype) {
        Engine::Log::Warning("[SkinPreview] The armament has no unit data; the pedestal stays empty");
        return nullptr;
    }
    SkinPreviewPedestal* p = pedestal_.Get();
    Engine::Transform& marker = p->SpawnMarker();
    Engine::GameObject* root = Instantiate(archetype->GetPrefab(GearBarLevel()), &marker);
    if (!root) return nullptr;
    // The marker gives a unit its position but not its rotation, which is the fixed turn;
    // MakeTrailArrow takes both from its marker.
    root->transform().SetPositionAndRotation(marker.position(),
                                             Engine::Quaternion::Euler(0.0f, kUnitTurn, 0.0f));
    if (Unit* unit = root->GetComponent<Unit>()) {
        unit->Setup(0, archetype->UnitType);
        // The unit is handed the setup's own material object, hence the cast from const. Without a
        // colour, or with a colour that has no material, the unit stays as Setup left it.
        if (color && color->setup().material)
            unit->SetMaterial(std::const_pointer_cast<Engine::Material>(color->setup().material));
        if (nockArrow)
            if (auto* shooter = dynamic_cast<IBarrageShooter*>(unit)) shooter->PrepareProjectile();
    }
    return root;
}

Engine::GameObject* SkinPreview::MakeTrailArrow(Skins::ProjectileTrailSkin* trail) {
    Skins::ArmamentSkin* armament = services_.service->ActiveArmamentSkin();
    const UnitArchetype* archetype = armament ? armament->Archetype() : nullptr;
    std::string arrow;
    if (archetype) {
        // The unit's settings name its arrow; a plain copy of the unit, made and dropped at once,
        // reads them without joining the battle's services.
        Engine::InstantiateOptions plain;
        plain.parent = &transform();
        if (Engine::GameObject* unit = world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
                archetype->GetPrefab(GearBarLevel()), plain)) {
            // The name is copied into a local string because the unit that leads to it is
            // destroyed just below.
            if (Unit* u = unit->GetComponent<Unit>(); u && u->Settings()) arrow = u->Settings()->arrowPrefab;
            unit->SetActive(false);
            Engine::Destroy(unit);
        }
    }
    if (arrow.empty()) {
        Engine::Log::Warning("[SkinPreview] The active armament names no arrow; the trail is not shown");
        return nullptr;
    }
    SkinPreviewPedestal* p = pedestal_.Get();
    Engine::Transform& at = p->ArrowSpawnMarker();
    // The arrow is a child of the unit's marker like the other models, but it is posed at the
    // arrow marker.
    Engine::GameObject* root = Instantiate(arrow, &p->SpawnMarker());
    if (!root) return nullptr;
    // The pose has to be set before the loop, which passes the arrow's forward direction to the
    // trails.
    root->transform().SetPositionAndRotation(at.position(), at.rotation());
    for (SkinnableProjectileTrail* skinnable :
         root->GetComponentsInChildren<SkinnableProjectileTrail>(true)) {
        skinnable->ApplySkin(trail);
        // With the header's defaults a trail is drawn 4 units long with 12 points; serialized
        // fields can replace both numbers.
        skinnable->ShowStaticPreview(root->transform().forward(), projectileTrailPreviewLength_,
                                     projectileTrailPreviewPoints_);
    }
    return root;
}

void SkinPreview::Celebrate(const Skins::ISkin* skin) {
    if (!isShown_ || !pedestal_ || !currentPreviewable_) return;
    // The bought skin decides here, not the model on show: a bought trail gets neither the
    // particles nor the punch.
    if (dynamic_cast<const Skins::ProjectileTrailSkin*>(skin)) return;
    if (Engine::ParticleSystem* vfx = boughtVfx_.Get()) {
        vfx->transform().SetPosition(pedestal_->SpawnMarker().position());
        vfx->Play(true);
    }
    Engine::GameObject* model = currentPreviewable_.Get();
    // Running tweens on the model are ended before the new punch starts, so two quick purchases do
    // not work on the same scale together.
    Engine::Tweens::Kill(model->transform(), true);
    // The tween is linked to the model because a new selection can remove it before the 0.3
    // seconds are over.
    Engine::Tweens::PunchScale(model->transform(), {kPunch, kPunch, kPunch}, kPunchTime, kPunchVibrato,
                               kPunchElasticity)
        .SetLink(*model);
}

// The strings are the keys the stored values are matched by, so renaming one cuts it off from
// existing templates. The pedestal, the model and the services are run-time state and are not
// visited.
void SkinPreview::Visit(Engine::FieldVisitor& v) {
    v.Field("boughtVfx", boughtVfx_);
    v.Field("pedestalSpawnMarker", pedestalSpawnMarker_);
    v.Field("projectileTrailPreviewLength", projectileTrailPreviewLength_);
    v.Field("projectileTrailPreviewPoints", projectileTrailPreviewPoints_);
    v.Field("pedestalCollection", pedestalCollection_);
}

}  // namespace Bowfolk
