/*
 * Moves the god units to a line-up point at the castle's god module and hides the other army
 * units, working from recorded positions and active states that are written back later. Showing
 * records and changes the units, then subscribes to army changes; each change restores the old
 * records and prepares again from the army's current lists. Hiding ends the subscription and
 * restores. The army is reached through callbacks, so the same code serves an injected player or
 * one handed in directly.
 */
#include "collection/gods/preview/gods_preview.h"

#include <algorithm>

#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "battle/sides/player_army_service.h"
#include "battle/sides/player_controller.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"

namespace Gods::Preview {

namespace {

std::vector<Engine::GameObject*> ObjectsOf(const std::vector<Bowfolk::Unit*>& units) {
    std::vector<Engine::GameObject*> objects;
    for (Bowfolk::Unit* unit : units)
        if (unit) objects.push_back(&unit->gameObject());
    return objects;
}

}  // namespace

void GodsPreview::Inject(Engine::Injector& injector) {
    if (auto registry = injector.TryGet<Thornvale::Core::IRegistry<Bowfolk::IGodsPreview>>())
        Construct(*registry);
    auto bound = injector.TryGet<Bowfolk::PlayerController>();
    // The callbacks below hold this reference and ask the player for its service or castle on each
    // call, so they yield an empty list or null when it no longer resolves.
    Engine::Ref<Bowfolk::PlayerController> player = bound.get();
    Bowfolk::PlayerArmyService* service = bound ? bound->ArmyService() : nullptr;
    Army army;
    army.units = [player] {
        Bowfolk::PlayerController* p = player.Get();
        Bowfolk::PlayerArmyService* s = p ? p->ArmyService() : nullptr;
        return s ? ObjectsOf(s->ArmyUnits()) : std::vector<Engine::GameObject*>{};
    };
    army.godUnits = [player] {
        Bowfolk::PlayerController* p = player.Get();
        Bowfolk::PlayerArmyService* s = p ? p->ArmyService() : nullptr;
        return s ? ObjectsOf(s->GodArmyUnits()) : std::vector<Engine::GameObject*>{};
    };
    // Unlike the callbacks, the event is looked up once, here. The pointer does not own it, so the
    // service must live as long as the preview may subscribe to it.
    army.changed = service ? &service->OnArmyStateChanged : nullptr;
    army.godModule = [player]() -> Engine::Transform* {
        Bowfolk::PlayerController* p = player.Get();
        Bowfolk::Castle* castle = p ? p->PlayerCastle() : nullptr;
        Bowfolk::CastleModule* module = castle ? castle->GodModule() : nullptr;
        return module ? &module->transform() : nullptr;
    };
    Use(std::move(army));
}

void GodsPreview::Use(Army army) {
    const bool shown = isShown_;
    // Hiding first puts the old army's units back and drops the connection to its event. With
    // isShown_ still set, Show would merely refresh and stay subscribed to the old one.
    if (shown) Hide();
    army_ = std::move(army);
    if (shown) Show();
}

void GodsPreview::Show() {
    if (isShown_) {
        Refresh();
        return;
    }
    isShown_ = true;
    Prepare();
    if (army_.changed) armyChanged_ = army_.changed->Subscribe([this] { Refresh(); });
}

void GodsPreview::Hide() {
    if (!isShown_) return;
    isShown_ = false;
    // Disconnected before the units go back, so an army change cannot prepare the preview again
    // while it is hidden.
    armyChanged_.Disconnect();
    Restore();
}

void GodsPreview::Refresh() {
    // Must come before Prepare, which records whatever it finds: otherwise the shifted positions
    // and hidden states would be taken for the originals.
    Restore();
    Prepare();
}

void GodsPreview::Prepare() {
    godUnitPositions_.clear();
    nonGodArmyActiveStates_.clear();
    const std::vector<Engine::GameObject*> gods =
        army_.godUnits ? army_.godUnits() : std::vector<Engine::GameObject*>{};
    const std::vector<Engine::GameObject*> units =
        army_.units ? army_.units() : std::vector<Engine::GameObject*>{};
    for (Engine::GameObject* unit : units) {
        if (!unit) continue;
        if (std::find(gods.begin(), gods.end(), unit) != gods.end()) {
            godUnitPositions_.emplace_back(unit, unit->transform().position());
        } else {
            // The state is read before the unit is hidden, so one that was already inactive stays
            // inactive after Restore.
            nonGodArmyActiveStates_.emplace_back(unit, unit->activeSelf());
            unit->SetActive(false);
        }
    }
    Engine::Transform* module = army_.godModule ? army_.godModule() : nullptr;
    // Without god units or a module nothing is moved, but the other units are already hidden and
    // remain so until Restore.
    if (godUnitPositions_.empty() || !module) return;
    // The leftmost unit (the first of equals) stands on the line-up point; the rest keep their places to it.
    const Engine::Vector3* anchor = &godUnitPositions_.front().second;
    for (const auto& [unit, position] : godUnitPositions_)
        if (position.x < anchor->x) anchor = &position;
    // One shift for all keeps the formation. With units at x 5, 3 and 8 and the line-up point at x
    // 10, the shift is 7 and they land at 12, 10 and 15.
    const Engine::Vector3 shift = module->TransformPoint(godUnitsLocalOffset_) - *anchor;
    for (const auto& [unit, position] : godUnitPositions_)
        if (Engine::GameObject* object = unit.Get()) object->transform().SetPosition(position + shift);
}

void GodsPreview::Restore() {
    for (const auto& [unit, position] : godUnitPositions_)
        if (Engine::GameObject* object = unit.Get()) object->transform().SetPosition(position);
    for (const auto& [unit, active] : nonGodArmyActiveStates_)
        if (Engine::GameObject* object = unit.Get()) object->SetActive(active);
    godUnitPositions_.clear();
    nonGodArmyActiveStates_.clear();
}

void GodsPreview::OnDestroy() {
    // The subscribed callback captures this object, so it must not outlive it.
    armyChanged_.Disconnect();
}

void GodsPreview::Visit(Engine::FieldVisitor& v) {
    v.Field("zoom", zoom_);
    v.Field("godUnitsLocalOffset", godUnitsLocalOffset_);
}

}  // namespace Gods::Preview
