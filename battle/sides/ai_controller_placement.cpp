// The enemy side's level-start placements: the booster chest left of its content and the hero
// cage at the far end of its ground piece, and the ability the chest gives.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/scene/ground_segment.h"
#include "battle/scene/level_content.h"
#include "battle/sides/ai_controller.h"
#include "battle/units/chest.h"
#include "battle/units/hero_cage.h"
#include "battle/units/i_battle_level.h"
#include "battle/units/player_ability.h"
#include "collection/contracts/i_hero_cage_service.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_configs/abilities_config.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {

// A chest far narrower than its ground piece would make a search too long to be meant.
constexpr int kMaxChestCandidates = 10000;

// The world's x span of a ground piece.
struct Span {
    float left = 0.0f;
    float right = 0.0f;
};

// Adds the bounds' centre to the transform's position, so the bounds count as an offset from the
// transform; scale is not applied here. A piece at x 10 with centre 1 and extent 4 spans 7 to 15.
Span SpanOf(const GroundSegment& segment) {
    const float x = segment.transform().position().x + segment.Bounds().center().x;
    const float half = segment.Bounds().extents().x;
    return {x - half, x + half};
}

}  // namespace

// The two keys bind serialized data to the template names. An empty name is tolerated: ChestSpawn
// and CageSpawn then log an error and place nothing.
void AIController::Visit(Engine::FieldVisitor& v) {
    v.Field("chest", chestTemplate_);
    v.Field("heroCage", heroCageTemplate_);
}

// Replaces all five at once, and each may be null. Without stages the destroyed-chest check is
// skipped, without progress no used ability is remembered, without abilities the shared collection
// is fetched on first need, without a config the default unlock levels apply, and without the cage
// service no cage appears.
void AIController::UsePlacement(std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages,
                                std::shared_ptr<Thornvale::Bowfolk::Save::GameProgressSave> progress,
                                std::shared_ptr<PlayerAbilityCollection> abilities,
                                std::shared_ptr<const Thornvale::Bowfolk::AbilitiesConfig> abilitiesConfig,
                                std::shared_ptr<IHeroCageService> heroCages) {
    stagesSave_ = std::move(stages);
    progressSave_ = std::move(progress);
    abilities_ = std::move(abilities);
    abilitiesConfig_ = std::move(abilitiesConfig);
    heroCages_ = std::move(heroCages);
}

Chest* AIController::chest() const {
    return chest_.Get();
}

HeroCage* AIController::heroCage() const {
    return heroCage_.Get();
}

// Level 0 stands for no level; GetRandomAbility then accepts just abilities whose unlock level is
// 0 or lower.
int AIController::CurrentLevelId() const {
    const IBattleLevel* lvl = level();
    return lvl ? lvl->LevelId() : 0;
}

// Reads the chest's width from the template's JSON, so the candidate positions are known before
// anything is instantiated. A missing transform, scale or x means the default scale 1. A document
// that can't be loaded or an x that is no number gives 0, which ChestSpawn rejects.
float AIController::ChestTemplateStep() const {
    const std::shared_ptr<const Engine::Json> document =
        world().GetOrCreateSystem<Engine::AssetStore>().LoadJson(chestTemplate_);
    if (!document || !document->is_object()) return 0.0f;
    const auto transform = document->find("transform");
    if (transform == document->end() || !transform->is_object()) return 1.0f;
    const auto scale = transform->find("scale");
    if (scale == transform->end() || !scale->is_object()) return 1.0f;
    const auto x = scale->find("x");
    if (x == scale->end()) return 1.0f;
    return x->is_number() ? x->template get<float>() : 0.0f;
}

Engine::GameObject* AIController::PlaceTemplate(const std::string& name, const Engine::Vector3& at) {
    Engine::InstantiateOptions options;
    options.parent = &transform();
    options.position = at;
    options.rotation = Engine::Quaternion::identity();
    // Without a container the hook stays unset and the object is made without injection. The
    // lambda copies the pointer, so it does not depend on this local variable.
    if (Engine::DiContainer* container = instantiator_)
        options.inject = [container](Engine::GameObject& root) { container->InjectGameObject(root); };
    return world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name, options);
}

// Checks everything that can rule the chest out before the ability is drawn, because
// GetRandomAbility may clear the saved list of used abilities. The position is drawn before the
// ability, so swapping the two would change what a given random sequence produces.
void AIController::ChestSpawn() {
    if (stagesSave_ && stagesSave_->ChestDestroyed()) return;
    if (!levelTemplate_.withChest) return;
    const GroundSegment* segment = currentSegment_.Get();
    const LevelContent* content = content_.Get();
    if (!segment || !content) {
        Engine::Log::Error("[AIController] The enemy content stands on no ground piece: no booster chest");
        return;
    }
    const float step = chestTemplate_.empty() ? 0.0f : ChestTemplateStep();
    // Written as a negated comparison so that NaN fails too. A zero step would keep every
    // candidate at the left edge, and a negative one would walk away from the right edge.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        Engine::Log::Error("[AIController] The chest template '{}' is {} wide (x scale): no booster chest",
                           chestTemplate_, step);
        return;
    }
    const Span span = SpanOf(*segment);
    const float contentLeft = content->Bounds().min().x;
    const float y = segment->transform().position().y;
    std::vector<Engine::Vector3> candidates;
    // Tries one position per chest width from the left edge and keeps those left of the content.
    // With a span of 0 to 10, step 3 and content starting at 7, it visits 0, 3, 6 and 9 and keeps
    // 0, 3 and 6. Multiplying by the index avoids the rounding error that repeated addition would
    // build up.
    for (int i = 0;; ++i) {
        const float x = span.left + static_cast<float>(i) * step;
        if (!(x < span.right)) break;
        // Counts steps over the whole piece, not kept candidates. It comes after the end test, so
        // a piece of exactly 10000 steps still passes.
        if (i >= kMaxChestCandidates) {
            Engine::Log::Error(
                "[AIController] The chest template '{}' steps {} over a ground piece {} long: "
                "no booster chest",
                chestTemplate_, step, span.right - span.left);
            return;
        }
        if (x < contentLeft) candidates.emplace_back(x, y, 0.0f);
    }
    if (candidates.empty()) {
        Engine::Log::Info("[AIController] No room left of the enemy content for the booster chest");
        return;
    }
    Engine::Random& random = world().random();
    // The index relies on Range leaving out its upper bound, and on the empty case having returned
    // above.
    const Engine::Vector3 at =
        candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    if (!abilities_) abilities_ = PlayerAbilityCollection::Shared(world());
    const Thornvale::Bowfolk::AbilityType named = levelTemplate_.abilityType;
    std::shared_ptr<PlayerAbility> ability;
    // An ability named by the level skips both the unlock level and the used list. If the
    // collection lacks it, there is no fall back to a random one.
    if (named == Thornvale::Bowfolk::AbilityType::None) {
        ability = GetRandomAbility();  // says itself why there is none
    } else if (!(ability = abilities_->GetAbilityBy(named))) {
        Engine::Log::Error("[AIController] Level {} names an ability the collection lacks: no booster chest",
                           CurrentLevelId());
    }
    if (!ability) return;
    Engine::GameObject* placed = PlaceTemplate(chestTemplate_, at);
    Chest* chest = placed ? placed->GetComponent<Chest>() : nullptr;
    if (!chest) {
        if (placed) {
            Engine::Log::Error("[AIController] The chest template '{}' carries no Chest: no booster chest",
                               chestTemplate_);
            // The object already stands in the scene at this point, so it has to be removed again.
            Engine::Destroy(placed);
        }
        return;
    }
    chest->Setup(ability);
    chest_ = chest;
    // Recorded only once the chest stands, so a failed placement does not use the ability up. A
    // level's named ability is recorded as well and drops out of later random draws.
    if (progressSave_) progressSave_->UsedAbilities().push_back(ability->AbilityName());
    Engine::Log::Info("[AIController] Booster chest with {} at x {}", ability->AbilityName(), at.x);
}

// Picks evenly among the unlocked abilities not yet used. With A, B and C unlocked and A and C
// used, it returns B; once B is recorded too, the next call starts again with all three. Recording
// the pick is left to ChestSpawn.
std::shared_ptr<PlayerAbility> AIController::GetRandomAbility() {
    if (!abilities_) abilities_ = PlayerAbilityCollection::Shared(world());
    const Thornvale::Bowfolk::AbilitiesConfig defaults;
    const Thornvale::Bowfolk::AbilitiesConfig& config = abilitiesConfig_ ? *abilitiesConfig_ : defaults;
    const int levelId = CurrentLevelId();
    std::vector<std::shared_ptr<PlayerAbility>> unlocked;
    for (const std::shared_ptr<PlayerAbility>& ability : abilities_->Abilities)
        if (ability && config.GetLevelBy(ability->Type()) <= levelId) unlocked.push_back(ability);
    if (unlocked.empty()) {
        Engine::Log::Error("[AIController] No ability is unlocked at level {}: no booster chest", levelId);
        return nullptr;
    }
    std::vector<std::string> noneUsed;
    // A reference, so the clear below empties the saved list itself. Without a progress save it
    // binds to an empty local list and every unlocked ability counts as fresh.
    std::vector<std::string>& used = progressSave_ ? progressSave_->UsedAbilities() : noneUsed;
    std::vector<std::shared_ptr<PlayerAbility>> fresh;
    for (const std::shared_ptr<PlayerAbility>& ability : unlocked)
        if (std::find(used.begin(), used.end(), ability->AbilityName()) == used.end())
            fresh.push_back(ability);
    if (fresh.empty()) {
        // Every unlocked ability has been offered: a new round.
        used.clear();
        fresh = unlocked;
    }
    return fresh[static_cast<size_t>(world().random().Range(0, static_cast<int>(fresh.size())))];
}

// Asks the cage service whether this level gets a cage; no service means none, without an error.
void AIController::CageSpawn() {
    if (!heroCages_ || !heroCages_->ShouldSpawnCage(CurrentLevelId())) return;
    const GroundSegment* segment = currentSegment_.Get();
    if (!segment) {
        Engine::Log::Error("[AIController] The enemy content stands on no ground piece: no hero cage");
        return;
    }
    // The cage's origin sits exactly on the piece's right edge, at the height of the piece's own
    // transform.
    const Engine::Vector3 at(SpanOf(*segment).right, segment->transform().position().y, 0.0f);
    Engine::GameObject* placed = heroCageTemplate_.empty() ? nullptr : PlaceTemplate(heroCageTemplate_, at);
    if (!placed) {
        Engine::Log::Error("[AIController] The hero cage template '{}' could not be made: no hero cage",
                           heroCageTemplate_);
        return;
    }
    HeroCage* cage = placed->GetComponent<HeroCage>();
    // Unlike the chest, a template without its component is completed here rather than destroyed.
    if (!cage) cage = placed->AddComponent<HeroCage>();
    cage->Setup(heroCages_->ActiveHeroArchetype());
    heroCage_ = cage;
}

}  // namespace Bowfolk
