// The content command that builds the slingshot's designer props: it rebuilds the generated rope
// gate mock-up and lays the tile tracks of the prop templates (or of the templates named) and
// writes them back into data/. With --check it only reports which files would change.
#include <cstdio>
#include <string>
#include <vector>

#include "battle/battle_registration.h"
#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "slingshot/slingshot_registration.h"
#include "slingshot/tools/slingshot_props_builder.h"
#include "tools/tool_arguments.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: slingshot_props [--data-dir DIR] [--check] [ASSET...]\n"
                 "  Rebuilds the generated rope gate of a template with a RopeGateFakeShot and\n"
                 "  lays the tileSequence of one with a MiniGameTileStepper (by default the\n"
                 "  shipped Slingshot/Props templates), and writes them.\n"
                 "  --check  writes nothing; exits 1 when a stored template is not the rebuilt one.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const Bowfolk::ToolArguments args = Bowfolk::ParseToolArguments(argc, argv, BOWFOLK_ASSET_DIR);
    if (!args.valid) return Usage();
    std::vector<std::string> assets = args.names;
    if (assets.empty()) assets = SlingshotGame::SlingshotPropsBuilder::ShippedTemplates();
    Engine::World world;
    Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
    Engine::RegisterEngineComponents(registry);
    Bowfolk::RegisterBattleComponents(registry);
    Bowfolk::RegisterSlingshotComponents(registry);
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(args.dataDir);
    // The builder refuses a name that leaves the data folder before anything is read or written.
    return Bowfolk::BuildTemplates(args, assets, "SlingshotProps", "template differs", [&](const std::string& asset) {
        return SlingshotGame::SlingshotPropsBuilder::BuildTemplate(world, asset);
    });
}
