#pragma once
// Castle contents for the castle tests, written as templates the way the game's data is: modules
// as children of the castle root, each with a box collider and stack zones, on the unit test
// battlefield (world, assets, physics, figure templates).
#include <string>
#include <vector>

#include "battle/scene/castle.h"
#include "battle/scene/castle_module.h"
#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/unit_test_support.h"

namespace CastleTestSupport {

inline std::string Vec(const Engine::Vector3& v) {
    return R"({"x": )" + std::to_string(v.x) + R"(, "y": )" + std::to_string(v.y) + R"(, "z": )" +
           std::to_string(v.z) + "}";
}

// A zone object; an empty archetype names none.
inline std::string Zone(const std::string& name, const Engine::Vector3& position,
                        const Engine::Vector3& scale, const std::string& archetype = "Units/Small",
                        bool active = true) {
    std::string fields = archetype.empty() ? "{}" : R"({"Archetype": ")" + archetype + R"("})";
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "transform": {"position": )" + Vec(position) + R"(, "scale": )" + Vec(scale) +
           R"(}, "components": [{"type": "CastleStackZone", "fields": )" + fields + "}]}";
}

// A module at `position` with a box of `size` centred on its node, and the given extra children.
inline std::string Module(const std::string& name, const Engine::Vector3& position,
                          const Engine::Vector3& size, const std::vector<std::string>& children = {}) {
    std::string list =
        R"({"name": "Body", "components": [{"type": "BoxCollider", "fields": {"size": )" + Vec(size) + "}}]}";
    for (const std::string& child : children) list += "," + child;
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + Vec(position) +
           R"(}, "components": [{"type": "CastleModule"}], "children": [)" + list + "]}";
}

// A castle root with the given Castle fields and module children.
inline std::string CastleTemplate(const std::string& fields, const std::vector<std::string>& modules) {
    std::string list;
    for (const std::string& m : modules) list += (list.empty() ? "" : ",") + m;
    return R"({"name": "Castle", "components": [{"type": "Castle", "fields": )" + fields +
           R"(}], "children": [)" + list + "]}";
}

// The battlefield with two archetypes of the test figure: one 1.5 slot wide and two.
struct CastleField : UnitTestSupport::Battlefield {
    CastleField() {
        dir.Write("Units/Small.json", R"({"prefab": "Units/Figure", "size": {"x": 1.5, "y": 1.5}})");
        dir.Write("Units/Wide.json", R"({"prefab": "Units/Figure", "size": {"x": 3, "y": 1.5}})");
    }

    // A castle built from its template at `position`.
    Bowfolk::Castle* Build(const std::string& json, const Engine::Vector3& position = {}) {
        dir.Write("Castles/Test.json", json);
        Engine::InstantiateOptions options;
        options.position = position;
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Castles/Test", options);
        world.GetOrCreateSystem<Engine::TemplateInstantiator>().ClearCache();
        return root ? root->GetComponent<Bowfolk::Castle>() : nullptr;
    }

    Bowfolk::CastleModule* ModuleNamed(Bowfolk::Castle& castle, const std::string& name) const {
        Engine::Transform* t = castle.transform().Find(name);
        return t ? t->gameObject().GetComponent<Bowfolk::CastleModule>() : nullptr;
    }
};

// The names of the modules, in order (a missing one as "-").
inline std::vector<std::string> Names(const std::vector<Bowfolk::CastleModule*>& modules) {
    std::vector<std::string> names;
    for (const Bowfolk::CastleModule* m : modules) names.push_back(m ? m->gameObject().name() : "-");
    return names;
}
inline std::vector<std::string> Names(const std::vector<Engine::Ref<Bowfolk::CastleModule>>& modules) {
    std::vector<Bowfolk::CastleModule*> raw;
    for (const auto& m : modules) raw.push_back(m.Get());
    return Names(raw);
}

}  // namespace CastleTestSupport
