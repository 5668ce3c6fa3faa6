#include "engine/assets/asset_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "engine/serialization/json_text.h"

namespace Engine {

namespace {

// Runs before the frame's tickables, so a load completed this frame is seen by them.
constexpr int kAssetHookOrder = 40;

constexpr std::string_view kCatalogueName = "Addressables";

std::string FileOf(std::string_view name) {
    std::string file(name);
    if (!file.ends_with(".json")) file += ".json";
    return file;
}

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = std::move(buffer).str();
    return true;
}

JsonAsset ReadJsonUnder(const std::filesystem::path& root, std::string_view name);

}  // namespace

// An asynchronous load's file, read and parsed on a worker while the load waits for its frame.
// Whichever of the worker and the frame thread claims it first does the work, so a job the pool
// never starts (it is shutting down) still completes when due; the frame thread waits only for a
// read already under way. The load completes in the same frame as before, with the same result.
struct AssetRead {
    std::filesystem::path root;
    std::string name;
    std::mutex mutex;
    std::condition_variable finished;
    AssetPreparation preparation;
    enum class State { Queued, Reading, Done } state = State::Queued;
    JsonAsset result;
    std::shared_ptr<const void> prepared;

    // Does the read unless someone else has begun it.
    void Run() {
        {
            std::lock_guard lock(mutex);
            if (state != State::Queued) return;
            state = State::Reading;
        }
        JsonAsset read = ReadJsonUnder(root, name);
        std::shared_ptr<const void> made;
        if (read && preparation.make) made = preparation.make(read.document);
        std::lock_guard lock(mutex);
        result = std::move(read);
        prepared = std::move(made);
        state = State::Done;
        finished.notify_all();
    }

    // Whether the read is done, without waiting, and then what the preparation made (the result
    // stays for Take).
    bool Peek(std::shared_ptr<const void>& made) {
        std::lock_guard lock(mutex);
        if (state != State::Done) return false;
        made = prepared;
        return true;
    }

    // The result, read here if no worker took it yet, else once the worker is done.
    JsonAsset Take() {
        Run();
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return state == State::Done; });
        return std::move(result);
    }
};

AssetStore::AssetStore(World& world) : world_(&world) {
    hook_ = world.AddHook(FramePhase::Update, kAssetHookOrder, [this] { CompleteDueLoads(); });
}

namespace {

JsonAsset ReadJsonUnder(const std::filesystem::path& root, std::string_view name) {
    JsonAsset asset;
    asset.name = std::string(name);
    asset.file = FileOf(name);
    std::string reason;
    if (name.empty()) {
        asset.error = "an asset needs a name";
        return asset;
    }
    if (!AssetStore::IsSafeName(name, &reason)) {
        asset.error = "refused: " + reason;
        return asset;
    }
    if (root.empty()) {
        asset.error = "no asset directory is set";
        return asset;
    }
    const std::filesystem::path path = root / asset.file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        asset.error = "no such file";
        return asset;
    }
    std::string text;
    if (!ReadFile(path, text)) {
        asset.error = "the file can not be read";
        return asset;
    }
    auto document = std::make_shared<Json>();
    std::string error;
    // Assets include the save key's settings: an error names the place, never the text there.
    JsonLimits limits;
    limits.quoteText = false;
    if (!ParseJson(text, *document, error, limits)) {
        asset.error = "malformed JSON: " + error;
        return asset;
    }
    asset.document = std::move(document);
    return asset;
}

}  // namespace

AssetStore::AssetStore(std::filesystem::path root) : root_(std::move(root)) {}

AssetStore::~AssetStore() = default;

void AssetStore::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    catalogue_.reset();
}

bool AssetStore::IsSafeName(std::string_view name, std::string* reason) {
    auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (name.find('\0') != std::string_view::npos) return refuse("it holds a NUL character");
    if (!name.empty() && (name.front() == '/' || name.front() == '\\'))
        return refuse("it is an absolute path");
    if (name.size() >= 2 && name[1] == ':') return refuse("it is an absolute path");
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return refuse("it leaves the asset directory");
        start = end + 1;
    }
    return true;
}

JsonAsset AssetStore::ReadJson(std::string_view name) const {
    return ReadJsonUnder(root_, name);
}

std::shared_ptr<const Json> AssetStore::LoadJson(std::string_view name) const {
    JsonAsset asset = ReadJson(name);
    if (!asset) Log::Error("[AssetStore] {}: {}", asset.file, asset.error);
    return asset.document;
}

bool AssetStore::Exists(std::string_view name) const {
    std::string reason;
    if (!IsSafeName(name, &reason)) {
        Log::Error("[AssetStore] {}: refused: {}", FileOf(name), reason);
        return false;
    }
    if (name.empty() || root_.empty()) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / FileOf(name), ec);
}

std::vector<std::string> AssetStore::ListNames(std::string_view folder) const {
    std::vector<std::string> names;
    std::string reason;
    if (!IsSafeName(folder, &reason)) {
        Log::Error("[AssetStore] {}: refused: {}", folder, reason);
        return names;
    }
    if (root_.empty()) return names;
    const std::filesystem::path dir = root_ / std::filesystem::path(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return names;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::filesystem::path relative = it->path().lexically_relative(root_);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    // Ordinal order of the names, so every machine lists a folder the same way.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<JsonAsset> AssetStore::LoadAll(std::string_view folder) const {
    std::vector<JsonAsset> assets;
    for (const std::string& name : ListNames(folder)) {
        JsonAsset asset = ReadJson(name);
        if (asset)
            assets.push_back(std::move(asset));
        else
            Log::Error("[AssetStore] {}: {}", asset.file, asset.error);
    }
    return assets;
}

// ---------------------------------------------------------------- addressable loading

void AssetStore::LoadCatalogue() {
    catalogue_.emplace();
    if (!Exists(kCatalogueName)) return;
    const auto document = LoadJson(kCatalogueName);
    if (!document) return;
    if (!document->is_object()) {
        Log::Error("[AssetStore] {}.json: the catalogue must map keys to asset names", kCatalogueName);
        return;
    }
    for (auto it = document->begin(); it != document->end(); ++it) {
        if (it->is_string())
            (*catalogue_)[it.key()] = it->get<std::string>();
        else
            Log::Error("[AssetStore] {}.json: the key '{}' must name an asset", kCatalogueName, it.key());
    }
}

std::string AssetStore::NameForKey(const std::string& key) {
    if (!catalogue_) LoadCatalogue();
    const auto it = catalogue_->find(key);
    return it != catalogue_->end() ? it->second : key;
}

AssetHandle AssetStore::LoadAsync(std::string_view key, AssetPreparation preparation) {
    return Load(key, 1, std::move(preparation));
}

AssetHandle AssetStore::LoadAsync(std::string_view key, int frames) {
    return Load(key, frames, {});
}

void AssetStore::ReadAhead(std::string_view key, AssetPreparation preparation,
                           std::function<void(const std::shared_ptr<const void>&)> then) {
    if (!world_ || key.empty() || loads_.contains(key) || ReadsAhead(key) || !IsSafeName(key)) return;
    // Not taken, the oldest goes: a read ahead is a guess.
    if (readAheads_.size() >= kMaxReadAheads) readAheads_.erase(readAheads_.begin());
    readAheads_.push_back({std::string(key), StartRead(NameForKey(std::string(key)), std::move(preparation)),
                           std::move(then)});
}

std::vector<AssetStore::ReadAheadEntry>::const_iterator AssetStore::FindReadAhead(std::string_view key) const {
    return std::find_if(readAheads_.begin(), readAheads_.end(),
                        [&](const ReadAheadEntry& ahead) { return ahead.key == key; });
}

bool AssetStore::ReadsAhead(std::string_view key) const {
    return FindReadAhead(key) != readAheads_.end();
}

void AssetStore::HearDoneReadAheads() {
    std::vector<std::pair<std::function<void(const std::shared_ptr<const void>&)>, std::shared_ptr<const void>>>
        done;
    for (ReadAheadEntry& ahead : readAheads_) {
        std::shared_ptr<const void> made;
        if (!ahead.then || !ahead.read->Peek(made)) continue;
        done.emplace_back(std::move(ahead.then), std::move(made));
        ahead.then = nullptr;
    }
    // Outside the walk: a listener may read further ahead.
    for (auto& [then, prepared] : done) then(prepared);
}

std::shared_ptr<AssetRead> AssetStore::StartRead(std::string name, AssetPreparation preparation) {
    // Reading and parsing is most of a load's cost: a worker does it meanwhile, so the frame the
    // load completes in only hands the document over.
    auto read = std::make_shared<AssetRead>();
    read->root = root_;
    read->name = std::move(name);
    read->preparation = std::move(preparation);
    world_->GetOrCreateSystem<WorkerPool>().RunInBackground([read] { read->Run(); });
    return read;
}

AssetHandle AssetStore::Load(std::string_view key, int frames, AssetPreparation preparation) {
    const int64_t due = (world_ ? world_->time().frameCount() : 0) + std::max(frames, 1);
    if (const auto it = loads_.find(key); it != loads_.end()) {
        ++it->second->referenceCount;
        it->second->dueFrame = std::min(it->second->dueFrame, due);
        return AssetHandle(it->second);
    }
    auto load = std::make_shared<AssetLoad>();
    load->key = std::string(key);
    std::string reason;
    if (!world_) {
        load->status = AsyncStatus::Failed;
        load->error = "asynchronous loading needs a world";
        Log::Error("[AssetStore] Can not load '{}': {}", key, load->error);
        return AssetHandle(load);
    }
    if (key.empty() || !IsSafeName(key, &reason)) {
        load->status = AsyncStatus::Failed;
        load->error = key.empty() ? "an asset needs a name" : "refused: " + reason;
        Log::Error("[AssetStore] Can not load '{}': {}", key, load->error);
        return AssetHandle(load);
    }
    load->name = NameForKey(load->key);
    load->referenceCount = 1;
    load->dueFrame = due;
    loads_.emplace(load->key, load);
    pending_.push_back(load);
    // A read ahead of this key is taken over, with the preparation it was started with.
    if (const auto found = FindReadAhead(load->key); found != readAheads_.end()) {
        const auto at = readAheads_.begin() + (found - readAheads_.cbegin());
        ReadAheadEntry ahead = std::move(*at);
        readAheads_.erase(at);
        load->read = std::move(ahead.read);
        std::function<void(const std::shared_ptr<const void>&)> then = std::move(ahead.then);
        // Taken over before its listener heard it: it hears it now if the read is done (no
        // frame waits for a read ahead).
        std::shared_ptr<const void> made;
        if (then && load->read->Peek(made)) then(made);
    } else {
        load->read = StartRead(load->name, std::move(preparation));
    }
    load->preparedBy = load->read->preparation.tag;
    return AssetHandle(load);
}

void AssetStore::CompleteDueLoads() {
    if (!readAheads_.empty()) HearDoneReadAheads();
    if (pending_.empty()) return;
    const int64_t frame = world_->time().frameCount();
    std::vector<std::shared_ptr<AssetLoad>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if ((*it)->dueFrame <= frame) {
            due.push_back(*it);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& load : due) {
        if (load->status != AsyncStatus::Loading) continue;  // released meanwhile
        JsonAsset asset = load->read ? load->read->Take() : ReadJson(load->name);
        if (load->read) load->prepared = std::move(load->read->prepared);
        load->read.reset();
        if (asset) {
            load->document = std::move(asset.document);
            load->status = AsyncStatus::Succeeded;
        } else {
            load->error = asset.error;
            load->status = AsyncStatus::Failed;
            if (asset.error == "no such file")
                Log::Error("[AssetStore] No asset under the key '{}'", load->key);
            else
                Log::Error("[AssetStore] {}: {}", asset.file, asset.error);
        }
        auto callbacks = std::move(load->callbacks);
        load->callbacks.clear();
        const AssetHandle handle(load);
        for (auto& callback : callbacks) callback(handle);
    }
}

void AssetStore::Expedite(const AssetHandle& handle) {
    if (!handle.load_ || handle.load_->status != AsyncStatus::Loading || !world_) return;
    handle.load_->dueFrame = std::min(handle.load_->dueFrame, world_->time().frameCount() + 1);
}

void AssetStore::Release(AssetHandle& handle) {
    if (!handle.load_) return;
    std::shared_ptr<AssetLoad> load = std::move(handle.load_);
    handle.load_.reset();
    const auto it = loads_.find(load->key);
    if (it == loads_.end() || it->second != load) {
        // A refused key never held anything; a load given back too often is a caller's slip.
        if (!load->name.empty())
            Log::Warning("[AssetStore] '{}' was released more often than it was loaded", load->key);
        return;
    }
    if (--load->referenceCount > 0) return;
    loads_.erase(it);
    pending_.erase(std::remove(pending_.begin(), pending_.end(), load), pending_.end());
    load->read.reset();
    // A large document is a tree of small allocations: a worker frees it, unless a caller still
    // holds it.
    if (load->document && world_)
        world_->GetOrCreateSystem<WorkerPool>().RunInBackground(
            [document = std::move(load->document)]() mutable { document.reset(); });
    if (load->status == AsyncStatus::Loading) {
        // Nobody holds it any more: it never completes.
        load->status = AsyncStatus::None;
        load->callbacks.clear();
    }
}

int AssetStore::ReferenceCount(std::string_view key) const {
    const auto it = loads_.find(key);
    return it == loads_.end() ? 0 : it->second->referenceCount;
}

}  // namespace Engine
