#include "framework/tools/debug/debug_option.h"

#include <algorithm>

namespace Thornvale::DebugPanel {

void ToggleOption::Init(Engine::Prefs& prefs) {
    if (Saveable)
        valueSaveable_ = std::make_unique<Utils::PlayerPrefsStoredValue<bool>>(prefs, Name, Default);
    else
        value_ = Default;
    if (OnValueChanged) OnValueChanged(GetValue());
}

bool ToggleOption::GetValue() const { return valueSaveable_ ? valueSaveable_->Value() : value_; }

void ToggleOption::SetValue(bool v) {
    if (valueSaveable_)
        valueSaveable_->SetValue(v);
    else
        value_ = v;
    if (OnValueChanged) OnValueChanged(GetValue());
}

void FloatOption::Init(Engine::Prefs& prefs) {
    if (Saveable)
        valueSaveable_ = std::make_unique<Utils::PlayerPrefsStoredValue<float>>(prefs, Name, Default);
    else
        value_ = Default;
    // A stored value outside the range is reported as stored; only later sets clamp.
    if (OnValueChanged) OnValueChanged(GetValue());
}

float FloatOption::GetValue() const { return valueSaveable_ ? valueSaveable_->Value() : value_; }

void FloatOption::SetValue(float v) {
    v = v < Min ? Min : (v > Max ? Max : v);
    if (valueSaveable_)
        valueSaveable_->SetValue(v);
    else
        value_ = v;
    if (OnValueChanged) OnValueChanged(GetValue());
}

}  // namespace Thornvale::DebugPanel
