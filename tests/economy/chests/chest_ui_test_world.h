#pragma once
// A world over the shipped data with the engine's and the economy's components, to make the
// chest models and the loot card from their real templates and play them frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "economy/economy_registration.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/ui_driver.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace ChestUiTest {

struct ChestUiWorld {
    ChestUiWorld() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        Bowfolk::RegisterEconomyComponents(registry);
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    }

    Engine::GameObject* Make(const std::string& name, Engine::InstantiateOptions options = {}) {
        Engine::GameObject* made =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name, options);
        EXPECT_NE(made, nullptr) << name;
        return made;
    }
    // Runs the frames that cover `seconds` of game time (at the headless 1/60 s step).
    void Advance(float seconds) { world.Step(static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f))); }

    Engine::World world;
    Engine::UiDriver driver{world};
};

}  // namespace ChestUiTest
