/*
 * Passes entries between their holders and the preferences store: Save remembers the value and
 * writes it through, while Load ignores the remembered value and falls back to the entry's own
 * default.
 */
#include "persistence/game_saves/legacy_data_info.h"

void IntInfo::Save(int32_t value) {
    value_ = value;
    prefs_->SetInt(id_, value);
    prefs_->Save();
}

int32_t IntInfo::Load() const {
    return prefs_->GetInt(id_, defaultValue_);
}

void FloatInfo::Save(float value) {
    value_ = value;
    prefs_->SetFloat(id_, value);
}

float FloatInfo::Load() const {
    return prefs_->GetFloat(id_, defaultValue_);
}

void StringInfo::Save(std::string value) {
    value_ = value;
    prefs_->SetString(id_, value_);
}

std::string StringInfo::Load() const {
    return prefs_->GetString(id_, defaultValue_);
}
