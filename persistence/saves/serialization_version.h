#pragma once
#include <cstdint>

#include "engine/serialization/field_visitor.h"

namespace Thornvale::Saves {

// The settings asset "Settings/SerializationVersion": the format version this build writes into
// every save header, and the oldest version it still loads (older saves are dropped on load).
// Loaded once when the save module starts and never changed while the game runs.
class SerializationVersion {
public:
    static constexpr const char* kAssetName = "Settings/SerializationVersion";

    int32_t currentVersion = 1;
    int32_t minimumVersion = 1;

    int32_t CurrentVersion() const { return currentVersion; }
    int32_t MinimumVersion() const { return minimumVersion; }

    void Visit(Engine::FieldVisitor& v) {
        v.Field("currentVersion", currentVersion);
        v.Field("minimumVersion", minimumVersion);
    }
};

}  // namespace Thornvale::Saves
