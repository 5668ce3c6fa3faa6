#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// How two materials' friction or bounciness combine at a contact. When the two sides ask for
// different modes, the later one in this list wins (Maximum over Multiply over Minimum over Average).
enum class PhysicsMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// A surface shared by colliders: friction, bounciness and how they combine. The game compares
// materials by identity (the same shared object), so colliders hold it through a shared pointer.
class PhysicsMaterial {
public:
    explicit PhysicsMaterial(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    float dynamicFriction() const { return dynamicFriction_; }
    void SetDynamicFriction(float value) {
        dynamicFriction_ = value < 0.0f ? 0.0f : value;
        NoteChange();
    }
    // Bullet has one friction coefficient: contacts use the dynamic friction; this is kept for data.
    float staticFriction() const { return staticFriction_; }
    void SetStaticFriction(float value) { staticFriction_ = value < 0.0f ? 0.0f : value; }
    float bounciness() const { return bounciness_; }
    void SetBounciness(float value) {
        bounciness_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
        NoteChange();
    }
    PhysicsMaterialCombine frictionCombine() const { return frictionCombine_; }
    void SetFrictionCombine(PhysicsMaterialCombine mode) {
        frictionCombine_ = mode;
        NoteChange();
    }
    PhysicsMaterialCombine bounceCombine() const { return bounceCombine_; }
    void SetBounceCombine(PhysicsMaterialCombine mode) {
        bounceCombine_ = mode;
        NoteChange();
    }

    // Combines two values by the stronger of the two modes.
    static float Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB);

    // Grows with every change to any material's surface or to any collider's material, so contacts
    // that combined two surfaces once know when to combine them again.
    static uint64_t generation() { return generation_; }
    static void NoteChange() { ++generation_; }

private:
    static inline uint64_t generation_ = 0;
    std::string name_;
    float dynamicFriction_ = 0.6f;
    float staticFriction_ = 0.6f;
    float bounciness_ = 0.0f;
    PhysicsMaterialCombine frictionCombine_ = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine_ = PhysicsMaterialCombine::Average;
};

}  // namespace Engine
