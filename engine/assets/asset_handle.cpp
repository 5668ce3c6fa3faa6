/*
 * Backs handles with shared load state: a handle without a load reads as empty strings, and
 * completion callbacks run at once or wait in the load.
 */
#include "engine/assets/asset_handle.h"

namespace Engine {

namespace {
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
}  // namespace

const std::string& AssetHandle::key() const {
    return load_ ? load_->key : Empty();
}

const std::string& AssetHandle::error() const {
    return load_ ? load_->error : Empty();
}

void AssetHandle::OnCompleted(std::function<void(const AssetHandle&)> callback) const {
    if (!load_ || !callback) return;
    // Completion drains the list once, so a callback queued afterwards would never run.
    if (isDone())
        callback(*this);
    else
        load_->callbacks.push_back(std::move(callback));
}

}  // namespace Engine
