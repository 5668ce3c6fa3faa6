/*
 * Keeps the adjacency of a structure's pieces in one flat array, with a fixed block of slots per
 * node and a separate count of used slots. A count of -1 marks a removed node, while 0 is a live
 * node without neighbours. Links are written and removed at both ends, which lets removal visit
 * just the node's own neighbours. Node numbers stay stable because removal keeps the block and the
 * piece reference, so restoring the saved adjacency is enough to bring nodes back. The cluster and
 * island walks read neighbours through FillConnections and track visited nodes themselves.
 */
#include "battle/units/destruction/destruction_graph.h"

#include <algorithm>
#include <utility>

#include "battle/units/destruction/destruction_block.h"
#include "engine/log/log.h"

namespace Bowfolk {

namespace {

constexpr int kMax = DestructionGraph::MAX_CONNECTIONS;
constexpr int kFillCallLimit = 100000;

// Start of the node's block plus the index: node 2, index 3 is slot 23. Slot(n, 0) is therefore
// also the array size needed for n nodes.
size_t Slot(int node, int index) {
    return static_cast<size_t>(node) * kMax + static_cast<size_t>(index);
}

}  // namespace

void DestructionGraph::Visit(Engine::FieldVisitor& v) {
    v.Field("connections", connections_);
    v.Field("connectionsCount", connectionsCount_);
    v.Field("pieces", pieces_);
    if (v.IsReading()) {
        freeSlots_.clear();
        // A snapshot taken before loading describes the previous graph, so it must not survive
        // into this one.
        savedConnections_.reset();
        savedConnectionsCount_.reset();
        count_ = static_cast<int>(pieces_.size());
    }
}

int DestructionGraph::Validate(std::string_view structure) {
    int errors = 0;
    const int n = static_cast<int>(pieces_.size());
    // Sizes are fitted first because the loops below index both arrays by piece number. Padding is
    // -1, so an added slot that a count claims as used is then dropped as out of range.
    if (connectionsCount_.size() != pieces_.size() || connections_.size() != Slot(n, 0)) {
        Engine::Log::Error(
            "[DestructionGraph] {}: {} pieces but {} neighbour counts and {} neighbour slots; fitted to the "
            "pieces",
            structure, n, connectionsCount_.size(), connections_.size());
        ++errors;
        connectionsCount_.resize(pieces_.size(), 0);
        connections_.resize(Slot(n, 0), -1);
    }
    // Drops slot j of node a, moving the later ones up.
    auto drop = [this](int a, int j) {
        int& used = connectionsCount_[static_cast<size_t>(a)];
        for (int k = j; k + 1 < used; ++k) connections_[Slot(a, k)] = connections_[Slot(a, k + 1)];
        connections_[Slot(a, used - 1)] = -1;
        --used;
    };
    for (int a = 0; a < n; ++a) {
        int& used = connectionsCount_[static_cast<size_t>(a)];
        if (used < 0) {
            Engine::Log::Error("[DestructionGraph] {}: node {} has {} neighbours; read as none", structure, a,
                               used);
            ++errors;
            used = 0;
        }
        if (used > kMax) {
            Engine::Log::Error(
                "[DestructionGraph] {}: node {} lists {} neighbours, more than {}; the rest dropped",
                structure, a, used, kMax);
            ++errors;
            used = kMax;
        }
        // After a drop the next link has moved into slot j, so j stays put. With [4, 4, 7], the
        // second 4 is dropped at j = 1, leaving [4, 7], and j = 1 then checks 7.
        for (int j = 0; j < used;) {
            const int b = connections_[Slot(a, j)];
            // Looks at earlier slots only, so the first of two equal links is kept.
            const bool duplicate = std::find(connections_.begin() + static_cast<long>(Slot(a, 0)),
                                             connections_.begin() + static_cast<long>(Slot(a, j)),
                                             b) != connections_.begin() + static_cast<long>(Slot(a, j));
            const char* fault = b < 0 || b >= n ? "is out of range"
                                : b == a        ? "links the node to itself"
                                : duplicate     ? "is listed twice"
                                                : nullptr;
            if (!fault) {
                ++j;
                continue;
            }
            Engine::Log::Error("[DestructionGraph] {}: link {} -> {} {}; dropped", structure, a, b, fault);
            ++errors;
            drop(a, j);
        }
        for (int j = used; j < kMax; ++j) connections_[Slot(a, j)] = -1;
    }
    // Needs the pass above, which leaves just in-range links. One pass is enough: a -> b is
    // dropped only when b does not list a, so no other link loses its way back.
    for (int a = 0; a < n; ++a)
        for (int j = 0; j < connectionsCount_[static_cast<size_t>(a)];) {
            const int b = connections_[Slot(a, j)];
            if (HasConnection(b, a)) {
                ++j;
                continue;
            }
            Engine::Log::Error("[DestructionGraph] {}: link {} -> {} has no way back; dropped", structure, a,
                               b);
            ++errors;
            drop(a, j);
        }
    return errors;
}

void DestructionGraph::Clear() {
    connections_.clear();
    connectionsCount_.clear();
    freeSlots_.clear();
    pieces_.clear();
    savedConnections_.reset();
    savedConnectionsCount_.reset();
    count_ = 0;
}

// Counts all pieces as live, whatever the neighbour counts say.
void DestructionGraph::Init() {
    count_ = static_cast<int>(pieces_.size());
}

void DestructionGraph::SaveState() {
    savedConnections_ = connections_;
    savedConnectionsCount_ = connectionsCount_;
}

void DestructionGraph::RestoreState() {
    if (!savedConnections_ || !savedConnectionsCount_) return;
    // Copied, not moved, so the same snapshot serves later resets too.
    connections_ = *savedConnections_;
    connectionsCount_ = *savedConnectionsCount_;
    freeSlots_.clear();
    Init();
}

int DestructionGraph::AddNode(DestructionPiece* piece) {
    // Read before the push below, since NodeCount is the size of connectionsCount_. New nodes go
    // at the end and freed slots are not reused.
    const int node = NodeCount();
    connectionsCount_.push_back(0);
    connections_.resize(Slot(node + 1, 0), -1);
    pieces_.emplace_back(piece);
    ++count_;
    return node;
}

bool DestructionGraph::IsRemoved(int a) const {
    // A number out of range counts as removed, so callers need no range check of their own.
    return a < 0 || a >= NodeCount() || connectionsCount_[static_cast<size_t>(a)] < 0;
}

bool DestructionGraph::CanAddConnection(int a) const {
    return a >= 0 && a < NodeCount() && connectionsCount_[static_cast<size_t>(a)] < kMax;
}

bool DestructionGraph::HasConnection(int a, int b) const {
    const std::span<const int> list = Neighbours(a);
    return std::find(list.begin(), list.end(), b) != list.end();
}

void DestructionGraph::AddConnection(int a, int b) {
    // Both ends are checked before either is written, so a full node cannot leave a one-way link.
    // Self-links and duplicates are left to TryAddConnection.
    if (!CanAddConnection(a) || !CanAddConnection(b) || connections_.size() < Slot(NodeCount(), 0)) return;
    connections_[Slot(a, connectionsCount_[static_cast<size_t>(a)]++)] = b;
    connections_[Slot(b, connectionsCount_[static_cast<size_t>(b)]++)] = a;
}

void DestructionGraph::TryAddConnection(int a, int b) {
    if (a == b || !CanAddConnection(a) || !CanAddConnection(b) || HasConnection(a, b)) return;
    AddConnection(a, b);
}

void DestructionGraph::RemoveElement(int a) {
    // Returning early for a removed node keeps count_ from dropping twice and the slot from being
    // listed twice as free.
    if (IsRemoved(a) || connections_.size() < Slot(NodeCount(), 0)) return;
    const int used = connectionsCount_[static_cast<size_t>(a)];
    // The neighbours' lists are fixed while a's own slots can still be read; those are wiped
    // afterwards. Removing 2 from a neighbour listing [5, 2, 8] leaves [5, 8] and a count of 2.
    for (int j = 0; j < used; ++j) {
        const int n = connections_[Slot(a, j)];
        if (IsRemoved(n)) continue;
        int& nUsed = connectionsCount_[static_cast<size_t>(n)];
        for (int k = 0; k < nUsed; ++k) {
            if (connections_[Slot(n, k)] != a) continue;
            // Later neighbours move up one slot; the last slot keeps its value (it is past the count).
            for (int m = k; m + 1 < kMax; ++m) connections_[Slot(n, m)] = connections_[Slot(n, m + 1)];
            --nUsed;
            break;
        }
    }
    for (int j = 0; j < kMax; ++j) connections_[Slot(a, j)] = -1;
    connectionsCount_[static_cast<size_t>(a)] = -1;
    --count_;
    freeSlots_.push_back(a);
}

int DestructionGraph::FillConnections(int a, Buffer& buffer) const {
    if (a < 0 || a >= NodeCount()) {
        Engine::Log::Error("Error : {} , {}", a, NodeCount());
        return 0;
    }
    if (connectionsCount_[static_cast<size_t>(a)] < 0) return -1;
    const std::span<const int> list = Neighbours(a);
    // Neighbours returns at most ten entries, so the copy fits. Buffer entries past the returned
    // count keep older values and must not be read.
    std::copy(list.begin(), list.end(), buffer.begin());
    return static_cast<int>(list.size());
}

int DestructionGraph::CreateCluster(int origin, std::vector<int>& cluster, std::vector<bool>& visited,
                                    Buffer& buffer) {
    // The limit applies to each cluster separately. The cluster vector is not cleared, so the
    // result includes whatever it already held; sharing visited between calls keeps the walks from
    // entering earlier groups through their neighbours.
    safety_ = 0;
    FillCluster(origin, buffer, cluster, visited);
    return static_cast<int>(cluster.size());
}

void DestructionGraph::FillCluster(int i, Buffer& buffer, std::vector<int>& cluster,
                                   std::vector<bool>& visited) {
    if (visited.size() < static_cast<size_t>(NodeCount()))
        visited.resize(static_cast<size_t>(NodeCount()), false);
    // A depth-first walk in the order of the recursive fill, on a stack of (node, next slot), so a
    // long chain of pieces cannot run out of call stack.
    std::vector<std::pair<int, int>> stack;
    // Marks a node on entry, so it is not entered again through another neighbour. Past the limit
    // the walk stops and the cluster keeps the nodes gathered so far.
    auto enter = [&](int node) {
        if (++safety_ > kFillCallLimit) {
            Engine::Log::Error("Error 2");
            return false;
        }
        cluster.push_back(node);
        if (node >= 0 && node < NodeCount()) visited[static_cast<size_t>(node)] = true;
        stack.emplace_back(node, 0);
        return true;
    };
    if (!enter(i)) return;
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        // Deeper walks overwrite the shared buffer: read the list again for every neighbour.
        const int used = FillConnections(node, buffer);
        // A removed node reports -1, so it is popped at once like one whose neighbours are used
        // up.
        if (next >= used) {
            stack.pop_back();
            continue;
        }
        // Advances the stored position before entering the neighbour: enter may reallocate the
        // stack, after which node and next must not be used. With links 0-1, 0-2 and 1-3, listed
        // in that order, the walk from 0 gives 0, 1, 3, 2.
        const int neighbour = buffer[static_cast<size_t>(next++)];
        if (neighbour < 0 || neighbour >= NodeCount() || visited[static_cast<size_t>(neighbour)]) continue;
        if (!enter(neighbour)) return;
    }
}

int DestructionGraph::FindIslandsCount(Buffer& buffer) {
    visitedList_.assign(static_cast<size_t>(NodeCount()), false);
    if (NodeCount() == 0 || connectionsCount_[0] < 1) return 0;
    int islands = 0;
    for (int start = 0; start >= 0;) {
        FindIslands(start, buffer, remainList_);
        ++islands;
        start = -1;
        // The lowest live node not yet reached starts the next island. Links 0-1 and 2-3 with node
        // 4 alone give 3.
        for (int a = 0; a < NodeCount(); ++a)
            if (!visitedList_[static_cast<size_t>(a)] && !IsRemoved(a)) {
                start = a;
                break;
            }
    }
    return islands;
}

// Uses remainList as a work stack and leaves it empty. visitedList_ must already cover all nodes,
// as FindIslandsCount arranges, and i must be in range.
void DestructionGraph::FindIslands(int i, Buffer& buffer, std::vector<int>& remainList) {
    remainList.assign(1, i);
    visitedList_[static_cast<size_t>(i)] = true;
    while (!remainList.empty()) {
        const int node = remainList.back();
        remainList.pop_back();
        const int used = FillConnections(node, buffer);
        for (int k = 0; k < used; ++k) {
            const int n = buffer[static_cast<size_t>(k)];
            if (n < 0 || n >= NodeCount() || visitedList_[static_cast<size_t>(n)]) continue;
            // Marked when pushed, not when popped, so a node reachable by two paths is stacked
            // once.
            visitedList_[static_cast<size_t>(n)] = true;
            remainList.push_back(n);
        }
    }
}

void DestructionGraph::Print() const {
    for (int a = 0; a < NodeCount(); ++a)
        Engine::Log::Info("{0}, {1}, {2}, {3}, {4}, {5}", connections_[Slot(a, 0)], connections_[Slot(a, 1)],
                          connections_[Slot(a, 2)], connections_[Slot(a, 3)], connections_[Slot(a, 4)],
                          connections_[Slot(a, 5)]);
}

DestructionPiece* DestructionGraph::PieceAt(int a) const {
    if (a < 0 || static_cast<size_t>(a) >= pieces_.size()) return nullptr;
    // A removed node still yields its piece, as removal leaves pieces_ alone.
    return pieces_[static_cast<size_t>(a)].Get();
}

std::span<const int> DestructionGraph::Neighbours(int a) const {
    // Slot(a, kMax) is the end of a's block, so a block not wholly inside the array reads as
    // empty. The span views connections_ directly: adding nodes, removing elements or restoring
    // state can change or invalidate it.
    if (IsRemoved(a) || Slot(a, kMax) > connections_.size()) return {};
    const int used = std::min(connectionsCount_[static_cast<size_t>(a)], kMax);
    return {connections_.data() + Slot(a, 0), static_cast<size_t>(used)};
}

}  // namespace Bowfolk
