/*
 * Turns template names into live object trees in two stages: reading and parsing with a cache,
 * then building. A build sets the root's pose, runs the inject hook and only then releases the
 * held lifecycle, so hook and Awake both see the object where it belongs. Load and Prepare share
 * Parse and the cache and differ in whether a failure is logged. The free function at the end
 * picks between a container and the world's instantiator.
 */
#include "engine/scene/template_instantiator.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/core/transform.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"

namespace Engine {

TemplateInstantiator::TemplateInstantiator(World& world) : world_(world) {}

TemplateInstantiator::~TemplateInstantiator() = default;

std::shared_ptr<const ObjectTemplate> TemplateInstantiator::Parse(std::string_view templateName,
                                                                  std::string& file,
                                                                  std::string& error) const {
    AssetStore& store = world_.GetOrCreateSystem<AssetStore>();
    const JsonAsset asset = store.ReadJson(templateName);
    // Set before the check, so that the caller can name the file in its error line even when
    // reading failed.
    file = asset.file;
    if (!asset) {
        error = asset.error;
        return nullptr;
    }
    return ObjectTemplate::Parse(ComponentRegistry::Of(world_), asset.document,
                                 ObjectTemplate::Kind::Template, asset.file, store, error);
}

std::shared_ptr<const ObjectTemplate> TemplateInstantiator::Load(std::string_view templateName) {
    // Only successes are cached. A template that failed is read and parsed again, and logged
    // again, at the next call.
    if (const auto it = cache_.find(templateName); it != cache_.end()) return it->second;
    std::string file;
    std::string error;
    auto parsed = Parse(templateName, file, error);
    if (!parsed) {
        Log::Error("[Templates] {}: {}", file, error);
        return nullptr;
    }
    cache_.emplace(std::string(templateName), parsed);
    return parsed;
}

// The error text is dropped here on purpose of the contract: nothing is cached on failure, so a
// later Load meets the same problem and logs it.
bool TemplateInstantiator::Prepare(std::string_view templateName) {
    if (cache_.contains(templateName)) return true;
    std::string file;
    std::string error;
    auto parsed = Parse(templateName, file, error);
    if (!parsed) return false;
    cache_.emplace(std::string(templateName), std::move(parsed));
    return true;
}

GameObject* TemplateInstantiator::Instantiate(std::string_view templateName,
                                              const InstantiateOptions& options) {
    // The local shared pointer keeps the template alive through the build, even if the inject hook
    // calls ClearCache.
    const auto parsed = Load(templateName);
    return parsed ? Instantiate(*parsed, options) : nullptr;
}

GameObject* TemplateInstantiator::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent,
                                              const Vector3& position, const Quaternion& rotation,
                                              InjectHook inject) {
    InstantiateOptions options;
    options.parent = parent;
    options.position = position;
    options.rotation = rotation;
    options.inject = std::move(inject);
    return Instantiate(objectTemplate, options);
}

GameObject* TemplateInstantiator::Instantiate(const ObjectTemplate& objectTemplate,
                                              const InstantiateOptions& options) {
    // A parsed scene can hold several roots, while this call poses and returns a single one.
    if (objectTemplate.kind() != ObjectTemplate::Kind::Template) {
        Log::Error("[Templates] {}: a scene can not be instantiated as a template", objectTemplate.source());
        return nullptr;
    }
    // Only parent and scene go to the build. Pose, hook and lifecycle release are handled below,
    // in that order.
    ObjectTemplate::BuildOptions build;
    build.parent = options.parent;
    build.scene = options.scene;
    std::string error;
    const std::vector<GameObject*> roots = objectTemplate.Build(world_, build, error);
    if (roots.empty()) {
        Log::Error("[Templates] {}: {}", objectTemplate.source(), error);
        return nullptr;
    }
    GameObject* root = roots.front();
    Transform& t = root->transform();
    // Position and rotation are independent: giving just one leaves the other as the template and
    // parent make it.
    if (options.position && options.rotation)
        t.SetPositionAndRotation(*options.position, *options.rotation);
    else if (options.position)
        t.SetPosition(*options.position);
    else if (options.rotation)
        t.SetRotation(*options.rotation);

    // Tracks the root from before the hook, since the raw pointer could dangle once the hook has
    // run.
    Ref<GameObject> alive(root);
    if (options.inject) options.inject(*root);
    // The hook may have destroyed what it was given; only a living tree gets its lifecycle.
    if (!alive) return nullptr;
    if (options.releaseLifecycle) world_.ReleaseLifecycle(*root);
    // Read through the reference again, because Awake or OnEnable may destroy the root during the
    // release; the caller then gets null, not a stale pointer.
    return alive.Get();
}

GameObject* InstantiateTemplate(World* world, DiContainer* container, std::string_view name,
                                Transform* parent, const std::optional<TemplatePose>& pose) {
    // The container wins when both are given, and its failure returns null without trying the
    // world. Its call takes no pose, so the pose is set on the root it returns.
    if (container) {
        GameObject* root = container->InstantiateTemplate(name, parent);
        if (root && pose) root->transform().SetPositionAndRotation(pose->position, pose->rotation);
        return root;
    }
    if (!world) return nullptr;
    InstantiateOptions options;
    options.parent = parent;
    // Passed as options, so on this path the pose is in place before Awake.
    if (pose) {
        options.position = pose->position;
        options.rotation = pose->rotation;
    }
    return world->GetOrCreateSystem<TemplateInstantiator>().Instantiate(name, options);
}

}  // namespace Engine
