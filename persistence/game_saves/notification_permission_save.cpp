#include "persistence/game_saves/notification_permission_save.h"

#include <algorithm>
#include <limits>

namespace Thornvale::Bowfolk::Notifications {

bool NotificationPermissionSave::ShouldShow() const {
    const int32_t shown = record_->PromptShownCount;
    if (shown < 0 || shown >= static_cast<int32_t>(ShowAtCollection.size())) return false;
    return record_->TotalCollectionCount == ShowAtCollection[static_cast<size_t>(shown)];
}

void NotificationPermissionSave::IncrementCollection() {
    if (record_->TotalCollectionCount < std::numeric_limits<int32_t>::max())
        ++record_.Edit().TotalCollectionCount;
    ScheduleSave();
}

void NotificationPermissionSave::OnLaterClicked() {
    if (record_->PromptShownCount < std::numeric_limits<int32_t>::max()) ++record_.Edit().PromptShownCount;
    ScheduleSave();
}

std::shared_ptr<NotificationPermissionSaveData> NotificationPermissionSave::Serialize() {
    // The record itself, shared with the document: the next change copies it first.
    return record_.Snapshot();
}

void NotificationPermissionSave::Deserialize(std::shared_ptr<NotificationPermissionSaveData> save,
                                             Engine::DateTime /*lastSaveTime*/) {
    // The counters only grow; a negative stored count is read as none.
    // The loaded record is shared with the loaded document, so a count to mend is mended in a copy.
    if (save && (save->PromptShownCount < 0 || save->TotalCollectionCount < 0)) {
        auto mended = std::make_shared<NotificationPermissionSaveData>(*save);
        mended->PromptShownCount = std::max(mended->PromptShownCount, 0);
        mended->TotalCollectionCount = std::max(mended->TotalCollectionCount, 0);
        save = std::move(mended);
    }
    record_.Reset(std::move(save));
}

}  // namespace Thornvale::Bowfolk::Notifications
