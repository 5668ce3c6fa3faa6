/*
 * Defines the configs that the filler tests fill and serialize: SampleConfig with a mix of member
 * kinds, and ValuesConfig with engine value types. A visitor walks a config through Visit, and the
 * names given to Field there are the ones JSON keys are matched against. VisitState exposes
 * internal state separately, and a member named in neither method is out of the visitor's sight.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "persistence/configs/config.h"
#include "persistence/configs/config_array.h"
#include "persistence/configs/engine_value_fields.h"

namespace ConfigsTesting {

enum class Pace { Slow = 0, Fast = 1 };
// Kept in step with the enum by hand: the tests expect "Fast" and the number 1 to give the same
// Pace.
inline constexpr Engine::EnumEntry kPaceNames[] = {{"Slow", 0}, {"Fast", 1}};
// The unnamed parameter is never read; its type selects this overload for Pace.
constexpr Engine::EnumNames FieldEnumNames(Pace) {
    return {"Pace", kPaceNames};
}

// A nested record with a list of its own and a member the filter hides.
struct Reward {
    std::string id;
    int32_t amount = 1;
    // Holds an item by default so that appending shows: filling [8] gives {7, 8}, where replacing
    // would give {8}.
    std::vector<int32_t> tiers{7};
    std::string name = "unnamed";

    void Visit(Engine::FieldVisitor& v) {
        v.Field("id", id);
        v.Field("amount", amount);
        v.Field("tiers", tiers);
        v.Field("name", name);
    }
};

// Something a config holds without visiting it, as an injected service.
struct Service {
    int calls = 0;
};

// One member of every kind the fill treats in its own way.
class SampleConfig final : public Thornvale::Configs::TypedConfig<SampleConfig> {
public:
    static constexpr std::string_view kTypeName = "SampleConfig";

    int32_t Count = 3;
    float Speed = 1.5f;
    bool Enabled = true;
    std::string Title = "default";
    Pace Mode = Pace::Slow;
    // Multipliers and Steps both have default items but differ in type, which decides whether JSON
    // items are appended (std::vector) or replace the defaults (ConfigArray).
    std::vector<float> Multipliers{1.0f};
    Thornvale::Configs::ConfigArray<int32_t> Steps{10, 20};
    Reward Main;
    std::vector<Reward> Extra;
    std::map<std::string, int32_t> Prices{{"gold", 5}};
    Engine::Vector2 Offset{1.0f, 2.0f};
    Engine::LayerMask Mask{1};
    Engine::Color32 Tint{1, 2, 3, 4};
    std::string HideFlags = "asset";
    Engine::Ref<Engine::GameObject> Target;
    std::vector<Engine::Ref<Engine::GameObject>> Targets;
    // Visited by neither method below, so a fill leaves the pointer as it is.
    std::shared_ptr<Service> service;
    int32_t fillsSeen = 0;  // private state of the config's own code

    void Visit(Engine::FieldVisitor& v) override {
        v.Field("Count", Count);
        v.Field("Speed", Speed);
        v.Field("Enabled", Enabled);
        v.Field("Title", Title);
        v.Field("Mode", Mode);
        v.Field("Multipliers", Multipliers);
        v.Field("Steps", Steps);
        v.Field("Main", Main);
        v.Field("Extra", Extra);
        v.Field("Prices", Prices);
        v.Field("Offset", Offset);
        v.Field("Mask", Mask);
        v.Field("Tint", Tint);
        // The visited name differs in case from the member's own, and it is this name that the
        // filter has to catch.
        v.Field("hideFlags", HideFlags);
        v.Field("Target", Target);
        v.Field("Targets", Targets);
    }
    void VisitState(Engine::FieldVisitor& v) override { v.Field("fillsSeen", fillsSeen); }
};

// A config with one member of each engine value type.
class ValuesConfig final : public Thornvale::Configs::TypedConfig<ValuesConfig> {
public:
    static constexpr std::string_view kTypeName = "ValuesConfig";

    Engine::Vector2 A;
    Engine::Vector2Int B;
    Engine::Vector3Int C;
    Engine::Vector4 D;
    Engine::Color E;
    Engine::Color32 F;
    Engine::Quaternion G;
    Engine::Rect H;
    Engine::RectInt I;
    Engine::Bounds J;
    Engine::BoundsInt K;
    Engine::LayerMask L;
    Engine::Gradient M;
    Engine::Vector3 N;

    // A new member must be added here as well, or the round-trip test would pass without looking
    // at it.
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("A", A);
        v.Field("B", B);
        v.Field("C", C);
        v.Field("D", D);
        v.Field("E", E);
        v.Field("F", F);
        v.Field("G", G);
        v.Field("H", H);
        v.Field("I", I);
        v.Field("J", J);
        v.Field("K", K);
        v.Field("L", L);
        v.Field("M", M);
        v.Field("N", N);
    }
};

}  // namespace ConfigsTesting
