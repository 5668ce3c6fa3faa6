#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/save_component.h"
#include "slingshot/world/level_saveable.h"

namespace SlingshotGame {

// The saved states of one level's objects, by saveable id.
class LevelState {
public:
    // Absent only as read from a document that had none.
    std::optional<std::map<std::string, std::unique_ptr<ILevelSaveableState>>> Saveables{std::in_place};

    void Visit(Engine::FieldVisitor& v) { v.Field("Saveables", Saveables); }
};

// The save document's record of the level objects' states, per level number.
class LevelStateSave final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "LevelState";

    std::optional<std::map<int32_t, LevelState>> Levels{std::in_place};

    void Visit(Engine::FieldVisitor& v) { v.Field("Levels", Levels); }
};

}  // namespace SlingshotGame
