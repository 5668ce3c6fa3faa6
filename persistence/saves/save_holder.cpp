// GCC 12 at -O2 reports the moved-from optional in the engine's task promise as maybe used
// uninitialized when the result holds a shared pointer; it is not (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "persistence/saves/save_holder.h"
#pragma GCC diagnostic pop

#include "persistence/saves/save_error.h"

namespace Thornvale::Saves {

void SaveHolder::SetSave(std::shared_ptr<SaveData> save) {
    if (!tcs_.TrySetResult(std::move(save))) throw SaveError("The save holder already holds a save");
}

Engine::Task<std::shared_ptr<SaveData>> SaveHolder::RetrieveAsync() {
    // The copy keeps this retrieval's source alive whatever happens to the holder's field.
    const Engine::TaskCompletionSource<std::shared_ptr<SaveData>> source = tcs_;
    std::shared_ptr<SaveData> save = co_await source.task();
    if (tcs_.task().state() == source.task().state()) tcs_ = {};
    co_return save;
}

}  // namespace Thornvale::Saves
