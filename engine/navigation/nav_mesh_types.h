#pragma once
#include <vector>

#include "engine/math/vector3.h"

namespace Engine {

// Walkable ground for a nav mesh, in world space: three indices per triangle, each wound so that
// (b - a) x (c - a) points away from the walkable side (up for a floor).
struct NavMeshBuildSource {
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    void Append(const NavMeshBuildSource& other);
};

// How a nav mesh is cut from its ground (Recast's parameters in world units and degrees).
struct NavMeshBuildSettings {
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float agentHeight = 2.0f;
    // The mesh keeps this far from walls and edges.
    float agentRadius = 0.5f;
    float agentMaxClimb = 0.9f;
    float agentMaxSlope = 45.0f;
    float regionMinSize = 8.0f;
    float regionMergeSize = 20.0f;
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
    // Room in the crowd; more agents than this are refused with a log line.
    int maxAgents = 512;
    // The largest agent radius the crowd plans for. Keep it near the real radii: the crowd finds
    // neighbours in cells of three times this, and overfull cells hide close neighbours.
    float maxAgentRadius = 1.0f;
};

// The answer of a nav mesh query.
struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    bool hit = false;
};

}  // namespace Engine
