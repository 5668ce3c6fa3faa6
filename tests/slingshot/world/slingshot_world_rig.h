/*
 * Sets up what a slingshot world test needs before it can instantiate anything, and builds the
 * JSON text of a small level area. A test makes the rig, writes templates into its asset directory
 * and then creates objects in its world. The constructor registers the component types, points the
 * asset store at the directory and binds the template instantiator, so all of that is ready before
 * the first template is read.
 */
#pragma once
// A headless world reading area and theme templates from a fresh asset directory, with the
// engine's, the battle's and the slingshot's component types and a container that makes copies
// of templates.
#include <memory>
#include <string>

#include "battle/battle_registration.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "framework/boot/world_template_instantiator.h"
#include "slingshot/slingshot_registration.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace SlingshotTestSupport {

// Members are destroyed in reverse order: the container goes before the world it was given, and
// the world before the directory its assets come from.
struct SlingshotWorldRig {
    TestSupport::TempAssetDir assets;
    Engine::World world;
    Engine::DiContainer container;

    SlingshotWorldRig() {
        // A static switch, so it silences the console for the whole process until the destructor
        // turns it on again.
        Engine::Log::SetConsoleEnabled(false);
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        // Templates name their components by type, so the types must be registered before a
        // template is instantiated.
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterBattleComponents(registry);
        Bowfolk::RegisterSlingshotComponents(registry);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        container.SetWorld(world);
        container.Bind<Engine::ITemplateInstantiator>().FromInstance(
            std::make_shared<Bowfolk::WorldTemplateInstantiator>(world));
    }
    ~SlingshotWorldRig() { Engine::Log::SetConsoleEnabled(true); }
};

// An area template whose root names the given parts; a part named "" is left unset.
inline std::string AreaTemplate(const std::string& name, const std::string& start = "Start",
                                const std::string& finish = "Finish",
                                const std::string& stuntman = "Stuntman", bool withArea = true) {
    // Each part set gets a leading comma and an empty one gives nothing, so the pieces can be
    // joined in any combination. Paths go in unescaped and must not contain quotes.
    auto field = [](const char* key, const std::string& path) {
        return path.empty() ? std::string() : std::string(",\"") + key + "\": \"" + path + "\"";
    };
    std::string fields = field("Start", start) + field("Finish", finish) + field("Stuntman", stuntman);
    // Drops the first comma. With start empty, the joined text begins with a comma before
    // "Finish", which would not be valid JSON.
    if (!fields.empty()) fields.erase(0, 1);
    const std::string area = withArea ? R"({"type": "SlingshotLevelArea", "fields": {)" + fields + "}}"
                                      : R"({"type": "Transform"})";
    // The three children are written whatever the arguments are. An unset part is therefore
    // present in the area but not referred to, and without the area component the root simply has
    // an empty component list.
    return R"({"name": ")" + name + R"(", "components": [)" + (withArea ? area : std::string()) +
           R"(], "children": [
                {"name": "Start", "components": [{"type": "SlingshotStart"}]},
                {"name": "Finish", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                                  {"type": "SlingshotFinish"}]},
                {"name": "Stuntman", "components": [{"type": "SphereCollider"}, {"type": "SlingshotStuntman"}]}]})";
}

}  // namespace SlingshotTestSupport
