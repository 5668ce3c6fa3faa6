#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace SlingshotGame {

// One captured body node of the stuntman: where it sits below the body root and its local pose.
struct SlingshotBodyNodeData {
    // Sibling indices joined by "/", empty for the root itself.
    std::string Path;
    std::string Name;
    std::vector<float> Position;  // x, y, z
    std::vector<float> Rotation;  // quaternion x, y, z, w
    std::vector<float> Scale;     // x, y, z

    bool operator==(const SlingshotBodyNodeData&) const = default;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Path", Path);
        v.Field("Name", Name);
        v.Field("Position", Position);
        v.Field("Rotation", Rotation);
        v.Field("Scale", Scale);
    }
};

// The pose in which the stuntman came to rest on one attempt; also the shape of the plain pose
// object older saves stored.
struct SlingshotAttemptBodyData {
    int32_t Version = 1;
    int32_t LevelNumber = 0;
    int32_t AerodynamicsLevel = 0;
    int32_t ClothIndex = 0;
    std::vector<SlingshotBodyNodeData> Nodes;

    bool operator==(const SlingshotAttemptBodyData&) const = default;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Version", Version);
        v.Field("LevelNumber", LevelNumber);
        v.Field("AerodynamicsLevel", AerodynamicsLevel);
        v.Field("ClothIndex", ClothIndex);
        v.Field("Nodes", Nodes);
    }
};

}  // namespace SlingshotGame
