/*
 * Bakes the nav mesh file of one scene in memory and grades the stored file against it. Prepare
 * reads the scene, expands its templates, cuts the document down to the branch that holds the
 * service, builds that branch in a scratch world and makes the mesh from the service's ground. A
 * step that fails returns early with `detail` set and the state still at its default, Failed. The
 * stored file is only read; writing the returned bytes is left to the caller.
 */
#include "tools/prepare_navmesh/navmesh_preparation.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "battle/armies/nav_mesh_service.h"
#include "battle/battle_registration.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/file_system.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_file.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "engine/scene/scene_template_expansion.h"

namespace Bowfolk {

namespace {

// A missing or malformed component list means no service. Entries that are not objects are skipped
// first, because value() throws on them.
bool IsService(const Engine::Json& object) {
    const auto components = object.find("components");
    if (components == object.end() || !components->is_array()) return false;
    for (const Engine::Json& c : *components)
        if (c.is_object() && c.value("type", "") == "NavMeshService") return true;
    return false;
}

// The object with the service and the objects above it, each of those with only the child on
// the way down and none of its components: the service's plane keeps its place in the world,
// and nothing else of the scene (most of whose types this tool does not know) is built.
void Collect(const Engine::Json& object, std::vector<Engine::Json>& above, std::vector<Engine::Json>& found) {
    if (!object.is_object()) return;
    // The service's object is kept whole, with its components and children, and the search does
    // not go on below it.
    if (IsService(object)) {
        Engine::Json tree = object;
        // Wraps from the nearest ancestor outwards: with `above` holding A, B and the service in
        // S, the tree becomes B{S}, then A{B{S}}. Each ancestor is copied because `above` still
        // serves the siblings yet to be searched.
        for (auto it = above.rbegin(); it != above.rend(); ++it) {
            Engine::Json parent = *it;
            parent["children"] = Engine::Json::array({std::move(tree)});
            tree = std::move(parent);
        }
        found.push_back(std::move(tree));
        return;
    }
    const auto children = object.find("children");
    if (children == object.end() || !children->is_array()) return;
    // The ancestor keeps its remaining fields, such as its name. The push and the pop around the
    // loop must stay paired, or later siblings would be wrapped in objects that are not above
    // them.
    Engine::Json step = object;
    step.erase("components");
    step.erase("children");
    above.push_back(std::move(step));
    for (const Engine::Json& child : *children) Collect(child, above, found);
    above.pop_back();
}

}  // namespace

std::vector<std::string> NavMeshPreparation::BuildScenes(const std::filesystem::path& dataDir) {
    std::vector<std::string> scenes;
    const Engine::AssetStore store(dataDir);
    const Engine::JsonAsset settings = store.ReadJson("Scenes/BuildSettings");
    // Settings that cannot be read, or that have no "scenes", give an empty list; entries that are
    // not strings are skipped.
    if (!settings || !settings.document->contains("scenes")) return scenes;
    for (const Engine::Json& name : (*settings.document)["scenes"])
        if (name.is_string()) scenes.push_back(name.get<std::string>());
    return scenes;
}

std::string_view NavMeshPreparation::Describe(State state) {
    switch (state) {
        case State::UpToDate:
            return "up to date";
        case State::Missing:
            return "missing";
        case State::Stale:
            return "stale";
        case State::Differs:
            return "differs from the mesh built now";
        case State::NoService:
            return "no nav mesh service";
        case State::Failed:
            return "failed";
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so a
    // compiler that checks enum switches can point out a state added without its text.
    return "failed";
}

NavMeshPreparation::Result NavMeshPreparation::Prepare(const std::filesystem::path& dataDir,
                                                       std::string_view scene) {
    Result result;
    // Set before anything can fail, so each result names its file, whatever its state.
    result.file = NavMeshService::PreparedMeshFile(scene);
    Engine::World world;
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    RegisterBattleComponents(Engine::ComponentRegistry::Of(world));
    Engine::AssetStore& store = world.GetOrCreateSystem<Engine::AssetStore>();
    store.SetRoot(dataDir);
    const std::string asset = "Scenes/" + std::string(scene);
    const Engine::JsonAsset read = store.ReadJson(asset);
    if (!read) {
        result.detail = fmt::format("{}: {}", read.file, read.error);
        return result;
    }
    // The expansion works on a copy, not on the document the store handed out. It must come before
    // the search, so that a service which sits inside a template is found too.
    Engine::Json document = *read.document;
    std::string error;
    if (!Engine::ExpandSceneTemplates(document, store, error)) {
        result.detail = fmt::format("{}: {}", read.file, error);
        return result;
    }
    std::vector<Engine::Json> found;
    if (document.contains("objects") && document["objects"].is_array())
        for (const Engine::Json& root : document["objects"]) {
            // Each root object starts with no ancestors.
            std::vector<Engine::Json> above;
            Collect(root, above, found);
        }
    // A scene without a service is no failure: it gets a state of its own, which the command skips
    // without counting it.
    if (found.empty()) {
        result.state = State::NoService;
        return result;
    }
    if (found.size() > 1) {
        result.detail =
            fmt::format("{}: {} nav mesh services; a scene has one prepared mesh", read.file, found.size());
        return result;
    }
    // The pruned branch becomes a scene document of its own with a single root object, so the
    // parser never meets the scene's other components.
    const Engine::Json only = {{"objects", Engine::Json::array({found[0]})}};
    auto parsed = Engine::ObjectTemplate::Parse(Engine::ComponentRegistry::Of(world), only,
                                                Engine::ObjectTemplate::Kind::Scene, read.file, error);
    if (!parsed) {
        result.detail = error;
        return result;
    }
    Engine::ObjectTemplate::BuildOptions options;
    options.scene = &world.CreateScene(std::string(scene), -1);
    parsed->Build(world, options, error);
    // Whether the build failed is judged by the error text, not by a return value.
    if (!error.empty()) {
        result.detail = error;
        return result;
    }
    const std::vector<NavMeshService*> services = world.FindObjectsOfType<NavMeshService>(true);
    // A service that is not found and one that has no ground both end in the same message below.
    const std::optional<Engine::NavMeshBuildSource> ground =
        services.empty() ? std::nullopt : services[0]->Ground();
    if (!ground) {
        result.detail = fmt::format("{}: the nav mesh service has no plane", read.file);
        return result;
    }
    Engine::NavMesh& mesh = world.GetOrCreateSystem<Engine::NavMesh>();
    const Engine::NavMeshBuildSettings settings = NavMeshService::BuildSettings();
    if (!mesh.Build(*ground, settings)) {
        result.detail = fmt::format("{}: the plane gives no walkable mesh", read.file);
        return result;
    }
    // The digest covers the same ground and settings the mesh was just built from. It is stored
    // with the mesh so that a later run can tell changed input from changed output.
    const Engine::NavMeshFile::Digest source = Engine::NavMeshFile::SourceDigest(*ground, settings);
    result.bytes = Engine::NavMeshFile::Encode(source, mesh.MeshData());

    const Engine::IoValue<Engine::Bytes> stored =
        Engine::FileSystem::ReadAllBytes(dataDir / result.file, Engine::NavMeshFile::kMaxFileSize);
    // Any failed read counts as Missing, not just an absent file.
    if (!stored) {
        result.state = State::Missing;
    } else if (stored.value() == result.bytes) {
        result.state = State::UpToDate;
    } else {
        std::string reason;
        const auto contents = Engine::NavMeshFile::Decode(stored.value(), reason);
        // The bytes are known to differ here. If the stored digest equals the current one, the
        // input is unchanged and only the mesh came out otherwise: Differs. If the ground or
        // settings have changed since, or the file cannot be decoded, it is Stale.
        result.state = contents && contents->source == source ? State::Differs : State::Stale;
    }
    return result;
}

}  // namespace Bowfolk
