#include "persistence/game_saves/notification_permission_save.h"

#include <algorithm>
#include <limits>

namespace Thornvale::Bowfolk::Notifications {

bool NotificationPermissionSave::ShouldShow() const {
    if (promptShownCount_ < 0 || promptShownCount_ >= static_cast<int32_t>(ShowAtCollection.size()))
        return false;
    return totalCollectionCount_ == ShowAtCollection[static_cast<size_t>(promptShownCount_)];
}

void NotificationPermissionSave::IncrementCollection() {
    if (totalCollectionCount_ < std::numeric_limits<int32_t>::max()) ++totalCollectionCount_;
    ScheduleSave();
}

void NotificationPermissionSave::OnLaterClicked() {
    if (promptShownCount_ < std::numeric_limits<int32_t>::max()) ++promptShownCount_;
    ScheduleSave();
}

std::shared_ptr<NotificationPermissionSaveData> NotificationPermissionSave::Serialize() {
    auto save = std::make_shared<NotificationPermissionSaveData>();
    save->PromptShownCount = promptShownCount_;
    save->TotalCollectionCount = totalCollectionCount_;
    return save;
}

void NotificationPermissionSave::Deserialize(std::shared_ptr<NotificationPermissionSaveData> save,
                                             Engine::DateTime /*lastSaveTime*/) {
    // The counters only grow; a negative stored count is read as none.
    promptShownCount_ = save ? std::max(save->PromptShownCount, 0) : 0;
    totalCollectionCount_ = save ? std::max(save->TotalCollectionCount, 0) : 0;
}

}  // namespace Thornvale::Bowfolk::Notifications
