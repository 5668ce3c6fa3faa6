#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/scene/async_operation.h"

namespace Engine {

// How a scene load treats the scenes already loaded.
enum class LoadSceneMode {
    Single,    // unloads every other scene (objects kept with DontDestroyOnLoad stay)
    Additive,  // keeps them; the active scene does not change
};

// Loads and unloads scenes from data/Scenes/<Name>.json, in the order of the build settings
// (data/Scenes/BuildSettings.json: {"scenes": ["Boot", ...]}, build index = position). Loads
// complete on a later frame, during the frame's update, and never partly: a missing or broken
// scene is one error line and a failed operation, with the loaded scenes left as they were.
//
// Per load: the scene's objects are built with their lifecycle held back, the other scenes go
// (Single), the new scene becomes active (Single), `sceneBuilt` runs (the scene's injection
// context runs there), Awake/OnEnable are delivered, then `activeSceneChanged` (Single) and
// `sceneLoaded`. Per unload: `sceneUnloading` (the scene's context is disposed there), the
// objects are destroyed, then `sceneUnloaded`.
class SceneManager : public WorldSystem {
public:
    explicit SceneManager(World& world);
    ~SceneManager() override;

    // Scene names by build index, read on first use.
    const std::vector<std::string>& buildScenes();
    // Replaces the build settings (tools and tests).
    void SetBuildScenes(std::vector<std::string> names) { buildScenes_ = std::move(names); }
    int sceneCountInBuildSettings() { return static_cast<int>(buildScenes().size()); }

    AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // A scene by name, in the build settings or not (then its build index is -1).
    AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperation UnloadSceneAsync(Scene& scene);

    Scene& GetActiveScene() const { return world_.activeScene(); }
    // Refused (false) for a scene that is not loaded.
    bool SetActiveScene(Scene& scene);
    // Loaded scenes only; null when none matches.
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(world_.scenes().size()); }
    Scene* GetSceneAt(int index) const;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    // The previous active scene (null when it was unloaded) and the new one.
    Event<Scene*, Scene&> activeSceneChanged;
    // After a scene's objects exist, before their Awake.
    Event<Scene&> sceneBuilt;
    // Before a scene's objects are destroyed.
    Event<Scene&> sceneUnloading;

private:
    struct Request {
        AsyncOperation operation;
        bool unload = false;
        std::string name;  // empty: by build index
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        int sceneHandle = 0;  // unloads
        int64_t frame = 0;
    };
    void ProcessRequests();
    void RunLoad(const Request& request);
    void RunUnload(const Request& request);
    void Fail(const Request& request, std::string error);
    void Unload(Scene& scene);

    World& world_;
    std::optional<std::vector<std::string>> buildScenes_;
    std::vector<Request> requests_;
    Connection hook_;
};

}  // namespace Engine
