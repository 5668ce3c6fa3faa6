/*
 * Holds the warriors of one formation around an anchor point: a warrior's index in the list picks
 * its slot, so the ranks close up on the next order after one is lost. References to warriors can
 * go empty, so orders prune or skip those; when a death leaves the list empty, OnDestroyed tells
 * the army. The castle attack works on its own lists of targets and attackers, and a mark on the
 * units carries claims from one group to the next. Setup has to come before warriors are added,
 * since it resets the totals and gives the slots their layout.
 */
#include "battle/armies/battle_group.h"

#include <algorithm>
#include <cmath>

#include "battle/armies/formation_utils.h"
#include "battle/units/unit_settings.h"
#include "battle/units/warrior.h"
#include "engine/routines/coroutine.h"

namespace Bowfolk::Armies {

namespace {

// Rounded in double with ties to even, then clamped to [1, 2147483647]: the int range, so the
// figure never wraps whatever the power. Not a number counts as the floor.
float RoundClamped(double value) {
    if (std::isnan(value)) return 1.0f;
    // 2.5 gives 2 and 3.5 gives 4; 0.2 gives 0 and is then lifted to 1.
    const double rounded = std::nearbyint(value);
    return static_cast<float>(std::clamp(rounded, 1.0, 2147483647.0));
}

}  // namespace

BattleGroup::BattleGroup() = default;
BattleGroup::~BattleGroup() = default;

void BattleGroup::Setup(std::shared_ptr<const UnitArchetype> archetype, const BattleGroupFormat& format,
                        const Engine::Vector3& position) {
    groupArchetype_ = std::move(archetype);
    format_ = format;
    position_ = position;
    totalUnitsCount_ = 0;
    maxHealth_ = 0.0f;
}

Engine::Vector3 BattleGroup::SlotOf(int32_t index) const {
    return position_ + FormationUtils::GetOffsetInBattleGroupBy(index, format_);
}

void BattleGroup::SubscribeUnit(Warrior& warrior) {
    Engine::Ref<Warrior> ref(&warrior);
    deaths_ += warrior.OnDead().Subscribe([this, ref] {
        if (Warrior* w = ref.Get()) UnitDied(w);
    });
}

void BattleGroup::Prune() {
    std::erase_if(units_, [](const Engine::Ref<Warrior>& w) { return !w; });
}

void BattleGroup::AddUnit(Warrior* warrior, bool withSetPosition) {
    if (!warrior) return;
    // Empty entries go first, because the list's size is the new warrior's slot index: with 3
    // present, the newcomer gets index 3.
    Prune();
    SubscribeUnit(*warrior);
    if (withSetPosition) warrior->transform().SetPosition(SlotOf(static_cast<int32_t>(units_.size())));
    units_.emplace_back(warrior);
    ++totalUnitsCount_;
    maxHealth_ += warrior->Health();
    OnAddUnit.Invoke();
}

void BattleGroup::AddUnitWithPosition(Warrior* warrior, const Engine::Vector3& position) {
    if (!warrior) return;
    Prune();
    SubscribeUnit(*warrior);
    // Placed around the given position instead of the anchor, which stays where it is.
    warrior->transform().SetPosition(
        position + FormationUtils::GetOffsetInBattleGroupBy(static_cast<int32_t>(units_.size()), format_));
    units_.emplace_back(warrior);
    ++totalUnitsCount_;
    maxHealth_ += warrior->Health();
}

void BattleGroup::UnitDied(Warrior* warrior) {
    const auto it = std::find_if(units_.begin(), units_.end(),
                                 [warrior](const Engine::Ref<Warrior>& w) { return w.Get() == warrior; });
    if (it == units_.end()) return;
    units_.erase(it);
    Prune();
    // Comes last, because the handler may remove this group from its army; nothing here touches
    // the group afterwards.
    if (units_.empty()) OnDestroyed.Invoke();
}

void BattleGroup::SetPower(float unitPower) {
    maxHealth_ = 0.0f;
    for (Warrior* w : Units()) {
        const double weight = w->Settings() ? w->Settings()->powerWeight : 1.0;
        const double power = weight * static_cast<double>(unitPower);
        // Two thirds of the power go to health and the rest to damage: power 10 gives 6.67,
        // rounded to 7, and damage 3. The floor of 1 holds for both, so power 1 gives 1 and 1.
        const float health = RoundClamped(power / 3.0 * 2.0);
        w->SetHealth(health);
        w->SetMaxHealth(health);
        w->FightDamage = RoundClamped(power - static_cast<double>(health));
        maxHealth_ += health;
    }
}

void BattleGroup::Move(float stepDistance, float speed) {
    Prune();
    moving_ = true;
    // The anchor moves on even for frozen warriors. They stay behind but keep their index, and a
    // later GroupUp, which does not ask about freezing, sends them to their slots.
    position_.x += stepDistance;
    for (size_t i = 0; i < units_.size(); ++i)
        if (Warrior* w = units_[i].Get())
            if (w->FreezeMoves() < 1) w->MoveTo(SlotOf(static_cast<int32_t>(i)), speed);
}

void BattleGroup::GroupUp(float speed) {
    Prune();
    moving_ = true;
    for (size_t i = 0; i < units_.size(); ++i)
        if (Warrior* w = units_[i].Get()) w->GroupUp(SlotOf(static_cast<int32_t>(i)), speed);
}

bool BattleGroup::IsMoving() const {
    // Asked live instead of by a waiting routine of its own: a group whose warriors are gone
    // cannot hold its army for ever.
    if (!moving_) return false;
    for (const Engine::Ref<Warrior>& ref : units_)
        if (Warrior* w = ref.Get(); w && w->IsMoving) return true;
    // With the flag cleared the answer stays false until the next Move or GroupUp, without asking
    // the warriors again.
    const_cast<BattleGroup*>(this)->moving_ = false;
    return false;
}

bool BattleGroup::IsAlive() const {
    return Count() > 0;
}

int32_t BattleGroup::Count() const {
    return static_cast<int32_t>(std::count_if(
        units_.begin(), units_.end(), [](const Engine::Ref<Warrior>& w) { return static_cast<bool>(w); }));
}

// Callers can loop over this snapshot while units_ changes, but should not keep the bare pointers
// across a wait.
std::vector<Warrior*> BattleGroup::Units() const {
    std::vector<Warrior*> out;
    out.reserve(units_.size());
    for (const Engine::Ref<Warrior>& ref : units_)
        if (Warrior* w = ref.Get()) out.push_back(w);
    return out;
}

Engine::Bounds BattleGroup::GetBounds() const {
    const std::vector<Warrior*> units = Units();
    // The box starts on a living warrior, frozen or not, since growing a default box would draw in
    // the origin. After that, frozen warriors do not widen it.
    const auto first = std::find_if(units.begin(), units.end(), [](Warrior* w) { return !w->IsDead(); });
    if (first == units.end()) return {};
    Engine::Bounds bounds((*first)->GetPosition(), Engine::Vector3::zero());
    for (Warrior* w : units)
        if (w->FreezeMoves() == 0) bounds.Encapsulate(w->GetPosition());
    return bounds;
}

bool BattleGroup::TryFindTargetOnCastle(std::vector<Engine::Ref<Unit>>& targets, Unit*& target) {
    target = nullptr;
    for (auto it = targets.begin(); it != targets.end(); ++it) {
        Unit* u = it->Get();
        if (!u || u->IsDead() || u->IsAttacked) continue;
        target = u;
        // A hero stays in the list unmarked, so several warriors can attack it; another unit is
        // claimed by one. The return follows the erase directly, as the iterator is no longer
        // valid.
        if (u->Type() != UnitType::Hero) {
            u->IsAttacked = true;
            targets.erase(it);
        }
        return true;
    }
    return false;
}

Engine::Routine BattleGroup::FightOnCastleRoutine(std::vector<Engine::Ref<Unit>> enemyCastleBowfolk,
                                                  int32_t directionFactor) {
    std::vector<Engine::Ref<Unit>> targets = std::move(enemyCastleBowfolk);
    const float dir = static_cast<float>(directionFactor);
    // false sorts before true, so heroes come last. Among the others, x times direction puts the
    // first one met on the march in front: for direction 1, x 20 precedes 25; for -1, -25 precedes
    // -20, so 25 leads.
    auto key = [dir](const Engine::Ref<Unit>& ref) {
        Unit* u = ref.Get();
        const bool hero = u && u->Type() == UnitType::Hero;
        return std::pair<bool, float>(hero, u ? u->GetPosition().x * dir : 0.0f);
    };
    std::stable_sort(targets.begin(), targets.end(),
                     [&](const Engine::Ref<Unit>& a, const Engine::Ref<Unit>& b) { return key(a) < key(b); });
    const Engine::Vector3 offset = kOnCastleOffset * dir;
    // Deaths during the delays shrink units_ but not this copy, and each entry is checked again
    // when its turn comes.
    std::vector<Engine::Ref<Warrior>> attackers = units_;
    if (directionFactor > 0) std::reverse(attackers.begin(), attackers.end());

    Engine::Ref<Warrior> last;
    for (const Engine::Ref<Warrior>& ref : attackers) {
        Warrior* warrior = ref.Get();
        if (!warrior || warrior->IsDead() || warrior->FreezeMoves() > 0) continue;
        Unit* target = nullptr;
        if (!TryFindTargetOnCastle(targets, target)) break;
        std::vector<Engine::Ref<Unit>> subTargets;
        // A TargetsOnCastle of 3 asks for 2 more targets; 1 or less asks for none.
        const int32_t more = (warrior->Settings() ? warrior->Settings()->TargetsOnCastle : 1) - 1;
        for (int32_t i = 0; i < more; ++i) {
            Unit* sub = nullptr;
            if (!TryFindTargetOnCastle(targets, sub)) break;
            subTargets.emplace_back(sub);
        }
        Engine::StartCoroutine(
            *warrior, warrior->AttackUnitOnCastle(Engine::Ref<Unit>(target), std::move(subTargets), offset));
        // The attacks overlap, as none is awaited when it starts. Only the last warrior sent is
        // waited for, and that wait also ends if the warrior ceases to exist.
        last = ref;
        if (targets.empty()) break;
        co_await Engine::WaitForSeconds{kCastleAttackDelay};
    }
    // A frame loop rather than a capturing WaitUntil temporary, which GCC 12 destroys twice.
    if (last) {
        do {
            co_await Engine::NextFrame{};
        } while (last && last->IsFighting);
    }
}

void BattleGroup::SetupForTurn(bool turn) {
    for (Warrior* w : Units()) w->SetupForTurn(turn);
}

void BattleGroup::UnFreeze() {
    for (Warrior* w : Units()) {
        // Whatever the freeze count was, it becomes 1 and is ticked once, so the thaw goes through
        // FreezeTick.
        w->SetFreezeMoves(1);
        w->FreezeTick();
    }
}

void BattleGroup::SetCollidersActive(bool active) {
    for (Warrior* w : Units()) w->EnableCollider(active);
}

void BattleGroup::SetShieldAccess(bool access) {
    for (Warrior* w : Units()) w->SetShieldAccess(access);
}

void BattleGroup::SetShieldActive(bool active) {
    for (Warrior* w : Units()) {
        if (active)
            w->ShieldUp();
        else
            w->ShieldDown();
    }
}

}  // namespace Bowfolk::Armies
