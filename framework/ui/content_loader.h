#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/asset_handle.h"
#include "engine/core/fwd.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/di/type_name.h"
#include "engine/scene/object_template.h"
#include "engine/serialization/json.h"

namespace Bowfolk {

// One asset the content loader holds: its document and, made on first need, its parsed object
// template and a dormant (inactive, never awoken) object built from it, whose components
// callers read as they would a template's.
class LoadedContent {
public:
    LoadedContent(Engine::World& world, std::string key, std::shared_ptr<const Engine::Json> document);
    ~LoadedContent();
    LoadedContent(const LoadedContent&) = delete;
    LoadedContent& operator=(const LoadedContent&) = delete;

    const std::string& key() const { return key_; }
    const Engine::Json* document() const { return document_.get(); }
    // Null when the document is not an object template.
    const Engine::ObjectTemplate* objectTemplate() const;
    // Null when there is no template to build it from.
    Engine::GameObject* object() const;

    // The asset seen as T: const Engine::Json, const Engine::ObjectTemplate or Engine::GameObject.
    template <typename T>
    T* As() const {
        if constexpr (std::is_same_v<T, const Engine::Json>)
            return document();
        else if constexpr (std::is_same_v<T, const Engine::ObjectTemplate>)
            return objectTemplate();
        else {
            static_assert(std::is_same_v<T, Engine::GameObject>,
                          "content is a document, a template or an object");
            return object();
        }
    }

private:
    Engine::World* world_;
    std::string key_;
    std::shared_ptr<const Engine::Json> document_;
    mutable std::shared_ptr<const Engine::ObjectTemplate> template_;
    mutable bool templateTried_ = false;
    mutable Engine::Ref<Engine::GameObject> object_;
    mutable bool objectTried_ = false;
};

}  // namespace Bowfolk

namespace Bowfolk::Loader {

// Loads addressable content (castles, themes, land maps) by key, keeps exactly one load per key
// until it is unloaded, and hands the loaded assets to callbacks on the main thread: at once
// for a loaded key, else when its load completes. A failed load is kept (not retried) until
// the key is unloaded; its callbacks receive nothing. Bound once for the whole app, so content
// outlives scene changes.
class ContentLoader final : public Engine::IDisposable {
public:
    using LoadCallback = std::function<void(const Engine::Json*)>;

    explicit ContentLoader(Engine::World& world);
    explicit ContentLoader(Engine::Injector& injector);
    ~ContentLoader() override;
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    // Starts loading the key unless it is known already (then this callback never runs).
    void Load(const std::string& key, LoadCallback callback = {});
    // Starts loading, unless it is known already, a key nobody waits for yet (the next battle's
    // castle): it completes kReadAheadFrames later, which gives its worker the time to read the
    // file, so that frame does not wait for it. A Get of the key meanwhile joins this load.
    void ReadAhead(const std::string& key);
    static constexpr int kReadAheadFrames = 30;
    // Hands the asset as T (see LoadedContent::As) to the callback, loading it first if needed.
    template <typename T>
    void Get(const std::string& key, std::function<void(T*)> callback) {
        GetContent(key, [callback = std::move(callback)](const LoadedContent* content) {
            if (callback) callback(content ? content->template As<T>() : nullptr);
        });
    }
    // Hands the T on the loaded object's root; a failed load is logged and calls nothing.
    template <typename T>
    void GetByComponent(const std::string& key, std::function<void(T*)> callback) {
        Get<Engine::GameObject>(key, [key, callback = std::move(callback)](Engine::GameObject* object) {
            if (!object) {
                ReportMissingObject(key, Engine::ShortTypeName<T>());
                return;
            }
            if (callback) callback(object->GetComponent<T>());
        });
    }
    // The T of an already loaded object, or null while loading, after a failure, or for none.
    template <typename T>
    T* GetByComponentSync(const std::string& key) const {
        const LoadedContent* content = Loaded(key);
        Engine::GameObject* object = content ? content->object() : nullptr;
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The template of an already loaded key, for making instances of it.
    const Engine::ObjectTemplate* GetTemplateSync(const std::string& key) const;
    // Releases the key's load and forgets it; nothing for an unknown key.
    void Unload(const std::string& key);
    void Dispose() override;

    bool Contains(const std::string& key) const;

private:
    struct State;
    using ContentCallback = std::function<void(const LoadedContent*)>;
    void GetContent(const std::string& key, ContentCallback callback);
    // Creates the entry and starts its load.
    void Start(const std::string& key, int frames = 1);
    void WhenDone(const std::string& key, ContentCallback callback);
    const LoadedContent* Loaded(const std::string& key) const;
    static void ReportMissingObject(const std::string& key, const std::string& typeName);

    std::shared_ptr<State> state_;
};

}  // namespace Bowfolk::Loader
