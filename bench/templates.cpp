// Instantiating a 50-object template: parsed once, built, filled, resolved and released per
// iteration, then destroyed at once.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"

namespace {

// Holds one field of each kind the template fills: an integer, a float, a string, a vector and a
// reference to another object. Health and speed start at values other than the template's 25 and
// 2.5.
class BenchUnit : public Engine::Component {
    BOWFOLK_COMPONENT(BenchUnit)
public:
    int32_t health = 10;
    float speed = 1.0f;
    std::string label;
    Engine::Vector3 offset;
    Engine::Ref<Engine::GameObject> leader;
    // The names here must match the keys under "fields" in FiftyObjectTemplate, or the template's
    // values have no member to land in.
    void Visit(Engine::FieldVisitor& v) override {
        v.Field("health", health);
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("leader", leader);
    }
};

// A root with 7 squads of 6 units: 50 objects, each unit pointing at its squad by path.
std::string FiftyObjectTemplate() {
    // Leaves the object's last brace off, so the caller can add children before closing it. An
    // empty leader drops the key altogether, as for the root.
    auto unit = [](const std::string& name, const std::string& leader) {
        return "{\"name\": \"" + name +
               "\", \"transform\": {\"position\": {\"x\": 1, \"y\": 0, \"z\": 2}}, \"components\": "
               "[{\"type\": "
               "\"BenchUnit\", \"fields\": {\"health\": 25, \"speed\": 2.5, \"label\": \"" +
               name + "\", \"offset\": {\"x\": 0.5, \"y\": 1, \"z\": 0}" +
               (leader.empty() ? "" : ", \"leader\": \"" + leader + "\"") + "}}]";
    };
    std::string text = unit("Army", "") + ", \"children\": [";
    for (int s = 0; s < 7; ++s) {
        const std::string squad = "Squad" + std::to_string(s);
        text += (s ? ", " : "") + unit(squad, ".") + ", \"children\": [";
        // Units have no children, so one brace closes each. Unit0 to Unit5 repeat in every squad,
        // while the leader is the squad's own name, such as "Squad3".
        for (int u = 0; u < 6; ++u) text += (u ? ", " : "") + unit("Unit" + std::to_string(u), squad) + "}";
        text += "]}";
    }
    return text + "]}";
}

}  // namespace

static void BM_InstantiateFiftyObjectTemplate(benchmark::State& state) {
    Engine::World world;
    // Has to come before the parse, which is handed this registry and meets the type name
    // "BenchUnit" in the text.
    Engine::ComponentRegistry::Of(world).Register<BenchUnit>();
    auto& instantiator = world.GetOrCreateSystem<Engine::TemplateInstantiator>();
    std::string error;
    const auto parsed =
        Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(world), FiftyObjectTemplate(),
                                          Engine::ObjectTemplate::Kind::Template, "bench", error);
    // 1 root, 7 squads and 42 units make 50, the figure the item rate below multiplies by; another
    // count would make that rate wrong.
    if (!parsed || parsed->objectCount() != 50) {
        state.SkipWithError(("template did not parse: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        Engine::GameObject* army = instantiator.Instantiate(*parsed);
        benchmark::DoNotOptimize(army);
        world.DestroyImmediate(army);
        // Lets the world drop the bookkeeping of the destroyed objects, as it does every frame.
        world.Frame();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_InstantiateFiftyObjectTemplate);
