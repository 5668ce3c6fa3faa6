#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace Engine {

// Finds and calls handler interfaces on objects, the way the event system routes events.
class ExecuteEvents {
public:
    // Whether an enabled, active component of the object implements the handler.
    template <typename Handler>
    static bool CanHandle(const GameObject& go) {
        for (const auto& c : go.components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    // The object itself or the nearest parent that handles the event; null when none.
    template <typename Handler>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* at = go; at; at = at->Parent())
            if (CanHandle<Handler>(*at)) return at;
        return nullptr;
    }

    // Calls every handler on the object; a handler may destroy things, so each is checked first.
    template <typename Handler, typename F>
    static bool Execute(GameObject* go, F&& call) {
        if (!go) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : go->components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
        for (auto& ref : handlers) {
            Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            call(*dynamic_cast<Handler*>(c));
        }
        return !handlers.empty();
    }

    // Bubbles up to the first handler and calls it there; returns the object that handled it.
    template <typename Handler, typename F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
        GameObject* target = GetEventHandler<Handler>(go);
        if (!target) return nullptr;
        Execute<Handler>(target, call);
        return target;
    }
};

}  // namespace Engine
