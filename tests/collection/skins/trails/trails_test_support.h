#pragma once
// A world with the trail components and a few trail templates of its own: a plain trail, a green
// skin's trail and a red one, each a bare object with a trail renderer child.
#include <string>

#include "collection/skins/skins_components.h"
#include "engine/animation/trail_renderer.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace TrailsTesting {

inline std::string TrailTemplate(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "ProjectileTrail",
        "fields": {"trailRenderer": "Trail"}}], "children": [{"name": "Trail", "components": [
        {"type": "TrailRenderer", "fields": {"time": 0.3, "emitting": false}}]}]})";
}

struct TrailWorld {
    TrailWorld() {
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
        Bowfolk::RegisterSkinsComponents(Engine::ComponentRegistry::Of(world));
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dir.path());
        dir.Write("Trails/Green.json", TrailTemplate("Green"));
        dir.Write("Trails/Red.json", TrailTemplate("Red"));
        dir.Write("Trails/Plain.json", TrailTemplate("Plain"));
        // A projectile whose trail wears skins, with a default trail of its own.
        dir.Write("Projectiles/Skinned.json", R"({"name": "Skinned", "children": [{"name": "Trail",
            "components": [{"type": "SkinnableProjectileTrail", "fields": {"trailRoot": "Trail"}}],
            "children": [{"name": "Default", "components": [
                {"type": "TrailRenderer", "fields": {"emitting": false}},
                {"type": "ProjectileTrail", "fields": {"trailRenderer": "Trail/Default"}}]}]}]})");
    }

    Engine::GameObject* Make(const std::string& name) {
        return world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name);
    }

    TestSupport::TempAssetDir dir;
    Engine::World world;
};

}  // namespace TrailsTesting
