/*
 * Keeps an army's list of groups and turns orders for the army into orders for its groups.
 * Marching and closing ranks start all groups at once and then poll them frame by frame, while the
 * castle attack sends them one after another. A group leaves the list through its death event,
 * which may fire during these waits, so the waiting routines work on copies of the list. The front
 * point is bookkeeping, set from the groups' boxes or directly by a move.
 */
#include "battle/armies/battle_army.h"

#include <algorithm>

#include "battle/armies/battle_group.h"
#include "battle/units/unit.h"
#include "engine/log/log.h"
#include "engine/routines/routine_waits.h"

namespace Bowfolk::Armies {

namespace {

bool AnyMoving(const std::vector<std::shared_ptr<BattleGroup>>& groups) {
    return std::any_of(groups.begin(), groups.end(), [](const auto& g) { return g->IsMoving(); });
}

}  // namespace

BattleArmy::BattleArmy() = default;
BattleArmy::~BattleArmy() = default;

void BattleArmy::SetupGroup(const std::shared_ptr<BattleGroup>& group) {
    BattleGroup* raw = group.get();
    // A shared_ptr captured here would sit inside the group's own event and keep the group alive
    // for good.
    groupDeaths_ += group->OnDestroyed.Subscribe([this, raw] { GroupDead(raw); });
    groups_.push_back(group);
}

void BattleArmy::UpdatePositionFromBounds() {
    const Engine::Bounds bounds = CalculateBounds();
    position_ = bounds.center() + bounds.extents() * static_cast<float>(directionFactor_);
}

void BattleArmy::Setup(std::vector<std::shared_ptr<BattleGroup>> groups, int32_t directionFactor) {
    for (auto& group : groups)
        if (group) SetupGroup(group);
    // Set before the two calls below, which both read it to pick the front edge and the lead
    // group.
    directionFactor_ = directionFactor;
    UpdatePositionFromBounds();
    forwardGroup_ = FindForwardGroup();
}

void BattleArmy::AddGroup(std::shared_ptr<BattleGroup> group) {
    if (!group) return;
    SetupGroup(group);
    UpdatePositionFromBounds();
    forwardGroup_ = FindForwardGroup();
    OnArmyChanged.Invoke();
}

void BattleArmy::GroupDead(BattleGroup* group) {
    const auto it = std::find_if(groups_.begin(), groups_.end(),
                                 [group](const std::shared_ptr<BattleGroup>& g) { return g.get() == group; });
    // A merged-away group raises its death again when its last warrior dies; it is gone already.
    if (it == groups_.end()) return;
    // Kept alive to the end of this call: the group may be raising the event that got us here.
    const std::shared_ptr<BattleGroup> keep = *it;
    groups_.erase(it);
    // The lead is chosen anew before the event, so listeners see the finished change. The front
    // point stays where it was.
    forwardGroup_ = FindForwardGroup();
    OnArmyChanged.Invoke();
}

// On equal x the earlier group in the list stays the lead. A direction other than 1 or -1 yields
// the first group.
std::shared_ptr<BattleGroup> BattleArmy::FindForwardGroup() const {
    if (groups_.empty()) return nullptr;
    std::shared_ptr<BattleGroup> forward = groups_.front();
    for (const auto& g : groups_) {
        if (directionFactor_ == 1 && g->Position().x > forward->Position().x) forward = g;
        if (directionFactor_ == -1 && g->Position().x < forward->Position().x) forward = g;
    }
    return forward;
}

bool BattleArmy::IsAlive() const {
    return std::any_of(groups_.begin(), groups_.end(), [](const auto& g) { return g->IsAlive(); });
}

Engine::Bounds BattleArmy::CalculateBounds() const {
    bool started = false;
    Engine::Bounds bounds;
    for (const auto& g : groups_) {
        if (!g->IsAlive()) continue;
        if (!started) {
            bounds = g->GetBounds();
            started = true;
        } else {
            bounds.Encapsulate(g->GetBounds());
        }
    }
    return bounds;
}

void BattleArmy::FastMoveTo(const Engine::Vector3& target) {
    const float shift = target.x - position_.x;
    for (const auto& g : groups_) g->AddStepDistance(shift);
    // Takes over y and z as well, though the groups' anchors have shifted along x only.
    position_ = target;
}

Engine::Routine BattleArmy::MoveRoutine(Engine::Vector3 target, float speed) {
    const float oldX = position_.x;
    // The front jumps to the target before the walk begins, so the groups are given the difference
    // from the old x: from 3 to 7, each steps by 4.
    position_ = target;
    Engine::Log::Info("MoveRoutine(({:.2f}, {:.2f}, {:.2f}))", target.x, target.y, target.z);
    const std::vector<std::shared_ptr<BattleGroup>> groups = groups_;
    for (const auto& g : groups) g->Move(target.x - oldX, speed);
    // A frame loop rather than a capturing WaitUntil temporary: GCC 12 destroys such a temporary
    // twice when it ends a co_await expression.
    do {
        co_await Engine::NextFrame{};
    } while (AnyMoving(groups));
}

Engine::Routine BattleArmy::GroupUp(float speed) {
    const std::vector<std::shared_ptr<BattleGroup>> groups = groups_;
    for (const auto& g : groups) g->GroupUp(speed);
    do {
        co_await Engine::NextFrame{};
    } while (AnyMoving(groups));
}

void BattleArmy::ResetFormation() {
    std::vector<std::shared_ptr<BattleGroup>> merged;
    auto isMerged = [&](const std::shared_ptr<BattleGroup>& g) {
        return std::find(merged.begin(), merged.end(), g) != merged.end();
    };
    const std::vector<std::shared_ptr<BattleGroup>> groups = groups_;
    for (const auto& small : groups) {
        if (!small->NeedFormation() || isMerged(small)) continue;
        std::shared_ptr<BattleGroup> target;
        for (const auto& other : groups)
            if (other != small && !isMerged(other) && other->GroupArchetype() == small->GroupArchetype()) {
                target = other;
                break;
            }
        if (!target) continue;
        // Passing false leaves the warriors where they stand; the GroupUp that the controller runs
        // next walks them to their new slots. A group already merged away is neither source nor
        // target again.
        for (Warrior* w : small->Units()) target->AddUnit(w, false);
        merged.push_back(small);
    }
    for (const auto& g : merged) g->Dissolve();
}

bool BattleArmy::CastleIsDead(const std::vector<Engine::Ref<Unit>>& units) {
    // An empty list counts as dead, and so does a unit that no longer exists.
    return std::all_of(units.begin(), units.end(),
                       [](const Engine::Ref<Unit>& u) { return !u || u->IsDead(); });
}

Engine::Routine BattleArmy::AttackCastleRoutine(std::vector<Engine::Ref<Unit>> enemyCastleBowfolk,
                                                int32_t directionFactor) {
    Engine::Log::Info("AttackCastleRoutine() - enemyCastleBowfolk.Count = {}", enemyCastleBowfolk.size());
    std::vector<std::shared_ptr<BattleGroup>> groups = groups_;
    // For a positive direction the group added last attacks first.
    if (directionFactor > 0) std::reverse(groups.begin(), groups.end());
    for (const auto& g : groups) {
        // Each group gets its own copy of the list; targets claimed by an earlier group are
        // recognised by the marks on the units themselves.
        co_await g->FightOnCastleRoutine(enemyCastleBowfolk, directionFactor);
        if (CastleIsDead(enemyCastleBowfolk)) break;
    }
}

void BattleArmy::SetCollidersActive(bool active) {
    // Loops over the live list, as do the setters below, so these calls must not make a group drop
    // out, which would invalidate the loop.
    for (const auto& g : groups_) g->SetCollidersActive(active);
}

void BattleArmy::SetShieldActive(bool active) {
    for (const auto& g : groups_) g->SetShieldActive(active);
}

void BattleArmy::SetShieldAccess(bool access) {
    for (const auto& g : groups_) g->SetShieldAccess(access);
}

void BattleArmy::UnFreeze() {
    for (const auto& g : groups_) g->UnFreeze();
}

void BattleArmy::SetupForTurn(bool turn) {
    for (const auto& g : groups_) g->SetupForTurn(turn);
}

}  // namespace Bowfolk::Armies
