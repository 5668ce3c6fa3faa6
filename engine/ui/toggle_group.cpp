/*
 * Holds a list of toggles and turns the others off when one goes on. Toggles add and remove
 * themselves as they are enabled, disabled or moved to another group, so the list is not among the
 * visited fields.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"
#include "engine/ui/ui_fields.h"

namespace Engine {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& t : toggles_)
        if (t.Get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Also drops references whose toggle no longer exists.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (Toggle* p = t.Get()) out.push_back(p);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // toggles() returns a copy, so a callback that registers or unregisters a toggle does not
    // disturb this loop.
    for (Toggle* t : toggles()) {
        if (t == &toggle || !t->isOn_) continue;
        // Written directly, because Toggle::Set would consult the group again.
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged_.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // While allowSwitchOff_ is false, Toggle::Set turns the last toggle back on, so it is raised
    // for the loop and put back afterwards.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = old;
}

void ToggleGroup::Visit(FieldVisitor& v) {
    v.Field("allowSwitchOff", allowSwitchOff_);
}

}  // namespace Engine
