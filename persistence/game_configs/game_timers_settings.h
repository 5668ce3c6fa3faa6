/*
 * Holds the game's timer lengths as a list of id and minutes pairs that a field visitor fills. The
 * enum's name table lets the visitor handle an id by name.
 */
#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk::Settings {

// The game's timers by id.
enum class GameTimersId : int32_t { TrollSale = 0 };

// Each row pairs an enumerator's name with its number, so a new timer id needs a row here with the
// same value.
inline constexpr Engine::EnumEntry kGameTimersIdNames[] = {{"TrollSale", 0}};
// The parameter has no name because only its type matters: it selects this overload.
constexpr Engine::EnumNames FieldEnumNames(GameTimersId) {
    return {"GameTimersId", kGameTimersIdNames};
}

// The length of every game timer, loaded by name as "Settings/GameTimersSettings".
class GameTimersSettings {
public:
    static constexpr std::string_view kAssetName = "Settings/GameTimersSettings";

    // One timer's length.
    struct Setup {
        GameTimersId Id = GameTimersId::TrollSale;
        int32_t Minutes = 0;
        void Visit(Engine::FieldVisitor& v) {
            v.Field("Id", Id);
            v.Field("Minutes", Minutes);
        }
    };

    const std::vector<Setup>& Setups() const { return setups_; }
    void SetSetups(std::vector<Setup> setups) { setups_ = std::move(setups); }

    void Visit(Engine::FieldVisitor& v) { v.Field("Setups", setups_); }

private:
    std::vector<Setup> setups_;
};

}  // namespace Bowfolk::Settings
