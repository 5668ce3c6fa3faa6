#pragma once
#include <cstdint>
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/saveable.h"

namespace PlayerStats {

// The statistics' record of the save document; a fresh save counts no kills.
class PlayerStatsSaveData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "PlayerStats";
    int32_t KilledEnemiesCount = 0;
    void Visit(Engine::FieldVisitor& v) { v.Field("KilledEnemiesCount", KilledEnemiesCount); }
};

}  // namespace PlayerStats
