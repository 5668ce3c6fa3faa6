#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/json.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Bowfolk {
class DestructionBody;

// The authoring step of breakable structures: builds each structure's pieces and neighbour graph
// from a fixed seed and stores them in the template the structure comes from, so play only
// reads them. Same template in, same bytes out.
class StructurePreparation {
public:
    // Every structure's neighbour probes start from this seed, whatever was prepared before it.
    static constexpr int32_t kSeed = 1;
    // Where the castle templates live, below the asset directory.
    static constexpr std::string_view kCastleFolder = "Levels/Castles";

    // The graph from scratch: a piece for every collider, then the neighbours.
    static void Prepare(DestructionBody& body);
    // Prepares every structure under `root`, inactive ones included (they are switched on for the
    // preparation and off again). Returns how many there were.
    static int PrepareAll(Engine::GameObject& root);
    // Writes the graph of every structure under `root` and the stored fields of its pieces into
    // `document`, the template `root` was made from (objects found by their names). False, with
    // an error line, when an object has no node of its name there.
    static bool Store(Engine::GameObject& root, Engine::Json& document);
    // A world that can build the game's templates from `dataDir`: the engine's and the battle's
    // types and a physics scene.
    static void SetUpWorld(Engine::World& world, const std::filesystem::path& dataDir);
    // The text of template `asset` (a name below `dataDir`, "Levels/Castles/Tutorial") with its
    // structures prepared; nullopt after an error line.
    static std::optional<std::string> PrepareTemplate(const std::filesystem::path& dataDir,
                                                      std::string_view asset);
    // Every template below the castle folder, by asset name in name order (the material folder
    // holds no structures and is left out).
    static std::vector<std::string> CastleTemplates(const std::filesystem::path& dataDir);
    // The file text the tool writes for a document.
    static std::string Text(const Engine::Json& document);
};

}  // namespace Bowfolk
