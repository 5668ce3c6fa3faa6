#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

class DestructionPiece;

// Which pieces of a breakable structure touch which: up to ten neighbours per node, symmetric,
// built once when the structure is authored and stored with it. During play broken pieces are
// only removed; a reset brings back the saved adjacency.
class DestructionGraph {
public:
    static constexpr int MAX_CONNECTIONS = 10;
    using Buffer = std::array<int, MAX_CONNECTIONS>;

    // Stored: connections, connectionsCount and the pieces (as object paths).
    void Visit(Engine::FieldVisitor& v);

    // Checks stored data before use: every link that points out of range, at its own node, twice
    // at the same node, past ten neighbours or without its way back is one error naming
    // `structure`, and is dropped. Lists of the wrong length are fitted to the pieces. Returns the
    // number of errors.
    int Validate(std::string_view structure);

    // Empties the graph (preparation starts from nothing).
    void Clear();
    void Init();
    void SaveState();
    void RestoreState();
    int AddNode(DestructionPiece* piece);
    bool CanAddConnection(int a) const;
    bool HasConnection(int a, int b) const;
    void AddConnection(int a, int b);
    void TryAddConnection(int a, int b);
    void RemoveElement(int a);
    // Copies a's neighbours into the buffer and returns how many; −1 for a removed node; 0 with
    // an error line for a node number out of range.
    int FillConnections(int a, Buffer& buffer) const;
    int CreateCluster(int origin, std::vector<int>& cluster, std::vector<bool>& visited, Buffer& buffer);
    void FillCluster(int i, Buffer& buffer, std::vector<int>& cluster, std::vector<bool>& visited);
    // Diagnostics: the number of connected groups, and the walk behind it.
    int FindIslandsCount(Buffer& buffer);
    void FindIslands(int i, Buffer& buffer, std::vector<int>& remainList);
    void Print() const;

    int Count() const { return count_; }
    // Nodes ever added (live and removed).
    int NodeCount() const { return static_cast<int>(connectionsCount_.size()); }
    bool IsRemoved(int a) const;
    const std::vector<Engine::Ref<DestructionPiece>>& Pieces() const { return pieces_; }
    // The piece of node a, or null when a is out of range or its piece is gone.
    DestructionPiece* PieceAt(int a) const;
    const std::vector<int>& FreeSlots() const { return freeSlots_; }
    // The neighbours of a in slot order (empty for a removed or unknown node).
    std::span<const int> Neighbours(int a) const;
    bool HasSavedState() const { return savedConnections_.has_value(); }

private:
    std::vector<int> connections_;
    std::vector<int> connectionsCount_;
    int count_ = 0;
    std::vector<int> freeSlots_;
    std::vector<int> remainList_;
    std::vector<bool> visitedList_;
    std::vector<Engine::Ref<DestructionPiece>> pieces_;
    std::optional<std::vector<int>> savedConnections_;
    std::optional<std::vector<int>> savedConnectionsCount_;
    int safety_ = 0;
};

}  // namespace Bowfolk
