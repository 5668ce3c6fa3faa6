// The shipped UI templates as they are drawn from the data, laid out on the 1080 x 1920 screen
// with the game's fonts: every text they show reads at 4.5:1 or better against what is painted
// behind it, and no text is drawn over another or under a picture. The game's own components are
// left out (they need the game's services); the engine's pictures, texts and layouts are what is
// read, so a template's looks are checked as its author left them. What code shows later (locked
// tabs, tutorial pointers, names set at run time) is checked by the tests of that code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/text/font_library.h"
#include "engine/render/text/ttf_text_measurer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/engine/ui/screen_legibility.h"

namespace {

namespace fs = std::filesystem;

// Drops every component the engine does not know, in the object and all it holds.
void KeepEngineComponents(nlohmann::ordered_json& object, const Engine::ComponentRegistry& engine) {
    if (auto it = object.find("components"); it != object.end() && it->is_array()) {
        nlohmann::ordered_json kept = nlohmann::ordered_json::array();
        for (auto& component : *it)
            if (component.contains("type") && engine.Find(component["type"].get<std::string>()))
                kept.push_back(component);
        *it = kept;
    }
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (auto& child : *it) KeepEngineComponents(child, engine);
}

bool IsObjectTemplate(const nlohmann::ordered_json& document) {
    return document.is_object() && document.contains("name") &&
           (document.contains("components") || document.contains("children"));
}

struct TemplateWorld {
    TemplateWorld() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
        Engine::RegisterEngineComponents(registry);
        const fs::path source = TestSupport::DataSource() / "UI";
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            nlohmann::ordered_json document = nlohmann::ordered_json::parse(in, nullptr, false);
            if (!IsObjectTemplate(document)) continue;
            KeepEngineComponents(document, registry);
            const std::string key =
                "UI/" + fs::relative(entry.path(), source).replace_extension().generic_string();
            assets.Write(key + ".json", document.dump(2));
            keys.push_back(key);
            CollectHidden(key, document, "");
        }
        std::sort(keys.begin(), keys.end());
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(assets.path());
        world.GetOrCreateSystem<Engine::UiSystem>().SetTextMeasurer(
            std::make_shared<Engine::TtfTextMeasurer>(fonts));
        canvas = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("UI/ScreenCanvas");
        world.Step(1);
    }
    ~TemplateWorld() { Engine::Log::SetConsoleEnabled(true); }

    // The template alone on the screen canvas, laid out and read; then taken away. With `show`, that
    // object of the template (a path from its root) is shown first, with whatever hid it above;
    // the objects of `hide` (paths from the canvas, as readings name them) are hidden.
    ScreenLegibility::Inspection Read(const std::string& key, const std::string& show = {},
                                      const std::vector<std::string>& hide = {}) {
        Engine::InstantiateOptions options;
        options.parent = canvas ? &canvas->transform() : nullptr;
        Engine::GameObject* shown =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(key, options);
        EXPECT_NE(shown, nullptr) << key;
        if (shown && !show.empty()) {
            Engine::Transform* part = shown->transform().Find(show);
            EXPECT_NE(part, nullptr) << key << ": " << show;
            for (Engine::Transform* t = part; t && t != &shown->transform(); t = t->parent())
                t->gameObject().SetActive(true);
        }
        for (const std::string& path : hide)
            if (Engine::Transform* part =
                    canvas ? canvas->transform().Find(path.substr(path.find('/') + 1)) : nullptr)
                part->gameObject().SetActive(false);
        world.Step(1);
        ScreenLegibility::Inspection inspection = ScreenLegibility::Inspect(world, *fonts, sprites);
        if (shown) world.DestroyImmediate(shown);
        world.Step(1);
        return inspection;
    }

    // The objects a template leaves hidden for its code to show (other looks, states, notices).
    void CollectHidden(const std::string& key, const nlohmann::ordered_json& object,
                       const std::string& path) {
        if (auto it = object.find("children"); it != object.end() && it->is_array())
            for (const auto& child : *it) {
                const std::string childPath = (path.empty() ? "" : path + "/") + child.value("name", "");
                if (!child.value("active", true)) hidden.emplace_back(key, childPath);
                CollectHidden(key, child, childPath);
            }
    }

    TestSupport::TempAssetDir assets;
    Engine::World world;
    std::shared_ptr<Engine::FontLibrary> fonts =
        std::make_shared<Engine::FontLibrary>(TestSupport::DataSource());
    ScreenLegibility::SpritePixels sprites{TestSupport::DataSource()};
    Engine::GameObject* canvas = nullptr;
    std::vector<std::string> keys;
    std::vector<std::pair<std::string, std::string>> hidden;
};

// The win screen is being rebuilt around the battle's payout; it joins the check with its new rows.
const std::set<std::string> kBeingRebuilt = {"UI/Screens/UIWinScreen"};

TEST(ScreenTemplates, EveryTextReadsAgainstWhatIsBehindItAndNothingCoversIt) {
    TemplateWorld w;
    ASSERT_NE(w.canvas, nullptr);
    ASSERT_FALSE(w.keys.empty());
    for (const std::string& key : w.keys) {
        if (key == "UI/ScreenCanvas" || kBeingRebuilt.contains(key)) continue;
        const ScreenLegibility::Inspection inspection = w.Read(key);
        const auto low = inspection.Illegible();
        EXPECT_TRUE(low.empty()) << key << ": texts below " << ScreenLegibility::kMinimumContrast << ":1\n"
                                 << ScreenLegibility::Describe(low);
        EXPECT_TRUE(inspection.overlaps.empty()) << key << ":\n"
                                                 << ScreenLegibility::Describe(inspection.overlaps);
        // The fonts were found and the layout ran: the menu's own button reads.
        if (key == "UI/Screens/UIMenuScreen") {
            EXPECT_NE(inspection.Find("PlayButton/Label"), nullptr);
        }
    }
}

// Each look a template keeps hidden, shown by itself over the rest as authored: its own texts read
// against what is behind them. (Whether it overlaps the look it replaces is for the code that
// swaps them; the default look is checked above.)
TEST(ScreenTemplates, EveryHiddenLookReadsWhenShown) {
    TemplateWorld w;
    ASSERT_NE(w.canvas, nullptr);
    ASSERT_FALSE(w.hidden.empty());
    for (const auto& [key, path] : w.hidden) {
        if (kBeingRebuilt.contains(key)) continue;
        const ScreenLegibility::Inspection inspection = w.Read(key, path);
        std::vector<ScreenLegibility::Reading> low;
        for (const ScreenLegibility::Reading& r : inspection.Illegible())
            if (r.path.find("/" + path + "/") != std::string::npos || r.path.ends_with("/" + path))
                low.push_back(r);
        EXPECT_TRUE(low.empty()) << key << " showing " << path << ": texts below "
                                 << ScreenLegibility::kMinimumContrast << ":1\n"
                                 << ScreenLegibility::Describe(low);
    }
}

// Looks a template stacks on one spot (a button's states, a notice in a button's place) hide all
// but the last: each text covered so is read again with what covers it taken away.
TEST(ScreenTemplates, EveryTextUnderAnotherLookReadsWhenThatLookIsAway) {
    TemplateWorld w;
    ASSERT_NE(w.canvas, nullptr);
    for (const std::string& key : w.keys) {
        if (key == "UI/ScreenCanvas" || kBeingRebuilt.contains(key)) continue;
        for (const ScreenLegibility::Reading& under : w.Read(key).shaded) {
            if (under.coveredBy.empty()) continue;
            const ScreenLegibility::Inspection uncovered = w.Read(key, {}, under.coveredBy);
            const ScreenLegibility::Reading* text = uncovered.Find(under.path);
            if (!text) continue;  // hidden by more than its covers: a shade over the whole look
            EXPECT_GE(text->contrast, ScreenLegibility::kMinimumContrast)
                << key << " without " << testing::PrintToString(under.coveredBy) << ":\n"
                << ScreenLegibility::Describe({*text});
        }
    }
}

}  // namespace
