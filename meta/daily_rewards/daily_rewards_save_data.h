#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/datetime/date_time.h"
#include "engine/serialization/date_time_field.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/saves/save_component.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

// The calendar's record in the save document. A fresh one has day 1 open, nothing claimed and
// no next reward time yet.
class DailyRewardsSaveData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "DailyRewardsSave";

    // Indices of the claimed days of the current row.
    std::vector<int32_t> ClaimedRewards;
    // When the next day opens, on the local clock.
    Engine::DateTime NextRewardTimeStamp = Engine::DateTime::MinValue;
    // Days of the row opened so far.
    int32_t CurrentDay = 1;
    bool AllRewardsClaimed = false;
    // The first next reward time has been set.
    bool InitialNextRewardTimeStampIsDirty = false;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("ClaimedRewards", ClaimedRewards);
        v.Field("NextRewardTimeStamp", NextRewardTimeStamp);
        v.Field("CurrentDay", CurrentDay);
        v.Field("AllRewardsClaimed", AllRewardsClaimed);
        v.Field("InitialNextRewardTimeStampIsDirty", InitialNextRewardTimeStampIsDirty);
    }
};

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
