/*
 * Loads documents by key from the asset store and turns them, on demand, into object templates and
 * inactive objects. Start begins a load and registers the handler that fills the key's entry;
 * WhenDone registers callers' handlers behind it, so they find the content ready. These handlers
 * hold the loader's state weakly and compare generation numbers, so a completion that arrives
 * after Unload, Dispose or a fresh load of the key does nothing. Unload and Dispose give the asset
 * handles back to the store.
 */
#include "framework/ui/content_loader.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// --------------------------------------------------------------- LoadedContent

LoadedContent::LoadedContent(Engine::World& world, std::string key,
                             std::shared_ptr<const Engine::Json> document)
    : world_(&world), key_(std::move(key)), document_(std::move(document)) {}

// The built object goes with its content; if object() was never asked for, there is none to
// destroy.
LoadedContent::~LoadedContent() {
    if (Engine::GameObject* object = object_.Get()) Engine::Destroy(object);
}

// Parsed at the first request and then kept. The flag is set before parsing, so a document that is
// no template is logged once and later calls just return null. The content owns the result.
const Engine::ObjectTemplate* LoadedContent::objectTemplate() const {
    if (!templateTried_ && document_) {
        templateTried_ = true;
        std::string error;
        template_ = Engine::ObjectTemplate::Parse(Engine::ComponentRegistry::Of(*world_), document_,
                                                  Engine::ObjectTemplate::Kind::Template, key_,
                                                  world_->GetOrCreateSystem<Engine::AssetStore>(), error);
        if (!template_) Engine::Log::Error("[ContentLoader] '{}' is not an object template: {}", key_, error);
    }
    return template_.get();
}

// Builds through objectTemplate() at the first request, with one attempt as there: after a failure
// each later call returns null without another log line.
Engine::GameObject* LoadedContent::object() const {
    if (!objectTried_) {
        objectTried_ = true;
        if (const Engine::ObjectTemplate* objectTemplate = this->objectTemplate()) {
            Engine::ObjectTemplate::BuildOptions options;
            options.scene = &world_->dontDestroyOnLoadScene();
            std::string error;
            auto roots = objectTemplate->Build(*world_, options, error);
            if (roots.empty()) {
                Engine::Log::Error("[ContentLoader] '{}' could not be built: {}", key_, error);
            } else {
                // Kept like a template: inactive, so nothing on it ever wakes up.
                Engine::GameObject* root = roots.front();
                root->SetActive(false);
                // Must come after SetActive(false): released while still active, the object's
                // components could wake up.
                world_->ReleaseLifecycle(*root);
                object_ = root;
            }
        }
    }
    return object_.Get();
}

}  // namespace Bowfolk

namespace Bowfolk::Loader {

// --------------------------------------------------------------- ContentLoader

struct ContentLoader::State {
    // An entry exists from the start of its load, so finding a key in the map does not mean it has
    // loaded. content is null during the load and stays null after a failed one.
    struct Entry {
        Engine::AssetHandle handle;
        std::shared_ptr<LoadedContent> content;  // set when the load succeeded
        // Tells this load from earlier ones of the same key. If load 1 is unloaded and the key is
        // started again as load 2, the late completion of load 1 sees 2 and stops.
        uint64_t generation = 0;
    };
    Engine::World* world = nullptr;
    std::map<std::string, Entry> contents;
    uint64_t nextGeneration = 1;
    bool disposed = false;

    Engine::AssetStore& store() const { return world->GetOrCreateSystem<Engine::AssetStore>(); }
};

ContentLoader::ContentLoader(Engine::World& world) : state_(std::make_shared<State>()) {
    state_->world = &world;
}

ContentLoader::ContentLoader(Engine::Injector& injector) : state_(std::make_shared<State>()) {
    state_->world = injector.container().world();
    if (!state_->world) {
        Engine::Log::Error("[ContentLoader] The container has no world; no content can be loaded");
        // Marked as disposed so that Load, ReadAhead and GetContent turn back before they reach
        // the null world.
        state_->disposed = true;
    }
}

ContentLoader::~ContentLoader() {
    Dispose();
}

// Only for keys not yet in the map: for a held key, the old handle would be overwritten without
// being released. The callers check this first.
void ContentLoader::Start(const std::string& key, int frames) {
    State& s = *state_;
    State::Entry& entry = s.contents[key];
    entry.generation = s.nextGeneration++;
    entry.handle = s.store().LoadAsync(key, frames);
    // The first completion handler makes the content the later ones read.
    std::weak_ptr<State> weak = state_;
    const uint64_t generation = entry.generation;
    // Copied out of the entry, so the handle outlasts the call even if the entry is erased
    // meanwhile.
    const Engine::AssetHandle handle = entry.handle;
    handle.OnCompleted([weak, key, generation](const Engine::AssetHandle& done) {
        auto state = weak.lock();
        if (!state) return;
        auto it = state->contents.find(key);
        if (it == state->contents.end() || it->second.generation != generation) return;
        // After a failure the entry stays without content. The key still counts as held, so Load
        // starts no new attempt until it is unloaded.
        if (done.status() == Engine::AsyncStatus::Succeeded && done.document())
            it->second.content = std::make_shared<LoadedContent>(*state->world, key, done.document());
    });
}

// The key must be in the map, as at() throws otherwise. The callback gets null when the load
// failed.
void ContentLoader::WhenDone(const std::string& key, ContentCallback callback) {
    State::Entry& entry = state_->contents.at(key);
    std::weak_ptr<State> weak = state_;
    const uint64_t generation = entry.generation;
    const Engine::AssetHandle handle = entry.handle;
    handle.OnCompleted([weak, key, generation, callback = std::move(callback)](const Engine::AssetHandle&) {
        auto state = weak.lock();
        if (!state) return;
        auto it = state->contents.find(key);
        // A key unloaded meanwhile calls nobody back.
        if (it == state->contents.end() || it->second.generation != generation) return;
        // Held across the call: the callback may unload the key.
        std::shared_ptr<LoadedContent> content = it->second.content;
        callback(content.get());
    });
}

// For a key already held, or after Dispose, the callback is dropped without a call; GetContent is
// the method that can join a load under way.
void ContentLoader::Load(const std::string& key, LoadCallback callback) {
    if (state_->disposed || state_->contents.contains(key)) return;
    Start(key);
    if (!callback) return;
    WhenDone(key, [callback = std::move(callback)](const LoadedContent* content) {
        callback(content ? content->document() : nullptr);
    });
}

// Leaves an ordinary entry behind, so a later Load of the key does nothing, while GetContent
// speeds the load up and waits for it.
void ContentLoader::ReadAhead(const std::string& key) {
    if (state_->disposed || state_->contents.contains(key)) return;
    Start(key, kReadAheadFrames);
}

// Content already there is handed over within this call; otherwise the callback waits for the
// load, which is started here if the key is new. After Dispose it gets null at once.
void ContentLoader::GetContent(const std::string& key, ContentCallback callback) {
    if (state_->disposed) {
        callback(nullptr);
        return;
    }
    auto it = state_->contents.find(key);
    if (it == state_->contents.end()) {
        Start(key);
    } else if (it->second.content) {
        // This copy keeps the content alive if the callback unloads the key.
        std::shared_ptr<LoadedContent> content = it->second.content;
        callback(content.get());
        return;
    } else {
        // A read ahead is waited for now.
        state_->store().Expedite(it->second.handle);
    }
    WhenDone(key, std::move(callback));
}

// Null for an unknown key, a load under way and a failed load alike. The pointer is not owning:
// unloading the key can end its life.
const LoadedContent* ContentLoader::Loaded(const std::string& key) const {
    auto it = state_->contents.find(key);
    return it == state_->contents.end() ? nullptr : it->second.content.get();
}

// Does not start or wait for a load, but the first call for loaded content does the parsing.
const Engine::ObjectTemplate* ContentLoader::GetTemplateSync(const std::string& key) const {
    const LoadedContent* content = Loaded(key);
    return content ? content->objectTemplate() : nullptr;
}

// True for loads under way and failed ones as well; Loaded tells whether there is content.
bool ContentLoader::Contains(const std::string& key) const {
    return state_->contents.contains(key);
}

void ContentLoader::ReportMissingObject(const std::string& key, const std::string& typeName) {
    Engine::Log::Error("[ContentLoader] '{}' did not load; there is no {} to hand over", key, typeName);
}

void ContentLoader::Unload(const std::string& key) {
    auto it = state_->contents.find(key);
    if (it == state_->contents.end()) return;
    // Taken out of the map before the release, so code run by the release already finds the key
    // gone. The content is dropped when this local ends, unless a running callback still holds it.
    State::Entry entry = std::move(it->second);
    state_->contents.erase(it);
    state_->store().Release(entry.handle);
}

void ContentLoader::Dispose() {
    State& s = *state_;
    if (s.disposed || !s.world) return;
    // Set before the releases, so no new load can start while they run. It also makes a second
    // call, such as the destructor's after an explicit Dispose, do nothing.
    s.disposed = true;
    auto contents = std::move(s.contents);
    s.contents.clear();
    for (auto& [key, entry] : contents) s.store().Release(entry.handle);
}

}  // namespace Bowfolk::Loader
