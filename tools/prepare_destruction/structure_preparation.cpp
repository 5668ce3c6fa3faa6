/*
 * Edits one template by way of two copies of it: the JSON document parsed from its file, and live
 * objects instantiated from the same asset in a scratch world. Pieces and neighbour graphs are
 * built on the live objects, then only those results are copied into the document. The two sides
 * are matched by the path of object names below the root, so a live object whose name is not in
 * the document makes the template fail. PrepareTemplate runs the steps in their needed order and
 * returns text; nothing here writes to disk.
 */
#include "tools/prepare_destruction/structure_preparation.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "battle/battle_registration.h"
#include "battle/units/destruction/destruction_block.h"
#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/destruction_clusterization.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/json_writer.h"

namespace Bowfolk {

namespace {

// The names from below `root` down to `target`; empty for the root itself.
std::vector<std::string> NamesBelow(const Engine::GameObject& root, const Engine::GameObject& target) {
    std::vector<std::string> names;
    // The walk goes upwards, so names arrive leaf first and are reversed below. A target outside
    // `root` would give its whole path from the top, which is why Written checks the ancestry
    // before it asks for names.
    for (const Engine::GameObject* go = &target; go && go != &root; go = go->Parent())
        names.push_back(go->name());
    std::reverse(names.begin(), names.end());
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
    // {"Wall", "Left"} gives "Wall/Left"; an empty list, the root itself, gives ".".
    return path.empty() ? "." : path;
}

// The document node of the object at `names`, or null.
Engine::Json* NodeAt(Engine::Json& document, const std::vector<std::string>& names) {
    // The search starts at the document's own node, so an empty list returns the root and the
    // root's name is never compared. The first child with a matching name is taken.
    Engine::Json* node = &document;
    for (const std::string& name : names) {
        auto children = node->find("children");
        if (children == node->end() || !children->is_array()) return nullptr;
        auto child = std::find_if(children->begin(), children->end(), [&](const Engine::Json& c) {
            return c.is_object() && c.value("name", std::string()) == name;
        });
        if (child == children->end()) return nullptr;
        node = &*child;
    }
    return node;
}

// The component entry of `type` in a node, made when missing.
Engine::Json& ComponentEntry(Engine::Json& node, std::string_view type) {
    // operator[] adds a null for a missing key, which the next line turns into an empty array. The
    // reference returned points into that array, so it holds only until another entry is added to
    // the same node.
    Engine::Json& components = node["components"];
    if (!components.is_array()) components = Engine::Json::array();
    for (Engine::Json& entry : components)
        if (entry.is_object() && entry.value("type", std::string()) == type) return entry;
    components.push_back(Engine::Json{{"type", std::string(type)}});
    return components.back();
}

// The fields a component writes, its references as paths below `root`.
template <typename T>
Engine::Json Written(Engine::GameObject& root, T& component) {
    Engine::JsonWriterOptions options;
    options.referencePath = [&root](const Engine::Object& target) -> std::optional<std::string> {
        const Engine::GameObject* owner = dynamic_cast<const Engine::GameObject*>(&target);
        // A reference to a component is written as the path of the object that carries it: one on
        // Wall/Left below the root becomes "Wall/Left". A target that is neither object nor
        // component, or that lies outside `root`, has no path.
        if (const auto* c = dynamic_cast<const Engine::Component*>(&target)) owner = &c->gameObject();
        if (!owner) return std::nullopt;
        for (const Engine::GameObject* go = owner; go; go = go->Parent())
            if (go == &root) return Joined(NamesBelow(root, *owner));
        return std::nullopt;
    };
    Engine::JsonWriter writer(std::move(options));
    component.Visit(writer);
    return writer.document();
}

}  // namespace

void StructurePreparation::Prepare(DestructionBody& body) {
    // Seeding comes first so that both steps below draw from the same sequence on each run. The
    // pieces must exist before BuildGraph, which is handed nothing but the body.
    body.world().random().InitState(kSeed);
    body.CreatePieces();
    DestructionClusterization::BuildGraph(body);
}

int StructurePreparation::PrepareAll(Engine::GameObject& root) {
    // Colliders of switched-off objects are neither pieces nor in the physics scene.
    std::vector<Engine::GameObject*> switchedOn;
    // An explicit stack in place of recursion; a parent is always taken, and switched on, before
    // its children are pushed.
    std::vector<Engine::GameObject*> pending = {&root};
    while (!pending.empty()) {
        Engine::GameObject* go = pending.back();
        pending.pop_back();
        if (!go->activeSelf()) {
            go->SetActive(true);
            switchedOn.push_back(go);
        }
        for (Engine::Transform* child : go->transform().children()) pending.push_back(&child->gameObject());
    }
    const std::vector<DestructionBody*> bodies = root.GetComponentsInChildren<DestructionBody>();
    for (DestructionBody* body : bodies) Prepare(*body);
    // Undone in reverse, so descendants go off before their ancestors. Only objects that were off
    // at the start are in the list.
    for (auto it = switchedOn.rbegin(); it != switchedOn.rend(); ++it) (*it)->SetActive(false);
    return static_cast<int>(bodies.size());
}

bool StructurePreparation::Store(Engine::GameObject& root, Engine::Json& document) {
    bool ok = true;
    for (DestructionBody* body : root.GetComponentsInChildren<DestructionBody>(true)) {
        const std::vector<std::string> names = NamesBelow(root, body->gameObject());
        Engine::Json* node = NodeAt(document, names);
        if (!node) {
            Engine::Log::Error("[StructurePreparation] {}: no template node of that name", Joined(names));
            // The loop goes on after a missing node, so one run reports each mismatch instead of
            // just the first.
            ok = false;
            continue;
        }
        Engine::Json& fields = ComponentEntry(*node, "DestructionBody")["fields"];
        // Of the body only "graph" is replaced, which leaves its other stored fields as they were.
        // The pieces below have their whole "fields" replaced by what the component writes.
        fields["graph"] = Written(root, *body)["graph"];
        for (const Engine::Ref<DestructionPiece>& ref : body->Graph().Pieces()) {
            DestructionPiece* piece = ref.Get();
            // A reference that leads to no piece is passed over and does not count as a failure.
            if (!piece) continue;
            const std::vector<std::string> pieceNames = NamesBelow(root, piece->gameObject());
            Engine::Json* pieceNode = NodeAt(document, pieceNames);
            if (!pieceNode) {
                Engine::Log::Error("[StructurePreparation] {}: no template node of that name",
                                   Joined(pieceNames));
                ok = false;
                continue;
            }
            ComponentEntry(*pieceNode, "DestructionPiece")["fields"] = Written(root, *piece);
        }
    }
    return ok;
}

// Has to run before a template is instantiated: the component types must be registered, the asset
// root set and the physics scene present by then.
void StructurePreparation::SetUpWorld(Engine::World& world, const std::filesystem::path& dataDir) {
    Engine::RegisterEngineComponents(Engine::ComponentRegistry::Of(world));
    RegisterBattleComponents(Engine::ComponentRegistry::Of(world));
    world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(dataDir);
    world.GetOrCreateSystem<Engine::PhysicsWorld>();
}

std::optional<std::string> StructurePreparation::PrepareTemplate(const std::filesystem::path& dataDir,
                                                                 std::string_view asset) {
    const std::filesystem::path file = dataDir / (std::string(asset) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Log::Error("[StructurePreparation] {} cannot be read", file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, a syntax error yields a discarded value, which the next check
    // catches together with valid JSON that is not an object.
    Engine::Json document = Engine::Json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Engine::Log::Error("[StructurePreparation] {} is not a JSON object", file.string());
        return std::nullopt;
    }
    // A world of its own per template: nothing of an earlier one is in its physics scene.
    Engine::World world;
    SetUpWorld(world, dataDir);
    Engine::GameObject* root = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(asset);
    if (!root) return std::nullopt;
    PrepareAll(*root);
    // Store may already have changed part of the document when it fails. Returning no text at all
    // keeps a half prepared template from reaching the caller.
    if (!Store(*root, document)) return std::nullopt;
    return Text(document);
}

std::vector<std::string> StructurePreparation::CastleTemplates(const std::filesystem::path& dataDir) {
    std::vector<std::string> assets;
    const std::filesystem::path folder = dataDir / kCastleFolder;
    std::error_code ec;
    // The error_code overloads make a missing folder end the loop at once with an empty list
    // rather than throw.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (!it->is_regular_file() || path.extension() != ".json") continue;
        // With dataDir "data", data/Levels/Castles/Tutorial.json becomes "Tutorial.json" below the
        // folder and then "Levels/Castles/Tutorial", the form PrepareTemplate takes.
        const std::filesystem::path relative =
            (std::filesystem::path(kCastleFolder) / path.lexically_relative(folder)).replace_extension();
        if (relative.parent_path().filename() == "Materials") continue;
        assets.push_back(relative.generic_string());
    }
    // Directory iteration has no specified order, so the sort is what makes the list the same
    // everywhere.
    std::sort(assets.begin(), assets.end());
    return assets;
}

std::string StructurePreparation::Text(const Engine::Json& document) {
    // dump indents by two spaces and ends without a line break, so one is added.
    return document.dump(2) + "\n";
}

}  // namespace Bowfolk
