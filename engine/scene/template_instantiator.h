#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/scene/object_template.h"

namespace Engine {

class DiContainer;

// Runs on a new object tree before its Awake (the injection container fills it here).
using InjectHook = std::function<void(GameObject& root)>;

// Where and how one instantiation happens.
struct InstantiateOptions {
    Transform* parent = nullptr;
    // World pose of the new root; without them it keeps the template's local pose.
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    // For a root object; the active scene when empty.
    Scene* scene = nullptr;
    InjectHook inject;
    // False hands the tree back with Awake and OnEnable still held (after the inject hook), for
    // the caller to release with World::ReleaseLifecycle, as late as a later frame: a large tree
    // can be built in one frame and woken in the next.
    bool releaseLifecycle = true;
};

// Makes objects from template assets ("Templates/Archer" is data/Templates/Archer.json), the
// world's counterpart of instantiating a ready-made object: the tree is built with its
// lifecycle held back, fields filled, references resolved, the inject hook run, and only then
// Awake and OnEnable delivered. Parsed templates are kept for the world's life.
class TemplateInstantiator : public WorldSystem {
public:
    explicit TemplateInstantiator(World& world);
    ~TemplateInstantiator() override;

    // The parsed template of an asset (loaded once, then cached); null after one error line.
    std::shared_ptr<const ObjectTemplate> Load(std::string_view templateName);
    // Parses a template into the cache ahead of its first use, so the frame that builds it does
    // not read and parse it (templates are immutable assets). True when it is cached; a template
    // that cannot be read or parsed is left, unsaid, for its use to report in one error line.
    bool Prepare(std::string_view templateName);

    // The new root, or null after one error line naming the file and the problem (nothing
    // built is left alive then).
    GameObject* Instantiate(std::string_view templateName, const InstantiateOptions& options = {});
    GameObject* Instantiate(const ObjectTemplate& objectTemplate, const InstantiateOptions& options = {});
    GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent, const Vector3& position,
                            const Quaternion& rotation, InjectHook inject = {});

    void ClearCache() { cache_.clear(); }

private:
    // The parsed template, or null with the asset's file and the problem.
    std::shared_ptr<const ObjectTemplate> Parse(std::string_view templateName, std::string& file,
                                                std::string& error) const;

    World& world_;
    std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> cache_;
};

// Where a copy's root is put, in world space.
struct TemplatePose {
    Vector3 position;
    Quaternion rotation;
};

// A copy of the template `name` under `parent`: made by `container` when there is one, so that the
// copy is injected from it, else by `world`'s TemplateInstantiator; null without either, or after
// the maker's own error line. With a pose the copy's root is put there; without one it keeps the
// template's local pose.
GameObject* InstantiateTemplate(World* world, DiContainer* container, std::string_view name,
                                Transform* parent, const std::optional<TemplatePose>& pose = std::nullopt);

}  // namespace Engine
