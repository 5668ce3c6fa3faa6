/*
 * Turns a string of letters into a row of tiles, each starting at the exit of the one before, and
 * sets flags at even distances between two marks. LayTileSequence parses the string, loads the
 * templates, clears the previous run and then creates the tiles, reporting each to the stepper
 * through RecordConfirmed. The stepper's confirmed list is the shared state: the current kind, the
 * pivot and the started flag are taken from its last entry.
 */
#include "slingshot/tools/mini_game_tile_stepper.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "slingshot/tools/branch_spline_mesh.h"

namespace SlingshotGame {

namespace {

using Engine::Vector3;
using TileKind = MiniGameTileStepper::TileKind;

// The root object of `kind` under the placement parent: the one the stepper names, else a new one.
template <typename Marker>
Engine::GameObject* EnsureRoot(MiniGameTileStepper& stepper, Engine::GameObject* current, const char* name) {
    if (current) return current;
    Engine::Transform* parent = stepper.PlacementParent();
    Engine::GameObject* root = stepper.world().CreateGameObject(name, parent);
    root->AddComponent<Marker>()->Initialize(&stepper);
    return root;
}

Engine::InstantiateOptions Under(Engine::Transform& parent) {
    Engine::InstantiateOptions options;
    options.parent = &parent;
    return options;
}

void ClearChildren(Engine::World& world, Engine::GameObject& root) {
    Engine::Transform& t = root.transform();
    // Counts down because removal shortens the child list: going upward, the next child would
    // slide into the freed place and be skipped.
    for (int i = t.childCount() - 1; i >= 0; --i) DesignerToolMode::Remove(world, t.GetChild(i)->gameObject());
}

}  // namespace

void MiniGameTileStepper::TileSet::Visit(Engine::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("DownPrefab", DownPrefab);
    v.Field("CenterPrefab", CenterPrefab);
    v.Field("UpPrefab", UpPrefab);
}

void MiniGameTileStepper::ConfirmedTile::Visit(Engine::FieldVisitor& v) {
    v.Field("Instance", Instance);
    v.Field("Kind", Kind);
}

void MiniGameTileStepper::Visit(Engine::FieldVisitor& v) {
    v.Field("themes", themes_);
    v.Field("tileSets", tileSets_);
    v.Field("placementParent", placementParent_);
    v.Field("distanceFlagStart", distanceFlagStart_);
    v.Field("distanceFlagFinish", distanceFlagFinish_);
    v.Field("distanceFlagPrefab", distanceFlagPrefab_);
    v.Field("distanceFlagStepMeters", distanceFlagStepMeters_);
    v.Field("tileSequence", tileSequence_);
    v.Field("currentKind", currentKind_);
    v.Field("currentPivotLocalPosition", currentPivotLocalPosition_);
    v.Field("sessionStarted", sessionStarted_);
    v.Field("confirmedTiles", confirmedTiles_);
    v.Field("sequenceRoot", sequenceRoot_);
    v.Field("distanceFlagsRoot", distanceFlagsRoot_);
    // A step of at least 1 is what makes the flag loop in LayTileSequence end.
    if (v.IsReading()) distanceFlagStepMeters_ = std::max(distanceFlagStepMeters_, 1);
}

Engine::Transform* MiniGameTileStepper::PlacementParent() const {
    if (Engine::Transform* parent = placementParent_.Get()) return parent;
    return transform().parent();
}

// The stepper's own position in the placement parent's space. Without a set parent,
// PlacementParent() is the stepper's own parent, so the local position is already in that space.
Vector3 MiniGameTileStepper::StartPivotLocalPosition() const {
    if (Engine::Transform* parent = placementParent_.Get())
        return parent->InverseTransformPoint(transform().position());
    return transform().localPosition();
}

Vector3 MiniGameTileStepper::CurrentPivotLocalPosition() const {
    return sessionStarted_ ? currentPivotLocalPosition_ : StartPivotLocalPosition();
}

// An empty result also comes from a tile set that names no template for the kind, so callers have
// to test for it.
std::string MiniGameTileStepper::GetPrefab(TileKind kind, int tileSetIndex) const {
    // A bad index or kind is the calling tool's mistake: it is told, and gets no template, rather
    // than the whole tool run ending.
    if (tileSetIndex < 0 || tileSetIndex >= static_cast<int>(tileSets_.size())) {
        Engine::Log::Error("[MiniGameTileStepper] Tile set index is outside the configured tileSets array. "
                           "(Parameter 'tileSetIndex', actual value {})",
                           tileSetIndex);
        return {};
    }
    const TileSet& set = tileSets_[static_cast<size_t>(tileSetIndex)];
    switch (kind) {
        case TileKind::Down: return set.DownPrefab;
        case TileKind::Center: return set.CenterPrefab;
        case TileKind::Up: return set.UpPrefab;
    }
    Engine::Log::Error("[MiniGameTileStepper] The tile kind is not Down, Center or Up. (Parameter 'kind', actual value {})",
                       static_cast<int>(kind));
    return {};
}

// Reads the pivot from the instance, so the tile must be in its final place before this call. A
// null instance is recorded with a zero pivot and goes at the next DropMissing.
void MiniGameTileStepper::RecordConfirmed(Engine::GameObject* instance, TileKind kind) {
    confirmedTiles_.push_back({instance, kind});
    currentKind_ = kind;
    currentPivotLocalPosition_ = instance ? instance->transform().localPosition() : Vector3{};
    sessionStarted_ = true;
}

void MiniGameTileStepper::DropMissing() {
    std::erase_if(confirmedTiles_, [](const ConfirmedTile& tile) { return !tile.Instance.Get(); });
}

// Works out the current state from the last entry, so it has to follow a removal from the list. An
// empty list means Center, the stepper's own start pivot and no session.
void MiniGameTileStepper::RestoreFromTail() {
    if (confirmedTiles_.empty()) {
        currentKind_ = TileKind::Center;
        currentPivotLocalPosition_ = StartPivotLocalPosition();
        sessionStarted_ = false;
        return;
    }
    const ConfirmedTile& last = confirmedTiles_.back();
    currentKind_ = last.Kind;
    currentPivotLocalPosition_ = last.Instance.Get() ? last.Instance->transform().localPosition() : Vector3{};
    sessionStarted_ = true;
}

// Takes the tile off the list but leaves its object in the scene for the caller to deal with.
// Missing entries go first, so that the one returned is a live tile.
Engine::GameObject* MiniGameTileStepper::RemoveLastConfirmed() {
    DropMissing();
    if (confirmedTiles_.empty()) return nullptr;
    Engine::GameObject* removed = confirmedTiles_.back().Instance.Get();
    confirmedTiles_.pop_back();
    RestoreFromTail();
    return removed;
}

// DropMissing ensures that the pointers returned are not null, which LayTileSequence relies on
// when it dereferences them. Destroying the objects is left to the caller.
std::vector<Engine::GameObject*> MiniGameTileStepper::TakeAllConfirmed() {
    DropMissing();
    std::vector<Engine::GameObject*> instances;
    for (const ConfirmedTile& tile : confirmedTiles_) instances.push_back(tile.Instance.Get());
    confirmedTiles_.clear();
    RestoreFromTail();
    return instances;
}

// Forgets the tiles but does not remove their objects.
void MiniGameTileStepper::ResetSession() {
    confirmedTiles_.clear();
    RestoreFromTail();
}

// --- the designers' sequence

TileSequenceParse ParseTileSequence(std::string_view sequence) {
    TileSequenceParse parse;
    int line = 1;
    int column = 0;
    int token = 0;
    for (const char c : sequence) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
            continue;
        }
        if (c == '-' || c == ',' || c == ' ' || c == '\t' || c == '\r') continue;
        ++token;
        if (c == 'M')
            parse.kinds.push_back(TileKind::Center);
        else if (c == 'U')
            parse.kinds.push_back(TileKind::Up);
        else if (c == 'D')
            parse.kinds.push_back(TileKind::Down);
        else {
            // Drops the kinds read so far, so that a bad sequence cannot be laid in part.
            parse.kinds.clear();
            parse.error = "tileSequence token " + std::to_string(token) + " ('" + std::string(1, c) + "', line " +
                          std::to_string(line) + ", column " + std::to_string(column) +
                          ") is not M, U or D; nothing is laid";
            return parse;
        }
    }
    return parse;
}

// Writes the form ParseTileSequence reads: Center, Up, Down becomes M-U-D and parses back to the
// same kinds.
std::string TileSequenceOf(const MiniGameTileStepper& stepper) {
    std::string out;
    for (const auto& tile : stepper.ConfirmedTiles()) {
        if (!out.empty()) out += '-';
        out += tile.Kind == TileKind::Up ? 'U' : tile.Kind == TileKind::Down ? 'D' : 'M';
    }
    return out;
}

bool LayTileSequence(MiniGameTileStepper& stepper) {
    const std::string& owner = stepper.gameObject().name();
    const TileSequenceParse parse = ParseTileSequence(stepper.TileSequence());
    if (!parse.error.empty()) {
        Engine::Log::Error("[MiniGameTileStepper] {}: {}", owner, parse.error);
        return false;
    }
    // Every template is found before anything is removed, so a failed run leaves the track as it was.
    Engine::World& world = stepper.world();
    auto& templates = world.GetOrCreateSystem<Engine::TemplateInstantiator>();
    std::vector<std::shared_ptr<const Engine::ObjectTemplate>> tiles;
    for (const TileKind kind : parse.kinds) {
        const std::string prefab = stepper.GetPrefab(kind);
        if (prefab.empty()) {
            Engine::Log::Error("[MiniGameTileStepper] {}: tile set 0 has no template for every kind the sequence names",
                               owner);
            return false;
        }
        auto loaded = templates.Load(prefab);
        if (!loaded) return false;
        tiles.push_back(std::move(loaded));
    }
    // Flags need a template and both marks; lacking one of these, the tiles are laid alone and the
    // run still succeeds.
    const bool flags = !stepper.DistanceFlagPrefab().empty() && stepper.DistanceFlagStart() && stepper.DistanceFlagFinish();
    std::shared_ptr<const Engine::ObjectTemplate> flag;
    if (flags && !(flag = templates.Load(stepper.DistanceFlagPrefab()))) return false;

    // Confirmed tiles go first, wherever they sit; ClearChildren then takes what else is left
    // under the root.
    for (Engine::GameObject* laid : stepper.TakeAllConfirmed()) DesignerToolMode::Remove(world, *laid);
    Engine::GameObject* root = EnsureRoot<MiniGameTileSequenceRoot>(stepper, stepper.SequenceRoot(), "TileSequence");
    stepper.SetSequenceRoot(root);
    ClearChildren(world, *root);
    Engine::Transform& rootTransform = root->transform();
    Engine::Transform* placement = stepper.PlacementParent();
    // The start pivot is in the placement parent's space; tiles are the root's children.
    const Vector3 startWorld = placement ? placement->TransformPoint(stepper.StartPivotLocalPosition())
                                         : stepper.StartPivotLocalPosition();
    Vector3 next = rootTransform.InverseTransformPoint(startWorld);
    for (size_t i = 0; i < tiles.size(); ++i) {
        Engine::GameObject* tile = templates.Instantiate(*tiles[i], Under(rootTransform));
        if (!tile) return false;
        tile->SetName(tile->name() + " " + std::to_string(i + 1));
        // Placed before it is recorded and before its exit is read, as both depend on its
        // position. The exit's world position is brought back into the root's space: under an
        // unscaled, unrotated root, a tile at x = 0 with its exit 4 units along x puts the next at
        // x = 4.
        tile->transform().SetLocalPosition(next);
        stepper.RecordConfirmed(tile, parse.kinds[i]);
        if (Engine::Transform* exit = tile->transform().Find("Exit"))
            next = rootTransform.InverseTransformPoint(exit->position());
    }

    if (!flags) return true;
    Engine::GameObject* flagRoot =
        EnsureRoot<MiniGameDistanceFlagRoot>(stepper, stepper.DistanceFlagsRoot(), "DistanceFlags");
    stepper.SetDistanceFlagsRoot(flagRoot);
    ClearChildren(world, *flagRoot);
    const Vector3 from = stepper.DistanceFlagStart()->position();
    const Vector3 to = stepper.DistanceFlagFinish()->position();
    const float length = (to - from).magnitude();
    const int step = stepper.DistanceFlagStepMeters();
    const Vector3 direction = (to - from).normalized();
    // Distances are whole numbers from 0, and the 0.001 keeps the flag at the finish when the
    // length comes out slightly short. A length of 100 with step 25 gives flags at 0, 25, 50, 75
    // and 100; a length of 90 stops at 75.
    for (int metres = 0; static_cast<float>(metres) <= length + 0.001f; metres += step) {
        Engine::GameObject* placed = templates.Instantiate(*flag, Under(flagRoot->transform()));
        if (!placed) return false;
        placed->SetName(placed->name() + " " + std::to_string(metres) + "m");
        placed->transform().SetPosition(from + direction * static_cast<float>(metres));
    }
    return true;
}

}  // namespace SlingshotGame
