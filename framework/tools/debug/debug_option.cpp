#include "framework/tools/debug/debug_option.h"

#include <cmath>

#include "engine/log/log.h"

namespace Thornvale::DebugPanel {

void ToggleOption::Init(Engine::Prefs& prefs) {
    if (Saveable)
        valueSaveable_ = std::make_unique<Utils::PlayerPrefsStoredValue<bool>>(prefs, Name, Default);
    else
        value_ = Default;
    if (OnValueChanged) OnValueChanged(GetValue());
}

bool ToggleOption::GetValue() const {
    return valueSaveable_ ? valueSaveable_->Value() : value_;
}

void ToggleOption::SetValue(bool v) {
    if (valueSaveable_)
        valueSaveable_->SetValue(v);
    else
        value_ = v;
    if (OnValueChanged) OnValueChanged(GetValue());
}

void FloatOption::Init(Engine::Prefs& prefs) {
    if (Saveable) {
        valueSaveable_ = std::make_unique<Utils::PlayerPrefsStoredValue<float>>(prefs, Name, Default);
        // A stored value is the player's file and may have been edited: one outside the range
        // (a time scale of a billion) must not reach the callback, so it is brought into range
        // and the range's value is stored over it.
        const float stored = valueSaveable_->Value();
        const float kept = Clamp(stored);
        if (kept != stored) {
            Engine::Log::Warning("[FloatOption] The stored '{}' value {} is outside {} to {}; it becomes {}",
                                 Name, stored, Min, Max, kept);
            valueSaveable_->SetValue(kept);
        }
    } else {
        value_ = Clamp(Default);
    }
    if (OnValueChanged) OnValueChanged(GetValue());
}

float FloatOption::Clamp(float v) const {
    // A value that is no number at all has no place in the range: the default stands for it.
    if (std::isnan(v)) v = Default;
    return v < Min ? Min : (v > Max ? Max : v);
}

float FloatOption::GetValue() const {
    return valueSaveable_ ? valueSaveable_->Value() : value_;
}

void FloatOption::SetValue(float v) {
    v = Clamp(v);
    if (valueSaveable_)
        valueSaveable_->SetValue(v);
    else
        value_ = v;
    if (OnValueChanged) OnValueChanged(GetValue());
}

}  // namespace Thornvale::DebugPanel
