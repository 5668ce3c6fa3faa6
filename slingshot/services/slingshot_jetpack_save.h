#pragma once
#include <cstdint>
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/save_component.h"

namespace SlingshotGame::Services {

// The jetpack access's record of the save document: whether the one free activation was used, when
// the running access ends and the latest moment seen while it ran, both in UTC ticks (0 = none).
class SlingshotJetpackSave final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "SlingshotJetpack";
    bool FreeActivationUsed = false;
    int64_t AccessExpiresAtUtcTicks = 0;
    int64_t AccessLastObservedUtcTicks = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("FreeActivationUsed", FreeActivationUsed);
        v.Field("AccessExpiresAtUtcTicks", AccessExpiresAtUtcTicks);
        v.Field("AccessLastObservedUtcTicks", AccessLastObservedUtcTicks);
    }
};

}  // namespace SlingshotGame::Services
