// Every name a shipped data file gives resolves the way the game resolves it: a sprite to a picture
// the texture cache finds and reads, a sound to a sound asset whose clips load, a clip to an audio
// file, a template to an object template made of registered components, a screen or castle key
// through the addressable catalogue to such a template, a node id to its node's template. Which
// members name what is read off the field names the code gives them (a `...SFX` is a sound, a
// `...Prefab` a template, an image's `sprite` a picture), plus the members whose names do not say.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_loader.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/pixel_image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"
#include "framework/services/sound_data.h"
#include "framework/services/sound_data_library.h"
#include "framework/ui/ui_node_id.h"
#include "game/program_registration.h"
#include "tests/engine/assets/temp_asset_dir.h"

namespace ShippedNamesTest {

enum class Kind { Sprite, Sound, Clip, Template, Key, Node, Asset };

std::string_view KindName(Kind kind) {
    switch (kind) {
        case Kind::Sprite:
            return "sprite";
        case Kind::Sound:
            return "sound";
        case Kind::Clip:
            return "clip";
        case Kind::Template:
            return "template";
        case Kind::Key:
            return "addressable key";
        case Kind::Node:
            return "node id";
        case Kind::Asset:
            return "data asset";
    }
    return "name";
}

// A member whose name does not say what it names: a component's field (scope: the component type,
// "" for any) or a document's member (scope: the start of the file's asset name, "" for any).
struct Rule {
    std::string_view scope;
    std::string_view member;
    Kind kind;
};

const std::vector<Rule>& ComponentRules() {
    static const std::vector<Rule> rules = {
        {"AudioSource", "clip", Kind::Clip},
        // An animator's controller is a data asset of its own, though it lives among the templates.
        {"Animator", "controller", Kind::Asset},
        {"SwitchScreenButton", "screen", Kind::Key},
        {"", "nodes", Kind::Node},
        {"Balloon", "popVfx", Kind::Template},
        {"Level", "castleBuildingEffect", Kind::Template},
        {"SnowballExplosion", "unfreezeParticle", Kind::Template},
        {"OpenChestScreen", "chests", Kind::Template},
        {"DailyRewardScreen", "freeRewardAsset", Kind::Template},
        {"DailyRewardScreen", "mainFreeRewardAsset", Kind::Template},
        {"AIController", "chest", Kind::Template},
        {"AIController", "heroCage", Kind::Template},
        {"Theme", "StatueBase", Kind::Template},
        {"Theme", "downSegment", Kind::Template},
        {"Theme", "horizontalSegment", Kind::Template},
        {"Theme", "upSegment", Kind::Template},
    };
    return rules;
}

const std::vector<Rule>& DocumentRules() {
    static const std::vector<Rule> rules = {
        {"", "template", Kind::Template},
        {"Addressables", "", Kind::Template},
        {"Abilities/", "icon", Kind::Sprite},
        {"Abilities/", "rewardImage", Kind::Template},
        {"Abilities/", "bombArrow", Kind::Template},
        {"Abilities/", "pigArrow", Kind::Template},
        {"Abilities/", "meteor", Kind::Template},
        {"Settings/HeroCageSettings", "icon", Kind::Sprite},
        {"Settings/Wallet/", "LootView", Kind::Sprite},
        {"Settings/LevelCollection", "castlePrefabs", Kind::Key},
        {"Settings/LevelCollection", "theme", Kind::Key},
        {"Settings/IslandsCollection", "Islands", Kind::Key},
        {"Settings/TutorialsSettings", "BeginingTutorialContent", Kind::Key},
        {"Settings/Proposals/", "popup", Kind::Key},
        {"Settings/HeroesSettings", "popup", Kind::Key},
        {"Settings/HeroesSettings", "balloon", Kind::Template},
        {"Settings/SkinPreviewPedestalCollection", "Pedestals", Kind::Template},
        {"Units/", "prefab", Kind::Template},
        {"Units/", "separateTop", Kind::Template},
        {"Units/", "separateBack", Kind::Template},
        {"Units/", "skeletonMesh", Kind::Template},
        {"Sounds/Data/", "clips", Kind::Clip},
    };
    return rules;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// What the member's own name says it names, if anything.
std::optional<Kind> ByMemberName(std::string_view member, bool inComponent) {
    if (EndsWith(member, "SFX") || EndsWith(member, "Sound")) return Kind::Sound;
    if (EndsWith(member, "Prefab") || EndsWith(member, "Prefabs") || EndsWith(member, "Template"))
        return Kind::Template;
    if (member == "sprite" || EndsWith(member, "Sprite")) return Kind::Sprite;
    // A component's `icon` or `...Logo` is the image object that shows the picture; a document's
    // is the picture.
    if (!inComponent && (EndsWith(member, "Icon") || EndsWith(member, "Logo") || EndsWith(member, "Image")))
        return Kind::Sprite;
    return std::nullopt;
}

// What the value's own folder says it is, for members of any other name.
std::optional<Kind> ByValue(std::string_view value) {
    if (StartsWith(value, "Sounds/Data/")) return Kind::Sound;
    if (StartsWith(value, "Sprites/")) return Kind::Sprite;
    for (std::string_view folder : {"Templates/", "UI/Screens/", "UI/Nodes/", "Units/Templates/"})
        if (StartsWith(value, folder)) return Kind::Template;
    return std::nullopt;
}

std::optional<Kind> KindOf(std::string_view file, std::string_view component, std::string_view member,
                           std::string_view value) {
    if (!component.empty()) {
        for (const Rule& rule : ComponentRules())
            if ((rule.scope.empty() || rule.scope == component) && rule.member == member) return rule.kind;
    } else {
        for (const Rule& rule : DocumentRules())
            if (StartsWith(file, rule.scope) && (rule.member.empty() || rule.member == member))
                return rule.kind;
    }
    if (auto kind = ByMemberName(member, !component.empty())) return kind;
    return ByValue(value);
}

// One name a data file gives.
struct Reference {
    std::string file;
    std::string where;  // "Image.sprite" or the member
    Kind kind;
    std::string name;
};

void Collect(const Engine::Json& value, const std::string& file, const std::string& component,
             const std::string& member, std::vector<Reference>& out) {
    if (value.is_object()) {
        // A component of a template or scene: its fields speak for its type.
        if (value.contains("type") && value["type"].is_string() && value.contains("fields") &&
            value["fields"].is_object()) {
            const std::string type = value["type"];
            for (const auto& [key, field] : value["fields"].items()) Collect(field, file, type, key, out);
            return;
        }
        for (const auto& [key, field] : value.items()) Collect(field, file, component, key, out);
    } else if (value.is_array()) {
        for (const Engine::Json& element : value) Collect(element, file, component, member, out);
    } else if (value.is_string()) {
        const std::string text = value;
        if (text.empty() || member.empty()) return;  // an unset name, or a bare list
        if (auto kind = KindOf(file, component, member, text))
            out.push_back({file, component.empty() ? member : component + "." + member, *kind, text});
    }
}

// Every JSON asset under the directory, by asset name, in name order.
std::vector<std::string> AssetNames(const std::filesystem::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::filesystem::path relative = entry.path().lexically_relative(root);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Resolves names as the game does, in a world that knows every component type of the program.
class Resolver {
public:
    explicit Resolver(const std::filesystem::path& root) : root_(root) {
        Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world_));
        Bowfolk::RegisterProgram(world_);
        world_.GetOrCreateSystem<Engine::AssetStore>().SetRoot(root);
    }

    // Why the name does not resolve; empty when it does.
    std::string Problem(Kind kind, const std::string& name) {
        const std::string id = std::string(KindName(kind)) + ":" + name;
        if (auto it = answers_.find(id); it != answers_.end()) return it->second;
        Engine::LogCapture quiet;  // the loaders' own error lines: the answer says it once
        return answers_[id] = Resolve(kind, name);
    }

private:
    Engine::AssetStore& store() { return world_.GetOrCreateSystem<Engine::AssetStore>(); }

    std::string Resolve(Kind kind, const std::string& name) {
        switch (kind) {
            case Kind::Sprite: {
                const std::filesystem::path file = Engine::GlTextureCache::FindFile(root_, name);
                if (file.empty()) return "no picture of that name (<name>.png, Textures/ or Sprites/)";
                auto picture = Engine::PixelImage::ReadFile(file);
                if (!picture || picture->width() <= 0)
                    return "the picture " + file.string() + " does not read";
                return {};
            }
            case Kind::Sound: {
                auto sound = world_.GetOrCreateSystem<Bowfolk::SoundDataLibrary>().Load(name);
                if (!sound) return "no sound asset of that name";
                if (sound->clips.empty()) return "the sound lists no clip";
                for (const auto& clip : sound->clips)
                    if (!clip || !clip->isPlayable())
                        return "its clip '" + (clip ? clip->name() : std::string()) + "' does not load";
                return {};
            }
            case Kind::Clip: {
                auto clip = clips_.Load(name);
                return clip && clip->isPlayable() ? std::string() : "no playable audio file of that name";
            }
            case Kind::Template: {
                const Engine::JsonAsset asset = store().ReadJson(name);
                if (!asset) return asset.error;
                return ParseProblem(*asset.document, name);
            }
            case Kind::Key: {
                Engine::AssetHandle handle = store().LoadAsync(name);
                world_.RunUntil([&] { return handle.isDone(); }, 10);
                std::string problem;
                if (handle.status() != Engine::AsyncStatus::Succeeded || !handle.document())
                    problem = "the key loads nothing: " + handle.error();
                else
                    problem = ParseProblem(*handle.document(), name);
                store().Release(handle);
                return problem;
            }
            case Kind::Asset: {
                const Engine::JsonAsset asset = store().ReadJson(name);
                return asset ? std::string() : asset.error;
            }
            case Kind::Node: {
                const Engine::EnumEntry* id = FieldEnumNames(Thornvale::UI::UINodeId{}).FindName(name);
                if (!id) return "not a node id";
                return Problem(Kind::Key,
                               Thornvale::UI::NameOf(static_cast<Thornvale::UI::UINodeId>(id->value)));
            }
        }
        return "unknown kind";
    }

    std::string ParseProblem(const Engine::Json& document, const std::string& name) {
        std::string error;
        if (!Engine::ObjectTemplate::Parse(Engine::ComponentRegistry::Of(world_), document,
                                           Engine::ObjectTemplate::Kind::Template, name, store(), error))
            return "not an object template: " + error;
        return {};
    }

    std::filesystem::path root_;
    Engine::World world_;
    Engine::AudioClipLoader clips_{root_};
    std::map<std::string, std::string> answers_;
};

// Every name the data files under `root` give, and one line for each that does not resolve.
struct Check {
    std::vector<Reference> references;
    std::vector<std::string> failures;
};

Check CheckNames(const std::filesystem::path& root) {
    Check check;
    Engine::AssetStore store(root);
    for (const std::string& name : AssetNames(root)) {
        const Engine::JsonAsset asset = store.ReadJson(name);
        if (!asset) {
            check.failures.push_back(asset.file + ": " + asset.error);
            continue;
        }
        Collect(*asset.document, name, "", "", check.references);
    }
    Resolver resolver(root);
    std::set<std::string> reported;
    for (const Reference& ref : check.references) {
        const std::string problem = resolver.Problem(ref.kind, ref.name);
        if (problem.empty()) continue;
        std::string line = ref.file + ".json: " + ref.where + " names the " +
                           std::string(KindName(ref.kind)) + " '" + ref.name + "': " + problem;
        // A file that names the same missing picture on ten buttons says so once.
        if (reported.insert(line).second) check.failures.push_back(std::move(line));
    }
    return check;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

bool Finds(const Check& check, Kind kind, std::string_view file, std::string_view name) {
    return std::any_of(check.references.begin(), check.references.end(), [&](const Reference& ref) {
        return ref.kind == kind && ref.file == file && ref.name == name;
    });
}

TEST(ShippedNames, EverySpriteSoundTemplateAndScreenKeyADataFileNamesResolves) {
    const Check check = CheckNames(TestSupport::DataSource());
    EXPECT_TRUE(check.failures.empty())
        << check.failures.size() << " names resolve to nothing:" << Lines(check.failures);

    // The rules still reach each kind of name where the shipped files give it.
    EXPECT_TRUE(Finds(check, Kind::Sprite, "Settings/Wallet/CurrencyDataCollection", "icon_token_zeus"));
    EXPECT_TRUE(Finds(check, Kind::Sprite, "UI/Screens/UIWinScreen", "button"));
    EXPECT_TRUE(Finds(check, Kind::Sprite, "Settings/GodAssetsCollection", "Sprites/loot_token_zeus"));
    EXPECT_TRUE(Finds(check, Kind::Sound, "Scenes/Main", "Sounds/Data/Win"));
    EXPECT_TRUE(Finds(check, Kind::Clip, "Sounds/Data/ArrowHit", "Sounds/ArrowHit1"));
    EXPECT_TRUE(Finds(check, Kind::Clip, "Music/GamePlayTrack", "Music/Battle"));
    EXPECT_TRUE(Finds(check, Kind::Template, "Scenes/Main", "UI/ScreenCanvas"));
    EXPECT_TRUE(
        Finds(check, Kind::Template, "UI/Screens/DailyRewardScreen", "UI/FreeRewards/FreeRewardTile"));
    EXPECT_TRUE(Finds(check, Kind::Key, "Settings/Proposals/NoAds", "UI/Screens/Popup_NoAdsOffer"));
    EXPECT_TRUE(Finds(check, Kind::Key, "Settings/LevelCollection", "Castle_Meadow_01"));
    EXPECT_TRUE(Finds(check, Kind::Node, "UI/Screens/UIWinScreen", "Gold"));
}

TEST(ShippedNames, AMissingNameOfEachKindIsReportedWithItsFileAndName) {
    TestSupport::TempAssetDir dir;
    dir.Write("Addressables.json", R"({"Gold": "UI/Nodes/Gold"})");
    dir.Write("UI/Nodes/Gold.json", R"({"name": "Gold"})");
    dir.Write("UI/Screens/Menu.json", R"({"name": "Menu", "components": [
        {"type": "Image", "fields": {"sprite": "no_such_picture"}},
        {"type": "AudioSource", "fields": {"clip": "Music/Nowhere"}},
        {"type": "SwitchScreenButton", "fields": {"screen": "NoScreen"}},
        {"type": "UIWinScreen", "fields": {"nodes": ["Gold", "Gem"]}}],
      "children": [{"name": "Part", "template": "Templates/Missing"}]})");
    dir.Write("Settings/Wallet/Currencies.json",
              R"({"currenciesData": [{"Logo": "icon_none", "Type": "Gold"}]})");
    dir.Write("Units/Archer.json",
              R"({"shootSFX": "Sounds/Data/Silence", "arrowPrefab": "Projectiles/None"})");

    const Check check = CheckNames(dir.path());
    std::set<std::string> expected = {
        "UI/Screens/Menu.json: Image.sprite names the sprite 'no_such_picture'",
        "UI/Screens/Menu.json: AudioSource.clip names the clip 'Music/Nowhere'",
        "UI/Screens/Menu.json: SwitchScreenButton.screen names the addressable key 'NoScreen'",
        "UI/Screens/Menu.json: UIWinScreen.nodes names the node id 'Gem'",
        "UI/Screens/Menu.json: template names the template 'Templates/Missing'",
        "Settings/Wallet/Currencies.json: Logo names the sprite 'icon_none'",
        "Units/Archer.json: shootSFX names the sound 'Sounds/Data/Silence'",
        "Units/Archer.json: arrowPrefab names the template 'Projectiles/None'",
    };
    for (const std::string& failure : check.failures) {
        const auto match = std::find_if(expected.begin(), expected.end(),
                                        [&](const std::string& start) { return StartsWith(failure, start); });
        EXPECT_NE(match, expected.end()) << "not a missing name: " << failure;
        if (match != expected.end()) expected.erase(match);
    }
    EXPECT_TRUE(expected.empty()) << "not reported:" << Lines({expected.begin(), expected.end()});
}

}  // namespace ShippedNamesTest
