/*
 * Builds a castle by running its upgrade steps in order over a list of step modules cached from
 * the children. Prepare, shared by first set-up and reset, hides the modules, and ProcessStep then
 * hides the replaced ones, shows and sets up the new one and moves the god and sub-level modules.
 * modules_ holds what stands, while processedModuleCount_ is both the number of finished steps and
 * the index of the next. Set-up has to come before single steps, because it fills the list and
 * stores the impulse and debris parent they pass on. Steps do not refresh castleBounds_;
 * SetupBounds does.
 */
#include "battle/scene/castle.h"

#include <algorithm>

#include "battle/units/destruction/destruction_body.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

namespace {

bool IsZero(const Engine::Vector3& v) {
    // The negated >= makes a NaN vector count as zero too. The limit is on the squared length, so
    // it means shorter than about 0.00001.
    return !(v.sqrMagnitude() >= 1e-10f);
}

bool IsEmpty(const Engine::Bounds& b) {
    return b.size().sqrMagnitude() < 1e-10f;
}

}  // namespace

void CastleModulePatch::Visit(Engine::FieldVisitor& v) {
    v.Field("toDisable", toDisable);
}

void CastleStatuePoint::Visit(Engine::FieldVisitor& v) {
    v.Field("localPosition", localPosition);
}

void Castle::Visit(Engine::FieldVisitor& v) {
    v.Field("subLevel", subLevel_);
    v.Field("godModule", godModule_);
    v.Field("godModuleLocalPosition", godModuleLocalPosition_);
    // This key has a leading underscore, unlike its neighbours, and must match the stored data
    // exactly.
    v.Field("_isPlayerCastle", isPlayerCastle_);
    v.Field("modulePatches", modulePatches_);
    v.Field("statuePoints", statuePoints_);
    v.Field("godModulePoints", godModulePoints_);
    v.Field("subLevelPoints", subLevelPoints_);
}

void Castle::Show(CastleModule* module, bool visible) {
    if (module) module->gameObject().SetActive(visible);
}

void Castle::DiscoverModules() {
    // The list is built once and survives resets and pooling, so a step keeps its index for the
    // castle's life.
    if (!allModules_.empty()) return;
    const CastleModule* sub = subLevel_.Get();
    const CastleModule* god = godModule_.Get();
    // Child order is step order.
    for (Engine::Transform* child : transform().children()) {
        CastleModule* module = child->gameObject().GetComponent<CastleModule>();
        // The sub-level and god modules are left out, or they would take a step index and shift
        // every patch and point list that is matched by index.
        if (module && module != sub && module != god) allModules_.emplace_back(module);
    }
}

void Castle::Setup(const BreakingImpulse& breakingImpulse, int activeCount, Engine::Transform* debrisParent) {
    Prepare(breakingImpulse, activeCount, debrisParent, false);
}

void Castle::ResetCastle(const BreakingImpulse& breakingImpulse, int activeCount,
                         Engine::Transform* debrisParent) {
    DestroyLooseDebris();
    Prepare(breakingImpulse, activeCount, debrisParent, true);
}

void Castle::Prepare(const BreakingImpulse& breakingImpulse, int activeCount, Engine::Transform* debrisParent,
                     bool reset) {
    // Stored before anything else, because god->Setup and ProcessStep read both members, also in
    // steps run long after this call.
    debrisParent_ = debrisParent;
    breakingImpulse_ = breakingImpulse;
    modules_.clear();
    processedModuleCount_ = 0;
    if (CastleModule* god = godModule_.Get()) {
        // Undoes what PlaceStepModules did earlier, so a god module whose steps give no point
        // stands at its stored position.
        god->transform().SetLocalPosition(godModuleLocalPosition_);
        god->transform().SetLocalRotation(Engine::Quaternion::identity());
        Show(god, false);
    }
    DiscoverModules();
    // An enemy castle is never reset, so its breakable structures keep no copy of their graphs.
    if (!reset && !isPlayerCastle_)
        for (const Engine::Ref<CastleModule>& module : allModules_)
            if (CastleModule* m = module.Get())
                for (DestructionBody* body : m->gameObject().GetComponentsInChildren<DestructionBody>(true))
                    body->SetNeedsSaveState(false);
    for (const Engine::Ref<CastleModule>& module : allModules_) {
        if (reset)
            if (CastleModule* m = module.Get()) m->ResetModule();
        Show(module.Get(), false);
    }
    if (CastleModule* sub = subLevel_.Get()) {
        sub->ResetModule();
        Show(sub, false);
    }
    if (CastleModule* god = godModule_.Get()) {
        if (reset) god->ResetModule();
        // Shown just for the set-up, since CastleModule::Setup passes the impulse to active
        // structures only; it then stays hidden until EnableGodModule.
        Show(god, true);
        god->Setup(breakingImpulse_, debrisParent_.Get());
        Show(god, false);
    }
    // Clamps the request at both ends: with 5 step modules, -2 runs no step and 9 runs 5.
    const int steps = std::min(std::max(activeCount, 0), TotalModuleCount());
    for (int i = 0; i < steps; ++i) ProcessStep(i);
}

void Castle::ProcessStep(int index) {
    // The patch list may be shorter than the step list; a step beyond its end hides nothing.
    // Replaced modules also leave modules_, so bounds and arrow layers no longer count them.
    if (index >= 0 && index < static_cast<int>(modulePatches_.size()) && modulePatches_[index].toDisable) {
        for (const Engine::Ref<CastleModule>& hidden : *modulePatches_[index].toDisable) {
            CastleModule* module = hidden.Get();
            if (!module) continue;
            Show(module, false);
            std::erase(modules_, hidden);
        }
    }
    if (index < 0 || index >= TotalModuleCount()) return;
    CastleModule* module = allModules_[index].Get();
    if (!module) return;
    // Has to be visible before Setup, which looks for active breakable structures.
    Show(module, true);
    module->Setup(breakingImpulse_, debrisParent_.Get());
    modules_.emplace_back(module);
    // Counted before placing, because ActivePoint reads only steps below the count and would
    // otherwise miss this step's own point.
    ++processedModuleCount_;
    PlaceStepModules();
}

std::optional<Engine::Vector3> Castle::ActivePoint(const std::vector<CastleStatuePoint>& points) const {
    // Searches backwards from the latest step. With 3 steps done and points {A, zero, zero}, it
    // starts at index 2, passes 2 and 1, and returns A. With no step done, last is -1 and the loop
    // never runs.
    const int last = std::min(processedModuleCount_, static_cast<int>(points.size())) - 1;
    for (int i = last; i >= 0; --i)
        if (!IsZero(points[i].localPosition)) return points[i].localPosition;
    return std::nullopt;
}

void Castle::PlaceStepModules() {
    // When no step so far gives a point, the module stays where it is.
    if (CastleModule* sub = subLevel_.Get())
        if (auto point = ActivePoint(subLevelPoints_)) sub->transform().SetLocalPosition(*point);
    if (CastleModule* god = godModule_.Get())
        if (auto point = ActivePoint(godModulePoints_)) god->transform().SetLocalPosition(*point);
}

void Castle::ActivateNextModule() {
    if (processedModuleCount_ < TotalModuleCount()) ProcessStep(processedModuleCount_);
}

void Castle::PlayUpgradeParticle() {
    // The latest step's module sits at count - 1, so a count of 0 has nothing to play.
    if (processedModuleCount_ < 1 || processedModuleCount_ > TotalModuleCount()) return;
    if (CastleModule* module = allModules_[processedModuleCount_ - 1].Get()) module->PlayUpgradeParticle();
}

std::vector<CastleModule*> Castle::GetModulesAfterStep(int index) const {
    std::vector<CastleModule*> after;
    // Works on a copy, so nothing is shown, hidden or counted. A destroyed module comes through as
    // a null entry, which callers must expect.
    for (const Engine::Ref<CastleModule>& module : modules_) after.push_back(module.Get());
    if (index < 0 || index >= TotalModuleCount()) return after;
    if (index < static_cast<int>(modulePatches_.size()) && modulePatches_[index].toDisable)
        for (const Engine::Ref<CastleModule>& hidden : *modulePatches_[index].toDisable)
            if (CastleModule* module = hidden.Get()) std::erase(after, module);
    if (CastleModule* module = allModules_[index].Get()) after.push_back(module);
    return after;
}

// Neither shows the module nor raises processedModuleCount_, so the next upgrade step stays the
// same.
void Castle::AddModule(CastleModule* module) {
    if (!module) return;
    modules_.emplace_back(module);
    module->Setup(breakingImpulse_, debrisParent_.Get());
}

void Castle::RemoveModule(CastleModule* module) {
    // Only the list entry goes; the object keeps its visibility.
    if (module) std::erase(modules_, Engine::Ref<CastleModule>(module));
}

void Castle::EnableGodModule() {
    CastleModule* god = godModule_.Get();
    if (!god) return;
    // Shown before measuring, since SetupBounds includes the god module only while its own active
    // flag is on.
    Show(god, true);
    SetupBounds();
}

void Castle::DisableGodModule() {
    CastleModule* god = godModule_.Get();
    if (!god) return;
    Show(god, false);
    SetupBounds();
}

void Castle::SetupBounds() {
    Engine::Bounds bounds;
    bool started = false;
    for (const Engine::Ref<CastleModule>& ref : modules_) {
        CastleModule* module = ref.Get();
        if (!module) continue;
        if (!started) {
            // Starts as a point at the first live module, so the default box's position cannot
            // stretch the result.
            bounds = Engine::Bounds(module->transform().position(), Engine::Vector3::zero());
            started = true;
        }
        module->SetupBounds();
        bounds.Encapsulate(module->ModuleBounds());
    }
    CastleModule* god = godModule_.Get();
    if (god && god->gameObject().activeSelf()) {
        god->SetupBounds();
        // With no standing module, or only ones measured as a point, the god module's box replaces
        // the result instead of growing it.
        if (IsEmpty(bounds))
            bounds = god->ModuleBounds();
        else
            bounds.Encapsulate(god->ModuleBounds());
    }
    castleBounds_ = bounds;
}

void Castle::DisableArrowCollision(bool disable) {
    const int layer = disable ? IGNORE_RAYCAST_LAYER : DEFAULT_LAYER;
    for (const Engine::Ref<CastleModule>& module : modules_)
        if (CastleModule* m = module.Get()) m->SetLayer(layer);
    CastleModule* god = godModule_.Get();
    if (god && god->gameObject().activeSelf()) god->SetLayer(layer);
}

bool Castle::TryGetActiveStatuePosition(Engine::Vector3& worldPosition) const {
    if (auto point = ActivePoint(statuePoints_)) {
        // Points are castle-local and converted on each call, so the answer follows a castle that
        // has moved.
        worldPosition = transform().TransformPoint(*point);
        return true;
    }
    worldPosition = Engine::Vector3::zero();
    return false;
}

void Castle::RegisterLooseDebris(Engine::GameObject* debris) {
    if (debris) looseDebris_.emplace_back(debris);
}

void Castle::DestroyLooseDebris() {
    for (const Engine::Ref<Engine::GameObject>& debris : looseDebris_)
        if (Engine::GameObject* go = debris.Get()) Engine::Destroy(go);
    looseDebris_.clear();
}

void Castle::PrepareForPooling() {
    DestroyLooseDebris();
    // Goes through allModules_ rather than modules_, because modules replaced by later steps need
    // their reset as well.
    for (const Engine::Ref<CastleModule>& module : allModules_) {
        CastleModule* m = module.Get();
        if (!m) continue;
        m->ResetModule();
        Show(m, false);
    }
    for (CastleModule* extra : {subLevel_.Get(), godModule_.Get()}) {
        if (!extra) continue;
        extra->ResetModule();
        Show(extra, false);
    }
    modules_.clear();
    processedModuleCount_ = 0;
}

}  // namespace Bowfolk
