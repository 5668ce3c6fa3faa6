#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/serialization/json.h"

namespace Engine {

// Where an asynchronous load stands.
enum class AsyncStatus { None, Loading, Succeeded, Failed };

class AssetHandle;

// What a loader makes of a loaded document, off the frame thread, beside its read (a window
// cache's parsed template): `make` runs on the worker that read the file, or on the frame thread
// when it claims the read. It must only read what it is given and what no frame changes. `tag`
// names the maker, so a load joined by another caller hands each only its own result.
struct AssetPreparation {
    const void* tag = nullptr;
    std::function<std::shared_ptr<const void>(const std::shared_ptr<const Json>& document)> make;
};
struct AssetRead;

// One addressable load, shared by the store and every handle to it.
struct AssetLoad {
    std::string key;
    std::string name;  // the asset name the key stands for
    AsyncStatus status = AsyncStatus::Loading;
    std::shared_ptr<const Json> document;
    std::string error;
    int referenceCount = 0;
    // The first frame it may complete in: by default the one after it was asked for.
    int64_t dueFrame = 0;
    // The file's read and parse, started off the frame thread when the load is requested.
    std::shared_ptr<AssetRead> read;
    // What the preparation made of the document (null without one, or when it made nothing).
    const void* preparedBy = nullptr;
    std::shared_ptr<const void> prepared;
    std::vector<std::function<void(const AssetHandle&)>> callbacks;
};

// A hold on an asynchronously loaded asset: completes on a later frame; give it back with
// AssetStore::Release once the asset is no longer needed (each LoadAsync is one hold).
class AssetHandle {
public:
    AssetHandle() = default;

    // False for a default handle and after Release through this handle.
    bool IsValid() const { return load_ != nullptr; }
    AsyncStatus status() const { return load_ ? load_->status : AsyncStatus::None; }
    bool isDone() const { return status() == AsyncStatus::Succeeded || status() == AsyncStatus::Failed; }
    const std::string& key() const;
    // The loaded document; null until the load succeeded.
    std::shared_ptr<const Json> document() const { return load_ ? load_->document : nullptr; }
    const std::string& error() const;
    // What the preparation named by `tag` made of the document; null for another tag.
    std::shared_ptr<const void> prepared(const void* tag) const {
        return load_ && tag && load_->preparedBy == tag ? load_->prepared : nullptr;
    }
    // Runs when the load completes, or at once when it already has.
    void OnCompleted(std::function<void(const AssetHandle&)> callback) const;

    friend bool operator==(const AssetHandle& a, const AssetHandle& b) { return a.load_ == b.load_; }

private:
    friend class AssetStore;
    explicit AssetHandle(std::shared_ptr<AssetLoad> load) : load_(std::move(load)) {}
    std::shared_ptr<AssetLoad> load_;
};

}  // namespace Engine
