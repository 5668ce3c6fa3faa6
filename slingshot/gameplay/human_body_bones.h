/*
 * Gives each humanoid bone a fixed number and pairs it with a text name in one table, which serves
 * both FieldEnumNames and the lookup in TryParseHumanBodyBone. The enum and the table are written
 * out separately, so a change to one has to be made in the other with the same number.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/serialization/field_visitor.h"

namespace SlingshotGame {

// The bones of the standard humanoid skeleton, numbered as the skeleton's list numbers them.
enum class HumanBodyBones : int32_t {
    Hips = 0,
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
    LeftFoot = 5,
    RightFoot = 6,
    Spine = 7,
    Chest = 8,
    Neck = 9,
    Head = 10,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    LeftHand = 17,
    RightHand = 18,
    LeftToes = 19,
    RightToes = 20,
    LeftEye = 21,
    RightEye = 22,
    Jaw = 23,
    // The numbers jump from 23 to 54, so counting from 0 up to LastBone passes values that name no
    // bone here.
    UpperChest = 54,
    LastBone = 55,
};

inline constexpr Engine::EnumEntry kHumanBodyBonesNames[] = {
    {"Hips", 0},           {"LeftUpperLeg", 1},  {"RightUpperLeg", 2},  {"LeftLowerLeg", 3},
    {"RightLowerLeg", 4},  {"LeftFoot", 5},      {"RightFoot", 6},      {"Spine", 7},
    {"Chest", 8},          {"Neck", 9},          {"Head", 10},          {"LeftShoulder", 11},
    {"RightShoulder", 12}, {"LeftUpperArm", 13}, {"RightUpperArm", 14}, {"LeftLowerArm", 15},
    {"RightLowerArm", 16}, {"LeftHand", 17},     {"RightHand", 18},     {"LeftToes", 19},
    {"RightToes", 20},     {"LeftEye", 21},      {"RightEye", 22},      {"Jaw", 23},
    {"UpperChest", 54},    {"LastBone", 55},
};
// The unnamed parameter only selects this overload by its enum type.
constexpr Engine::EnumNames FieldEnumNames(HumanBodyBones) {
    return {"HumanBodyBones", kHumanBodyBonesNames};
}

// The bone a skeleton object's name stands for; false for a name that is no humanoid bone.
inline bool TryParseHumanBodyBone(std::string_view name, HumanBodyBones& bone) {
    for (const Engine::EnumEntry& e : kHumanBodyBonesNames) {
        // Names must match exactly: "Head" gives 10, "head" gives false. LastBone is in the table
        // but is only an end marker, so it is refused.
        if (e.name != name || e.value == static_cast<int64_t>(HumanBodyBones::LastBone)) continue;
        bone = static_cast<HumanBodyBones>(e.value);
        return true;
    }
    // On a miss the caller's bone keeps its old value.
    return false;
}

}  // namespace SlingshotGame
