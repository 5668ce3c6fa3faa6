#pragma once
#include <cstdint>
#include <span>

#include "engine/serialization/field_visitor.h"

namespace Platform {

// Whether reachability follows the machine or is forced one way.
enum class ReachabilityMode : int32_t {
    Auto = 0,          // the machine's real state
    ForceOffline = 1,  // always unreachable (--offline)
    ForceOnline = 2,   // always reachable by the local network
};

inline constexpr Engine::EnumEntry kReachabilityModeNames[] = {
    {"Auto", 0}, {"ForceOffline", 1}, {"ForceOnline", 2}};
constexpr Engine::EnumNames FieldEnumNames(ReachabilityMode) {
    return {"ReachabilityMode", kReachabilityModeNames, INT32_MIN, INT32_MAX};
}

// The settings asset "Settings/ReachabilitySettings": { "Mode": "Auto" | "ForceOffline" | "ForceOnline" }.
struct ReachabilitySettings {
    static constexpr const char* kAssetName = "Settings/ReachabilitySettings";

    ReachabilityMode Mode = ReachabilityMode::Auto;

    void Visit(Engine::FieldVisitor& visitor) { visitor.Field("Mode", Mode); }
};

}  // namespace Platform
