#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/core/world.h"
#include "engine/serialization/json.h"

namespace Engine {

// One JSON asset read from the store, or why it could not be.
struct JsonAsset {
    std::string name;  // "Settings/Wallet"
    std::string file;  // "Settings/Wallet.json", relative to the asset directory, for messages
    std::shared_ptr<const Json> document;
    std::string error;  // the problem when there is no document ("no such file", "malformed JSON: ...")

    explicit operator bool() const { return document != nullptr; }
};

// The game's assets: JSON documents under the asset directory (the repository's data/), loaded
// by name ("Settings/Wallet" is <root>/Settings/Wallet.json). Names never leave the directory:
// ".." and absolute paths are refused. Addressable keys load asynchronously through handles
// and complete on a later frame; a key is an asset name unless Addressables.json in the asset
// directory maps it to one.
class AssetStore : public WorldSystem {
public:
    // The world's store (world.GetOrCreateSystem<AssetStore>()); SetRoot before loading.
    explicit AssetStore(World& world);
    // A store for synchronous loading only (tools, tests of data files).
    explicit AssetStore(std::filesystem::path root);
    ~AssetStore() override;
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // --- synchronous, by name
    // The document, or null after one error line naming the file and the problem.
    std::shared_ptr<const Json> LoadJson(std::string_view name) const;
    // The same without logging, for callers that report the problem in their own words.
    JsonAsset ReadJson(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // Names of the JSON assets under a folder and its sub-folders, in file-name order.
    std::vector<std::string> ListNames(std::string_view folder) const;
    // Every JSON asset under a folder in file-name order; a broken one is an error line and skipped.
    std::vector<JsonAsset> LoadAll(std::string_view folder) const;

    // --- asynchronous, by addressable key
    // Starts (or joins) the load of a key; it completes on a later frame, the next one unless
    // `frames` asks for a later one (a read ahead that nobody waits for gives its worker time to
    // finish, so the frame it completes in does not wait for the file). Joining a load moves its
    // completion no later than this call asks. A missing key fails with an error line. Each call
    // holds the asset once.
    AssetHandle LoadAsync(std::string_view key, int frames = 1);
    // The same, with what `preparation` makes of the document made beside the read (only when
    // this call starts the load).
    AssetHandle LoadAsync(std::string_view key, AssetPreparation preparation);
    // Starts reading a key (and making what `preparation` makes of it) on a worker for a load
    // that is likely to be asked for later, so that its frame does not wait for the file; the
    // load completes when it would have, with the same result. Nothing for a key loading, loaded
    // or read ahead already. Past kMaxReadAheads not taken, the oldest is dropped.
    // `then` hears what the preparation made once the read is done: in the first frame that
    // finds it done (when the worker finishes, so not in a fixed frame: it may only start more
    // reads ahead), or when a load takes over a read that is done; never for a read dropped or
    // taken over before it was done.
    void ReadAhead(std::string_view key, AssetPreparation preparation = {},
                   std::function<void(const std::shared_ptr<const void>& prepared)> then = {});
    static constexpr size_t kMaxReadAheads = 16;
    // Whether a read ahead of the key waits for its load.
    bool ReadsAhead(std::string_view key) const;
    // A load still pending completes no later than the next frame (someone waits for it now).
    void Expedite(const AssetHandle& handle);
    // Gives back one hold; the store forgets the asset when no hold is left.
    void Release(AssetHandle& handle);
    // Holds on a key (0 when it is not loaded).
    int ReferenceCount(std::string_view key) const;

    // True when the name stays inside the asset directory; otherwise the reason.
    static bool IsSafeName(std::string_view name, std::string* reason = nullptr);

private:
    AssetHandle Load(std::string_view key, int frames, AssetPreparation preparation);
    std::shared_ptr<AssetRead> StartRead(std::string name, AssetPreparation preparation);
    void CompleteDueLoads();
    std::string NameForKey(const std::string& key);
    void LoadCatalogue();

    World* world_ = nullptr;
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<AssetLoad>, std::less<>> loads_;
    std::vector<std::shared_ptr<AssetLoad>> pending_;
    // Reads started for loads not asked for yet, oldest first.
    struct ReadAheadEntry {
        std::string key;
        std::shared_ptr<AssetRead> read;
        std::function<void(const std::shared_ptr<const void>&)> then;
    };
    std::vector<ReadAheadEntry> readAheads_;
    std::vector<ReadAheadEntry>::const_iterator FindReadAhead(std::string_view key) const;
    void HearDoneReadAheads();
    std::optional<std::map<std::string, std::string, std::less<>>> catalogue_;
    Connection hook_;
};

}  // namespace Engine
