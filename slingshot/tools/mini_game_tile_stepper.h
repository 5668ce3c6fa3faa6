#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace SlingshotGame {

// The state of laying a tile track: tiles that go down, stay level or go up are placed one after
// the other from the current pivot, each recorded as confirmed so the last can be taken back.
// It also keeps where the distance flags along the track go. Only the designers' tools use it.
class MiniGameTileStepper final : public Engine::Component {
    BOWFOLK_COMPONENT(MiniGameTileStepper)

public:
    enum class TileKind { Down = 0, Center = 1, Up = 2 };

    // Object templates by asset name, one for each kind of tile.
    struct TileSet {
        std::string Name;
        std::string DownPrefab;
        std::string CenterPrefab;
        std::string UpPrefab;
        void Visit(Engine::FieldVisitor& v);
    };

    struct ConfirmedTile {
        Engine::Ref<Engine::GameObject> Instance;
        TileKind Kind = TileKind::Center;
        void Visit(Engine::FieldVisitor& v);
    };

    static constexpr std::string_view kDefaultSequence = "M-M-M-U-U-U-M-U-M-D-D-M";

    std::span<const Engine::Ref<Engine::GameObject>> Themes() const { return themes_; }
    std::span<const TileSet> TileSets() const { return tileSets_; }
    TileKind CurrentKind() const { return currentKind_; }
    Engine::Vector3 CurrentPivotLocalPosition() const;
    Engine::Vector3 StartPivotLocalPosition() const;
    std::span<const ConfirmedTile> ConfirmedTiles() const { return confirmedTiles_; }
    Engine::Transform* PlacementParent() const;
    Engine::Transform* DistanceFlagStart() const { return distanceFlagStart_.Get(); }
    Engine::Transform* DistanceFlagFinish() const { return distanceFlagFinish_.Get(); }
    const std::string& DistanceFlagPrefab() const { return distanceFlagPrefab_; }
    int DistanceFlagStepMeters() const { return distanceFlagStepMeters_ < 2 ? 1 : distanceFlagStepMeters_; }
    const std::string& TileSequence() const { return tileSequence_; }
    Engine::GameObject* SequenceRoot() const { return sequenceRoot_.Get(); }
    Engine::GameObject* DistanceFlagsRoot() const { return distanceFlagsRoot_.Get(); }

    // The set's template for a kind; empty, after one error line, for a set or a kind that is not there.
    std::string GetPrefab(TileKind kind) const { return GetPrefab(kind, 0); }
    std::string GetPrefab(TileKind kind, int tileSetIndex) const;

    void RecordConfirmed(Engine::GameObject* instance, TileKind kind);
    // The last placed tile's instance, taken off the record; none when nothing is left.
    Engine::GameObject* RemoveLastConfirmed();
    // Every placed instance still there, in order; the record is emptied.
    std::vector<Engine::GameObject*> TakeAllConfirmed();
    void ResetSession();
    void SetSequenceRoot(Engine::GameObject* root) { sequenceRoot_ = root; }
    void SetDistanceFlagsRoot(Engine::GameObject* root) { distanceFlagsRoot_ = root; }

    // Designer-set values, as the scene data holds them.
    void SetTileSets(std::vector<TileSet> sets) { tileSets_ = std::move(sets); }
    void SetTileSequence(std::string sequence) { tileSequence_ = std::move(sequence); }
    void SetPlacementParent(Engine::Transform* parent) { placementParent_ = parent; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    void DropMissing();
    void RestoreFromTail();

    std::vector<Engine::Ref<Engine::GameObject>> themes_;
    std::vector<TileSet> tileSets_;
    Engine::Ref<Engine::Transform> placementParent_;
    Engine::Ref<Engine::Transform> distanceFlagStart_;
    Engine::Ref<Engine::Transform> distanceFlagFinish_;
    std::string distanceFlagPrefab_;
    int distanceFlagStepMeters_ = 50;
    std::string tileSequence_{kDefaultSequence};
    TileKind currentKind_ = TileKind::Center;
    Engine::Vector3 currentPivotLocalPosition_;
    bool sessionStarted_ = false;
    std::vector<ConfirmedTile> confirmedTiles_;
    Engine::Ref<Engine::GameObject> sequenceRoot_;
    Engine::Ref<Engine::GameObject> distanceFlagsRoot_;
};

inline constexpr Engine::EnumEntry kTileKindNames[] = {{"Down", 0}, {"Center", 1}, {"Up", 2}};
constexpr Engine::EnumNames FieldEnumNames(MiniGameTileStepper::TileKind) { return {"TileKind", kTileKindNames}; }

// Tags a root object the stepper places under and points back to the stepper.
class MiniGameStepperRootMarker : public Engine::Component {
public:
    MiniGameTileStepper* Owner() const { return owner_.Get(); }
    void Initialize(MiniGameTileStepper* owner) { owner_ = owner; }
    void Visit(Engine::FieldVisitor& v) override { v.Field("owner", owner_); }

private:
    Engine::Ref<MiniGameTileStepper> owner_;
};

// The object the laid tiles are placed under.
class MiniGameTileSequenceRoot final : public MiniGameStepperRootMarker {
    BOWFOLK_COMPONENT(MiniGameTileSequenceRoot)
};

// The object the distance flags are placed under.
class MiniGameDistanceFlagRoot final : public MiniGameStepperRootMarker {
    BOWFOLK_COMPONENT(MiniGameDistanceFlagRoot)
};

// The kinds a tileSequence names: "M" level, "U" up, "D" down, one letter a tile, with dashes,
// commas and white space between them as the designer likes.
struct TileSequenceParse {
    std::vector<MiniGameTileStepper::TileKind> kinds;
    // Empty when every token is known; else the one problem, naming the token's position.
    std::string error;
};
TileSequenceParse ParseTileSequence(std::string_view sequence);
// The sequence a laid track reads back as: its confirmed kinds, "M-U-D".
std::string TileSequenceOf(const MiniGameTileStepper& stepper);

// Lays the stepper's tileSequence anew under its sequence root (made when missing): every tile laid
// before is removed first, then one copy of set 0's template for each token, each placed where the
// previous one's "Exit" child stands (the first at the start pivot), and the distance flags from
// start to finish every step. False after one error line, with nothing changed, for an unknown
// token or a missing template.
bool LayTileSequence(MiniGameTileStepper& stepper);

}  // namespace SlingshotGame
