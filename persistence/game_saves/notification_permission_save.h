#pragma once
// Kept with the other save components: the save-components row binds it in its place in the save
// document, and the persistence layer cannot see the meta flow.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/serialization/field_visitor.h"
#include "persistence/game_saves/legacy_saveable_component.h"
#include "persistence/saves/save_component.h"
#include "persistence/saves/shared_save_record.h"

namespace Thornvale::Bowfolk::Notifications {

// The counters that decide when the game asks for permission to post notifications.
class NotificationPermissionSaveData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "NotificationPermission";
    int32_t PromptShownCount = 0;
    int32_t TotalCollectionCount = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("PromptShownCount", PromptShownCount);
        v.Field("TotalCollectionCount", TotalCollectionCount);
    }
};

// When the permission question comes: at the first collection of calendar rewards, after one
// answer at the second, after two at the fifth, and never after three. A collection that passes
// its mark unanswered is not met again. Always starts fresh; there is no old key-value record.
class NotificationPermissionSave final
    : public Thornvale::Bowfolk::Save::LegacySaveableComponent<NotificationPermissionSaveData> {
public:
    // The collection counts the question comes at, one per answer given so far.
    static constexpr std::array<int32_t, 3> ShowAtCollection = {1, 2, 5};

    bool ShouldShow() const;
    // One more collection of calendar rewards.
    void IncrementCollection();
    // The question was answered or closed.
    void OnLaterClicked();

    int32_t promptShownCount() const { return record_->PromptShownCount; }
    int32_t totalCollectionCount() const { return record_->TotalCollectionCount; }

    std::shared_ptr<NotificationPermissionSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<NotificationPermissionSaveData> save,
                     Engine::DateTime lastSaveTime) override;

private:
    Thornvale::Saves::SharedSaveRecord<NotificationPermissionSaveData> record_;
};

}  // namespace Thornvale::Bowfolk::Notifications
