#pragma once
#include <concepts>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/bounds.h"

namespace Thornvale::Tools {

// A component that draws something and knows the world box it covers.
template <typename T>
concept BoundedRenderer = std::derived_from<T, Engine::Component> && requires(const T& renderer) {
    { renderer.bounds() } -> std::convertible_to<Engine::Bounds>;
};

// Helpers on scene objects: renderers and world boxes, and the editor's dirty marks.
struct GameObjectExtensions {
    // Every renderer of the kind on the object and its children, inactive ones included.
    template <BoundedRenderer TRenderer>
    static std::vector<TRenderer*> GetRenderers(const Engine::GameObject& gameObject) {
        return gameObject.GetComponentsInChildren<TRenderer>(true);
    }

    // The box around every such renderer (the first renderer's box grown over the others); an
    // empty box at the origin when there is none.
    template <BoundedRenderer TRenderer>
    static Engine::Bounds GetBounds(const Engine::GameObject& gameObject) {
        const std::vector<TRenderer*> renderers = GetRenderers<TRenderer>(gameObject);
        if (renderers.empty()) return Engine::Bounds();
        Engine::Bounds box = renderers.front()->bounds();
        for (size_t i = 1; i < renderers.size(); ++i) box.Encapsulate(Engine::Bounds(renderers[i]->bounds()));
        return box;
    }

    // Scenes and templates are saved by the editor only: at run time these change nothing and,
    // when asked to, say so in a yellow information line.
    static void SetSceneDirty(const Engine::GameObject& gameObject, bool log = false);
    static void SePrefabDirty(const Engine::GameObject& gameObject, bool log = false);
};

}  // namespace Thornvale::Tools
