#pragma once
#include <vector>

#include "engine/core/world.h"

namespace Engine {

class Renderer;
class Light;
class IFlatGeometrySource;

// The enabled renderers, lights and extra geometry sources of a world, in the order they were
// enabled, so drawing never walks the whole hierarchy.
class RenderRegistry : public WorldSystem {
public:
    explicit RenderRegistry(World&) {}

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<IFlatGeometrySource*>& flatSources() const { return flatSources_; }

    void Add(Renderer* r) { AddOnce(renderers_, r); }
    void Remove(Renderer* r) { std::erase(renderers_, r); }
    void Add(Light* l) { AddOnce(lights_, l); }
    void Remove(Light* l) { std::erase(lights_, l); }
    // Particle systems, trails and other drawers of flat geometry add themselves while enabled.
    void Add(IFlatGeometrySource* s) { AddOnce(flatSources_, s); }
    void Remove(IFlatGeometrySource* s) { std::erase(flatSources_, s); }

private:
    template <typename T>
    static void AddOnce(std::vector<T*>& list, T* item) {
        for (T* existing : list)
            if (existing == item) return;
        list.push_back(item);
    }

    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<IFlatGeometrySource*> flatSources_;
};

}  // namespace Engine
