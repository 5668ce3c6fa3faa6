// The castle collapse beside the armies (bench/castle_collapse.h) with a meteor strike as the
// strike: the shipped meteor ability's meteors (its count, the spread of their spawn points and
// the delays between them) land one after another on the keep's middle as the shipped meteor
// projectile, whose hit blasts the units around it and breaks the structures in its wider reach.
// The meteors' fall before the hit is not played: only each hit's frame is.
#include <memory>
#include <vector>

#include "battle/units/abilities/meteor_ability.h"
#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/destruction/explosion_bricks_settings.h"
#include "battle/units/player_ability.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/projectiles/projectile.h"
#include "bench/castle_collapse.h"
#include "collection/skins/skins_components.h"
#include "engine/math/quaternion.h"

namespace {

using namespace CastleCollapse;

// Where and on which frame of the cycle each meteor of one strike lands.
struct Landing {
    int frame = 0;
    Engine::Vector3 offset;
};

// The ability's meteors, drawn once from the world's random numbers as the ability draws them:
// each spread around the aim point, each after the last by one of the ability's delays.
std::vector<Landing> PlanStrike(Engine::World& world, const Bowfolk::MeteorAbility& ability) {
    std::vector<Landing> landings;
    float seconds = 0.0f;
    for (int i = 0; i < ability.meteorsCount; ++i) {
        Landing landing;
        landing.offset = {world.random().Range(ability.randomSpawnXOffset.x, ability.randomSpawnXOffset.y),
                          0.0f,
                          world.random().Range(ability.randomSpawnZOffset.x, ability.randomSpawnZOffset.y)};
        if (i > 0) seconds += world.random().Range(ability.fallTimeDelay.x, ability.fallTimeDelay.y);
        landing.frame = kStrikeFrame + static_cast<int>(seconds * 60.0f + 0.5f);
        landings.push_back(landing);
    }
    return landings;
}

void BM_CastleCollapsesUnderAMeteorStrike(benchmark::State& state) {
    Battle battle;
    Engine::World& world = battle.world;
    // The meteor flies with a skinnable trail, a collection component the battle rig leaves out.
    Bowfolk::RegisterSkinsComponents(Engine::ComponentRegistry::Of(world));
    const std::shared_ptr<Bowfolk::MeteorAbility> ability = std::dynamic_pointer_cast<Bowfolk::MeteorAbility>(
        Bowfolk::PlayerAbilityCollection::LoadAbility(world, "Abilities/Meteor"));
    Bowfolk::Projectile* prefab =
        ability ? world.GetOrCreateSystem<Bowfolk::ProjectileTemplates>().Template(ability->meteor) : nullptr;
    if (!prefab) {
        state.SkipWithError("the shipped meteor ability or its projectile did not load");
        return;
    }
    const std::vector<Landing> landings = PlanStrike(world, *ability);
    const auto bricks = std::make_shared<const Bowfolk::ExplosionBricksSettings>();
    // The scene's runner and signals, as the battle's container injects them.
    const std::shared_ptr<Thornvale::Utils::ICoroutineProvider> routines(std::shared_ptr<void>{},
                                                                         battle.host);
    RunCollapses(state, battle, [&](Battle& b, Engine::Vector3 keepAt, int frame) -> std::function<void()> {
        std::vector<Engine::Ref<Bowfolk::Projectile>> landing;
        for (const Landing& l : landings) {
            if (l.frame != frame) continue;
            Bowfolk::Projectile* meteor = b.world.GetOrCreateSystem<Bowfolk::ProjectileTemplates>().Create(
                prefab, nullptr, nullptr, StrikePoint(keepAt) + l.offset, Engine::Quaternion::identity());
            if (!meteor) continue;
            meteor->SetTeam(Bowfolk::MeteorAbility::kMeteorTeam);
            meteor->SetDamage(Bowfolk::MeteorAbility::kMeteorDamage);
            if (auto* blast = meteor->gameObject().GetComponent<Bowfolk::ArrowExplosion>())
                blast->Use(nullptr, b.signals);
            if (auto* structures = meteor->gameObject().GetComponent<Bowfolk::DestructionExplosion>())
                structures->Use(routines, bricks);
            landing.emplace_back(meteor);
        }
        if (landing.empty()) return {};
        return [landing] {
            for (const Engine::Ref<Bowfolk::Projectile>& ref : landing)
                if (Bowfolk::Projectile* meteor = ref.Get()) {
                    Bowfolk::ProjectileHitInfo hit;
                    hit.hitPoint = meteor->transform().position();
                    meteor->SendHitEvent(hit);
                }
        };
    });
    state.counters["meteors"] = static_cast<double>(landings.size());
}

}  // namespace

BENCHMARK(BM_CastleCollapsesUnderAMeteorStrike)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200)
    ->Repetitions(3);
