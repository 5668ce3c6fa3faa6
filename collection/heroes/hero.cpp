/*
 * Runs a hero in battle, from its saved level to its shots, its wounds and its death. Inject or
 * UseSources supplies the outside objects, Awake reads the base health, and Init then applies the
 * saved level and works out how many levels ago the hero joined. That age, levelDif_, drives the
 * damage shield, the blast radius and the cap on enemy arrows. In a volley PrepareProjectile shows
 * a load at the pivot, SetAim turns the spine through LateUpdate, and Shoot builds a separate load
 * to throw. SetupForTurn sets the per-hit cap that Damage later applies, and Damage starts the
 * ragdoll routine when health runs out.
 */
#include "collection/heroes/hero.h"

#include <algorithm>
#include <cmath>

#include "battle/level/level.h"
#include "battle/sides/player_controller.h"
#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/explosion.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/projectile_pool.h"
#include "battle/units/ragdoll_contoller.h"
#include "battle/units/settings_assets.h"
#include "battle/units/unit_settings.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine_waits.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"
#include "framework/ui/health_bar.h"
#include "persistence/game_configs/heroes_settings.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

namespace {

using Thornvale::Coreward::UI::Health::HealthBar;

// Stands in when a hero has no unit settings. It is a static because callers keep a reference to
// it beyond the call.
const UnitSettings& DefaultSettings() {
    static const UnitSettings defaults;
    return defaults;
}

// AttachToPivot divides by these axes, so one exact zero is enough to rule the division out.
bool HasZeroAxis(const Engine::Vector3& v) {
    return v.x == 0.0f || v.y == 0.0f || v.z == 0.0f;
}

// A held load is only shown: none of its colliders may touch anything while it waits.
void DisableColliders(Engine::GameObject& root) {
    root.VisitHierarchy(true, [](const Engine::GameObject& go) {
        for (Engine::Collider* c : go.GetComponents<Engine::Collider>()) c->SetEnabled(false);
        return true;
    });
}

// Main and shadow tints handed to the ragdoll's skin fade when the hero dies.
constexpr Engine::Color kDeadMain{0.6f, 0.6f, 0.6f, 1.0f};
constexpr Engine::Color kDeadShadow{0.5f, 0.5f, 0.7f, 1.0f};

}  // namespace

Hero::Hero() = default;
Hero::~Hero() = default;

// A source that is not registered stays null, and the methods that use it check for that. The
// level and the player are held through Ref only, while the pool, the save and the settings are
// shared. The container is a raw pointer and has to outlive the hero.
void Hero::Inject(Engine::Injector& injector) {
    pool_ = injector.TryGet<ProjectilePool>();
    instantiator_ = &injector.container();
    heroesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
    if (auto level = injector.TryGet<Level>()) level_ = Engine::Ref<Level>(level.get());
    if (auto player = injector.TryGet<PlayerController>())
        player_ = Engine::Ref<PlayerController>(player.get());
    heroesSettings_ = injector.TryGet<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>>();
}

// The heroes' settings are not among these sources, so without Inject the archetype has to come
// from SetHeroArchetype or keep its defaults. The level id given here wins over the injected
// level's id in Init.
void Hero::UseSources(std::shared_ptr<ProjectilePool> pool, Engine::DiContainer* instantiator,
                      std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave, int levelId,
                      PlayerController* player) {
    pool_ = std::move(pool);
    instantiator_ = instantiator;
    heroesSave_ = std::move(heroesSave);
    levelId_ = levelId;
    player_ = Engine::Ref<PlayerController>(player);
}

void Hero::Visit(Engine::FieldVisitor& v) {
    DynamicConstruction::Visit(v);
    v.Field("heroArchetype", heroName_);
    // Gives Record() a key before ResolveArchetype has run. A save name that is already set is
    // kept.
    if (v.IsReading() && heroArchetype_.saveName.empty()) heroArchetype_.saveName = heroName_;
    v.Field("bucketPivot", bucketPivot_);
    v.Field("spineBone", spineBone_);
    v.Field("upgradeEffect", upgradeEffect_);
    v.Field("animationName", animationName);
    v.Field("model", model_);
    v.Field("poofVfx", poofVfx_);
    v.Field("healthPowerMultiplier", healthPowerMultiplier);
    v.Field("damageMultiplier", damageMultiplier);
    v.Field("ragdollBlendTime", ragdollBlendTime);
    v.Field("colorDuration", colorDuration);
    v.Field("healthBarPrefab", healthBarPrefab_);
    v.Field("dyingForceMultiplayer", dyingForceMultiplayer);
    v.Field("delayRange", delayRange_);
    v.Field("aura", aura_);
    v.Field("showPrepareProjectile", showPrepareProjectile);
    v.Field("maxDifficultieLevel", maxDifficultieLevel);
    v.Field("unbalancedLevelsCount", unbalancedLevelsCount);
    v.Field("maxArrowsMaxDifficultie", maxArrowsMaxDifficultie);
    v.Field("maxExpRadiusMaxDifficultie", maxExpRadiusMaxDifficultie);
    v.Field("radiusEffect", radiusEffect_);
    v.Field("shootSFX", shootSFXName_);
    v.Field("loadingSFX", loadingSFXName_);
    v.Field("aghSFX", aghSFXName_);
    v.Field("hitSFX", hitSFXName_);
    v.Field("upgradeMusicSFX", upgradeMusicSFXName_);
    v.Field("upgradeAghSFX", upgradeAghSFXName_);
    if (v.IsReading()) {
        // Only the sound names are serialized, so the sounds themselves are looked up again after
        // each read.
        shootSFX_ = LoadSettingsSound(world(), shootSFXName_);
        loadingSFX_ = LoadSettingsSound(world(), loadingSFXName_);
        aghSFX_ = LoadSettingsSound(world(), aghSFXName_);
        hitSFX_ = LoadSettingsSound(world(), hitSFXName_);
        upgradeMusicSFX_ = LoadSettingsSound(world(), upgradeMusicSFXName_);
        upgradeAghSFX_ = LoadSettingsSound(world(), upgradeAghSFXName_);
    }
}

void Hero::Awake() {
    // The unscaled base health. Init multiplies this value in place, so Awake has to come first.
    health_ = (Settings() ? *Settings() : DefaultSettings()).health;
}

void Hero::Start() {
    Engine::StartCoroutine(*this, FollowProjectile());
    // With showPrepareProjectile off, the pivot stays hidden until the first SetAim shows it.
    if (Engine::Transform* pivot = bucketPivot_.Get()) pivot->gameObject().SetActive(showPrepareProjectile);
}

void Hero::OnDestroy() {
    // Both sets of handlers capture this, so they are cut before the hero goes away.
    allArchersDead_.Disconnect();
    barHandlers_.Clear();
    DynamicConstruction::OnDestroy();
}

// Looks the record up on every call instead of caching it, so a level raised by Upgrade is seen at
// once by HeroLevel and whatever builds on it. Null means no save, no save name or no entry.
std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> Hero::Record() const {
    if (!heroesSave_ || heroArchetype_.saveName.empty()) return nullptr;
    const std::string key = heroArchetype_.SaveName();
    // Asked without the error line of a missing record: a hero made outside the roster has none.
    const auto& heroes = heroesSave_->Heroes();
    const auto found = heroes.find(key);
    return found == heroes.end() ? nullptr : found->second;
}

// Level 1 for a missing record means no radius or damage gain, since both count from level - 1.
// Health still gets one gain, because it counts from the level itself.
int32_t Hero::HeroLevel() const {
    const auto record = Record();
    return record ? record->Level() : 1;
}

bool Hero::IsBought() const {
    const auto record = Record();
    return record && record->IsBought();
}

// Full health without the boosts. With base 100, a gain of 0.1 and level 3 it is 100 * (0.1 * 3 +
// 1) = 130. Init has the same formula on the value from Awake, so the two must change together.
float Hero::LevelHealth() const {
    const UnitSettings& s = Settings() ? *Settings() : DefaultSettings();
    return s.health * (heroArchetype_.healthPerLevel * static_cast<float>(HeroLevel()) + 1.0f);
}

// With the default 5 unbalanced levels and 10 levels of growth, an age of 8 gives (8 - 5) / 10 =
// 0.3; ages up to 5 give 0 and ages from 15 give 1. Zero growth levels would divide by zero, so
// that case is a plain step from 0 to 1 after the unbalanced levels.
float Hero::DifficultyFactor() const {
    if (maxDifficultieLevel == 0) return levelDif_ > unbalancedLevelsCount ? 1.0f : 0.0f;
    return Engine::Mathf::Clamp01(static_cast<float>(levelDif_ - unbalancedLevelsCount) /
                                  static_cast<float>(maxDifficultieLevel));
}

int32_t Hero::ScaledMaxProjectiles(int32_t baseCount, int32_t countAtFull, float t) {
    const float value = static_cast<float>(baseCount) + static_cast<float>(countAtFull - baseCount) * t;
    // Ties go to the even neighbour whatever the rounding mode.
    const float floor = std::floor(value);
    const float fraction = value - floor;
    auto rounded = static_cast<int64_t>(floor);
    // For 10, 15 and t = 0.5 the value is 12.5: the floor 12 is even and stays. A value of 13.5
    // has the odd floor 13 and goes up to 14.
    if (fraction > 0.5f || (fraction == 0.5f && rounded % 2 != 0)) ++rounded;
    return static_cast<int32_t>(rounded);
}

void Hero::LogHealth() const {
    Engine::Log::Info("[Hero] Init health {} healthPerLevel {} Level {}", health_,
                      heroArchetype_.healthPerLevel, HeroLevel());
}

// Does nothing when the archetype already names a hero, so one set through SetHeroArchetype is not
// overwritten. A match replaces the whole record, including the save name that Visit filled in.
void Hero::ResolveArchetype() {
    // Only the template's name is known until the heroes' list gives the whole record.
    if (!heroArchetype_.hero.empty() || heroName_.empty() || !heroesSettings_) return;
    const auto settings = heroesSettings_->S();
    if (const Settings::HeroArchetype* found = settings ? settings->GetHeroArchetypeBy(heroName_) : nullptr)
        heroArchetype_ = *found;
    else
        Engine::Log::Warning("[Hero] '{}' is not in the heroes' settings; it grows by the default gains",
                             heroName_);
}

// Expects Awake to have run, and scales health_ and adds to radiusEffect_ in place, so it is meant
// for one run per hero. The archetype is resolved first because the record's key and the gains per
// level come from it.
void Hero::Init() {
    ResolveArchetype();
    Setup(0, UnitType::Hero);
    // A hero that is not bought keeps age 0. A hero bought at level 9 and now in level 12 has age
    // 3.
    levelDif_ = 0;
    if (const auto record = Record(); record && record->IsBought()) {
        const int levelId = levelId_ ? *levelId_ : (level_ ? level_->LevelId() : 0);
        levelDif_ = levelId - record->BoughtLevel();
    }
    // Drops an earlier subscription before making a new one, so the handler is not attached twice.
    allArchersDead_.Disconnect();
    if (PlayerController* player = player_.Get())
        allArchersDead_ =
            player->OnAllBowfolkDie.Subscribe([this] { SetUpMaxProjectiles(kArrowsWhenAlone); });
    // The random start point keeps heroes with the same animation from moving in step.
    if (Engine::Animator* a = animator(); a && a->isInitialized() && !animationName.empty())
        a->Play(animationName, -1, world().random().Range(0.0f, 1.0f));
    const int32_t level = HeroLevel();
    health_ = health_ * (heroArchetype_.healthPerLevel * static_cast<float>(level) + 1.0f);
    // Level 1 adds nothing; with 0.5 per level, level 3 adds 1.0 to the template's own value.
    radiusEffect_ += heroArchetype_.radiusPerLevel * static_cast<float>(level - 1);
    LogHealth();
    SetHealth(health_);
    SetMaxHealth(health_);
    // At full health the cap holds nothing back until SetupForTurn lowers it.
    maxDamage_ = health_;
    Engine::StartCoroutine(*this, FollowProjectile());
    // Moves the unit's own arrow cap towards maxArrowsMaxDifficultie as the hero ages. The handler
    // above later replaces the result with kArrowsWhenAlone once the archers have fallen.
    SetUpMaxProjectiles(ScaledMaxProjectiles(MaxProjectiles(), maxArrowsMaxDifficultie, DifficultyFactor()));
}

void Hero::RefreshGodPerks(bool preserveHealthRatio) {
    // Taken before the maximum changes. With 50 of 200 health left and a new maximum of 300, the
    // ratio 0.25 gives 75. A maximum of zero, before any setup, counts as full health.
    const float ratio = MaxHealth() > 0.0f ? Health() / MaxHealth() : 1.0f;
    const float h = LevelHealth() * (static_cast<float>(HpBoostPercent) / 100.0f + 1.0f);
    health_ = h;
    SetMaxHealth(h);
    SetHealth(preserveHealthRatio ? Engine::Mathf::Clamp01(ratio) * h : h);
    // Lifts the turn's damage cap back to full health until the next SetupForTurn.
    maxDamage_ = h;
}

// The level is raised before health is computed, because LevelHealth reads it back from the
// record. Without a record the level stays 1, yet the hero is still healed and the effects and
// event still run.
void Hero::Upgrade() {
    if (const auto record = Record())
        record->SetLevel(record->Level() + 1);
    else
        Engine::Log::Warning("[Hero] '{}' has no saved record; the upgrade is not kept",
                             heroArchetype_.StoredSaveName());
    health_ = LevelHealth();
    SetHealth(health_);
    SetMaxHealth(health_);
    maxDamage_ = health_;
    // Puts the boosts on top of the plain level health set just above; false means a full heal.
    RefreshGodPerks(false);
    LogHealth();
    SetAnimatorTrigger("Upgrade");
    if (Engine::ParticleSystem* effect = upgradeEffect_.Get()) effect->Play();
    Play(upgradeMusicSFX_);
    Play(upgradeAghSFX_);
    OnUpgraded.Invoke();
}

void Hero::SetupForTurn(bool isOurTurn) {
    if (isOurTurn) HideHealthBar();
    Engine::CapsuleCollider* capsule = gameObject().GetComponent<Engine::CapsuleCollider>();
    // A hero without a capsule stops here, so its damage cap also keeps its previous value.
    if (!capsule) return;
    // The capsule can be hit only during the other side's turn.
    capsule->SetEnabled(!isOurTurn);
    // With full health 200 the cap is 40, and it limits each hit, not the turn's total. An age of
    // at most 4 matches the test in Damage while unbalancedLevelsCount has its default of 5;
    // changing one calls for a look at the other.
    if (!IsBought() || levelDif_ <= kTurnCapLevels) maxDamage_ = health_ * kTurnDamageCapShare;
}

float Hero::GetPower() const {
    return health_ * healthPowerMultiplier;
}

// Divides out the pivot's world scale so that the load keeps its template's size. A template scale
// of 1 under a pivot of scale 2 becomes a local 0.5. If a pivot axis is zero, the template scale
// is used undivided.
void Hero::AttachToPivot(Projectile& projectile, const Engine::Vector3& templateScale) {
    Engine::Transform* pivot = bucketPivot_.Get();
    if (!pivot) return;
    Engine::Transform& t = projectile.transform();
    if (t.parent() != pivot) t.SetParent(pivot, true);
    const Engine::Vector3 pivotScale = pivot->lossyScale();
    t.SetLocalScale(HasZeroAxis(pivotScale)
                        ? templateScale
                        : Engine::Vector3(templateScale.x / pivotScale.x, templateScale.y / pivotScale.y,
                                          templateScale.z / pivotScale.z));
}

// Shared by PrepareProjectile and Shoot. It also records the template and its scale, which
// AttachToPivot and Shoot's pool setup need afterwards. When it fails it returns null before
// touching either of them.
Projectile* Hero::MakeLoad() {
    const UnitSettings& s = Settings() ? *Settings() : DefaultSettings();
    if (s.arrowPrefab.empty()) {
        Engine::Log::Warning("[Hero] '{}' names no load to throw", gameObject().name());
        return nullptr;
    }
    auto& templates = world().GetOrCreateSystem<ProjectileTemplates>();
    Projectile* prefab = templates.Template(s.arrowPrefab);
    if (!prefab) return nullptr;
    loadScale_ = prefab->transform().localScale();
    loadPrefab_ = prefab;
    Engine::Transform* pivot = bucketPivot_.Get();
    const Engine::Vector3 at = pivot ? pivot->position() : transform().position();
    Engine::Transform* parent = pool_ ? pool_->PoolParent() : nullptr;
    return templates.Create(prefab, instantiator_, parent, at, Engine::Quaternion::identity());
}

Projectile* Hero::aimingProjectile() const {
    return aimingProjectile_.Get();
}

Projectile* Hero::PrepareProjectile() {
    if (!bucketPivot_) return nullptr;
    if (Projectile* held = aimingProjectile_.Get()) held->ReturnToPool();
    // Cleared before the new load is made, so a failure does not leave the hero holding one it has
    // already handed back.
    aimingProjectile_ = nullptr;
    Projectile* projectile = MakeLoad();
    if (!projectile) return nullptr;
    DisableColliders(projectile->gameObject());
    AttachToPivot(*projectile, loadScale_);
    projectile->SetTeam(team_);
    aimingProjectile_ = projectile;
    return projectile;
}

// A single correction at the end of the frame, not a loop: it sets the parent and scale again,
// while LateUpdate keeps position and rotation. The load is read after the wait because it may
// have changed or gone by then.
Engine::Routine Hero::FollowProjectile() {
    co_await Engine::WaitForEndOfFrame{};
    if (Projectile* held = aimingProjectile_.Get()) AttachToPivot(*held, loadScale_);
}

void Hero::SetAim(float angle, float power, bool /*sound*/) {
    // The start event, the trigger and the pivot switch happen once per aim; Shoot clears the flag
    // so that the next aim fires them again.
    if (!aim_) {
        OnStartAim.Invoke();
        SetAnimatorTrigger("StartAim");
        aim_ = true;
        if (!showPrepareProjectile)
            if (Engine::Transform* pivot = bucketPivot_.Get()) pivot->gameObject().SetActive(true);
    }
    Play(loadingSFX_);
    OnUpdateAim.Invoke(power);
    const Engine::Vector3 euler = spineBone_ ? spineBone_->localEulerAngles() : Engine::Vector3::zero();
    // Keeps the bone's own x and y and replaces z, so an angle of 30 is stored as -30. LateUpdate
    // writes it to the bone on each frame until Shoot.
    aimAngle_ = Engine::Vector3(euler.x, euler.y, -angle);
}

void Hero::LateUpdate() {
    if (aim_)
        if (Engine::Transform* spine = spineBone_.Get()) spine->SetLocalEulerAngles(aimAngle_);
    // Undoes any drift from the pivot on every frame. The scale is left to AttachToPivot.
    if (Projectile* held = aimingProjectile_.Get()) {
        held->transform().SetLocalPosition(Engine::Vector3::zero());
        held->transform().SetLocalRotation(Engine::Quaternion::identity());
    }
}

// Goes in a straight line from 1 to maxExpRadiusMaxDifficultie. With that field at 0.2 and an age
// factor of 0.5, the result is 1 - 0.8 * 0.5 = 0.6.
float Hero::RadiusFactor() const {
    return 1.0f + (maxExpRadiusMaxDifficultie - 1.0f) * DifficultyFactor();
}

// The level gain compounds while the boost is a plain percentage: 1.1 per level at level 3 with a
// 50 percent boost gives 1.21 * 1.5 = 1.815.
float Hero::DamageFactor() const {
    return std::pow(heroArchetype_.damagePerLevel, static_cast<float>(HeroLevel() - 1)) *
           (static_cast<float>(DamageBoostPercent) / 100.0f + 1.0f);
}

// Throws a newly made load, not the one held for show, which stays in aimingProjectile_ until the
// next PrepareProjectile.
Projectile* Hero::Shoot() {
    if (auto* manager = Bowfolk::SoundManager::Instance(world()))
        if (loadingSFX_) manager->StopSound(loadingSFX_);
    Play(shootSFX_);
    Play(aghSFX_);
    aim_ = false;
    Projectile* projectile = MakeLoad();
    if (Engine::Transform* pivot = bucketPivot_.Get()) pivot->gameObject().SetActive(true);
    // The aim has already ended and the sounds have started, but OnShoot and the animation are
    // skipped.
    if (!projectile) return nullptr;
    if (pool_) {
        projectile->SetPool(pool_, loadPrefab_.Get());
        pool_->TrackActive(projectile);
    }
    projectile->SetTeam(team_);
    Explosion* explosion = projectile->gameObject().GetComponent<Explosion>();
    DestructionExplosion* destruction = projectile->gameObject().GetComponent<DestructionExplosion>();
    // The flat gain goes in before the factor, the same order as in GetLastRadius. A radius of 3
    // with a gain of 1 and a factor of 0.6 gives 2.4; the other order would give 2.8.
    if (explosion) explosion->PlusRadius(radiusEffect_);
    if (destruction) destruction->PlusRadius(radiusEffect_);
    const float radiusFactor = RadiusFactor();
    if (explosion) explosion->MultiplieRadius(radiusFactor);
    if (destruction) destruction->MultipleRadius(radiusFactor);
    if (explosion) {
        explosion->MultiplieDamage(DamageFactor());
        // Has to follow the multiplication, so that the projectile carries the raised damage.
        projectile->SetDamage(explosion->Damage());
    }
    if (!showPrepareProjectile)
        if (Engine::Transform* pivot = bucketPivot_.Get()) pivot->gameObject().SetActive(false);
    if (explosion) explosion->OnDeathTrigger();
    OnShoot.Invoke();
    SetAnimatorTrigger("Shoot");
    return projectile;
}

// Reads the shared template without making a load, and applies the same factor as Shoot. It gives
// 0 when the template is missing or has no Explosion.
float Hero::GetLastDamage() const {
    const UnitSettings& s = Settings() ? *Settings() : DefaultSettings();
    Projectile* prefab = s.arrowPrefab.empty()
                             ? nullptr
                             : world().GetOrCreateSystem<ProjectileTemplates>().Template(s.arrowPrefab);
    const Explosion* explosion = prefab ? prefab->gameObject().GetComponent<Explosion>() : nullptr;
    return explosion ? explosion->Damage() * DamageFactor() : 0.0f;
}

float Hero::GetLastRadius() const {
    const UnitSettings& s = Settings() ? *Settings() : DefaultSettings();
    Projectile* prefab = s.arrowPrefab.empty()
                             ? nullptr
                             : world().GetOrCreateSystem<ProjectileTemplates>().Template(s.arrowPrefab);
    const Explosion* explosion = prefab ? prefab->gameObject().GetComponent<Explosion>() : nullptr;
    return explosion ? (explosion->Radius() + radiusEffect_) * RadiusFactor() : 0.0f;
}

void Hero::Damage(const DamageInfo& info) {
    if (IsDead()) return;
    // std::clamp would let a NaN through, and health would then stay NaN.
    float d = std::isnan(info.damage) ? 0.0f : info.damage;
    // With the default multiplier 0.3 and a cap of 40, a hit of 150 becomes 45 and then 40. A
    // killable hero gets the multiplier but not the cap. Heroes that are not bought keep this
    // shield at any age.
    if (!IsBought() || levelDif_ < unbalancedLevelsCount) {
        d *= damageMultiplier;
        if (!killable()) d = std::min(d, maxDamage_);
    }
    // A negative hit does not heal, and the amount reported below never exceeds the health that
    // was left. The inner max keeps the upper bound from falling under the lower one, which
    // std::clamp requires.
    const float a = std::clamp(d, 0.0f, std::max(Health(), 0.0f));
    SetHealth(Health() - a);
    SetAnimatorTrigger("TakeDamage");
    Play(hitSFX_);
    if (Health() <= 0.0f) {
        // Marked before the death event goes out, so that a hit arriving from a listener should
        // already find the hero dead.
        MarkDead();
        if (Engine::GameObject* aura = aura_.Get()) aura->SetActive(false);
        if (Engine::CapsuleCollider* capsule = gameObject().GetComponent<Engine::CapsuleCollider>())
            capsule->SetEnabled(false);
        Engine::StartCoroutine(*this, DeathRoutine(info));
        RagdollContoller* ragdoll =
            ragdollController() ? ragdollController() : gameObject().GetComponent<RagdollContoller>();
        if (ragdoll) ragdoll->FadeSkinMaterial(kDeadMain, kDeadShadow, colorDuration);
        OnDeadInvoke();
    }
    // Sent for a killing hit too, after the death event, and with the reduced damage instead of
    // the incoming one.
    OnDamageInvoke(DamageReserved{a, info.force, info.point});
}

// Takes the hit by value because the caller's reference may be gone once the routine has waited.
Engine::Routine Hero::DeathRoutine(DamageInfo hit) {
    co_await Engine::WaitForSeconds{ragdollBlendTime};
    RagdollContoller* ragdoll = gameObject().GetComponent<RagdollContoller>();
    if (!ragdoll) co_return;
    ragdoll->EnableRagdoll(true);
    // Lets a physics step pass between enabling the ragdoll and pushing it. The component is then
    // fetched again, since it may have been removed during the wait.
    co_await Engine::WaitForFixedUpdate{};
    if (!(ragdoll = gameObject().GetComponent<RagdollContoller>())) co_return;
    hit.force = Engine::Vector3::Scale(hit.force, dyingForceMultiplayer);
    ragdoll->Push(hit.transform.Get(), hit);
}

void Hero::Remove() {
    PlayPoofParticle();
    if (Engine::Transform* model = model_.Get()) model->gameObject().SetActive(false);
    HideHealthBar();
    Engine::StartCoroutine(*this, DestroyLater());
}

Engine::Routine Hero::DestroyLater() {
    co_await Engine::WaitForSeconds{1.0f};
    Engine::Destroy(&gameObject());
}

void Hero::PlayPoofParticle() {
    Engine::ParticleSystem* poof = poofVfx_.Get();
    if (!poof) return;
    // PoofOff may have switched the object off, so it is made active before the effect plays.
    poof->gameObject().SetActive(true);
    poof->Play();
}

void Hero::PoofOff() {
    if (Engine::ParticleSystem* poof = poofVfx_.Get()) poof->gameObject().SetActive(false);
}

HealthBar* Hero::currentHealthBar() const {
    return currentHealthBar_.Get();
}

void Hero::SetupHealthBar(Engine::Transform* parent) {
    // Later calls change nothing while a bar exists, so the first parent stays in use.
    if (currentHealthBar_ || healthBarPrefab_.empty()) return;
    Engine::GameObject* root = nullptr;
    if (instantiator_) {
        root = instantiator_->InstantiateTemplate(healthBarPrefab_, parent);
    } else {
        Engine::InstantiateOptions options;
        options.parent = parent;
        root =
            world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(healthBarPrefab_, options);
    }
    HealthBar* bar = root ? root->GetComponentInChildren<HealthBar>(true) : nullptr;
    if (!bar) {
        Engine::Log::Warning("[Hero] '{}' gives no health bar", healthBarPrefab_);
        // A template without a bar leaves no stray object behind, and a later call can try again.
        if (root) Engine::Destroy(root);
        return;
    }
    root->transform().SetAsFirstSibling();
    currentHealthBar_ = bar;
    if (bar->IsScreenBar())
        bar->Setup(&transform());
    else
        bar->ResetView();
    // Keeps a replaced bar from getting a second set of handlers.
    barHandlers_.Clear();
    // The bar pops up for every hit about to land and shrinks to the health left; the hero's death
    // sends it away.
    barHandlers_ += OnDamageReserved().Subscribe([this](const DamageReserved&) {
        // Read at each event because the bar can be destroyed before the hero.
        HealthBar* b = currentHealthBar_.Get();
        if (!b) return;
        b->Show();
        b->ShowDamage(Health(), MaxHealth());
    });
    barHandlers_ += OnDead().Subscribe([this] {
        if (HealthBar* b = currentHealthBar_.Get()) b->Hide();
    });
}

void Hero::ShowHealthBar() {
    if (HealthBar* bar = currentHealthBar_.Get()) bar->Show();
}

void Hero::HideHealthBar() {
    if (HealthBar* bar = currentHealthBar_.Get()) bar->Hide();
}

void Hero::Play(const std::shared_ptr<Bowfolk::SoundData>& sound) {
    PlaySound(sound, GetPosition());
}

}  // namespace Bowfolk
