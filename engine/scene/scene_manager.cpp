/*
 * Queues scene loads and unloads and carries them out from an Update hook on a later frame than
 * the one that asked. A request waits in requests_ with its frame number and operation;
 * ProcessRequests hands it to RunLoad or RunUnload, which finish that operation or go through
 * Fail. Loading reads the scene's JSON, builds it into a fresh scene and then raises events around
 * the release of its objects. Those events can run code that removes scenes, so handles are kept
 * and looked up again rather than trusting pointers. SetActiveScene and the lookups act at once,
 * without the queue.
 */
#include "engine/scene/scene_manager.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/asset_store.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"

namespace Engine {

namespace {
// Scene loads complete before the frame's tickables, so the new scene's services tick at once.
constexpr int kSceneHookOrder = 50;
constexpr std::string_view kBuildSettings = "Scenes/BuildSettings";
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {
    // The callback captures this, so the manager has to stay at the same address while the hook is
    // registered.
    hook_ = world.AddHook(FramePhase::Update, kSceneHookOrder, [this] { ProcessRequests(); });
}

SceneManager::~SceneManager() = default;

const std::vector<std::string>& SceneManager::buildScenes() {
    if (buildScenes_) return *buildScenes_;
    // Filled in before reading, so a missing or malformed settings file leaves an empty list that
    // is kept: the error is logged once and the file is not read again.
    buildScenes_.emplace();
    const JsonAsset asset = world_.GetOrCreateSystem<AssetStore>().ReadJson(kBuildSettings);
    if (!asset) {
        Log::Error("[SceneManager] {}: {}", asset.file, asset.error);
        return *buildScenes_;
    }
    const Json& doc = *asset.document;
    const auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
    if (!doc.is_object() || scenes == doc.end() || !scenes->is_array()) {
        Log::Error("[SceneManager] {}: expected {{\"scenes\": [names...]}}", asset.file);
        return *buildScenes_;
    }
    for (const Json& entry : *scenes) {
        if (entry.is_string())
            buildScenes_->push_back(entry.get<std::string>());
        else
            Log::Error("[SceneManager] {}: a scene entry is not a name; skipped", asset.file);
    }
    return *buildScenes_;
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    Request request;
    request.operation = AsyncOperation::Start();
    request.buildIndex = buildIndex;
    request.mode = mode;
    // Makes the request due from the next frame: one made in frame 10 fails the `r.frame < frame`
    // test in frame 10 and passes it in frame 11.
    request.frame = world_.time().frameCount();
    requests_.push_back(request);
    return request.operation;
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    Request request;
    request.operation = AsyncOperation::Start();
    request.name = std::string(name);
    request.mode = mode;
    request.frame = world_.time().frameCount();
    requests_.push_back(request);
    return request.operation;
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene& scene) {
    Request request;
    request.operation = AsyncOperation::Start();
    request.unload = true;
    request.name = scene.name();
    // The scene may be gone by the time the request runs, so it is found again by handle; the name
    // is kept for the error message.
    request.sceneHandle = scene.handle();
    request.frame = world_.time().frameCount();
    requests_.push_back(request);
    return request.operation;
}

void SceneManager::ProcessRequests() {
    if (requests_.empty()) return;
    const int64_t frame = world_.time().frameCount();
    std::vector<Request> due;
    std::vector<Request> later;
    // Both lists keep the order in which requests were made, so a load followed by an unload runs
    // in that order.
    for (Request& r : requests_) (r.frame < frame ? due : later).push_back(std::move(r));
    // Must happen before any request runs: callbacks may append to requests_, which would
    // otherwise be lost by this assignment.
    requests_ = std::move(later);
    // Requests made while these run wait for the next frame.
    for (const Request& r : due) {
        if (r.unload)
            RunUnload(r);
        else
            RunLoad(r);
    }
}

void SceneManager::Fail(const Request& request, std::string error) {
    // Logged first, because the next line moves the text into the operation.
    Log::Error("[SceneManager] {}", error);
    request.operation.Complete(false, 0, std::move(error));
}

// Everything that can fail comes before the other scenes are touched, so a failed Single load
// leaves them in place.
void SceneManager::RunLoad(const Request& request) {
    std::string name = request.name;
    int buildIndex = -1;
    const auto& build = buildScenes();
    if (name.empty()) {
        // With 3 names in the build settings, indices 0 to 2 pass and 3 fails.
        if (request.buildIndex < 0 || request.buildIndex >= static_cast<int>(build.size()))
            return Fail(request, fmt::format("No scene at build index {} ({} in the build settings)",
                                             request.buildIndex, build.size()));
        buildIndex = request.buildIndex;
        name = build[static_cast<size_t>(buildIndex)];
    } else {
        // A name absent from the build settings still loads, with buildIndex left at -1; for a
        // duplicated name the first position counts.
        for (size_t i = 0; i < build.size(); ++i)
            if (build[i] == name) {
                buildIndex = static_cast<int>(i);
                break;
            }
    }

    const JsonAsset asset = world_.GetOrCreateSystem<AssetStore>().ReadJson("Scenes/" + name);
    if (!asset) return Fail(request, fmt::format("{}: {}", asset.file, asset.error));
    std::string error;
    const auto parsed =
        ObjectTemplate::Parse(ComponentRegistry::Of(world_), asset.document, ObjectTemplate::Kind::Scene,
                              asset.file, world_.GetOrCreateSystem<AssetStore>(), error);
    if (!parsed) return Fail(request, fmt::format("{}: {}", asset.file, error));

    Scene& scene = world_.CreateScene(name, buildIndex);
    scene.SetPath(asset.file);
    ObjectTemplate::BuildOptions options;
    options.scene = &scene;
    const std::vector<GameObject*> roots = parsed->Build(world_, options, error);
    // The error text decides, not the list of roots, since a scene without objects also gives an
    // empty list.
    if (!error.empty()) {
        world_.UnloadScene(scene);
        return Fail(request, fmt::format("{}: {}", asset.file, error));
    }
    const int handle = scene.handle();
    // Taken before the unloading below. In Single mode that scene is usually gone afterwards, and
    // activeSceneChanged then receives null as the previous scene.
    const int previousHandle = world_.activeScene().handle();

    if (request.mode == LoadSceneMode::Single)
        for (Scene* other : world_.scenes())
            if (other != &scene) Unload(*other);
    scene.SetLoaded(true);
    if (request.mode == LoadSceneMode::Single) world_.SetActiveScene(scene);

    // Raised while Awake and OnEnable are still held back, so subscribers can prepare the objects
    // before their own code runs.
    sceneBuilt.Invoke(scene);
    std::vector<Ref<GameObject>> alive(roots.begin(), roots.end());
    // Releasing one root may run code that destroys a later one; its Ref then gives null and it is
    // skipped.
    for (const auto& root : alive)
        if (GameObject* go = root.Get()) world_.ReleaseLifecycle(*go);

    // Callbacks above may have unloaded it again; the operation still reports what it loaded.
    if (Scene* loaded = world_.FindScene(handle)) {
        // An Awake may have made another scene active, in which case this change is not announced.
        if (request.mode == LoadSceneMode::Single && &world_.activeScene() == loaded)
            activeSceneChanged.Invoke(world_.FindScene(previousHandle), *loaded);
        sceneLoaded.Invoke(*loaded, request.mode);
    }
    request.operation.Complete(true, handle, {});
}

void SceneManager::RunUnload(const Request& request) {
    Scene* scene = world_.FindScene(request.sceneHandle);
    // Of two unload requests for the same scene, the second ends here, because the first has
    // already removed it.
    if (!scene || !scene->isLoaded())
        return Fail(request, fmt::format("Can not unload '{}': the scene is not loaded", request.name));
    if (scene == &world_.dontDestroyOnLoadScene())
        return Fail(request, "Can not unload the DontDestroyOnLoad scene");
    Unload(*scene);
    request.operation.Complete(true, request.sceneHandle, {});
}

void SceneManager::Unload(Scene& scene) {
    const int handle = scene.handle();
    // The world's start-up scene and scenes made by hand were never loaded: no one hears of them.
    const bool wasLoaded = scene.isLoaded();
    if (wasLoaded) sceneUnloading.Invoke(scene);
    // A sceneUnloading subscriber may have removed the scene, which leaves `scene` dangling; the
    // handle tells without touching it.
    if (!world_.FindScene(handle)) return;
    std::vector<Ref<GameObject>> roots(scene.GetRootGameObjects().begin(), scene.GetRootGameObjects().end());
    // Last root first, the reverse of the scene's order. Destroying one root may take others with
    // it, hence the check on each Ref.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* go = it->Get()) world_.DestroyImmediate(go);
    Scene* still = world_.FindScene(handle);
    if (!still) return;
    // Cleared before sceneUnloaded, so lookups by name or build index made in its subscribers no
    // longer find this scene.
    still->SetLoaded(false);
    if (wasLoaded) sceneUnloaded.Invoke(*still);
    // Anything created into the scene by the callbacks above goes with it.
    if (Scene* last = world_.FindScene(handle)) world_.UnloadScene(*last);
}

bool SceneManager::SetActiveScene(Scene& scene) {
    const auto loaded = world_.scenes();
    if (std::find(loaded.begin(), loaded.end(), &scene) == loaded.end() || !scene.isLoaded()) {
        Log::Error("[SceneManager] Can not make '{}' active: the scene is not loaded", scene.name());
        return false;
    }
    Scene* previous = &world_.activeScene();
    // Choosing the scene that is already active succeeds without raising activeSceneChanged.
    if (previous == &scene) return true;
    world_.SetActiveScene(scene);
    activeSceneChanged.Invoke(previous, scene);
    return true;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    // The test for a non-negative index keeps -1 from matching scenes loaded by name from outside
    // the build settings.
    for (Scene* s : world_.scenes())
        if (s->isLoaded() && s->buildIndex() == buildIndex && buildIndex >= 0) return s;
    return nullptr;
}

// When a scene has been loaded additively more than once, the first copy in the world's order is
// returned.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (Scene* s : world_.scenes())
        if (s->isLoaded() && s->name() == name) return s;
    return nullptr;
}

// Indexes the world's whole list without testing isLoaded, so unlike the two lookups above it can
// return a scene that is not loaded. An index out of range gives null.
Scene* SceneManager::GetSceneAt(int index) const {
    const auto loaded = world_.scenes();
    return index >= 0 && index < static_cast<int>(loaded.size()) ? loaded[static_cast<size_t>(index)]
                                                                 : nullptr;
}

}  // namespace Engine
