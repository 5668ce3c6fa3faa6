#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "persistence/saves/saveable.h"
#include "slingshot/contracts/slingshot_attempt_body_data.h"

namespace SlingshotGame {

// The distance progress' record of the save document; a fresh save has no distance and no pose.
class SlingshotLevelProgressData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "SlingshotLevelProgressData";
    float Distance = 0.0f;
    float LastDistance = 0.0f;
    // The last attempt's pose in its packed text form; left out when there is none.
    std::optional<std::string> PackedLastAttemptBody;
    // The pose as a plain object, as older saves stored it: read, never written again.
    std::optional<SlingshotAttemptBodyData> LastAttemptBody;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Distance", Distance);
        v.Field("LastDistance", LastDistance);
        v.Field("PackedLastAttemptBody", PackedLastAttemptBody);
        v.Field("LastAttemptBody", LastAttemptBody);
    }
};

}  // namespace SlingshotGame
