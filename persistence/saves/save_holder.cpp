#include "persistence/saves/save_holder.h"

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
