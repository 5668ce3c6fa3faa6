/*
 * Checks the links between pieces as plain topology: every node here holds a null piece, so no
 * world is needed. Graphs come about in two ways. Nodes() and the connection calls build one in
 * code, for the tests of limits, removal and restore; JSON read through Visit() fills one from
 * stored fields, and Validate() then reports and drops the bad links. Neighbours() reads the
 * outcome back in slot order, so comparisons check order as well as membership.
 */
#include "battle/units/destruction/destruction_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "engine/log/log.h"

#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_writer.h"

using Bowfolk::DestructionGraph;

namespace {

std::vector<int> Neighbours(const DestructionGraph& graph, int node) {
    const auto list = graph.Neighbours(node);
    return {list.begin(), list.end()};
}

DestructionGraph Nodes(int count) {
    DestructionGraph graph;
    for (int i = 0; i < count; ++i) graph.AddNode(nullptr);
    return graph;
}

}  // namespace

TEST(DestructionGraph, ANodeTakesTenNeighboursAndNoLinkTwice) {
    // Node 0 is the hub, nodes 1 to 11 compete for its ten slots, and 12 stays unlinked to show a
    // node with room.
    DestructionGraph graph = Nodes(13);
    for (int b = 1; b <= 11; ++b) graph.TryAddConnection(0, b);
    // The repeat is tried from both ends. Node 0 is already full, so node 1, with a single link,
    // is where a doubled entry would show.
    graph.TryAddConnection(0, 1);
    graph.TryAddConnection(1, 0);
    EXPECT_EQ(Neighbours(graph, 0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(Neighbours(graph, 11).empty());  // the eleventh was refused on both sides
    EXPECT_EQ(Neighbours(graph, 1), (std::vector<int>{0}));
    EXPECT_FALSE(graph.CanAddConnection(0));
    EXPECT_TRUE(graph.CanAddConnection(12));
}

TEST(DestructionGraph, RemovingANodeClosesUpItsNeighboursAndRestoreBringsBackTheOrder) {
    DestructionGraph graph = Nodes(5);
    graph.AddConnection(1, 0);
    graph.AddConnection(1, 2);
    graph.AddConnection(1, 3);
    graph.AddConnection(2, 3);
    graph.AddConnection(3, 4);
    graph.Init();
    graph.SaveState();
    // Node 2 leaves the middle of both lists: node 1 goes from {0, 2, 3} to {0, 3}, node 3 from
    // {1, 2, 4} to {1, 4} and, once 4 is gone, to {1}.
    graph.RemoveElement(2);
    graph.RemoveElement(4);
    EXPECT_EQ(Neighbours(graph, 1), (std::vector<int>{0, 3}));
    EXPECT_EQ(Neighbours(graph, 3), (std::vector<int>{1}));
    DestructionGraph::Buffer buffer{};
    EXPECT_EQ(graph.FillConnections(2, buffer), -1);
    EXPECT_EQ(graph.Count(), 3);
    // Removed slots stay in place, so node 3 keeps its index, and the error below still speaks of
    // 5 although Count() is 3.
    EXPECT_EQ(graph.FreeSlots(), (std::vector<int>{2, 4}));
    {
        Engine::LogCapture log;
        EXPECT_EQ(graph.FillConnections(7, buffer), 0);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Error : 7 , 5"));
    }
    // A cluster walk from 0 reaches what is still joined, depth first in slot order.
    std::vector<int> cluster;
    // Sized by slots, not by live nodes: three nodes are left, but index 3 is still in use.
    std::vector<bool> visited(5, false);
    EXPECT_EQ(graph.CreateCluster(0, cluster, visited, buffer), 3);
    EXPECT_EQ(cluster, (std::vector<int>{0, 1, 3}));
    graph.RestoreState();
    // The slots must come back as they were; linking 2 anew at the end would give {0, 3, 2}.
    EXPECT_EQ(Neighbours(graph, 1), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Neighbours(graph, 3), (std::vector<int>{1, 2, 4}));
    EXPECT_TRUE(graph.FreeSlots().empty());
    EXPECT_EQ(graph.Count(), 5);
    EXPECT_EQ(graph.FindIslandsCount(buffer), 1);
}

// Stored graphs are data: each bad link is one error naming the structure and is dropped, and
// the graph that is left is symmetric.
TEST(DestructionGraph, BadStoredLinksAreDroppedWithOneErrorEach) {
    struct Case {
        const char* name;
        std::vector<int> connectionsOf0;  // node 0's ten slots (node 1 and 2 link back to 0)
        int countOf0;
        const char* fragment;
        std::vector<int> kept;
    };
    auto slots = [](std::vector<int> used) {
        // -1 marks an empty slot, and each node owns ten, so short lists are padded.
        used.resize(10, -1);
        return used;
    };
    const Case cases[] = {
        {"out of range", slots({1, 9, 2}), 3, "link 0 -> 9 is out of range", {1, 2}},
        {"negative", slots({-3, 1, 2}), 3, "link 0 -> -3 is out of range", {1, 2}},
        {"itself", slots({0, 1, 2}), 3, "link 0 -> 0 links the node to itself", {1, 2}},
        {"twice", slots({1, 1, 2}), 3, "link 0 -> 1 is listed twice", {1, 2}},
        {"one-sided", slots({1, 2, 3}), 3, "link 0 -> 3 has no way back", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> connections = c.connectionsOf0;
        auto add = [&](std::vector<int> used) {
            used.resize(10, -1);
            connections.insert(connections.end(), used.begin(), used.end());
        };
        // Nodes 1 and 2 link back to 0 and node 3 has no links, so each case carries one bad
        // entry, and 0 -> 3 in the last case finds no partner.
        add({0});
        add({0});
        add({});
        const std::string text = R"({"connections": [)" +
                                 [&] {
                                     std::string s;
                                     for (size_t i = 0; i < connections.size(); ++i)
                                         s += (i ? "," : "") + std::to_string(connections[i]);
                                     return s;
                                 }() +
                                 R"(], "connectionsCount": [)" + std::to_string(c.countOf0) +
                                 R"(, 1, 1, 0], "pieces": [null, null, null, null]})";
        DestructionGraph graph;
        const Engine::Json document = Engine::Json::parse(text);
        Engine::JsonReader reader(document);
        graph.Visit(reader);
        // The capture starts after the read, so the single error counted is Validate()'s own.
        Engine::LogCapture log;
        EXPECT_EQ(graph.Validate("Tower"), 1);
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "Tower"));
        EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, c.fragment))
            << log.Lines(Engine::LogLevel::Error)[0];
        EXPECT_EQ(Neighbours(graph, 0), c.kept);
        for (int a = 0; a < graph.NodeCount(); ++a)
            for (int b : Neighbours(graph, a)) EXPECT_TRUE(graph.HasConnection(b, a)) << a << " " << b;
    }
}

TEST(DestructionGraph, AnEleventhNeighbourIsDropped) {
    // Node 0 claims eleven neighbours: ten fit its slots and link back, the claim beyond is dropped.
    std::vector<int> connections;
    std::string counts = "11";
    for (int b = 1; b <= 10; ++b) connections.push_back(b);
    for (int b = 1; b <= 10; ++b) {
        connections.push_back(0);
        // Ten slots for node 0 and ten for each of the other ten make 110 entries for 11 nodes, so
        // the list lengths are right and the count of 11 is the one error.
        connections.insert(connections.end(), 9, -1);
        counts += ", 1";
    }
    std::string list;
    for (size_t i = 0; i < connections.size(); ++i) list += (i ? "," : "") + std::to_string(connections[i]);
    std::string pieces = "null";
    for (int b = 1; b <= 10; ++b) pieces += ", null";
    const Engine::Json document =
        Engine::Json::parse(R"({"connections": [)" + list + R"(], "connectionsCount": [)" + counts +
                            R"(], "pieces": [)" + pieces + "]}");
    DestructionGraph graph;
    Engine::JsonReader reader(document);
    graph.Visit(reader);
    Engine::LogCapture log;
    EXPECT_EQ(graph.Validate("Keep"), 1);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "Keep: node 0 lists 11 neighbours"));
    EXPECT_EQ(Neighbours(graph, 0).size(), 10u);
}

TEST(DestructionGraph, ListsOfTheWrongLengthAreFittedToThePieces) {
    DestructionGraph graph;
    // Two pieces call for 20 slots and 2 counts, but 3 and 1 are stored. The piece list decides
    // the size, so NodeCount() is 2.
    const Engine::Json document = Engine::Json::parse(
        R"({"connections": [1, -1, -1], "connectionsCount": [1], "pieces": [null, null]})");
    Engine::JsonReader reader(document);
    graph.Visit(reader);
    Engine::LogCapture log;
    // The lengths, then node 0's link to 1, which has no way back.
    EXPECT_EQ(graph.Validate("Gate"), 2);
    EXPECT_EQ(graph.NodeCount(), 2);
    EXPECT_TRUE(Neighbours(graph, 0).empty());
    EXPECT_TRUE(Neighbours(graph, 1).empty());
}

TEST(DestructionGraph, StoredFieldsRoundTrip) {
    DestructionGraph graph = Nodes(3);
    graph.AddConnection(0, 1);
    // Given as 2 to 1 yet read back from node 1, since a link is entered on both sides.
    graph.AddConnection(2, 1);
    Engine::JsonWriter writer;
    graph.Visit(writer);
    const Engine::Json first = writer.document();
    DestructionGraph read;
    Engine::JsonReader reader(first);
    read.Visit(reader);
    EXPECT_EQ(read.Validate("Copy"), 0);
    EXPECT_EQ(Neighbours(read, 1), (std::vector<int>{0, 2}));
    EXPECT_EQ(read.Count(), 3);
    Engine::JsonWriter again;
    read.Visit(again);
    // Equality of the whole documents covers every stored field, and as Validate() ran in between,
    // it also shows that a sound graph passes through it unchanged.
    EXPECT_EQ(again.document().dump(), first.dump());
}
