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
struct AssetRead;

// One addressable load, shared by the store and every handle to it.
struct AssetLoad {
    std::string key;
    std::string name;  // the asset name the key stands for
    AsyncStatus status = AsyncStatus::Loading;
    std::shared_ptr<const Json> document;
    std::string error;
    int referenceCount = 0;
    int64_t requestedFrame = 0;
    // The file's read and parse, started off the frame thread when the load is requested.
    std::shared_ptr<AssetRead> read;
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
    // Runs when the load completes, or at once when it already has.
    void OnCompleted(std::function<void(const AssetHandle&)> callback) const;

    friend bool operator==(const AssetHandle& a, const AssetHandle& b) { return a.load_ == b.load_; }

private:
    friend class AssetStore;
    explicit AssetHandle(std::shared_ptr<AssetLoad> load) : load_(std::move(load)) {}
    std::shared_ptr<AssetLoad> load_;
};

}  // namespace Engine
