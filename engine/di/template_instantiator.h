#pragma once
#include <string_view>

#include "engine/core/fwd.h"

namespace Engine {

// Where and how a template copy is made.
struct TemplateInstanceOptions {
    Transform* parent = nullptr;
    // The scene for a root copy; the active scene when empty.
    Scene* scene = nullptr;
    // Holds Awake and OnEnable back until World::ReleaseLifecycle, so injection comes first.
    bool deferLifecycle = true;
};

// Makes object hierarchies from the object templates stored by name. The template store
// implements it; a container finds it among its own bindings or its parents'.
class ITemplateInstantiator {
public:
    virtual ~ITemplateInstantiator() = default;
    // The root of the new copy, or nullptr (after logging why) when there is no such template.
    virtual GameObject* InstantiateTemplate(std::string_view name,
                                            const TemplateInstanceOptions& options) = 0;
};

}  // namespace Engine
