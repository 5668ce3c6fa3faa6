/*
 * Keeps the layer names and a table of 32 bit rows, one per layer, in which bit b of row a says
 * that a and b collide. Both start from built-in values in the constructor, and a JSON document
 * can then be laid over them, entry by entry. Pair changes write both rows, so the table stays
 * symmetric.
 */
#include "engine/physics/physics_layers.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace Engine {
namespace {
bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsLayers::Count;
}
}  // namespace

// Slot 3 and those from 6 up stay unnamed until a name is set; every pair starts out colliding.
PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    collides_.fill(~0u);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match slot 3.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kEmpty;
    return ValidLayer(layer) ? names_[static_cast<size_t>(layer)] : kEmpty;
}

int PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    // "Default" and "Water" give bits 0 and 4, so 1 | 16 = 17; layer 31 gives a negative int with
    // the same bits.
    uint32_t mask = 0;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

void PhysicsLayers::SetLayerName(int layer, std::string name) {
    if (ValidLayer(layer)) names_[static_cast<size_t>(layer)] = std::move(name);
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (collides_[static_cast<size_t>(a)] & (1u << b)) == 0;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The check also keeps the shifts below within 32 bits.
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("[Physics] IgnoreLayerCollision with a layer out of range: {}, {}", a, b);
        return;
    }
    auto set = [&](int x, int y) {
        uint32_t& row = collides_[static_cast<size_t>(x)];
        row = ignore ? (row & ~(1u << y)) : (row | (1u << y));
    };
    set(a, b);
    set(b, a);
}

uint32_t PhysicsLayers::CollisionMask(int layer) const {
    return ValidLayer(layer) ? collides_[static_cast<size_t>(layer)] : 0u;
}

bool PhysicsLayers::LoadOverrides(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warning("[Physics] No layer settings at {}; using the built-in layers", path);
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ApplyOverrides(text, path);
}

bool PhysicsLayers::ApplyOverrides(std::string_view text, const std::string& path) {
    // With exceptions off, bad JSON comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("[Physics] Broken layer settings in {}; using the built-in layers", path);
        return false;
    }
    // Names are applied before pairs, so a pair can use a name given in the same document.
    if (auto it = doc.find("names"); it != doc.end() && it->is_object()) {
        for (auto& [key, value] : it->items()) {
            char* end = nullptr;
            const long index = std::strtol(key.c_str(), &end, 10);
            // The whole key must be a number: "6" passes, while "6a" stops at the a and an empty
            // key reads no digits.
            if (!value.is_string() || end == key.c_str() || *end != '\0' ||
                !ValidLayer(static_cast<int>(index))) {
                Log::Warning("[Physics] Skipped layer name entry \"{}\" in {}", key, path);
                continue;
            }
            SetLayerName(static_cast<int>(index), value.get<std::string>());
        }
    }
    if (auto it = doc.find("ignore"); it != doc.end() && it->is_array()) {
        for (const auto& pair : *it) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                Log::Warning("[Physics] An ignore pair must name two layers; skipped {} in {}", pair.dump(),
                             path);
                continue;
            }
            const int a = NameToLayer(pair[0].get<std::string>());
            const int b = NameToLayer(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                Log::Warning("[Physics] Unknown layer in ignore pair {} in {}", pair.dump(), path);
                continue;
            }
            IgnoreLayerCollision(a, b, true);
        }
    }
    // Skipped entries do not turn the result false.
    return true;
}

}  // namespace Engine
